/*
 * Puts copied entities into the groups of their originals. Pairs queued by Add wait until Update
 * scans the group dictionary of the drawing that owns the first source, so one batch must stay
 * within one drawing.
 */
#include "CVyGroupsUpdater.h"

#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbGroup.h"

void CVyGroupsUpdater::Add(OdDbObjectId source, OdDbObjectId copy)
{
  if (!source.isNull() && !copy.isNull())
    m_pairs.emplace_back(source, copy);
}

void CVyGroupsUpdater::Update()
{
  if (m_pairs.empty())
    return;
  OdDbDatabase* database = m_pairs.front().first.database();
  if (!database)
    return;
  OdDbDictionaryPtr groups = OdDbDictionary::cast(database->getGroupDictionaryId().openObject().get());
  if (!groups)
    return;
  for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next())
  {
    OdSmartPtr<OdDbGroup> group = OdDbGroup::cast(it->getObject().get());
    if (!group)
      continue;
    // Collected first so that a group gaining no members is not opened for write.
    std::vector<OdDbObjectId> joining;
    for (const auto& pair : m_pairs)
      if (group->has(pair.first) && !group->has(pair.second))
        joining.push_back(pair.second);
    if (joining.empty())
      continue;
    group->upgradeOpen();
    for (OdDbObjectId copy : joining)
      group->append(copy);
  }
  // The early returns above leave the pairs queued; only a full pass empties the list.
  m_pairs.clear();
}
