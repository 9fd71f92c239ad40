/*
 * Fills new UCS, view, viewport and dimension style records with their starting values and zooms a
 * viewport to its contents. The constructors store each value under the group code that the
 * accessors in the header read back, so a code changed here must change there too. The dimension
 * style constructor stores nothing, because most of its getters pass a default of their own when
 * they read. Zooming does no view arithmetic itself but hands the record to its OdAbstractViewPE
 * extension.
 */
#include "OdDbOtherTables.h"

#include "OdAbstractViewPE.h"
#include "OdDbDatabase.h"
#include "OdGeBoundBlock3d.h"
#include "OdGeMatrix3d.h"

#include <algorithm>

VYDB_DEFINE_TABLE(OdDbUCSTable, OdDbUCSTableRecord)
VYRX_DEFINE_MEMBERS2(OdDbUCSTableRecord, OdDbFieldsRecord, L"UCS", L"");
OdDbUCSTableRecord::OdDbUCSTableRecord()
{
  setPoint(10, OdGePoint3d::kOrigin);
  setPoint(11, OdGePoint3d(1, 0, 0));
  setPoint(12, OdGePoint3d(0, 1, 0));
}

VYDB_DEFINE_TABLE(OdDbViewTable, OdDbViewTableRecord)
VYRX_DEFINE_MEMBERS2(OdDbViewTableRecord, OdDbFieldsRecord, L"VIEW", L"");
OdDbViewTableRecord::OdDbViewTableRecord()
{
  setDouble(40, 1);
  // Passed with false here and in setCenterPoint() alike; centerPoint() reads only x and y back.
  setPoint(10, OdGePoint3d::kOrigin, false);
  setDouble(41, 1);
  setPoint(11, OdGePoint3d(0, 0, 1));
  setPoint(12, OdGePoint3d::kOrigin);
  setDouble(42, 50);
  setDouble(43, 0);
  setDouble(44, 0);
  setDouble(50, 0);
  setInt(71, 0);
  setInt(281, 0);
  setInt(72, 0);
}

VYDB_DEFINE_TABLE(OdDbViewportTable, OdDbViewportTableRecord)
VYRX_DEFINE_MEMBERS2(OdDbViewportTableRecord, OdDbFieldsRecord, L"VPORT", L"");
OdDbViewportTableRecord::OdDbViewportTableRecord()
{
  setPoint(10, OdGePoint3d::kOrigin, false);
  setPoint(11, OdGePoint3d(1, 1, 0), false);
  setPoint(12, OdGePoint3d(210, 148.5, 0), false);
  setPoint(13, OdGePoint3d::kOrigin, false);
  setPoint(14, OdGePoint3d(10, 10, 0), false);
  setPoint(15, OdGePoint3d(10, 10, 0), false);
  setPoint(16, OdGePoint3d(0, 0, 1));
  setPoint(17, OdGePoint3d::kOrigin);
  // Code 41 is a ratio, not a width: width() gives 1.4142 * 297, about 420, so with the centre at
  // (210, 148.5) a new viewport shows roughly 0 to 420 by 0 to 297.
  setDouble(40, 297);
  setDouble(41, 1.4142);
  setDouble(42, 50);
  setDouble(43, 0);
  setDouble(44, 0);
  setDouble(50, 0);
  setDouble(51, 0);
  setInt(71, 0);
  setInt(72, 1000);
  setInt(73, 1);
  setInt(74, 3);
  setInt(75, 0);
  setInt(76, 0);
  setInt(77, 0);
  setInt(78, 0);
}

VYDB_DEFINE_TABLE(OdDbDimStyleTable, OdDbDimStyleTableRecord)
VYRX_DEFINE_MEMBERS2(OdDbDimStyleTableRecord, OdDbFieldsRecord, L"DIMSTYLE", L"");
OdDbDimStyleTableRecord::OdDbDimStyleTableRecord() = default;

// The view made large enough for the model space as it sees it, with a 5 percent margin; an
// empty drawing shows the 10 by 10 square about the origin.
void OdDbViewportTableRecord::zoomExtents()
{
  assertWriteEnabled();
  OdAbstractViewPEPtr view = x(OdAbstractViewPE::desc());
  OdGeBoundBlock3d extents;
  // The extents are in eye coordinates, so the substitute square, given in world coordinates, has
  // to go through worldToEye() before it is used in their place.
  if (!view->viewExtents(this, extents))
    extents = OdGeBoundBlock3d(OdGePoint3d(-5, -5, 0), OdGePoint3d(5, 5, 0)).transformBy(view->worldToEye(this));
  view->zoomExtents(this, &extents, 1.05);
}
