/*
 * Stores recorded primitives as a flat scene, paints it and finds drawables in a box. Append
 * resolves each primitive's traits to a shared style and turns it into items; an item holds a
 * style index, a range in m_coords and a bounding box. Paint goes through the items in the order
 * they were added, skips those outside the widget and gathers plain segments and dots in
 * PaintState, which must be flushed before the pen changes. DrawablesIn tests the same boxes.
 * Items refer to the other arrays by index, so these are filled and cleared together.
 */
#include "CVyViewScene.h"
#include "CVyView.h"
#include "OdGiRecordingDraw.h"
#include "VyDisplayColors.h"
#include "VyTextFonts.h"

#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
// Pixels of one hundredth of a millimetre on a screen of 96 pixels an inch.
const double kPixelsPerLineWeight = 96.0 / 2540.0;
// Below this the screen cannot show a pattern: the line is drawn continuous.
const double kMinPatternPixels = 4.0;

// Z is not tested, because the scene keeps x and y alone.
bool finite(const OdGePoint3d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// True for a normal along +Z or -Z. Circles and arcs that pass keep their parameters; others are
// turned into segments.
bool isPlan(const OdGeVector3d& normal)
{
  return std::fabs(normal.x) < 1e-9 && std::fabs(normal.y) < 1e-9 && normal.z != 0.0;
}
} // namespace

// The view's transform and the batch of plain segments not yet drawn.
struct CVyViewScene::PaintState
{
  // Divides by the units per pixel, so Paint must reject a scale that is not positive before
  // building this.
  PaintState(QPainter& p, const CVyView& v)
    : painter(p), scale(1.0 / v.GetUnitsPerPixel()), cx(v.GetCenter().x), cy(v.GetCenter().y),
      hw(v.GetPixelWidth() / 2.0), hh(v.GetPixelHeight() / 2.0)
  {
    const double units = v.GetUnitsPerPixel();
    // Left, bottom, right, top in world units, the same layout as an item's box. With centre x
    // 100, a width of 800 pixels and 0.5 units per pixel, the visible x range is -100 to 300.
    visible[0] = float(cx - hw * units);
    visible[1] = float(cy - hh * units);
    visible[2] = float(cx + hw * units);
    visible[3] = float(cy + hh * units);
  }

  QPainter& painter;
  double scale;   // pixels per unit
  double cx, cy;  // the world point at the widget's centre
  double hw, hh;  // half the widget's size in pixels
  float visible[4];
  // Matches no style index, so the first item painted sets the pen.
  std::uint32_t style = UINT32_MAX;
  bool dashed = false;
  QVector<QLineF> lines;
  QVector<QPointF> dots;

  // On pixel centres: a one-pixel line then covers one row, not two half-lit ones.
  QPointF Map(double x, double y) const
  {
    // World y grows upwards and widget y downwards, hence the minus. With hw 400, cx 100 and scale
    // 2, x = 110 gives 400 + 20, placed at 420.5.
    return QPointF(std::floor(hw + (x - cx) * scale) + 0.5, std::floor(hh - (y - cy) * scale) + 0.5);
  }
  // Draws what is waiting with the painter's current pen. It must run before the pen changes and
  // before a shape that has to lie above the waiting lines.
  void Flush()
  {
    if (!lines.isEmpty())
      painter.drawLines(lines);
    if (!dots.isEmpty())
      painter.drawPoints(dots.constData(), dots.size());
    lines.clear();
    dots.clear();
  }
};

CVyViewScene::CVyViewScene() = default;
CVyViewScene::~CVyViewScene() = default;

void CVyViewScene::Clear()
{
  m_items.clear();
  m_coords.clear();
  m_styles.clear();
  m_texts.clear();
  m_extents = OdGeExtents3d();
}

