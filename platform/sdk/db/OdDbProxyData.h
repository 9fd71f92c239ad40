#pragma once
#include "OdDbObjectId.h"
#include "OdString.h"

#include <utility>
#include <vector>

class OdDbDxfFiler;
class OdGeExtents3d;

// What an object of a class this library does not know holds: the names its file gives the
// class and every group code of its record in order, references kept as ids so that they
// follow renumbering and cloning. The bookkeeping the database keeps apart (handle, owner,
// reactors, extension dictionary, XData) and, for entities, the common entity fields are not
// among the items.
class OdDbProxyData
{
public:
  struct Item
  {
    int code;
    OdString text;    // the value as the file spells it, for all but references
    OdDbObjectId id;  // the object a reference names
    bool reference;
  };

  // Group codes whose values are handles of other objects.
  static bool isReferenceCode(int code);
  // One item at the filer's current group code, and its writing back, for classes that
  // keep the part of their record they do not model.
  static Item readItem(OdDbDxfFiler* filer, int code);
  static void writeItem(OdDbDxfFiler* filer, const Item& item);
  // Drops the values of a file that do not fit their group code, each told to the filer.
  static void dropInvalidValues(std::vector<Item>& items, OdDbDxfFiler* filer);

  OdString className; // the class's own name, as the CLASSES section gives it
  OdString dxfName;   // the record's name in the file
  // Items of the common entity group that the entity does not read itself (material,
  // plot style, proxy graphics...), written back in that group.
  std::vector<Item> entityItems;
  std::vector<Item> items;

  // Reads from a file filer (entity: whether the common entity group is the entity's).
  void dxfInFile(OdDbDxfFiler* filer, bool entity);
  // Entities write it right after their common group.
  void dxfOutFile(OdDbDxfFiler* filer) const;
  // Undo and copies: everything behind the marker `marker`.
  void dxfInMemory(OdDbDxfFiler* filer, const wchar_t* marker);
  void dxfOutMemory(OdDbDxfFiler* filer, const wchar_t* marker) const;
  // The objects the record names with owner references (codes 350 to 369).
  void ownedIds(std::vector<OdDbObjectId>& ids) const;
  // The entries of a record that lists them as a dictionary does: each name (3) and the
  // object (350) right behind it; and the removal of one by its name.
  std::vector<std::pair<OdString, OdDbObjectId>> entries() const;
  void removeEntry(const OdString& name);
  // Whether an item of group code `code` spells `text`.
  bool holds(int code, const OdString& text) const;
  // Whether a reference of group code `code` names no object (handle 0, or a handle its file
  // never defined).
  bool namesNothing(int code) const;
  // The object the first reference of the group code names; null when there is none.
  OdDbObjectId referenceOf(int code) const;
  // References of group code `code` that name no object (or none of the file) name `id`
  // instead; false when there were none.
  bool renameNullReferences(int code, OdDbObjectId id);
  // What a record of a kind other readers take field by field lacks of the parts they need
  // (its subclass markers in order, the fields behind them); empty when it lacks nothing.
  OdString missingParts() const;
  // The box of the points (codes 10, 20, 30) the record holds; false when it holds none.
  bool pointExtents(OdGeExtents3d& extents) const;

private:
  // Whether the first item of `countCode` from `from` on is followed by as many items as it
  // counts.
  bool countsItsItems(size_t from, int countCode, int itemCode, int per) const;
};
