#pragma once
#include "OdDb.h"
#include "OdDbObjectId.h"
#include "OdString.h"

class OdGePoint3d;
class OdGePoint2d;
class OdGeVector3d;

// The one field I/O of database objects. Every class writes its fields with the wr* calls
// and reads them back with atSubclassData and nextItem/rd*, in group codes as a DXF file
// carries them. The same code serves undo snapshots, cloning and DXF files; filerType()
// tells which, for the few fields a file spells differently (a layer by name, say).
class OdDbDxfFiler
{
public:
  enum FilerType
  {
    kFileFiler = 0, // a DXF file being written or read
    kUndoFiler = 1, // an undo or transaction snapshot
    kCopyFiler = 2  // cloning
  };

  virtual ~OdDbDxfFiler() = default;
  virtual FilerType filerType() const = 0;
  virtual OdDbDatabase* database() const = 0;
  // A reader of files hears what an object set right in what the file gave it, to report it.
  virtual void repaired(const OdString& what) { (void)what; }

  // Writing.
  virtual void wrString(int code, const OdString& value) = 0;
  // A text of static lifetime (subclass markers, fixed keywords).
  virtual void wrLiteral(int code, const wchar_t* value) { wrString(code, OdString(value)); }
  virtual void wrInt(int code, OdInt64 value) = 0;
  virtual void wrDouble(int code, double value) = 0;
  // A reference to an object; a file writes its handle, memory keeps the id.
  virtual void wrObjectId(int code, OdDbObjectId id) = 0;
  virtual void wrHandle(int code, OdDbHandle handle);
  void wrSubclassMarker(const wchar_t* name) { wrLiteral(100, name); }
  void wrBool(int code, bool value) { wrInt(code, value ? 1 : 0); }
  void wrInt16(int code, OdInt16 value) { wrInt(code, value); }
  void wrInt32(int code, OdInt32 value) { wrInt(code, value); }
  // A point or vector as its coordinates, codes code, code + 10 and code + 20; a filer that
  // keeps points whole records one item.
  virtual void wrPoint3d(int code, const OdGePoint3d& p);
  virtual void wrPoint2d(int code, const OdGePoint2d& p);
  virtual void wrVector3d(int code, const OdGeVector3d& v);
  void wrAngle(int code, double radians);
  // Leaves out a vector equal to the default Z axis, as files do for normals.
  void wrNormal(int code, const OdGeVector3d& v);

  // Reading. atSubclassData limits the items to those after the marker of that subclass
  // (all items when the object has no markers, as R12 files write them) and is false when
  // the object has markers but not this one.
  virtual bool atSubclassData(const wchar_t* name) = 0;
  // The items of an entity's own fields: those after its marker or, where a file left that
  // marker out and put the fields after the last marker it wrote, those. Never false in a file,
  // so the class checks what it got, with or without the marker.
  virtual bool atClassFields(const wchar_t* name) { return atSubclassData(name); }
  // All items of the object from its first, across its subclass markers, for classes kept
  // whole; false where the filer cannot give them.
  virtual bool atAllItems() { return false; }
  virtual bool atEOF() = 0;
  // Moves to the next item of the range and gives its group code.
  virtual int nextItem() = 0;
  virtual void pushBackItem() = 0;
  virtual int currentCode() const = 0;
  virtual OdString rdString() = 0;
  virtual OdInt64 rdInt() = 0;
  virtual double rdDouble() = 0;
  virtual OdDbObjectId rdObjectId() = 0;
  OdInt16 rdInt16() { return OdInt16(rdInt()); }
  OdInt32 rdInt32() { return OdInt32(rdInt()); }
  bool rdBool() { return rdInt() != 0; }
  double rdAngle();
  // The current item is x; y and z follow with codes +10 and +20 (z may be missing).
  OdGePoint3d rdPoint3d();
  OdGePoint2d rdPoint2d();
  OdGeVector3d rdVector3d();
  // The current item holds an id in memory or a name in a file; resolves names in `table`.
  virtual OdDbObjectId rdNameOrId(OdDbObjectId table);
  void wrNameOrId(int code, OdDbObjectId record);
};
