/*
 * Holds a line of text as a position, normal, rotation and sizes, and derives its direction and
 * box from them whenever they are needed. The setters only store their value, so after a change of
 * justification, point, size or string a caller runs adjustAlignment to bring the dependent fields
 * of justified text back in step. Transforming, extents and bounding points measure the same box,
 * which counts the characters of plainText. Points stay in world coordinates and pass through the
 * plane of the normal only while fields are written or read.
 */
#include "OdDbText.h"
#include "OdDbCurveGeometry.h"
#include "OdDbDatabase.h"
#include "OdDbEntityPieces.h"
#include "OdDbFiler.h"
#include "OdDbGiTextStyle.h"
#include "OdDbValueChecks.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiWorldDraw.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>

VYRX_DEFINE_MEMBERS2(OdDbText, OdDbEntity, L"TEXT", L"");

namespace
{
const double kDescent = 0.25; // of the height, below the baseline

// These two modes stretch the text between the position and the alignment point, so both points
// are input and neither is derived from the other.
bool isAlignedOrFit(OdInt16 h) { return h == OdDb::kTextAlign || h == OdDb::kTextFit; }

// The angle of a direction in the plane of normal, from the plane's x axis.
double angleInPlane(const OdGeVector3d& d, const OdGeVector3d& normal)
{
  // Crossing the normal with x makes a right-handed frame. It starts from the same x axis that
  // direction() turns about the normal, so the angle found here gives that direction back.
  const OdGeVector3d x = odDbOcsXAxis(normal), y = normal.crossProduct(x);
  return std::atan2(d.dotProduct(y), d.dotProduct(x));
}
} // namespace

