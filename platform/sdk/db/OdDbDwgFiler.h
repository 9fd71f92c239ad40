/*
 * Defines the abstract interface through which an object's fields leave as a plain run of typed
 * values, with matching calls to read them back. OdDbObject::dwgOut wraps the filer in an adapter
 * that picks a wr call for each field from its group code and then drops the code. The run
 * therefore carries no labels, and a reader must ask for the same types in the same order. Storage
 * and position are left to derived classes; the base keeps only a status.
 */
#pragma once
#include "OdDbHandle.h"
#include "OdDbObjectId.h"
#include "OdGePoint2d.h"
#include "OdGePoint3d.h"
#include "OdGeScale3d.h"
#include "OdGeVector2d.h"
#include "OdGeVector3d.h"
#include "OdResult.h"
#include "OdRxObject.h"
#include "OdString.h"

#include <cstdint>

class OdDbDatabase;

// A filer of typed values in the order an object writes them, with its references told apart
// by kind: hard and soft pointers, hard and soft ownership. An object writes itself into one
// with OdDbObject::dwgOut.
class OdDbDwgFiler : public OdRxObject
{
public:
  enum FilerType
  {
    kFileFiler = 0,
    kCopyFiler = 1,
    kUndoFiler = 2
  };
  enum SeekType
  {
    kSeekFromStart = 0,
    kSeekFromCurrent = 1,
    kSeekFromEnd = 2
  };

  virtual OdResult filerStatus() const { return m_status; }
  virtual void resetFilerStatus() { m_status = eOk; }
  // The adapter in dwgOut reports kCopyFiler to the object whatever this returns, so references
  // stay ids.
  virtual FilerType filerType() const = 0;
  // The dwgOut adapter passes this on as its own database, so without an override the object being
  // written sees null.
  virtual OdDbDatabase* database() const { return nullptr; }
  virtual OdDb::DwgVersion dwgVersion() const { return OdDb::kDHL_CURRENT; }

  virtual void seek(std::int64_t offset, SeekType from) = 0;
  virtual std::uint64_t tell() const = 0;

  virtual bool rdBool() = 0;
  virtual OdString rdString() = 0;
  virtual void rdBytes(void* buffer, std::uint32_t count) = 0;
  virtual OdInt8 rdInt8() = 0;
  virtual OdUInt8 rdUInt8() = 0;
  virtual OdInt16 rdInt16() = 0;
  virtual OdInt32 rdInt32() = 0;
  virtual OdInt64 rdInt64() = 0;
  virtual void* rdAddress() = 0;
  virtual double rdDouble() = 0;
  virtual OdDbHandle rdDbHandle() = 0;
  virtual OdDbObjectId rdSoftOwnershipId() = 0;
  virtual OdDbObjectId rdHardOwnershipId() = 0;
  virtual OdDbObjectId rdHardPointerId() = 0;
  virtual OdDbObjectId rdSoftPointerId() = 0;
  virtual OdGePoint2d rdPoint2d() = 0;
  virtual OdGePoint3d rdPoint3d() = 0;
  virtual OdGeVector2d rdVector2d() = 0;
  virtual OdGeVector3d rdVector3d() = 0;
  virtual OdGeScale3d rdScale3d() = 0;

  virtual void wrBool(bool value) = 0;
  virtual void wrString(const OdString& value) = 0;
  virtual void wrBytes(const void* buffer, std::uint32_t count) = 0;
  virtual void wrInt8(OdInt8 value) = 0;
  virtual void wrUInt8(OdUInt8 value) = 0;
  // Through dwgOut, group code 70 comes here, cast down from 64 bits, while 90 goes to wrInt32,
  // 160 to wrInt64 and 290 to wrBool.
  virtual void wrInt16(OdInt16 value) = 0;
  virtual void wrInt32(OdInt32 value) = 0;
  virtual void wrInt64(OdInt64 value) = 0;
  virtual void wrAddress(const void* value) = 0;
  virtual void wrDouble(double value) = 0;
  virtual void wrDbHandle(const OdDbHandle& value) = 0;
  virtual void wrSoftOwnershipId(const OdDbObjectId& id) = 0;
  virtual void wrHardOwnershipId(const OdDbObjectId& id) = 0;
  // The fallback kind in dwgOut: 340 goes out as a hard pointer, 350 as soft and 360 as hard
  // ownership, but 330 lands here.
  virtual void wrSoftPointerId(const OdDbObjectId& id) = 0;
  virtual void wrHardPointerId(const OdDbObjectId& id) = 0;
  virtual void wrPoint2d(const OdGePoint2d& value) = 0;
  virtual void wrPoint3d(const OdGePoint3d& value) = 0;
  virtual void wrVector2d(const OdGeVector2d& value) = 0;
  virtual void wrVector3d(const OdGeVector3d& value) = 0;
  virtual void wrScale3d(const OdGeScale3d& value) = 0;

  // Whether the filer wants the references of the objects it is given; none here do.
  virtual bool usesReferences() const { return false; }
  virtual void addReference(const OdDbObjectId&, int) {}

protected:
  // A status set here stays until the next call or resetFilerStatus.
  void setFilerStatus(OdResult status) { m_status = status; }

private:
  OdResult m_status = eOk;
};