// Resolves colour, weight and line type to plain values and returns the index of an equal style,
// adding one if there is none. The indexes stay valid until Clear, because m_styles only grows.
std::uint32_t CVyViewScene::StyleOf(const OdGiRecordedPrimitive& primitive,
                                    const CVyDisplayTraits& traits)
{
  const OdGiTraitsValues& t = primitive.traits;
  Style style;
  std::uint32_t color = t.color;
  // A colour taken from the layer needs the callback; without one, colour index 7 is used.
  if (OdGiColor::method(color) == OdGiColor::kMethodByLayer)
    color = traits.layerColor ? traits.layerColor(t.layer) : OdGiColor::fromIndex(7);
  style.color = VyDisplayColors::FromColorValue(color, traits.background);
  if (traits.fade > 0)
  {
    // Fade is a percentage, limited to 100, of the way to the background: at 70 a red of 1.0 over
    // a background of 0.0 becomes 0.3.
    const double f = std::min(traits.fade, 100) / 100.0;
    const QColor& b = traits.background;
    style.color = QColor::fromRgbF(style.color.redF() + (b.redF() - style.color.redF()) * f,
                                   style.color.greenF() + (b.greenF() - style.color.greenF()) * f,
                                   style.color.blueF() + (b.blueF() - style.color.blueF()) * f);
  }

  int weight = t.lineWeight;
  // A weight of -1 is looked up on the layer. If the result is still zero or less, the width stays
  // at the style's default.
  if (weight == -1 && traits.layerLineWeight)
    weight = traits.layerLineWeight(t.layer);
  if (traits.showLineWeights && weight > 0)
  {
    const double pixels = weight * kPixelsPerLineWeight;
    // Weights below 1.5 pixels become 0, Qt's cosmetic pen of one pixel. A weight of 25 is 0.94
    // pixels and gives 0; 50 is 1.89 and gives 2.
    style.weightPixels = pixels >= 1.5 ? std::round(pixels) : 0.0;
  }

  if (traits.lineTypePattern)
  {
    style.pattern = traits.lineTypePattern(t.lineType, t.layer);
    // The pattern is stored in drawing units, scaled by the global and the primitive's own factor;
    // a primitive's factor of zero or less counts as 1.
    const double scale = traits.lineTypeScale * (t.lineTypeScale > 0.0 ? t.lineTypeScale : 1.0);
    for (double& length : style.pattern)
      length *= scale;
  }

  // Styles repeat: a drawing has few, so the search stays short.
  for (std::size_t i = m_styles.size(); i-- > 0;)
    if (m_styles[i] == style)
      return std::uint32_t(i);
  m_styles.push_back(style);
  return std::uint32_t(m_styles.size() - 1);
}

// Appends one item with its points and box. Points that are not finite are left out, so their
// neighbours become joined. If no point remains no item is added, and a caller that goes on to use
// m_items.back() must allow for that.
void CVyViewScene::AddPoints(Kind kind, std::uint32_t style, const std::vector<OdGePoint3d>& points,
                             const OdGiDrawable* drawable)
{
  Item item{kind, style, std::uint32_t(m_coords.size()), 0, {0, 0, 0, 0}, drawable};
  OdGeExtents3d box;
  for (const OdGePoint3d& p : points)
  {
    if (!finite(p))
      continue;
    m_coords.push_back(p.x);
    m_coords.push_back(p.y);
    box.addPoint(OdGePoint3d(p.x, p.y, 0.0));
  }
  // Counts numbers, not points: three points give 6.
  item.count = std::uint32_t(m_coords.size() - item.first);
  if (item.count == 0)
    return;
  item.box[0] = float(box.minPoint().x);
  item.box[1] = float(box.minPoint().y);
  item.box[2] = float(box.maxPoint().x);
  item.box[3] = float(box.maxPoint().y);
  // The points of an infinite line merely give its place and direction, so they must not enlarge
  // the drawing's extents.
  if (kind != kXline && kind != kRay)
    m_extents.addExt(box);
  m_items.push_back(item);
}

