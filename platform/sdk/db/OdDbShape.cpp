/*
 * Places one symbol from a shape file in the drawing and turns it into world-space lines.
 * getStrokes does the central work: it finds the font through the text style, fetches the shape's
 * strokes by name, and slants, scales, rotates and moves them. Drawing, exploding and extents all
 * go through it, each with its own answer when it fails. Grips, stretch points and the insertion
 * snap use only the position. Setters that check a value do so before the object is opened for
 * writing, while reading from a filer fills the fields directly and checks at the end.
 */
#include "OdDbShape.h"
#include "OdDbShapeFile.h"
#include "OdDbDatabase.h"
#include "OdDbFiler.h"
#include "OdDbLine.h"
#include "OdDbSymbolTable.h"
#include "OdDbTextStyleTable.h"
#include "OdDbValueChecks.h"
#include "OdShxFont.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGiWorldDraw.h"

#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbShape, OdDbEntity, L"SHAPE", L"");

OdString OdDbShape::name() const
{
  assertReadEnabled();
  return m_name;
}

void OdDbShape::setName(const OdString& name)
{
  assertWriteEnabled();
  m_name = name;
}

OdGePoint3d OdDbShape::position() const
{
  assertReadEnabled();
  return m_position;
}

void OdDbShape::setPosition(const OdGePoint3d& p)
{
  odDbCheckFinite(p);
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_position = p;
}

double OdDbShape::size() const
{
  assertReadEnabled();
  return m_size;
}

void OdDbShape::setSize(double size)
{
  odDbCheckFinite(size);
  if (!(size > 0) || !std::isfinite(size))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_size = size;
}

double OdDbShape::rotation() const
{
  assertReadEnabled();
  return m_rotation;
}

void OdDbShape::setRotation(double angle)
{
  odDbCheckFinite(angle);
  assertWriteEnabled();
  m_rotation = angle;
}

double OdDbShape::widthFactor() const
{
  assertReadEnabled();
  return m_widthFactor;
}

void OdDbShape::setWidthFactor(double factor)
{
  odDbCheckFinite(factor);
  if (!(factor > 0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_widthFactor = factor;
}

double OdDbShape::oblique() const
{
  assertReadEnabled();
  return m_oblique;
}

void OdDbShape::setOblique(double angle)
{
  odDbCheckFinite(angle);
  assertWriteEnabled();
  m_oblique = angle;
}

double OdDbShape::thickness() const
{
  assertReadEnabled();
  return m_thickness;
}

void OdDbShape::setThickness(double t)
{
  odDbCheckFinite(t);
  assertWriteEnabled();
  m_thickness = t;
}

OdGeVector3d OdDbShape::normal() const
{
  assertReadEnabled();
  return m_normal;
}

void OdDbShape::setNormal(const OdGeVector3d& n)
{
  odDbCheckFinite(n);
  if (n.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = n.normal();
}

OdDbObjectId OdDbShape::styleId() const
{
  assertReadEnabled();
  return m_style;
}

void OdDbShape::setStyleId(OdDbObjectId style)
{
  assertWriteEnabled();
  m_style = style;
}

OdResult OdDbShape::subTransformBy(const OdGeMatrix3d& x)
{
  // Position, size and rotation follow the image of the shape's x direction.
  const OdGeVector3d dir = OdGeMatrix3d::planeToWorld(m_normal) * OdGeVector3d(std::cos(m_rotation), std::sin(m_rotation), 0);
  // The size is carried as the length of this vector, so one product gives both the new size and
  // the new rotation: size 2 under a uniform scaling by 3 gives a length of 6.
  OdGeVector3d d = x * (dir * m_size), n = m_normal;
  n.transformBy(x);
  // Both checks come before any member is changed, so a failed transform leaves the shape as it
  // was.
  if (d.isZeroLength() || n.isZeroLength())
    return eDegenerateGeometry;
  // A mirroring matrix reverses handedness; turning the normal round lets the shape show its
  // mirror image with a positive size and width factor.
  if (x.det() < 0)
    n = -n;
  m_position.transformBy(x);
  m_normal = n.normal();
  m_size = d.length();
  // The angle must be taken in the plane of the new normal, so this comes after m_normal is set.
  const OdGeVector3d local = OdGeMatrix3d::worldToPlane(m_normal) * d;
  m_rotation = std::atan2(local.y, local.x);
  return eOk;
}


bool OdDbShape::getStrokes(std::vector<OdGePoint3dArray>& strokes) const
{
  assertReadEnabled();
  OdShxFontPtr font;
  std::uint16_t code = 0;
  // Sets font and code only when the style is a shape file that loads and has the shape, so a
  // failed try keeps an earlier match.
  auto tryStyle = [&](OdDbObjectId id) {
    OdDbTextStyleTableRecordPtr rec = OdDbTextStyleTableRecord::cast(id.openObject().get());
    if (!rec || !rec->isShapeFile())
      return;
    OdShxFontPtr f = odDbShapeFileOf(rec, database());
    std::uint16_t c;
    if (f && f->findShape(m_name, c))
    {
      font = f;
      code = c;
    }
  };
  if (!m_style.isNull())
    tryStyle(m_style);
  else if (OdDbDatabase* db = database())
  {
    // A file does not say which style a shape is of: the last loaded shape file that has it.
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getTextStyleTableId().openObject().get());
    if (table)
      for (OdDbObjectId id : table->recordIds())
        tryStyle(id);
  }
  std::vector<OdGePoint2dArray> local;
  // The caller's strokes are left untouched on failure; on success the lines are added to what the
  // array already holds.
  if (!font || !font->getStrokes(code, local))
    return false;
  // With size 10 and above() of 20 the scale is 0.5; a font whose above() is not positive is
  // scaled by the plain size.
  const double scale = m_size / (font->above() > 0 ? font->above() : 1.0);
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
  const double c = std::cos(m_rotation), s = std::sin(m_rotation), slant = std::tan(m_oblique);
  for (const OdGePoint2dArray& stroke : local)
  {
    OdGePoint3dArray out;
    for (const OdGePoint2d& p : stroke)
    {
      // Slant comes before width and scale: with slant 1, width factor 1 and scale 0.5, the point
      // (4, 20) becomes x 12, y 10 before rotation.
      const double x = (p.x + p.y * slant) * m_widthFactor * scale, y = p.y * scale;
      out.push_back(m_position + toWorld * OdGeVector3d(x * c - y * s, x * s + y * c, 0));
    }
    strokes.push_back(out);
  }
  return true;
}

OdResult OdDbShape::subExplode(OdRxObjectPtrArray& entitySet) const
{
  std::vector<OdGePoint3dArray> strokes;
  if (!getStrokes(strokes))
    return eNotApplicable;
  // A stroke of n points gives up to n - 1 lines, and a stroke of one point gives none.
  for (const OdGePoint3dArray& st : strokes)
    for (size_t i = 1; i < st.size(); ++i)
    {
      // Coincident neighbours would make a line of zero length.
      if (st[i].isEqualTo(st[i - 1]))
        continue;
      OdDbLinePtr line = OdDbLine::createObject();
      line->setPropertiesFrom(this);
      line->setStartPoint(st[i - 1]);
      line->setEndPoint(st[i]);
      line->setNormal(m_normal);
      line->setThickness(m_thickness);
      entitySet.push_back(OdRxObjectPtr(line.get()));
    }
  return eOk;
}

OdResult OdDbShape::subGetGeomExtents(OdGeExtents3d& ext) const
{
  // Starting from the position gives usable extents even when no strokes can be read, and keeps
  // the insertion point inside them.
  ext = OdGeExtents3d(m_position, m_position);
  std::vector<OdGePoint3dArray> strokes;
  if (getStrokes(strokes))
    for (const OdGePoint3dArray& st : strokes)
      ext.addPoints(st);
  return eOk;
}

OdResult OdDbShape::subGetGripPoints(OdGePoint3dArray& points) const
{
  points.push_back(m_position);
  return eOk;
}

OdResult OdDbShape::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  // subGetGripPoints gives a single point, so index 0 is the only one with a meaning.
  for (int i : indices)
    if (i == 0)
      m_position += offset;
  return eOk;
}

OdResult OdDbShape::subGetStretchPoints(OdGePoint3dArray& points) const { return subGetGripPoints(points); }

OdResult OdDbShape::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  return subMoveGripPointsAt(indices, offset);
}

