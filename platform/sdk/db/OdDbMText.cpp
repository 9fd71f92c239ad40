/*
 * Holds a multiline note as a point, a normal, a direction and a string with inline format codes,
 * and derives its shape on demand. layout() breaks the parsed string into lines and runs in box
 * coordinates; boxWidth() and anchorInBox() fit that box to m_location by the attachment. Drawing
 * and exploding go through explodeFragments(), which passes the runs to a callback as placed
 * fragments, while extents, grips and node snaps use the corners from getBoundingPoints(). Layouts
 * are not cached, so a call parses the contents afresh. The placement formulas need m_normal and
 * m_direction to be perpendicular unit vectors.
 */
#include "OdDbMText.h"
#include "OdDbCurveGeometry.h"
#include "OdDbDatabase.h"
#include "OdDbFiler.h"
#include "OdDbGiTextStyle.h"
#include "OdDbMTextFormat.h"
#include "OdDbText.h"
#include "OdDbValueChecks.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiWorldDraw.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

VYRX_DEFINE_MEMBERS2(OdDbMText, OdDbEntity, L"MTEXT", L"");

namespace
{
// Distance between baselines as a multiple of the text height: at height 3 and spacing factor 1
// they lie 5 apart.
const double kLinePitch = 5.0 / 3.0;
const int kChunk = 250; // characters of contents per group of a file

// Angle of d from the plane's own x axis, counterclockwise about the normal, between -pi and pi.
// With the normal along z, a direction along y gives pi/2; a rotation set as 3*pi/2 reads back as
// -pi/2.
double angleInPlane(const OdGeVector3d& d, const OdGeVector3d& normal)
{
  const OdGeVector3d x = odDbOcsXAxis(normal), y = normal.crossProduct(x);
  return std::atan2(d.dotProduct(y), d.dotProduct(x));
}
} // namespace

// The note laid out in box coordinates: x to the right from the box's left edge, y down from
// its top edge.
struct OdDbMText::Layout
{
  // A stretch of one line in one style. x is measured before alignment; explodeFragments adds the
  // line's shift.
  struct Run
  {
    OdDbMTextFormat::Item item;
    double x = 0, width = 0;
  };
  struct Line
  {
    std::vector<Run> runs;
    // width ends at the last word, without the blanks after it, and baseline is the distance down
    // from the top of the box.
    double width = 0, height = 0, baseline = 0;
    // Wrapped lines share their paragraph number, as only a paragraph item raises it. A negative
    // align leaves the choice to the attachment's column.
    int paragraph = 0, align = -1;
  };
  std::vector<Line> lines;
  // height ends at the last baseline; nothing is added below it for descending letters.
  double width = 0, height = 0;
};