void CVyViewScene::AddPrimitive(const OdGiRecordedPrimitive& p, std::uint32_t style)
{
  switch (p.kind)
  {
  case OdGiRecordedPrimitive::kPolyline:
    AddPoints(kLines, style, p.points, p.drawable);
    return;
  case OdGiRecordedPrimitive::kPolygon:
    // Only kOdGiFillAlways gives a filled polygon; with another fill type just the closed outline
    // is kept.
    AddPoints(p.traits.fillType == kOdGiFillAlways ? kFilled : kClosed, style, p.points, p.drawable);
    return;
  case OdGiRecordedPrimitive::kShell:
  {
    // Each face on its own, filled: shells are surfaces.
    std::size_t i = 0;
    while (i < p.faces.size())
    {
      // The list holds a count followed by that many point indexes: 3, 0, 1, 2 is a face on points
      // 0, 1 and 2. A negative count is taken by its size. Indexes outside the points are skipped,
      // and the loop stops at the end of the list.
      const int count = std::abs(p.faces[i++]);
      std::vector<OdGePoint3d> face;
      for (int k = 0; k < count && i < p.faces.size(); ++k, ++i)
        if (p.faces[i] >= 0 && std::size_t(p.faces[i]) < p.points.size())
          face.push_back(p.points[std::size_t(p.faces[i])]);
      AddPoints(kFilled, style, face, p.drawable);
    }
    return;
  }
  case OdGiRecordedPrimitive::kCircle:
  case OdGiRecordedPrimitive::kArc:
  {
    // Leaves the switch, so the arc is sampled into segments below.
    if (!isPlan(p.normal) || !finite(p.center) || !std::isfinite(p.radius))
      break;
    const bool circle = p.kind == OdGiRecordedPrimitive::kCircle;
    // Seen from above, an arc about -Z turns the other way.
    const double turn = p.normal.z > 0.0 ? 1.0 : -1.0;
    const double start = circle ? 0.0 : std::atan2(turn * p.startVector.y, p.startVector.x);
    const double sweep = circle ? 2.0 * kPi : turn * p.sweepAngle;
    std::vector<OdGePoint3d> box;
    // These points serve to give the item its box and the scene its extents.
    for (const OdGePoint3d& q : p.samplePoints(p.radius * 1e-3))
      box.push_back(q);
    const std::size_t before = m_items.size();
    AddPoints(kArc, style, box, p.drawable);
    // Nothing was added, so m_items.back() would be another primitive's item and must not be
    // changed.
    if (m_items.size() == before)
      return;
    // The arc keeps its own parameters in place of the sampled points.
    Item& item = m_items.back();
    m_coords.resize(item.first);
    // PaintItem reads these by position: centre x, centre y, radius, start angle and sweep. The
    // box made from the samples stays.
    for (double v : {p.center.x, p.center.y, std::fabs(p.radius), start, sweep})
      m_coords.push_back(v);
    item.count = 5;
    return;
  }
  case OdGiRecordedPrimitive::kText:
  {
    // Written as a negation so that a height that is not a number is refused too.
    if (p.points.empty() || !finite(p.points[0]) || !(p.height > 0.0))
      return;
    const OdGePoint3d& at = p.points[0];
    const double angle = std::atan2(p.direction.y, p.direction.x);
    const QString text = p.text.toQString();
    const double widthFactor = std::clamp(p.textStyle.widthFactor(), 0.01, 100.0);
    // Beyond this the slant lays the characters flat.
    const double kSteepest = 85.0 * kPi / 180.0;
    const double oblique = std::clamp(std::isfinite(p.textStyle.obliquingAngle()) ? p.textStyle.obliquingAngle() : 0.0,
                                      -kSteepest, kSteepest);
    // The box is the text's rough size: enough for culling and extents.
    const double length = 0.8 * p.height * widthFactor * std::max(1, text.size());
    const OdGeVector3d along(std::cos(angle), std::sin(angle), 0.0);
    const OdGeVector3d up(-along.y, along.x, 0.0);
    // The four corners of the rotated box. Five characters of height 2.5 and width factor 1 give a
    // length of 0.8 * 2.5 * 5 = 10; an empty text is measured as one character.
    AddPoints(kText, style, {at, at + along * length, at + up * p.height, at + along * length + up * p.height},
              p.drawable);
    // Needs no check as the arc does: the insertion point was found finite, so AddPoints has added
    // an item.
    Item& item = m_items.back();
    m_coords.resize(item.first);
    m_texts.push_back({text, VyTextFonts::FamilyFor(p.textStyle), widthFactor, oblique});
    // The last number is the index into m_texts, kept as a double among the coordinates and turned
    // back when painting.
    for (double v : {at.x, at.y, p.height, angle, double(m_texts.size() - 1)})
      m_coords.push_back(v);
    item.count = 5;
    return;
  }
  case OdGiRecordedPrimitive::kXline:
    AddPoints(kXline, style, p.points, p.drawable);
    return;
  case OdGiRecordedPrimitive::kRay:
    AddPoints(kRay, style, p.points, p.drawable);
    return;
  default:
    break;
  }
  // Ellipses and arcs out of the plan: as segments fine enough at any zoom a person uses.
  const double size = std::max(p.radius, std::max(p.startVector.length(), p.minorAxis.length()));
  // The largest of the three lengths sets the sampling tolerance, one thousandth of it, so small
  // and large curves are divided alike.
  AddPoints(kLines, style, p.samplePoints(size * 1e-3), p.drawable);
}

