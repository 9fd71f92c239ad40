#pragma once
#include "OdDbObject.h"

#include <utility>
#include <vector>

// The draw order of a block's entities, kept in the block's extension dictionary. An entity
// is drawn by its sort handle: the one the table gives it, else its own handle.
class OdDbSortentsTable : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbSortentsTable);

  OdDbObjectId blockId() const;
  void setBlockId(OdDbObjectId block);
  // Puts the entities, in their present order, right above the target entity.
  OdResult moveAbove(const std::vector<OdDbObjectId>& ids, OdDbObjectId target);
  // The block's entities that are not erased, first drawn first.
  std::vector<OdDbObjectId> getFullDrawOrder() const;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  typedef std::pair<OdDbObjectId, OdDbHandle> Entry;
  std::vector<Entry> sortedEntries() const;

  OdDbObjectId m_block;
  std::vector<Entry> m_entries;
};
typedef OdSmartPtr<OdDbSortentsTable> OdDbSortentsTablePtr;
