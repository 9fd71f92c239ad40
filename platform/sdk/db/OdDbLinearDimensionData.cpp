/*
 * Transfers the two extension points, the oblique angle and an optional rotation under the
 * aligned-dimension marker, with a null rotation pointer meaning that the caller's kind has none.
 */
#include "OdDbLinearDimensionData.h"
#include "OdDbFiler.h"

void OdDbLinearDimensionData::dxfOut(OdDbDxfFiler* f, const double* rotation) const
{
  f->wrSubclassMarker(L"AcDbAlignedDimension");
  f->wrPoint3d(13, x1);
  f->wrPoint3d(14, x2);
  if (rotation)
    f->wrAngle(50, *rotation);
  if (oblique != 0 || f->filerType() != OdDbDxfFiler::kFileFiler)
    f->wrAngle(52, oblique);
}

void OdDbLinearDimensionData::dxfIn(OdDbDxfFiler* f, double* rotation)
{
  // Files leave out a zero oblique angle, so an old value must not survive.
  oblique = 0;
  if (rotation)
    *rotation = 0;
  if (!f->atSubclassData(L"AcDbAlignedDimension"))
    return;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 13: x1 = f->rdPoint3d(); break;
    case 14: x2 = f->rdPoint3d(); break;
    case 50:
      if (rotation)
        *rotation = f->rdAngle();
      break;
    case 52: oblique = f->rdAngle(); break;
    default: break;
    }
  }
}