void CVyViewScene::Append(const std::vector<OdGiRecordedPrimitive>& primitives,
                          const CVyDisplayTraits& traits)
{
  // Only a first estimate: a shell adds an item for each face, and an unusable primitive adds
  // none.
  m_items.reserve(m_items.size() + primitives.size());
  for (const OdGiRecordedPrimitive& p : primitives)
  {
    AddPrimitive(p, StyleOf(p, traits));
  }
}

// Returns each drawable once, in the order first met. With window set, all its items must lie
// inside; otherwise one box that overlaps or touches the given box is enough. The test uses
// bounding boxes, not the exact shapes.
std::vector<const OdGiDrawable*> CVyViewScene::DrawablesIn(const OdGeExtents3d& box, bool window) const
{
  std::vector<const OdGiDrawable*> found;
  const double x0 = box.minPoint().x, y0 = box.minPoint().y;
  const double x1 = box.maxPoint().x, y1 = box.maxPoint().y;
  auto add = [&](const OdGiDrawable* d) {
    if (d && std::find(found.begin(), found.end(), d) == found.end())
      found.push_back(d);
  };
  // A drawable is inside a window only when all its primitives are.
  std::vector<const OdGiDrawable*> outside;
  for (const Item& item : m_items)
  {
    // An infinite line cannot lie inside a window, wherever its defining points are.
    const bool inside = item.box[0] >= x0 && item.box[1] >= y0 && item.box[2] <= x1 && item.box[3] <= y1 &&
                        item.kind != kXline && item.kind != kRay;
    const bool touches = !(item.box[2] < x0 || item.box[0] > x1 || item.box[3] < y0 || item.box[1] > y1);
    if (window ? inside : touches)
      add(item.drawable);
    else if (window)
      outside.push_back(item.drawable);
  }
  // A drawable may have been found by one primitive and ruled out by another, so the removal has
  // to wait until all items are seen.
  if (window)
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const OdGiDrawable* d) {
                                 return std::find(outside.begin(), outside.end(), d) != outside.end();
                               }),
                found.end());
  return found;
}