OdResult OdDbShape::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                      const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
  if (mode == OdDb::kOsModeIns)
    points.push_back(m_position);
  return eOk;
}

bool OdDbShape::subWorldDraw(OdGiWorldDraw* wd) const
{
  std::vector<OdGePoint3dArray> strokes;
  if (!getStrokes(strokes))
  {
    wd->geometry().polyline(1, &m_position, &m_normal);
    return true;
  }
  // A stroke needs two points to make a line; shorter ones are not drawn.
  for (const OdGePoint3dArray& st : strokes)
    if (st.size() > 1)
      wd->geometry().polyline(int(st.size()), st.data(), &m_normal);
  return true;
}

void OdDbShape::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbShape");
  // A file leaves out these values at their defaults. Other filers get them regardless, because
  // dxfInFields changes only the fields it meets and a default left out would not overwrite an
  // older value.
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  if (!file || m_thickness != 0)
    f->wrDouble(39, m_thickness);
  f->wrPoint3d(10, m_position);
  f->wrDouble(40, m_size);
  f->wrString(2, m_name);
  if (!file || m_rotation != 0)
    f->wrAngle(50, m_rotation);
  if (!file || m_widthFactor != 1)
    f->wrDouble(41, m_widthFactor);
  if (!file || m_oblique != 0)
    f->wrAngle(51, m_oblique);
  f->wrNormal(210, m_normal);
  if (!file)
    f->wrObjectId(340, m_style);
}

OdResult OdDbShape::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(L"AcDbShape"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  // Reset before reading, so data without a normal gives the Z axis instead of keeping the
  // previous one.
  m_normal = OdGeVector3d::kZAxis;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 39: m_thickness = f->rdDouble(); break;
    case 10: m_position = f->rdPoint3d(); break;
    case 40: m_size = f->rdDouble(); break;
    case 2: m_name = f->rdString(); break;
    case 50: m_rotation = f->rdAngle(); break;
    case 41: m_widthFactor = f->rdDouble(); break;
    case 51: m_oblique = f->rdAngle(); break;
    case 210: m_normal = f->rdVector3d(); break;
    case 340: m_style = f->rdObjectId(); break;
    default: break;
    }
  }
  if (m_normal.isZeroLength())
    m_normal = OdGeVector3d::kZAxis;
  m_normal.normalize();
  // The negated comparison also catches a size that is NaN.
  const bool bad = !(m_size > 0) || !std::isfinite(m_position.x) || !std::isfinite(m_position.y);
  // Only a file is refused for bad values; other filers return eOk with the fields as read.
  return bad && f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
}
