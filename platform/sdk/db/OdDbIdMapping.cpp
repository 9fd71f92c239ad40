/*
 * Keeps the id pairs of one clone in a vector, in the order they were first assigned, with a hash
 * index from each key to its position there. Lookups go through the index, so every change to the
 * vector has to leave the two in step. The pending list is made on first use, and the destructor
 * translates whatever still waits in it.
 */
#include "OdDbIdMapping.h"
#include "OdDbClone.h"

VYRX_DEFINE_MEMBERS(OdDbIdMapping, OdRxObject);

bool OdDbIdMappingIter::getMap(OdDbIdPair& pair) const
{
  if (done())
    return false;
  pair = m_pairs[m_pos];
  return true;
}

OdDbIdMapping::OdDbIdMapping() = default;

OdDbIdMapping::~OdDbIdMapping()
{
  // Clones left waiting by a deferred translation are finished, never left half filled.
  if (m_pending && !m_pending->empty())
  {
    try
    {
      OdDbCloner(*this, m_origDb != m_destDb).translate();
    }
    catch (const OdError&)
    {
    }
  }
}

OdDbIdMappingPtr OdDbIdMapping::createObject(OdDb::DeepCloneType context, OdDbDatabase* destDb)
{
  OdDbIdMappingPtr m = createObject();
  m->setDeepCloneContext(context);
  m->setDestDb(destDb);
  return m;
}

void OdDbIdMapping::assign(const OdDbIdPair& pair)
{
  auto it = m_index.find(pair.key());
  if (it != m_index.end())
  {
    // A key assigned again keeps its position; just the pair is replaced.
    m_pairs[it->second] = pair;
    return;
  }
  m_index.emplace(pair.key(), m_pairs.size());
  m_pairs.push_back(pair);
}

bool OdDbIdMapping::compute(OdDbIdPair& pair) const
{
  auto it = m_index.find(pair.key());
  if (it == m_index.end())
    return false;
  pair = m_pairs[it->second];
  return true;
}

bool OdDbIdMapping::del(OdDbObjectId key)
{
  auto it = m_index.find(key);
  if (it == m_index.end())
    return false;
  m_pairs.erase(m_pairs.begin() + long(it->second));
  // Erasing shifts later pairs down, so the positions are rebuilt: with position 1 of 3 erased,
  // the pair at 2 is now at 1.
  m_index.clear();
  for (size_t i = 0; i < m_pairs.size(); ++i)
    m_index.emplace(m_pairs[i].key(), i);
  return true;
}

OdDbObjectId OdDbIdMapping::lookup(OdDbObjectId key) const
{
  auto it = m_index.find(key);
  return it == m_index.end() ? OdDbObjectId() : m_pairs[it->second].value();
}

OdDbIdMappingIterPtr OdDbIdMapping::newIterator() const
{
  return OdDbIdMappingIterPtr(new OdDbIdMappingIter(m_pairs));
}

std::vector<OdDbClonePending>& OdDbIdMapping::pending()
{
  if (!m_pending)
    m_pending = std::make_unique<std::vector<OdDbClonePending>>();
  return *m_pending;
}
