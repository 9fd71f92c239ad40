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
  // Puts the entities, in their present order, right above (below) the target entity, which
  // must be of the block and not among them; a null target changes nothing.
  OdResult moveAbove(const std::vector<OdDbObjectId>& ids, OdDbObjectId target);
  OdResult moveBelow(const std::vector<OdDbObjectId>& ids, OdDbObjectId target);
  // Puts the entities, in their present order, above (below) every other entity of the block.
  OdResult moveToTop(const std::vector<OdDbObjectId>& ids);
  OdResult moveToBottom(const std::vector<OdDbObjectId>& ids);
  // Sorts the ids into draw order, first drawn first; ids not of the block go to the end.
  void getRelativeDrawOrder(std::vector<OdDbObjectId>& ids, bool honorSortentsMask = false) const;
  // The entities keep the places they hold among themselves but take them in the order given
  // (the first given is drawn first); entities not of the block are left out.
  OdResult setRelativeDrawOrder(const std::vector<OdDbObjectId>& ids);
  // The block's entities that are not erased, first drawn first.
  std::vector<OdDbObjectId> getFullDrawOrder() const;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  typedef std::pair<OdDbObjectId, OdDbHandle> Entry;
  std::vector<Entry> sortedEntries() const;
  // Moves the ids to `where` (an index of the order without them) and renumbers the keys.
  OdResult moveTo(const std::vector<OdDbObjectId>& ids, OdDbObjectId target, int side);

  OdDbObjectId m_block;
  std::vector<Entry> m_entries;
};
typedef OdSmartPtr<OdDbSortentsTable> OdDbSortentsTablePtr;

class OdDbBlockTableRecord;
// Of the ids, the one drawn on top (last) and the one drawn at the bottom (first) by the
// table; null for an empty list.
OdDbObjectId vyGetTop(const OdDbSortentsTable* table, const std::vector<OdDbObjectId>& ids);
OdDbObjectId vyGetBottom(const OdDbSortentsTable* table, const std::vector<OdDbObjectId>& ids);
// The block's entities in the order they are drawn: its table's order, or the block's own
// where it has no table. Changes nothing in the drawing.
std::vector<OdDbObjectId> odDbDrawOrder(const OdDbBlockTableRecord* block);