OdGePoint3d OdDbMText::location() const { assertReadEnabled(); return m_location; }
void OdDbMText::setLocation(const OdGePoint3d& p) { odDbCheckFinite(p); assertWriteEnabled(); m_location = p; }
OdGeVector3d OdDbMText::normal() const { assertReadEnabled(); return m_normal; }
void OdDbMText::setNormal(const OdGeVector3d& n)
{
  odDbCheckFinite(n);
  if (n.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = n.normal();
  // The direction stays in the plane.
  OdGeVector3d d = m_direction.orthoProject(m_normal);
  // A direction parallel to the new normal projects to nothing, so the plane's default x axis
  // stands in and m_direction remains a unit vector.
  m_direction = d.isZeroLength() ? odDbOcsXAxis(m_normal) : d.normal();
}
OdGeVector3d OdDbMText::direction() const { assertReadEnabled(); return m_direction; }
void OdDbMText::setDirection(const OdGeVector3d& d)
{
  odDbCheckFinite(d);
  const OdGeVector3d p = d.orthoProject(m_normal);
  // A vector along the normal, or a zero one, leaves no direction in the plane.
  if (p.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_direction = p.normal();
}
double OdDbMText::rotation() const { assertReadEnabled(); return angleInPlane(m_direction, m_normal); }
void OdDbMText::setRotation(double a)
{
  odDbCheckFinite(a);
  assertWriteEnabled();
  m_direction = OdGeVector3d(odDbOcsXAxis(m_normal)).rotateBy(a, m_normal);
}
double OdDbMText::width() const { assertReadEnabled(); return m_width; }
// Zero stands for no wrapping: layout() breaks lines at the width only when it is above 0.
void OdDbMText::setWidth(double w) { odDbCheckFinite(w); assertWriteEnabled(); m_width = w > 0 ? w : 0; }
double OdDbMText::height() const { assertReadEnabled(); return m_height; }
// layout() does not read this height; the box's height comes from the lines.
void OdDbMText::setHeight(double h) { odDbCheckFinite(h); assertWriteEnabled(); m_height = h > 0 ? h : 0; }
double OdDbMText::textHeight() const { assertReadEnabled(); return m_textHeight; }
void OdDbMText::setTextHeight(double h)
{
  odDbCheckFinite(h);
  // The negated comparison also refuses NaN, which compares false with everything.
  if (!(h > 0) || !std::isfinite(h))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_textHeight = h;
}
OdDbMText::AttachmentPoint OdDbMText::attachment() const { assertReadEnabled(); return AttachmentPoint(m_attachment); }
void OdDbMText::setAttachment(AttachmentPoint a)
{
  if (a < kTopLeft || a > kBottomRight)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_attachment = OdInt16(a);
}
OdDbMText::FlowDirection OdDbMText::flowDirection() const { assertReadEnabled(); return FlowDirection(m_flow); }
void OdDbMText::setFlowDirection(FlowDirection f) { assertWriteEnabled(); m_flow = OdInt16(f); }
OdDbObjectId OdDbMText::textStyle() const { assertReadEnabled(); return m_style; }
void OdDbMText::setTextStyle(OdDbObjectId s) { assertWriteEnabled(); m_style = s; }
OdString OdDbMText::contents() const { assertReadEnabled(); return m_contents; }
void OdDbMText::setContents(const OdString& t) { assertWriteEnabled(); m_contents = t; }
int OdDbMText::lineSpacingStyle() const { assertReadEnabled(); return m_spacingStyle; }
void OdDbMText::setLineSpacingStyle(int s) { assertWriteEnabled(); m_spacingStyle = OdInt16(s == 2 ? 2 : 1); }
double OdDbMText::lineSpacingFactor() const { assertReadEnabled(); return m_spacingFactor; }
void OdDbMText::setLineSpacingFactor(double f)
{
  odDbCheckFinite(f);
  if (!(f >= 0.25 && f <= 4.0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_spacingFactor = f;
}
bool OdDbMText::backgroundFillOn() const { assertReadEnabled(); return (m_bgFlags & 1) != 0; }
// Only the lowest bit is the switch; the other bits of m_bgFlags stay as they were.
void OdDbMText::setBackgroundFill(bool on) { assertWriteEnabled(); m_bgFlags = on ? m_bgFlags | 1 : m_bgFlags & ~1; }
double OdDbMText::backgroundScaleFactor() const { assertReadEnabled(); return m_bgScale; }
void OdDbMText::setBackgroundScaleFactor(double f) { odDbCheckFinite(f); assertWriteEnabled(); m_bgScale = std::clamp(f, 1.0, 5.0); }
OdDbMText::ColumnType OdDbMText::columnType() const { assertReadEnabled(); return ColumnType(m_columnType); }
void OdDbMText::setColumnType(ColumnType t) { assertWriteEnabled(); m_columnType = OdInt16(t); }
int OdDbMText::columnCount() const { assertReadEnabled(); return m_columnCount; }
void OdDbMText::setColumnCount(int n) { assertWriteEnabled(); m_columnCount = OdInt16(std::max(0, n)); }
double OdDbMText::columnWidth() const { assertReadEnabled(); return m_columnWidth; }
void OdDbMText::setColumnWidth(double w) { odDbCheckFinite(w); assertWriteEnabled(); m_columnWidth = std::max(0.0, w); }
double OdDbMText::columnGutterWidth() const { assertReadEnabled(); return m_gutter; }
void OdDbMText::setColumnGutterWidth(double w) { odDbCheckFinite(w); assertWriteEnabled(); m_gutter = std::max(0.0, w); }

// Breaks appear only where the contents have a paragraph item. Lines that layout() wraps at the
// width stay joined here.
OdString OdDbMText::text() const
{
  assertReadEnabled();
  OdString out;
  for (const OdDbMTextFormat::Item& it : OdDbMTextFormat::parse(m_contents, m_textHeight))
    out += it.kind == OdDbMTextFormat::Item::kParagraph ? OdString(L"\r\n") : it.text;
  return OdDbMTextFormat::expandPercentCodes(out);
}

// Walks the parsed items, filling lines from left to right and wrapping at m_width, then makes a
// second pass to stack the baselines. The second pass has to wait, because a later item can still
// raise the height of its line.
OdDbMText::Layout OdDbMText::layout() const
{
  using OdDbMTextFormat::Item;
  Layout l;
  l.lines.emplace_back();
  // Widths are estimated from the style, not measured from the font: height 2, width factor 0.8
  // and tracking 1 make each shown character 1.6 wide.
  auto charWidth = [](const OdDbMTextFormat::Style& s) { return s.height * s.widthFactor * s.tracking; };
  auto lineBreak = [&](bool paragraph) {
    // The new line inherits the alignment, so a wrapped line without an item of its own yet is
    // aligned like the one before it.
    Layout::Line next;
    next.paragraph = l.lines.back().paragraph + (paragraph ? 1 : 0);
    next.align = l.lines.back().align;
    l.lines.push_back(next);
  };
  for (const Item& it : OdDbMTextFormat::parse(m_contents, m_textHeight))
  {
    Layout::Line* line = &l.lines.back();
    line->align = it.style.align;
    line->height = std::max(line->height, it.style.height);
    if (it.kind == Item::kParagraph)
    {
      lineBreak(true);
      // An empty line thus has the height of the style in force at the break.
      l.lines.back().height = it.style.height;
      continue;
    }
    // Words with the blanks after them; a word that does not fit goes to the next line.
    const std::wstring& s = it.text.wstr();
    size_t i = 0;
    while (i < s.size())
    {
      // token is a word with the blanks that follow it, and word is the same without them. Blanks
      // at the start of an item form a token with an empty word.
      size_t end = s.find_first_of(L" \t", i);
      end = end == std::wstring::npos ? s.size() : s.find_first_not_of(L" \t", end);
      end = end == std::wstring::npos ? s.size() : end;
      const OdString token(s.substr(i, end - i));
      const OdString word(s.substr(i, s.find_last_not_of(L" \t", end - 1) + 1 - i));
      const double cw = charWidth(it.style);
      const double x = line->runs.empty() ? 0 : line->runs.back().x + line->runs.back().width;
      // Only the word has to fit, not its trailing blanks. With width 10 and characters 1 wide,
      // "hello " ends at 6, and "world" would reach 11, so it wraps; a four-letter word would fit
      // exactly. The x > 0 test keeps a word wider than the box on its line, where wrapping would
      // never help. The small tolerance absorbs rounding.
      if (m_width > 0 && x > 0 && x + OdDbMTextFormat::shownLength(word) * cw > m_width + 1e-9)
      {
        lineBreak(false);
        line = &l.lines.back();
        line->height = it.style.height;
      }
      // Taken again because the wrap may have started an empty line, where the run begins at 0.
      const double rx = line->runs.empty() ? 0 : line->runs.back().x + line->runs.back().width;
      Layout::Run r;
      r.item = it;
      r.item.text = token;
      r.x = rx;
      r.width = OdDbMTextFormat::shownLength(token) * cw;
      // Consecutive words of one run stay one fragment.
      if (!line->runs.empty() && i > 0)
      {
        // With i above 0 the last run on the line came from this same item, so its style matches.
        // The first token of an item always opens a run, as the style may have changed.
        Layout::Run& prev = line->runs.back();
        prev.item.text += token;
        prev.width += r.width;
      }
      else
        line->runs.push_back(r);
      line->height = std::max(line->height, it.style.height);
      const double ink = rx + OdDbMTextFormat::shownLength(word) * cw;
      line->width = std::max(line->width, ink);
      i = end;
    }
  }
  double y = 0;
  for (size_t k = 0; k < l.lines.size(); ++k)
  {
    Layout::Line& line = l.lines[k];
    // Covers a line that got no positive height from its items, such as the single line of empty
    // contents.
    if (line.height <= 0)
      line.height = m_textHeight;
    // The first baseline lies one text height below the top, and later ones a full pitch further.
    // Two lines of height 3 at factor 1 have baselines at 3 and 8, so the box is 8 high.
    y += k == 0 ? line.height : kLinePitch * line.height * m_spacingFactor;
    line.baseline = y;
    l.width = std::max(l.width, line.width);
  }
  l.height = y;
  return l;
}

// A word too long to wrap can make a line wider than m_width; the box then grows to hold it.
double OdDbMText::boxWidth(const Layout& l) const { return m_width > 0 ? std::max(m_width, l.width) : l.width; }

// Attachments count 1 to 9 by rows of three from the top left. Attachment 6 gives column 2 and row
// 1, so the anchor is at the right edge, halfway down: ax = w, ay = h / 2.
void OdDbMText::anchorInBox(double w, double h, double& ax, double& ay) const
{
  const int col = (m_attachment - 1) % 3, row = (m_attachment - 1) / 3;
  ax = col * w / 2;
  ay = row * h / 2;
}

double OdDbMText::actualWidth() const { assertReadEnabled(); return layout().width; }
double OdDbMText::actualHeight() const { assertReadEnabled(); return layout().height; }

// Appends the corners in the order top left, top right, bottom left, bottom right.
// subMoveGripPointsAt relies on this order to tell the sides apart.
void OdDbMText::getBoundingPoints(OdGePoint3dArray& points) const
{
  assertReadEnabled();
  const Layout l = layout();
  const double w = boxWidth(l), h = l.height;
  double ax, ay;
  anchorInBox(w, h, ax, ay);
  const OdGeVector3d up = m_normal.crossProduct(m_direction);
  // Box y runs down while up points up, hence the minus sign. In a box 10 by 4 attached at its
  // centre, the corner (0, 0) lands 5 to the left of and 2 above m_location.
  auto at = [&](double bx, double by) { return m_location + m_direction * (bx - ax) - up * (by - ay); };
  points.push_back(at(0, 0));
  points.push_back(at(w, 0));
  points.push_back(at(0, h));
  points.push_back(at(w, h));
}

// Calls back once for each run, line by line, until the callback returns 0. The fragment is a
// local that lives for one call, so a callback has to copy what it wants to keep.
void OdDbMText::explodeFragments(OdDbMTextEnum callback, void* param, OdGiWorldDraw*) const
{
  assertReadEnabled();
  if (!callback)
    return;
  const Layout l = layout();
  const double w = boxWidth(l);
  double ax, ay;
  anchorInBox(w, l.height, ax, ay);
  const OdGeVector3d up = m_normal.crossProduct(m_direction);
  const int horz = (m_attachment - 1) % 3;
  for (size_t k = 0; k < l.lines.size(); ++k)
  {
    const Layout::Line& line = l.lines[k];
    const int align = line.align >= 0 ? line.align : horz;
    const double shift = align * (w - line.width) / 2;
    for (const Layout::Run& r : line.runs)
    {
      OdDbMTextFragment f;
      const OdDbMTextFormat::Style& s = r.item.style;
      f.location = m_location + m_direction * (r.x + shift - ax) - up * (line.baseline - ay);
      f.normal = m_normal;
      f.direction = m_direction;
      f.text = r.item.text;
      f.font = s.font;
      // The width includes trailing blanks, so drawFragment's rules run on under the gaps between
      // words.
      f.extents = OdGePoint2d(r.width, s.height);
      f.capsHeight = s.height;
      f.widthFactor = s.widthFactor;
      f.obliqueAngle = s.oblique;
      f.trackingFactor = s.tracking;
      f.colorIndex = s.color;
      f.underlined = s.underline;
      f.overlined = s.overline;
      f.strikethrough = s.strike;
      f.paragraph = line.paragraph;
      f.line = int(k);
      if (callback(&f, param) == 0)
        return;
    }
  }
}

// Transforms the two text axes separately, so that unequal scales reach widths and heights each on
// their own. The degenerate cases return before any member is assigned, leaving the note
// unchanged.
OdResult OdDbMText::subTransformBy(const OdGeMatrix3d& x)
{
  const OdGeVector3d u = m_direction, v = m_normal.crossProduct(u);
  OdGeVector3d xu = u, xv = v, xn = m_normal;
  xu.transformBy(x);
  xv.transformBy(x);
  xn.transformBy(x);
  if (xu.isZeroLength() || xv.isZeroLength() || xn.isZeroLength())
    return eDegenerateGeometry;
  const double su = xu.length(), sv = xv.length();
  OdGeVector3d nu = xu / su, nv = xv / sv;
  const OdGeVector3d n0 = nu.crossProduct(nv);
  if (n0.isZeroLength())
    return eDegenerateGeometry;
  // Compares the normal the moved axes span with the image of the old normal. A mirror along u
  // turns u round and leaves v and the normal alone, so the two point opposite ways.
  const bool mirrored = n0.normal().dotProduct(xn) < 0;
  // The box must be measured with the old sizes, before the scales below are applied.
  const Layout l = layout();
  const double w = boxWidth(l), h = l.height;
  double ax, ay;
  anchorInBox(w, h, ax, ay);
  OdGePoint3d anchor = m_location;
  if (mirrored)
  {
    // A note is never written mirrored: it keeps reading left to right and top to bottom and
    // covers the mirrored box, anchored at the image of the box point that becomes its
    // attachment point. The axis the mirror reverses most is turned back.
    OdGeVector3d m(x(0, 0) - 1, x(1, 0), x(2, 0));
    // For a plain mirror, each column of the matrix minus identity is a multiple of the mirror's
    // normal. The longest column is taken because the others may be zero.
    for (int c = 1; c < 3; ++c)
    {
      const OdGeVector3d col(x(0, c) - (c == 0), x(1, c) - (c == 1), x(2, c) - (c == 2));
      if (col.length() > m.length())
        m = col;
    }
    const bool reverseX = m.isZeroLength() || std::fabs(u.dotProduct(m.normal())) >= std::fabs(v.dotProduct(m.normal()));
    if (reverseX)
    {
      // The opposite side becomes the attachment side once the axis is turned back. With a top
      // left attachment and width 10, the anchor moves 10 along u to the right edge; a centred one
      // stays, since w - 2 * ax is 0.
      anchor = m_location + u * (w - 2 * ax);
      nu = -nu;
    }
    else
    {
      // The same exchange between top and bottom: a top attachment takes its anchor from the
      // bottom edge, h further down.
      anchor = m_location - v * (h - 2 * ay);
      nv = -nv;
    }
  }
  // A skewing transform leaves nu and nv at an angle other than 90 degrees, so their product is
  // shorter than 1 and needs normalizing.
  const OdGeVector3d n = nu.crossProduct(nv).normal();
  m_location = x * anchor;
  m_normal = n;
  m_direction = nu;
  // Lengths across the lines take the scale of v, those along the lines the scale of u. A
  // transform that doubles only u widens the wrapping box but keeps the letters' height.
  m_textHeight *= sv;
  m_width *= su;
  m_height *= sv;
  m_columnWidth *= su;
  m_gutter *= su;
  return eOk;
}

OdResult OdDbMText::subGetGeomExtents(OdGeExtents3d& ext) const
{
  OdGePoint3dArray box;
  getBoundingPoints(box);
  ext = OdGeExtents3d();
  for (const OdGePoint3d& p : box)
    ext.addPoint(p);
  return eOk;
}

namespace
{
struct ExplodeContext
{
  const OdDbMText* note;
  OdRxObjectPtrArray* out;
};

// Makes one single-line text per fragment. It returns 1 even for a blank fragment, since 0 would
// stop the walk and lose the fragments after it.
int explodeFragment(OdDbMTextFragment* f, void* param)
{
  auto* c = static_cast<ExplodeContext*>(param);
  OdString s = f->text;
  // The location is the left end of the fragment, so dropping trailing blanks does not move the
  // text.
  s.trimRight();
  if (s.isEmpty())
    return 1;
  OdDbTextPtr t = OdDbText::createObject();
  t->setPropertiesFrom(c->note);
  // Index 256 leaves the text with the colour that setPropertiesFrom gave it; another index
  // overrides it.
  if (f->colorIndex != 256)
    t->setColorIndex(f->colorIndex);
  t->setNormal(f->normal);
  t->setPosition(f->location);
  t->setAlignmentPoint(f->location);
  t->setRotation(angleInPlane(f->direction, f->normal));
  t->setHeight(f->capsHeight);
  t->setWidthFactor(f->widthFactor);
  t->setOblique(f->obliqueAngle);
  t->setTextStyle(c->note->textStyle());
  t->setTextString(s);
  c->out->push_back(t);
  return 1;
}
} // namespace

OdResult OdDbMText::subExplode(OdRxObjectPtrArray& entitySet) const
{
  ExplodeContext c{this, &entitySet};
  explodeFragments(explodeFragment, &c);
  return eOk;
}

// Grip 0 is the insertion point, and 1 to 4 are the box corners in getBoundingPoints order.
OdResult OdDbMText::subGetGripPoints(OdGePoint3dArray& points) const
{
  points.push_back(m_location);
  OdGePoint3dArray box;
  getBoundingPoints(box);
  points.insert(points.end(), box.begin(), box.end());
  return eOk;
}

OdResult OdDbMText::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  for (int i : indices)
  {
    // The insertion grip wins over corner grips chosen with it: the whole note moves once and its
    // width stays.
    if (i == 0)
    {
      m_location += offset;
      return eOk;
    }
  }
  // A corner grip changes the width: the corner's side moves along the direction.
  for (int i : indices)
  {
    // The first valid corner index decides the change, and the function returns after it, so two
    // corners dragged together do not change the width twice.
    if (i < 1 || i > 4)
      continue;
    const int col = (m_attachment - 1) % 3;
    const bool rightCorner = i == 2 || i == 4;
    const double along = offset.dotProduct(m_direction);
    const Layout l = layout();
    // With a centre attachment both edges move, since m_location stays in the middle: dragging a
    // right corner by 3 widens the box by 6. With a side attachment the width changes by 3. The
    // part of the offset across the direction is ignored.
    double w = boxWidth(l) + (rightCorner ? along : -along) * (col == 1 ? 2 : 1);
    // Dragging the attached edge itself moves the insertion point along, which holds the opposite
    // edge still. The right-hand case below mirrors this.
    if (col == 0 && !rightCorner)
      m_location += m_direction * along;
    if (col == 2 && rightCorner)
      m_location += m_direction * along;
    // The lower limit also keeps the width above 0, which would switch wrapping off.
    m_width = std::max(w, m_textHeight);
    return eOk;
  }
  return eOk;
}

OdResult OdDbMText::subGetStretchPoints(OdGePoint3dArray& points) const
{
  points.push_back(m_location);
  return eOk;
}

OdResult OdDbMText::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  // There is a single stretch point, so the offset is applied once however many indices come in.
  if (!indices.empty())
    m_location += offset;
  return eOk;
}

// Insertion snap gives the attachment point and node snap the four box corners; other modes add
// nothing.
OdResult OdDbMText::subGetOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                      const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
  if (mode == OdDb::kOsModeIns)
    points.push_back(m_location);
  else if (mode == OdDb::kOsModeNode)
  {
    OdGePoint3dArray box;
    getBoundingPoints(box);
    points.insert(points.end(), box.begin(), box.end());
  }
  return eOk;
}

OdResult OdDbMText::subIntersectWith(const OdDbEntity*, OdDb::Intersect, OdGePoint3dArray&, OdGsMarker,
                                     OdGsMarker) const
{
  return eNotApplicable;
}

OdResult OdDbMText::subGetPlane(OdGePlane& plane, bool& planar) const
{
  planar = true;
  plane = OdGePlane(m_location, m_normal);
  return eOk;
}

namespace
{
struct DrawContext
{
  OdGiWorldDraw* wd;
  OdDbObjectId style;
};

// Draws one fragment and returns 1 so the walk continues. Percent codes are expanded here, because
// the runs still carry them as written.
int drawFragment(OdDbMTextFragment* f, void* param)
{
  const DrawContext* c = static_cast<const DrawContext*>(param);
  OdGiWorldDraw* wd = c->wd;
  const OdString shown = OdDbMTextFormat::expandPercentCodes(f->text);
  // The note's text style is the base; a font named in the contents then replaces its file or
  // typeface for this fragment only.
  OdGiTextStyle style = odDbGiTextStyle(c->style, f->widthFactor, f->obliqueAngle);
  // A font code of the contents names a family; one ending in a file type names a file.
  const QString font = f->font.toQString();
  if (font.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive) || font.endsWith(QLatin1String(".shx"), Qt::CaseInsensitive))
    style.setFileName(f->font);
  else if (!font.isEmpty())
    style.setTypeface(f->font);
  wd->geometry().text(f->location, f->normal, f->direction, f->capsHeight, shown, style);
  if (f->underlined || f->overlined || f->strikethrough)
  {
    const OdGeVector3d up = f->normal.crossProduct(f->direction);
    // Draws a line at h above the baseline, as long as the fragment. At a caps height of 10 the
    // underline lies at -2, the strike at 5 and the overline at 12.
    auto rule = [&](double h) {
      const OdGePoint3d pts[2] = {f->location + up * h, f->location + f->direction * f->extents.x + up * h};
      wd->geometry().polyline(2, pts);
    };
    if (f->underlined)
      rule(-0.2 * f->capsHeight);
    if (f->overlined)
      rule(1.2 * f->capsHeight);
    if (f->strikethrough)
      rule(0.5 * f->capsHeight);
  }
  return 1;
}
} // namespace

