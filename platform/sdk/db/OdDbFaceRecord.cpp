/*
 * Keeps a face's corners as signed vertex numbers counted from 1, the sign telling whether the
 * edge starting there is shown. Number and visibility therefore share one value, and setVertexAt
 * replaces both at once.
 */
#include "OdDbFaceRecord.h"
#include "OdDbFiler.h"
#include "OdGePoint3d.h"

#include <cstdlib>

VYRX_DEFINE_MEMBERS2(OdDbFaceRecord, OdDbVertex, L"VERTEX", L"");

namespace
{
void check(int corner)
{
  if (corner < 0 || corner > 3)
    throw OdError(eInvalidIndex);
}
} // namespace

OdInt16 OdDbFaceRecord::getVertexAt(int corner) const
{
  check(corner);
  assertReadEnabled();
  return m_index[corner];
}

void OdDbFaceRecord::setVertexAt(int corner, OdInt16 index)
{
  check(corner);
  assertWriteEnabled();
  m_index[corner] = index;
}

// An unused corner holds 0 and so counts as not visible.
bool OdDbFaceRecord::isEdgeVisibleAt(int corner) const { return getVertexAt(corner) > 0; }

void OdDbFaceRecord::makeEdgeVisibleAt(int corner)
{
  check(corner);
  assertWriteEnabled();
  // Going through the absolute value makes repeated calls harmless: -7 becomes 7 and 7 stays. An
  // unused 0 stays 0.
  m_index[corner] = OdInt16(std::abs(m_index[corner]));
}

void OdDbFaceRecord::makeEdgeInvisibleAt(int corner)
{
  check(corner);
  assertWriteEnabled();
  m_index[corner] = OdInt16(-std::abs(m_index[corner]));
}

int OdDbFaceRecord::numCorners() const
{
  assertReadEnabled();
  int n = 0;
  // The first 0 ends the face, so {1, -2, 3, 0} has three corners.
  while (n < 4 && m_index[n] != 0)
    ++n;
  return n;
}

void OdDbFaceRecord::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbVertex::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbFaceRecord");
  f->wrPoint3d(10, OdGePoint3d());
  f->wrInt16(70, 128);
  for (int i = 0; i < 4; ++i)
    if (m_index[i] != 0 || f->filerType() != OdDbDxfFiler::kFileFiler)
      f->wrInt16(71 + i, m_index[i]);
}

OdResult OdDbFaceRecord::dxfInFields(OdDbDxfFiler* f)
{
  OdDbVertex::dxfInFields(f);
  if (!f->atSubclassData(L"AcDbFaceRecord"))
    return eOk;
  // Files leave out zero corners, so old values must go first or a triangle could keep a former
  // fourth corner.
  for (OdInt16& i : m_index)
    i = 0;
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    if (code >= 71 && code <= 74)
      m_index[code - 71] = f->rdInt16();
  }
  return eOk;
}
