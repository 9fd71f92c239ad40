/*
 * Takes the place of a DWG stream so that an object's own output routine reveals which objects it
 * refers to by hard pointer. The caller lets an object write into the filer and then reads
 * m_hardPointerIdArray. Nothing here empties that array, so several objects written into one filer
 * leave their ids one after another.
 */
#pragma once
#include "OdDbDwgFiler.h"
#include "OdRxObjectImpl.h"

#include <vector>

// Collects the ids an object writes as hard pointers, in the order written (null ids and
// repeats kept); every other write is dropped and every read gives a fixed default. Made as
// OdRxObjectImpl<CVyObjectDWGFiler, CVyObjectDWGFiler>, usually as a local object.
class CVyObjectDWGFiler : public OdDbDwgFiler
{
public:
  // An object can ask for the filer type and write different data for each; this one presents
  // itself as a copy.
  FilerType filerType() const override { return kCopyFiler; }
  void seek(std::int64_t, SeekType) override {}
  // There is no position: seek does nothing, and a length worked out from two calls of tell is 0.
  std::uint64_t tell() const override { return 0; }

  bool rdBool() override { return false; }
  OdString rdString() override { return OdString(); }
  // The caller's buffer is left untouched, so after this call it holds whatever it held before,
  // not zeros.
  void rdBytes(void*, std::uint32_t) override {}
  OdInt8 rdInt8() override { return 0; }
  OdUInt8 rdUInt8() override { return 0; }
  OdInt16 rdInt16() override { return 0; }
  OdInt32 rdInt32() override { return 0; }
  OdInt64 rdInt64() override { return 0; }
  void* rdAddress() override { return nullptr; }
  double rdDouble() override { return 0.0; }
  OdDbHandle rdDbHandle() override { return OdDbHandle(); }
  OdDbObjectId rdSoftOwnershipId() override { return OdDbObjectId(); }
  OdDbObjectId rdHardOwnershipId() override { return OdDbObjectId(); }
  OdDbObjectId rdHardPointerId() override { return OdDbObjectId(); }
  OdDbObjectId rdSoftPointerId() override { return OdDbObjectId(); }
  OdGePoint2d rdPoint2d() override { return OdGePoint2d(0.0, 0.0); }
  OdGePoint3d rdPoint3d() override { return OdGePoint3d(0.0, 0.0, 0.0); }
  OdGeVector2d rdVector2d() override { return OdGeVector2d(0.0, 0.0); }
  OdGeVector3d rdVector3d() override { return OdGeVector3d(0.0, 0.0, 0.0); }
  // The scale default is 1 on each axis, the neutral scale, where the other numeric reads give 0.
  OdGeScale3d rdScale3d() override { return OdGeScale3d(1.0, 1.0, 1.0); }

  void wrBool(bool) override {}
  void wrString(const OdString&) override {}
  void wrBytes(const void*, std::uint32_t) override {}
  void wrInt8(OdInt8) override {}
  void wrUInt8(OdUInt8) override {}
  void wrInt16(OdInt16) override {}
  void wrInt32(OdInt32) override {}
  void wrInt64(OdInt64) override {}
  void wrAddress(const void*) override {}
  void wrDouble(double) override {}
  void wrDbHandle(const OdDbHandle&) override {}
  // Ownership ids and soft pointers are dropped like plain data, so objects that are merely owned
  // do not turn up in the result.
  void wrSoftOwnershipId(const OdDbObjectId&) override {}
  void wrHardOwnershipId(const OdDbObjectId&) override {}
  void wrSoftPointerId(const OdDbObjectId&) override {}
  // The one write that leaves a trace. Ids are not checked, so a caller that wants distinct or
  // non-null ids has to filter them.
  void wrHardPointerId(const OdDbObjectId& id) override { m_hardPointerIdArray.push_back(id); }
  void wrPoint2d(const OdGePoint2d&) override {}
  void wrPoint3d(const OdGePoint3d&) override {}
  void wrVector2d(const OdGeVector2d&) override {}
  void wrVector3d(const OdGeVector3d&) override {}
  void wrScale3d(const OdGeScale3d&) override {}

  std::vector<OdDbObjectId> m_hardPointerIdArray;
};