bool OdDbMText::subWorldDraw(OdGiWorldDraw* wd) const
{
  DrawContext context{wd, m_style};
  explodeFragments(drawFragment, &context, wd);
  return true;
}

// Files omit optional groups that hold nothing, while other filers receive them regardless, so
// that dxfInFields gets the whole state back.
void OdDbMText::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbEntity::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbMText");
  const bool file = f->filerType() == OdDbDxfFiler::kFileFiler;
  f->wrPoint3d(10, m_location);
  f->wrDouble(40, m_textHeight);
  f->wrDouble(41, m_width);
  f->wrDouble(46, m_height);
  f->wrInt16(71, m_attachment);
  f->wrInt16(72, m_flow);
  // Files carry long contents in pieces: groups 3 and the rest in group 1.
  const int n = m_contents.getLength();
  int at = 0;
  // The comparison is strict, so the closing group 1 takes the last 1 to 250 characters: 600 go
  // out as 250, 250 and 100, and exactly 500 as 250 and 250.
  if (file)
    for (; n - at > kChunk; at += kChunk)
      f->wrString(3, m_contents.mid(at, kChunk));
  f->wrString(1, at ? m_contents.mid(at) : m_contents);
  if (!file || !m_style.isNull())
    f->wrNameOrId(7, m_style);
  f->wrNormal(210, m_normal);
  f->wrVector3d(11, m_direction);
  if (file)
  {
    // These are the measured sizes of the text. dxfInFields skips both codes, as layout() works
    // them out again.
    const Layout l = layout();
    f->wrDouble(42, l.width);
    f->wrDouble(43, l.height);
  }
  f->wrInt16(73, m_spacingStyle);
  f->wrDouble(44, m_spacingFactor);
  if (!file || m_bgFlags != 0)
  {
    f->wrInt32(90, m_bgFlags);
    f->wrInt16(63, m_bgColor);
    f->wrDouble(45, m_bgScale);
    f->wrInt32(441, 0);
  }
  if (!file || m_columnType != kNoColumns)
  {
    // From here on the codes have other meanings: 10 is the direction, 11 the location and 71 the
    // column type. The reader switches to its second loop at this marker.
    f->wrString(101, OdString(L"Embedded Object"));
    f->wrInt16(70, 1);
    f->wrVector3d(10, m_direction);
    f->wrPoint3d(11, m_location);
    f->wrDouble(40, m_width);
    f->wrDouble(41, m_height);
    const Layout l = layout();
    f->wrDouble(42, l.width);
    f->wrDouble(43, l.height);
    f->wrInt16(71, m_columnType);
    f->wrInt16(72, m_columnCount);
    f->wrDouble(44, m_columnWidth);
    f->wrDouble(45, m_gutter);
    f->wrInt16(73, 0);
    f->wrInt16(74, 0);
  }
}