void CVyViewScene::PaintItem(PaintState& s, const Item& item) const
{
  const double* c = m_coords.data() + item.first;
  const int points = int(item.count / 2);
  switch (item.kind)
  {
  case kLines:
  case kClosed:
    // A dashed outline is drawn in one call so that the pattern runs on through its corners;
    // separate segments would start it anew. The closed outline stays unfilled because the brush
    // is NoBrush outside the kFilled case.
    if (s.dashed || points > 64)
    {
      QPolygonF polygon(points);
      for (int i = 0; i < points; ++i)
        polygon[i] = s.Map(c[2 * i], c[2 * i + 1]);
      if (item.kind == kClosed)
        s.painter.drawPolygon(polygon);
      else
        s.painter.drawPolyline(polygon);
      return;
    }
    if (points == 1)
    {
      s.dots.push_back(s.Map(c[0], c[1]));
      return;
    }
    for (int i = 1; i < points; ++i)
      s.lines.push_back(QLineF(s.Map(c[2 * i - 2], c[2 * i - 1]), s.Map(c[2 * i], c[2 * i + 1])));
    // With two points the closing segment would only repeat the first one.
    if (item.kind == kClosed && points > 2)
      s.lines.push_back(QLineF(s.Map(c[2 * points - 2], c[2 * points - 1]), s.Map(c[0], c[1])));
    return;
  case kFilled:
  {
    QPolygonF polygon(points);
    for (int i = 0; i < points; ++i)
      polygon[i] = s.Map(c[2 * i], c[2 * i + 1]);
    // The waiting segments are drawn first, so that this face covers them. The brush takes the
    // pen's colour, which includes a colour override, and is reset for the outlines that follow.
    s.Flush();
    s.painter.setBrush(s.painter.pen().color());
    s.painter.drawPolygon(polygon);
    s.painter.setBrush(Qt::NoBrush);
    return;
  }
  case kArc:
  {
    const double r = c[2] * s.scale;
    const QPointF centre = s.Map(c[0], c[1]);
    if (r > 1e5)
    {
      // Far too big for the rasteriser's ellipses: the visible part as segments.
      const int count = 2048;
      QPolygonF polygon;
      for (int i = 0; i <= count; ++i)
      {
        // The whole sweep is divided into 2048 equal steps: i = 1024 is its middle, and i = 2048
        // its end.
        const double a = c[3] + c[4] * i / count;
        polygon << s.Map(c[0] + c[2] * std::cos(a), c[1] + c[2] * std::sin(a));
      }
      s.painter.drawPolyline(polygon);
      return;
    }
    const QRectF rect(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    // Sweeps may be negative, so the size is tested, with a small tolerance for rounding.
    // Otherwise drawArc takes sixteenths of a degree, positive counter-clockwise: a quarter turn
    // is 90 * 16 = 1440.
    if (std::fabs(c[4]) >= 2.0 * kPi - 1e-12)
      s.painter.drawEllipse(rect);
    else
      s.painter.drawArc(rect, int(std::lround(c[3] * 180.0 / kPi * 16.0)),
                        int(std::lround(c[4] * 180.0 / kPi * 16.0)));
    return;
  }
  case kText:
  {
    const double pixels = c[2] * s.scale;
    if (pixels < 3.0)
    {
      // Too small to read: a line where the text runs.
      const double length = (item.box[2] - item.box[0]) + (item.box[3] - item.box[1]);
      // Half of the box's width plus height serves as the length: a level text 10 wide and 2.5
      // high gets a line of 6.25 units.
      s.lines.push_back(QLineF(s.Map(c[0], c[1]),
                               s.Map(c[0] + std::cos(c[3]) * length * 0.5, c[1] + std::sin(c[3]) * length * 0.5)));
      return;
    }
    s.Flush();
    const Text& text = m_texts[std::size_t(c[4])];
    // The font size follows from the text height on screen: 14 pixels give a font of 20. It is
    // kept between 1 and 20000.
    QFont font;
    if (!text.family.isEmpty())
      font.setFamily(text.family);
    // Cap height is about 0.7 of the pixel size of a font.
    font.setPixelSize(std::max(1, int(std::lround(std::min(pixels / 0.7, 20000.0)))));
    // Each step acts in the axes left by the one before: move to the insertion point, turn, then
    // stretch and slant along the baseline. Qt turns clockwise for positive angles, hence the
    // minus.
    s.painter.save();
    s.painter.translate(s.Map(c[0], c[1]));
    s.painter.rotate(-c[3] * 180.0 / kPi);
    // Wider or narrower characters, slanted forward: upwards is -y on the screen.
    s.painter.setTransform(QTransform(text.widthFactor, 0.0, -std::tan(text.oblique), 1.0, 0.0, 0.0), true);
    s.painter.setFont(font);
    s.painter.drawText(QPointF(0, 0), text.text);
    s.painter.restore();
    return;
  }
  case kXline:
  case kRay:
  {
    // Points that were not finite have been dropped, so fewer than two may be left, and then there
    // is no direction.
    if (points < 2)
      return;
    const double dx = c[2] - c[0], dy = c[3] - c[1];
    const double length = std::hypot(dx, dy);
    if (length <= 0.0)
      return;
    // Far enough to leave the widget whatever the zoom.
    const double reach = (std::hypot(s.cx - c[0], s.cy - c[1]) + (s.hw + s.hh) * 2.0 / s.scale) / length;
    // The reach is a multiple of the direction's length. From (0,0) to a centre at (100,0), with
    // hw 400, hh 300, scale 1 and a direction 10 long, it is (100 + 1400) / 10 = 150. A ray goes
    // back by 0 and so starts at its first point.
    const double back = item.kind == kXline ? reach : 0.0;
    s.lines.push_back(QLineF(s.Map(c[0] - dx * back, c[1] - dy * back), s.Map(c[0] + dx * reach, c[1] + dy * reach)));
    return;
  }
  }
}

void CVyViewScene::Paint(QPainter& painter, const CVyView& view, bool antialias) const
{
  const double units = view.GetUnitsPerPixel();
  if (!(units > 0.0) || m_items.empty())
    return;
  PaintState s(painter, view);
  s.lines.reserve(4096);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, antialias);
  painter.setBrush(Qt::NoBrush);
  const float pixel = float(units);
  for (const Item& item : m_items)
  {
    // The box of an infinite line covers just its defining points, so it can decide neither
    // culling nor the dot test.
    const bool infinite = item.kind == kXline || item.kind == kRay;
    if (!infinite && (item.box[2] < s.visible[0] || item.box[0] > s.visible[2] ||
                      item.box[3] < s.visible[1] || item.box[1] > s.visible[3]))
      continue;
    if (item.style != s.style)
    {
      // The waiting segments belong to the previous style and need its pen.
      s.Flush();
      s.style = item.style;
      const Style& style = m_styles[item.style];
      const bool over = m_colorOverride.isValid();
      // An overriding colour also widens the pen by 2 pixels, so that the items stand out over
      // their normal drawing.
      QPen pen(over ? m_colorOverride : style.color, style.weightPixels + (over ? 2.0 : 0.0));
      pen.setCapStyle(Qt::RoundCap);
      s.dashed = false;
      // Qt measures dash lengths in pen widths, so the pixel lengths below are divided by it.
      const double width = std::max(1.0, style.weightPixels);
      double period = 0.0;
      for (double length : style.pattern)
        period += std::fabs(length) * s.scale;
      if (style.pattern.size() >= 2 && period >= kMinPatternPixels)
      {
        QVector<qreal> dashes;
        for (double length : style.pattern)
        {
          // A length of zero is a dot and gets at least one pixel, other parts at least half. At
          // 20 pixels per unit, 0.5 and -0.25 become 10 and 5, or 5 and 2.5 with a pen 2 wide.
          const double pixels = std::max(length == 0.0 ? 1.0 : 0.5, std::fabs(length) * s.scale) / width;
          // Qt's pattern alternates dash and gap; runs of one kind are merged.
          const bool isGap = length < 0.0;
          // An even number of entries means that the last one is a gap. So 1, -0.5, -0.5 becomes
          // one dash and one gap, and a pattern that begins with a gap gets a dash of zero before
          // it.
          if (!dashes.isEmpty() && ((dashes.size() % 2 == 0) == isGap))
            dashes.back() += pixels;
          else if (dashes.isEmpty() && isGap)
            dashes << 0.0 << pixels;
          else
            dashes << pixels;
        }
        // Qt needs an even number of entries, so a pattern that ends in a dash gets a very short
        // gap.
        if (dashes.size() % 2)
          dashes << 0.5 / width;
        pen.setDashPattern(dashes);
        // Round caps would reach into the gaps and close the short ones.
        pen.setCapStyle(Qt::FlatCap);
        s.dashed = true;
      }
      painter.setPen(pen);
    }
    // Something smaller than a pixel is a dot.
    if (!infinite && item.kind != kText && item.box[2] - item.box[0] < pixel && item.box[3] - item.box[1] < pixel)
    {
      s.dots.push_back(s.Map(item.box[0], item.box[1]));
      continue;
    }
    PaintItem(s, item);
  }
  // Draws the last batch while its pen is still set; restore() would bring back the caller's.
  s.Flush();
  painter.restore();
}
