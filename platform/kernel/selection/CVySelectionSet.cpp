/*
 * Keeps an ordered list of entity ids and decides which entities may enter it. Add is the gate
 * that Merge, AddIds and SetIdList go through: it turns away null, erased and repeated ids, then
 * applies the filters and the locked layer rule. The list holds the order and a set of stubs
 * answers membership, so both must change together. The highlighter points at the list itself, and
 * RefreshHighlight has to follow a change for the display to keep up with it.
 */
#include "CVySelectionSet.h"

#include "VySelectionSetHelper.h"
#include "CVySelectionSetImpl.h"
#include "CVyCommandContext.h"
#include "CVyHighlighter.h"
#include "OdDbEntity.h"
#include "OdResBuf.h"
#include "VyLayerStates.h"

#include <algorithm>

CVySelectionSet::CVySelectionSet() = default;
// Defined here because the unique_ptr needs the complete CVyHighlighter. Declared after the ids,
// the highlighter is destroyed before the list it points at.
CVySelectionSet::~CVySelectionSet() = default;

void CVySelectionSet::AddClassFilter(OdRxClass* cls)
{
  if (cls && std::find(m_filters.begin(), m_filters.end(), cls) == m_filters.end())
    m_filters.push_back(cls);
}

void CVySelectionSet::AddRecord(CVySelectionRecord record)
{
  if (!record.ids.empty())
    m_records.push_back(std::move(record));
}

namespace
{
// The file type of the entity's class: that of the nearest class up its chain that has one.
const OdString& typeName(const OdRxClass* cls)
{
  static const OdString none;
  for (; cls; cls = cls->myParent())
    if (!cls->dxfName().isEmpty())
      return cls->dxfName();
  return none;
}

// A filter that names an entity type (a circle) takes that type only, not the types built on
// it (an arc); one that names a family without a type of its own (curves) takes all its kinds.
bool passesFilter(const OdDbEntity* entity, const OdRxClass* filter)
{
  if (!entity->isKindOf(filter))
    return false;
  // The nearest type name up the chain is compared, so a derived class without a type name of its
  // own still passes the filter.
  return filter->dxfName().isEmpty() || typeName(entity->isA()) == filter->dxfName();
}
} // namespace

bool CVySelectionSet::Passes(const OdDbEntity* entity) const
{
  if (!entity)
    return false;
  // The chain and the class filters must both agree, while among the class filters one match is
  // enough.
  if (!m_chain.IsEmpty() && !m_chain.Passes(entity))
    return false;
  if (m_filters.empty())
    return true;
  for (OdRxClass* cls : m_filters)
    if (passesFilter(entity, cls))
      return true;
  return false;
}

bool CVySelectionSet::Passes(OdDbObjectId id) const
{
  OdDbObjectPtr object = id.openObject();
  return Passes(dynamic_cast<const OdDbEntity*>(object.get()));
}

bool CVySelectionSet::Add(OdDbObjectId id)
{
  if (id.isNull() || id.isErased() || Contains(id))
    return false;
  OdDbObjectPtr object = id.openObject();
  const OdDbEntity* entity = dynamic_cast<const OdDbEntity*>(object.get());
  if (!Passes(entity))
    return false;
  if (m_selectionFilter && !m_selectionFilter->IsValid(id, OdGeMatrix3d::kIdentity, CVySelectionData()))
    return false;
  // Tested last, so the count holds only entities that would otherwise have entered. One that is
  // offered twice is counted twice, since it never becomes a member.
  if (!m_lockedAllowed && VyLayerStates::IsOnLockedLayer(entity))
  {
    ++m_lockedRefusals;
    return false;
  }
  m_ids.push_back(id);
  m_members.insert(id.stub());
  return true;
}

bool CVySelectionSet::Remove(OdDbObjectId id)
{
  if (!m_members.erase(id.stub()))
    return false;
  // The stub was a member, so the search finds the id; erasing in place keeps the selection order.
  m_ids.erase(std::find(m_ids.begin(), m_ids.end(), id));
  return true;
}

bool CVySelectionSet::Contains(OdDbObjectId id) const
{
  return m_members.count(id.stub()) != 0;
}

OdDbObjectId CVySelectionSet::At(int index) const
{
  // FirstId relies on the null id returned here for an empty set.
  return index >= 0 && index < Count() ? m_ids[size_t(index)] : OdDbObjectId();
}

CVySelectionSet* CreateVySelectionSet(CVyCommandContext* context)
{
  CVySelectionSet* set = new CVySelectionSetImpl();
  set->SetDocument(context ? context->getDocument() : nullptr);
  return set;
}

void CVySelectionSet::SetFilterList(const OdResBuf* filter)
{
  m_chain = CVyFilterChain::FromResBuf(filter);
}

// Writes the same chain as SetFilterList, so the later of the two calls wins.
void CVySelectionSet::SetFilterChain(const vyt_resbufW* chain)
{
  m_chain = CVyFilterChain::FromNodes(chain);
}

int CVySelectionSet::Merge(const CVySelectionSet& other, const MergeOptions& options)
{
  // Merging with itself would clear the source on replace, and would otherwise append to the
  // record list while walking it.
  if (&other == this)
    return 0;
  if (options.replace)
    Clear();
  int added = 0;
  for (OdDbObjectId id : other.Ids())
    if (Add(id))
      ++added;
  // Records are copied whole, so their ids can include entities that Add refused or already held.
  for (const CVySelectionRecord& record : other.Records())
    m_records.push_back(record);
  RefreshHighlight();
  return added;
}

int CVySelectionSet::Merge(const CVySelectionSet& other, bool replace)
{
  MergeOptions options;
  options.replace = replace;
  return Merge(other, options);
}

// Makes no record, unlike SetIdList.
int CVySelectionSet::AddIds(const std::vector<OdDbObjectId>& ids)
{
  int added = 0;
  for (OdDbObjectId id : ids)
    if (Add(id))
      ++added;
  RefreshHighlight();
  return added;
}

void CVySelectionSet::Highlight(bool on)
{
  m_highlighted = on;
  if (!on)
  {
    m_highlighter.reset();
    return;
  }
  // The document is taken when the highlighter is created; a later SetDocument does not reach it
  // until highlighting is switched off and on again.
  if (!m_highlighter)
    m_highlighter.reset(new CVyHighlighter(m_document, &m_ids));
  m_highlighter->Highlight(true);
}

void CVySelectionSet::RefreshHighlight()
{
  if (m_highlighted)
    Highlight(true);
}

void CVySelectionSet::ClearAndUnhighlight()
{
  Clear();
  Highlight(false);
}

void CVySelectionSet::SetIdList(const std::vector<OdDbObjectId>& ids, bool, bool)
{
  // The list passed in must not be the one Ids() returns, because it is emptied here before it is
  // read.
  Clear();
  CVySelectionRecord record;
  for (OdDbObjectId id : ids)
    if (Add(id))
      record.ids.push_back(id);
  if (!record.ids.empty())
    AddRecord(std::move(record));
}

std::vector<OdDbObjectId> CVySelectionSet::SelectionPath(OdDbObjectId id) const
{
  auto it = m_paths.find(id.stub());
  return it == m_paths.end() ? std::vector<OdDbObjectId>() : it->second;
}