// Resets the optional fields, collects the groups in whatever order they come, then checks and
// combines them. The direction has to wait for the end, since it depends on the normal, which may
// follow it.
OdResult OdDbMText::dxfInFields(OdDbDxfFiler* f)
{
  OdDbEntity::dxfInFields(f);
  // An entity of a file that gave none of its own fields is left out, not made up.
  if (!f->atClassFields(L"AcDbMText"))
    return f->filerType() == OdDbDxfFiler::kFileFiler ? eBadDxfFile : eOk;
  // An entity not yet in a drawing takes the filer's, so that the style name in group 7 can be
  // looked up.
  OdDbDatabase* db = database() ? database() : f->database();
  const OdDbObjectId styles = db ? db->getTextStyleTableId() : OdDbObjectId();
  OdString contents;
  OdGeVector3d n = OdGeVector3d::kZAxis, dir;
  bool haveDir = false, haveRotation = false;
  double rotation = 0;
  m_width = m_height = 0;
  m_attachment = kTopLeft;
  m_flow = kLtoR;
  m_spacingStyle = 1;
  m_spacingFactor = 1;
  m_bgFlags = 0;
  m_columnType = kNoColumns;
  m_columnCount = 0;
  m_columnWidth = m_gutter = 0;
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    // Reading on in this loop would let the column type in group 71 overwrite the attachment.
    if (code == 101)
      break; // the embedded object (columns) follows with codes of its own
    switch (code)
    {
    case 10: m_location = f->rdPoint3d(); break;
    case 40: m_textHeight = f->rdDouble(); break;
    case 41: m_width = std::max(0.0, f->rdDouble()); break;
    case 46: m_height = std::max(0.0, f->rdDouble()); break;
    case 71: m_attachment = f->rdInt16(); break;
    case 72: m_flow = f->rdInt16(); break;
    // Pieces are joined in the order they arrive, with group 1 last as dxfOutFields writes it.
    case 3: contents += f->rdString(); break;
    case 1: contents += f->rdString(); break;
    case 7: m_style = f->rdNameOrId(styles); break;
    case 210: n = f->rdVector3d(); break;
    case 11:
      dir = f->rdVector3d();
      haveDir = true;
      break;
    case 50:
      rotation = f->rdAngle();
      haveRotation = true;
      break;
    case 73: m_spacingStyle = f->rdInt16(); break;
    case 44: m_spacingFactor = f->rdDouble(); break;
    case 90: m_bgFlags = f->rdInt32(); break;
    case 63: m_bgColor = f->rdInt16(); break;
    case 45: m_bgScale = f->rdDouble(); break;
    case 75: m_columnType = f->rdInt16(); break;
    case 76: m_columnCount = f->rdInt16(); break;
    case 48: m_columnWidth = f->rdDouble(); break;
    case 49: m_gutter = f->rdDouble(); break;
    default: break;
    }
  }
  // The embedded object of newer files: column type, count, width and gutter.
  while (!f->atEOF())
  {
    // Values found here replace those that groups 75, 76, 48 and 49 gave in the first loop.
    switch (f->nextItem())
    {
    case 71: m_columnType = f->rdInt16(); break;
    case 72: m_columnCount = f->rdInt16(); break;
    case 44: m_columnWidth = f->rdDouble(); break;
    case 45: m_gutter = f->rdDouble(); break;
    default: break;
    }
  }
  // A height that is missing may keep its earlier value, but zero, negative, NaN or infinite ones
  // fail the read, since every width and pitch is scaled by it.
  if (!(m_textHeight > 0) || !std::isfinite(m_textHeight))
    return eBadDxfFile;
  // Some programs leave the attachment out or write 0: the note then hangs from its top left.
  if (m_attachment < kTopLeft || m_attachment > kBottomRight)
    m_attachment = kTopLeft;
  // Uses the same range as setLineSpacingFactor, but falls back to 1 instead of failing: a factor
  // of 0 would put all the baselines on top of each other.
  if (!(m_spacingFactor >= 0.25 && m_spacingFactor <= 4.0))
    m_spacingFactor = 1;
  if (m_columnType < kNoColumns || m_columnType > kDynamicColumns)
  {
    // Reported before the reset below, so that the message names the value that was read.
    f->repaired(OdString(QCoreApplication::translate("OdDbMText", "its column type %1 is none known; it has no columns")
                           .arg(m_columnType)));
    m_columnType = kNoColumns;
  }
  m_contents = contents;
  m_normal = n.isZeroLength() ? OdGeVector3d::kZAxis : n.normal();
  // A usable direction in group 11 takes precedence over the angle in group 50. Without either,
  // the text runs along the plane's default x axis.
  const OdGeVector3d inPlane = dir.orthoProject(m_normal);
  if (haveDir && !inPlane.isZeroLength())
    m_direction = inPlane.normal();
  else
    m_direction = OdGeVector3d(odDbOcsXAxis(m_normal)).rotateBy(haveRotation ? rotation : 0, m_normal);
  return eOk;
}
