/*
 * Extends a block reference to a grid of rows and columns, and computes where each copy lies.
 * Cells are numbered along a row first, and each placement is the reference's own transform
 * followed by a shift in its plane. The setters and the DXF reader pass counts through the same
 * range check, which keeps the column count usable as a divisor. Spacing is kept apart from the
 * reference's scale and is adjusted when the reference is transformed.
 */
#include "OdDbMInsertBlock.h"
#include "OdDbCurveGeometry.h"
#include "OdDbDatabase.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbMInsertBlock, OdDbBlockReference, L"INSERT", L"");

namespace
{
// Files carry the counts as 16-bit integers.
const OdInt64 kMaxCount = 32767;

// The wide argument lets an oversized count be seen before it is narrowed; 65537 cast straight to
// OdUInt16 would pass as 1.
OdUInt16 checkedCount(OdInt64 n)
{
  if (n < 1 || n > kMaxCount)
    throw OdError(eInvalidInput, OdString(QCoreApplication::translate(
                                   "OdDbMInsertBlock", "an array of references needs 1 to 32767 rows and columns")));
  return OdUInt16(n);
}
} // namespace

OdUInt16 OdDbMInsertBlock::columns() const { assertReadEnabled(); return m_columns; }
void OdDbMInsertBlock::setColumns(OdUInt16 n)
{
  checkedCount(n);
  assertWriteEnabled();
  m_columns = n;
}
OdUInt16 OdDbMInsertBlock::rows() const { assertReadEnabled(); return m_rows; }
void OdDbMInsertBlock::setRows(OdUInt16 n)
{
  checkedCount(n);
  assertWriteEnabled();
  m_rows = n;
}
double OdDbMInsertBlock::columnSpacing() const { assertReadEnabled(); return m_columnSpacing; }
void OdDbMInsertBlock::setColumnSpacing(double d) { odDbCheckFinite(d); assertWriteEnabled(); m_columnSpacing = d; }
double OdDbMInsertBlock::rowSpacing() const { assertReadEnabled(); return m_rowSpacing; }
void OdDbMInsertBlock::setRowSpacing(double d) { odDbCheckFinite(d); assertWriteEnabled(); m_rowSpacing = d; }

OdGeMatrix3d OdDbMInsertBlock::cellTransform(OdUInt64 cell) const
{
  // Spacing is measured in the plane of the reference, turned with it but not scaled.
  const OdGeVector3d n = normal();
  // Both axes have unit length and lie in the reference's plane, so the spacings are true
  // distances along them.
  const OdGeVector3d x = OdGeVector3d(odDbOcsXAxis(n)).rotateBy(rotation(), n), y = n.crossProduct(x);
  // With 4 columns, cell 6 is row 1, column 2, both counted from zero.
  const double r = double(cell / m_columns), c = double(cell % m_columns);
  return OdGeMatrix3d::translation(x * (c * m_columnSpacing) + y * (r * m_rowSpacing)) * blockTransform();
}

std::vector<OdGeMatrix3d> OdDbMInsertBlock::boundingCellTransforms() const
{
  // The cells differ by translations that grow with row and column: the extremes of every
  // box lie in the corner cells.
  const OdUInt64 lastRow = OdUInt64(m_rows - 1) * m_columns;
  std::vector<OdUInt64> cells = {0, OdUInt64(m_columns - 1), lastRow, lastRow + m_columns - 1};
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  std::vector<OdGeMatrix3d> corners;
  for (OdUInt64 cell : cells)
    corners.push_back(cellTransform(cell));
  return corners;
}

OdResult OdDbMInsertBlock::subTransformBy(const OdGeMatrix3d& xform)
{
  // The spacing follows the scale the transform gives the reference's axes.
  const OdGeScale3d before = scaleFactors();
  const OdResult r = OdDbBlockReference::subTransformBy(xform);
  if (r != eOk)
    return r;
  const OdGeScale3d after = scaleFactors();
  // The ratio isolates this transform's effect: a scale going from 2 to 6 turns a spacing of 10
  // into 30. The absolute value keeps the sign of the spacing when the transform mirrors an axis.
  m_columnSpacing *= std::fabs(after.sx / before.sx);
  m_rowSpacing *= std::fabs(after.sy / before.sy);
  return eOk;
}

void OdDbMInsertBlock::dxfOutArrayFields(OdDbDxfFiler* f) const
{
  // The narrowing loses nothing, as the accepted counts stop at 32767.
  f->wrInt16(70, OdInt16(m_columns));
  f->wrInt16(71, OdInt16(m_rows));
  f->wrDouble(44, m_columnSpacing);
  f->wrDouble(45, m_rowSpacing);
}

// Returns whether the code belonged to the array, so other codes remain for the caller. A count
// out of range throws instead of returning false.
bool OdDbMInsertBlock::dxfInArrayField(OdDbDxfFiler* f, int code)
{
  switch (code)
  {
  case 70: m_columns = checkedCount(f->rdInt()); return true;
  case 71: m_rows = checkedCount(f->rdInt()); return true;
  case 44: m_columnSpacing = f->rdDouble(); return true;
  case 45: m_rowSpacing = f->rdDouble(); return true;
  default: return false;
  }
}

void OdDbMInsertBlock::dxfOutFields(OdDbDxfFiler* f) const
{
  // The entity's version is called directly, passing over the block reference's, because the
  // insert fields follow under this class's own marker.
  OdDbEntity::dxfOutFields(f);
  dxfOutInsertFields(f, L"AcDbMInsertBlock");
}

OdResult OdDbMInsertBlock::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  // An object that is not yet in a database uses the filer's; with neither, the block table id
  // passed on is null.
  OdDbDatabase* db = database() ? database() : f->database();
  // Set before reading, so array fields absent from the input mean a single cell without spacing.
  m_columns = m_rows = 1;
  m_columnSpacing = m_rowSpacing = 0;
  const OdResult r = dxfInInsertFields(f, L"AcDbMInsertBlock", db ? db->getBlockTableId() : OdDbObjectId());
  if (r != eOk)
    return r;
  return m_columns == 0 || m_rows == 0 ? eBadDxfFile : eOk;
}