OdGePoint3d OdDbText::position() const { assertReadEnabled(); return m_position; }
// The value is checked before anything is stored, so a refused point leaves the text as it was.
// The alignment point does not follow.
void OdDbText::setPosition(const OdGePoint3d& p) { odDbCheckFinite(p); assertWriteEnabled(); m_position = p; }
OdGePoint3d OdDbText::alignmentPoint() const { assertReadEnabled(); return m_alignment; }
void OdDbText::setAlignmentPoint(const OdGePoint3d& p) { odDbCheckFinite(p); assertWriteEnabled(); m_alignment = p; }
bool OdDbText::isDefaultAlignment() const
{
  assertReadEnabled();
  return m_horz == OdDb::kTextLeft && m_vert == OdDb::kTextBase;
}
double OdDbText::height() const { assertReadEnabled(); return m_height; }
void OdDbText::setHeight(double h)
{
  odDbCheckFinite(h);
  if (!(h > 0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_height = h;
}
double OdDbText::rotation() const { assertReadEnabled(); return m_rotation; }
void OdDbText::setRotation(double r) { odDbCheckFinite(r); assertWriteEnabled(); m_rotation = r; }
double OdDbText::widthFactor() const { assertReadEnabled(); return m_widthFactor; }
void OdDbText::setWidthFactor(double w)
{
  odDbCheckFinite(w);
  if (!(w > 0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_widthFactor = w;
}
double OdDbText::oblique() const { assertReadEnabled(); return m_oblique; }
void OdDbText::setOblique(double o) { odDbCheckFinite(o); assertWriteEnabled(); m_oblique = o; }
double OdDbText::thickness() const { assertReadEnabled(); return m_thickness; }
void OdDbText::setThickness(double t) { odDbCheckFinite(t); assertWriteEnabled(); m_thickness = t; }
OdGeVector3d OdDbText::normal() const { assertReadEnabled(); return m_normal; }
void OdDbText::setNormal(const OdGeVector3d& n)
{
  odDbCheckFinite(n);
  if (n.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = n.normal();
}
OdString OdDbText::textString() const { assertReadEnabled(); return m_text; }
void OdDbText::setTextString(const OdString& s) { assertWriteEnabled(); m_text = s; }
OdDbObjectId OdDbText::textStyle() const { assertReadEnabled(); return m_style; }
void OdDbText::setTextStyle(OdDbObjectId style) { assertWriteEnabled(); m_style = style; }
OdDb::TextHorzMode OdDbText::horizontalMode() const { assertReadEnabled(); return OdDb::TextHorzMode(m_horz); }
void OdDbText::setHorizontalMode(OdDb::TextHorzMode m) { assertWriteEnabled(); m_horz = OdInt16(m); }
OdDb::TextVertMode OdDbText::verticalMode() const { assertReadEnabled(); return OdDb::TextVertMode(m_vert); }
void OdDbText::setVerticalMode(OdDb::TextVertMode m) { assertWriteEnabled(); m_vert = OdInt16(m); }
void OdDbText::setJustification(OdDb::TextHorzMode h, OdDb::TextVertMode v)
{
  // Neither call moves the text: the position still fits the old justification until
  // adjustAlignment runs.
  setHorizontalMode(h);
  setVerticalMode(v);
}
// Bit 2 of the flags stands for mirroring in x and bit 4 for mirroring in y. The setters touch
// just their own bit, so other bits read from a file are kept.
bool OdDbText::isMirroredInX() const { assertReadEnabled(); return (m_flags & 2) != 0; }
void OdDbText::mirrorInX(bool m) { assertWriteEnabled(); m_flags = OdInt16(m ? m_flags | 2 : m_flags & ~2); }
bool OdDbText::isMirroredInY() const { assertReadEnabled(); return (m_flags & 4) != 0; }
void OdDbText::mirrorInY(bool m) { assertWriteEnabled(); m_flags = OdInt16(m ? m_flags | 4 : m_flags & ~4); }

// Scans once from left to right and jumps over each code it knows, so "45%%d" comes out as three
// characters. A "%%" at the very end, or before an unknown letter, is copied as it stands.
OdString OdDbText::plainText() const
{
  assertReadEnabled();
  std::wstring out;
  const std::wstring s = m_text.c_str();
  for (size_t i = 0; i < s.size(); ++i)
  {
    if (s[i] == L'%' && i + 2 < s.size() && s[i + 1] == L'%')
    {
      const wchar_t c = wchar_t(std::towlower(s[i + 2]));
      if (c == L'c' || c == L'd' || c == L'p' || c == L'%')
      {
        out += c == L'c' ? L'\u2300' : c == L'd' ? L'\u00B0' : c == L'p' ? L'\u00B1' : L'%';
        i += 2;
        continue;
      }
      if (c == L'u' || c == L'o')
      {
        i += 2;
        continue;
      }
      // All three digits must be present, and the bound on i + 4 keeps the last one inside the
      // string. "%%065" becomes character 65, "A"; the index is left on the final digit for the
      // loop to step past.
      if (std::iswdigit(c) && i + 4 < s.size() && std::iswdigit(s[i + 3]) && std::iswdigit(s[i + 4]))
      {
        out += wchar_t(std::stoi(s.substr(i + 2, 3)));
        i += 4;
        continue;
      }
    }
    out += s[i];
  }
  return OdString(out.c_str());
}

OdGeVector3d OdDbText::direction() const
{
  return OdGeVector3d(odDbOcsXAxis(m_normal)).rotateBy(m_rotation, m_normal);
}

// Four shown characters at height 2.5 and width factor 0.8 measure 8; empty text measures 0.
double OdDbText::boxWidth() const { return double(plainText().getLength()) * m_height * m_widthFactor; }

void OdDbText::alignmentOffset(double w, double& ax, double& ay) const
{
  switch (m_horz)
  {
  case OdDb::kTextCenter:
  case OdDb::kTextMid: ax = w / 2; break;
  case OdDb::kTextRight:
  case OdDb::kTextAlign:
  case OdDb::kTextFit: ax = w; break;
  default: ax = 0; break;
  }
  // This mode centres the text in both directions by itself, so the vertical mode is ignored.
  if (m_horz == OdDb::kTextMid)
  {
    ay = m_height / 2;
    return;
  }
  switch (m_vert)
  {
  // Negative because the descent lies below the baseline: at height 2 the offset is -0.5, which
  // puts the position 0.5 above the alignment point.
  case OdDb::kTextBottom: ay = -kDescent * m_height; break;
  case OdDb::kTextVertMid: ay = m_height / 2; break;
  case OdDb::kTextTop: ay = m_height; break;
  default: ay = 0; break;
  }
}

void OdDbText::adjustAlignment(OdDbDatabase*)
{
  assertWriteEnabled();
  if (isDefaultAlignment())
    return;
  const double n = double(plainText().getLength());
  if (isAlignedOrFit(m_horz))
  {
    // Between the two points: the direction follows them; aligned text changes its height,
    // fitted text its width factor.
    const OdGeVector3d span = m_alignment - m_position;
    const double len = span.length();
    // Coinciding points give no direction, and empty text would divide by zero below; both leave
    // the fields as they were.
    if (len <= 0 || n == 0)
      return;
    m_rotation = angleInPlane(span, m_normal);
    // With 5 characters over a span of 20, aligned text of width factor 0.8 gets height 20 / (5 *
    // 0.8) = 5, and fitted text of height 2 gets width factor 20 / (5 * 2) = 2. Either way
    // boxWidth then equals the span.
    if (m_horz == OdDb::kTextAlign)
      m_height = len / (n * m_widthFactor);
    else
      m_widthFactor = len / (n * m_height);
    return;
  }
  // Steps back from the alignment point along the text's own axes. Right, top text that is 10 wide
  // and 2 high starts 10 back along u and 2 down along v.
  double ax, ay;
  alignmentOffset(boxWidth(), ax, ay);
  const OdGeVector3d u = direction(), v = m_normal.crossProduct(u);
  m_position = m_alignment - u * ax - v * ay;
}

void OdDbText::getBoundingPoints(OdGePoint3dArray& points) const
{
  assertReadEnabled();
  const OdGeVector3d u = direction(), v = m_normal.crossProduct(u);
  const double w = boxWidth(), h = m_height;
  // The oblique angle leans the top edge.
  const OdGeVector3d lean = u * (h * std::tan(m_oblique));
  points.push_back(m_position + v * h + lean);
  points.push_back(m_position + u * w + v * h + lean);
  points.push_back(m_position);
  points.push_back(m_position + u * w);
}

// Maps the text's axes through the matrix: their new lengths give the scaling and their new
// directions the frame. Both points are carried along in that frame, so adjustAlignment is not
// needed afterwards. Each failing return comes before the first field changes.
OdResult OdDbText::subTransformBy(const OdGeMatrix3d& x)
{
  const OdGeVector3d u = direction(), v = m_normal.crossProduct(u);
  OdGeVector3d xu = u, xv = v, xn = m_normal;
  xu.transformBy(x);
  xv.transformBy(x);
  xn.transformBy(x);
  if (xu.isZeroLength() || xv.isZeroLength() || xn.isZeroLength())
    return eDegenerateGeometry;
  const double su = xu.length(), sv = xv.length();
  OdGeVector3d nu = xu / su, nv = xv / sv;
  OdGeVector3d n = nu.crossProduct(nv);
  if (n.isZeroLength())
    return eDegenerateGeometry;
  n.normalize();
  // The dot product has the sign of the matrix's determinant, so it is negative just when the
  // transformation reverses handedness.
  const bool mirrored = n.dotProduct(xn) < 0;
  // Points by their coordinates in the text's own frame, so that a flipped frame keeps the box.
  const double w = boxWidth();
  auto frameOf = [&](const OdGePoint3d& p, double& a, double& b) {
    a = (p - m_position).dotProduct(u);
    b = (p - m_position).dotProduct(v);
  };
  double pa, pb, aa, ab;
  frameOf(m_position, pa, pb);
  frameOf(m_alignment, aa, ab);
  OdGePoint3d origin = x * m_position;
  bool flipX = false, flipY = false;
  if (mirrored)
  {
    // Turn the frame back to right-handed by reversing the axis the mirror reversed most;
    // the text then covers the mirrored box and, unless MIRRTEXT asks for mirror writing,
    // reads as before.
    OdGeVector3d m = OdGeVector3d(x(0, 0) - 1, x(1, 0), x(2, 0));
    // A reflection minus the identity has columns that are all multiples of the mirror's normal,
    // and the longest shows it most clearly. For a mirror in the plane x = 0 the first column is
    // (-2, 0, 0), so text running along x is flipped in x.
    for (int c = 1; c < 3; ++c)
    {
      const OdGeVector3d col(x(0, c) - (c == 0), x(1, c) - (c == 1), x(2, c) - (c == 2));
      if (col.length() > m.length())
        m = col;
    }
    flipX = m.isZeroLength() || std::fabs(u.dotProduct(m.normal())) >= std::fabs(v.dotProduct(m.normal()));
    flipY = !flipX;
    if (flipX)
    {
      // The mirrored far end becomes the new start, because the text now runs the other way
      // through the same box.
      origin = x * (m_position + u * w);
      nu = -nu;
    }
    else
    {
      // The mirrored top edge becomes the new baseline.
      origin = x * (m_position + v * m_height);
      nv = -nv;
    }
    n = nu.crossProduct(nv).normal();
  }
  OdDbDatabase* db = database();
  // Text without a database has no MIRRTEXT to ask and is kept readable.
  const bool mirrorWriting = mirrored && db && db->getSysVarInt(L"MIRRTEXT") != 0;
  m_position = origin + nu * (pa * su) + nv * (pb * sv);
  m_alignment = origin + nu * (aa * su) + nv * (ab * sv);
  m_normal = n;
  // The x axis that angles are counted from depends on the normal, so the rotation has to be taken
  // against the new one.
  m_rotation = angleInPlane(nu, n);
  // Width is height times width factor, so the factor takes su / sv to make the width grow by su.
  // Stretching by 2 along the text keeps the height and doubles the factor; scaling evenly by 3
  // changes the height alone.
  m_height *= sv;
  m_widthFactor *= su / sv;
  m_thickness *= xn.length();
  // The bits are toggled, so a second mirroring on the same axis brings back the first state.
  if (mirrorWriting)
    m_flags = OdInt16(m_flags ^ (flipX ? 2 : 0) ^ (flipY ? 4 : 0));
  return eOk;
}

OdResult OdDbText::subGetGeomExtents(OdGeExtents3d& ext) const
{
  OdGePoint3dArray box;
  getBoundingPoints(box);
  ext = OdGeExtents3d();
  for (const OdGePoint3d& p : box)
  {
    ext.addPoint(p);
    // Thickness extrudes the box along the normal, so the corners of the far face count as well.
    if (m_thickness != 0)
      ext.addPoint(p + m_normal * m_thickness);
  }
  return eOk;
}

OdResult OdDbText::subExplode(OdRxObjectPtrArray&) const { return eNotApplicable; }

OdResult OdDbText::subGetGripPoints(OdGePoint3dArray& points) const
{
  // The order here fixes the indices that subMoveGripPointsAt receives: 0 for the position, 1 for
  // the alignment point.
  points.push_back(m_position);
  if (!isDefaultAlignment())
    points.push_back(m_alignment);
  return eOk;
}

OdResult OdDbText::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  for (int i : indices)
  {
    // Justified text derives its position, so dragging that grip has to move the alignment point
    // instead. Left-baseline, aligned and fitted text move the position itself.
    if (i == 0 && (isDefaultAlignment() || isAlignedOrFit(m_horz)))
      m_position += offset;
    else if (i == 0 || i == 1)
      m_alignment += offset;
  }
  if (!isDefaultAlignment() && !indices.empty())
  {
    if (!isAlignedOrFit(m_horz) && std::find(indices.begin(), indices.end(), 0) != indices.end())
      m_position += offset;
    // Aligned and fitted text turns and resizes to the dragged points; other justified text gets
    // its position from the moved alignment point.
    adjustAlignment();
  }
  return eOk;
}

OdResult OdDbText::subGetStretchPoints(OdGePoint3dArray& points) const
{
  points.push_back(isDefaultAlignment() || isAlignedOrFit(m_horz) ? m_position : m_alignment);
  return eOk;
}

OdResult OdDbText::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  if (!indices.empty())
  {
    // Both points shift by the same amount, so their relation still fits the justification and
    // nothing needs recomputing.
    m_position += offset;
    m_alignment += offset;
  }
  return eOk;
}

OdResult OdDbText::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                     const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
  if (mode == OdDb::kOsModeIns)
    points.push_back(isDefaultAlignment() || isAlignedOrFit(m_horz) ? m_position : m_alignment);
  return eOk;
}

OdResult OdDbText::subIntersectWith(const OdDbEntity*, OdDb::Intersect, OdGePoint3dArray&, OdGsMarker,
                                    OdGsMarker) const
{
  return eNotApplicable;
}

OdResult OdDbText::subGetPlane(OdGePlane& plane, bool& planar) const
{
  planar = true;
  plane = OdGePlane(m_position, m_normal);
  return eOk;
}

bool OdDbText::subWorldDraw(OdGiWorldDraw* wd) const
{
  // Drawing starts from the position whatever the justification, so a stale position shows the
  // text in the wrong place.
  wd->geometry().text(m_position, m_normal, direction(), m_height, plainText(),
                      odDbGiTextStyle(m_style, m_widthFactor, m_oblique));
  return true;
}

void OdDbText::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbText");
  // Files leave out fields at their defaults, while other filers get them all. This relies on
  // dxfInFields resetting thickness, rotation, width factor, oblique angle, flags and both modes
  // before it reads.
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  if (!file || m_thickness != 0)
    f->wrDouble(39, m_thickness);
  f->wrPoint3d(10, toPlane * m_position);
  f->wrDouble(40, m_height);
  f->wrString(1, m_text);
  if (!file || m_rotation != 0)
    f->wrAngle(50, m_rotation);
  if (!file || m_widthFactor != 1)
    f->wrDouble(41, m_widthFactor);
  if (!file || m_oblique != 0)
    f->wrAngle(51, m_oblique);
  if (!file || !m_style.isNull())
    f->wrNameOrId(7, m_style);
  if (!file || m_flags != 0)
    f->wrInt16(71, m_flags);
  if (!file || m_horz != 0)
    f->wrInt16(72, m_horz);
  if (!file || !isDefaultAlignment())
    f->wrPoint3d(11, toPlane * m_alignment);
  f->wrNormal(210, m_normal);
  // Files keep the vertical mode in a second group of the same name; attributes keep it in
  // their own group.
  const bool ownGroup = isA() == desc();
  if (file && ownGroup)
    f->wrSubclassMarker(L"AcDbText");
  if (!file || (m_vert != 0 && ownGroup))
    f->wrInt16(73, m_vert);
}

OdResult OdDbText::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(L"AcDbText"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  // Text being read may not belong to a database yet; the filer's database then supplies the table
  // in which the style name is looked up.
  OdDbDatabase* db = database() ? database() : f->database();
  const OdDbObjectId styles = db ? db->getTextStyleTableId() : OdDbObjectId();
  // The points are held back until all groups are read: they are in plane coordinates, and the
  // normal that places them is written after them.
  OdGePoint3d pos, align;
  bool haveAlign = false;
  OdGeVector3d n = OdGeVector3d::kZAxis;
  m_thickness = m_rotation = m_oblique = 0;
  m_widthFactor = 1;
  m_flags = m_horz = m_vert = 0;
  auto readItems = [&]() {
    while (!f->atEOF())
    {
      switch (f->nextItem())
      {
      case 39: m_thickness = f->rdDouble(); break;
      case 10: pos = f->rdPoint3d(); break;
      case 11:
        align = f->rdPoint3d();
        haveAlign = true;
        break;
      case 40: m_height = f->rdDouble(); break;
      case 1: m_text = f->rdString(); break;
      case 50: m_rotation = f->rdAngle(); break;
      case 41: m_widthFactor = f->rdDouble(); break;
      case 51: m_oblique = f->rdAngle(); break;
      case 7: m_style = f->rdNameOrId(styles); break;
      case 71: m_flags = f->rdInt16(); break;
      case 72: m_horz = f->rdInt16(); break;
      case 73: m_vert = f->rdInt16(); break;
      case 210: n = f->rdVector3d(); break;
      default: break;
      }
    }
  };
  readItems();
  if (f->filerType() == OdDbDxfFiler::kFileFiler && f->atSubclassData(L"AcDbText"))
    readItems();
  // The negated comparisons refuse nan as well as zero and negative sizes. The mode limits match
  // the two enums, to which the getters cast without a check.
  if (!(m_height > 0) || !(m_widthFactor > 0) || m_horz < 0 || m_horz > 5 || m_vert < 0 || m_vert > 3)
    return eBadDxfFile;
  m_normal = n.isZeroLength() ? OdGeVector3d::kZAxis : n.normal();
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
  m_position = toWorld * pos;
  // Files omit this point for left-baseline text, so it falls back to the position.
  m_alignment = toWorld * (haveAlign ? align : pos);
  return eOk;
}
