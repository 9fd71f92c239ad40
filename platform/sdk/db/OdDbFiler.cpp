/*
 * Builds points, vectors, angles and named references out of the single-item calls that each filer
 * supplies. The filer type decides the form: files get degrees, names and shortened normals, while
 * undo and copy filers get radians, ids and full vectors. Each reader mirrors its writer, so both
 * sides of a pair must change together.
 */
#include "OdDbFiler.h"
#include "OdDbObject.h"
#include "OdDbSymbolTable.h"
#include "OdGePoint2d.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

#include <cmath>

void OdDbDxfFiler::wrHandle(int code, OdDbHandle handle)
{
  wrString(code, handle.ascii());
}

void OdDbDxfFiler::wrPoint3d(int code, const OdGePoint3d& p)
{
  wrDouble(code, p.x);
  wrDouble(code + 10, p.y);
  wrDouble(code + 20, p.z);
}

void OdDbDxfFiler::wrPoint2d(int code, const OdGePoint2d& p)
{
  wrDouble(code, p.x);
  wrDouble(code + 10, p.y);
}

void OdDbDxfFiler::wrVector3d(int code, const OdGeVector3d& v)
{
  wrDouble(code, v.x);
  wrDouble(code + 10, v.y);
  wrDouble(code + 20, v.z);
}

void OdDbDxfFiler::wrNormal(int code, const OdGeVector3d& v)
{
  // The comparison is exact, so a normal that is off by the smallest amount is still written.
  if (filerType() != kFileFiler || v.x != 0.0 || v.y != 0.0 || v.z != 1.0)
    wrVector3d(code, v);
}

void OdDbDxfFiler::wrAngle(int code, double radians)
{
  // Files carry degrees; memory keeps the exact radians so undo gives back the same bits.
  // Whole turns go first, so that no angle overflows on the way to degrees.
  if (filerType() == kFileFiler && std::fabs(radians) > 2.0 * M_PI)
    radians = std::fmod(radians, 2.0 * M_PI);
  // In a file 5 pi is first reduced to pi and written as 180.
  wrDouble(code, filerType() == kFileFiler ? radians * 180.0 / M_PI : radians);
}

double OdDbDxfFiler::rdAngle()
{
  double v = rdDouble();
  if (filerType() != kFileFiler)
    return v;
  // 370 degrees are read as 10, while exactly 360 stays a full turn.
  if (std::fabs(v) > 360.0)
    v = std::fmod(v, 360.0);
  return v * M_PI / 180.0;
}

OdGePoint3d OdDbDxfFiler::rdPoint3d()
{
  // Taken before nextItem moves on, since y and z are recognised relative to it: x under 11
  // expects 21 and 31.
  const int code = currentCode();
  OdGePoint3d p;
  p.x = rdDouble();
  if (nextItem() == code + 10)
    p.y = rdDouble();
  else
  {
    // The item belongs to another field, so it goes back for the caller's loop to read; y and z
    // keep the values of a default point.
    pushBackItem();
    return p;
  }
  if (nextItem() == code + 20)
    p.z = rdDouble();
  else
    pushBackItem();
  return p;
}

OdGePoint2d OdDbDxfFiler::rdPoint2d()
{
  const OdGePoint3d p = rdPoint3d();
  return OdGePoint2d(p.x, p.y);
}

OdGeVector3d OdDbDxfFiler::rdVector3d()
{
  const OdGePoint3d p = rdPoint3d();
  return OdGeVector3d(p.x, p.y, p.z);
}

OdDbObjectId OdDbDxfFiler::rdNameOrId(OdDbObjectId table)
{
  if (filerType() != kFileFiler)
    return rdObjectId();
  return OdDbSymbolTable::findRecord(table, rdString());
}

void OdDbDxfFiler::wrNameOrId(int code, OdDbObjectId record)
{
  if (filerType() != kFileFiler)
    wrObjectId(code, record);
  else
    wrString(code, OdDbSymbolTableRecord::nameOf(record));
}
