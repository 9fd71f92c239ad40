/*
 * Records what drawables draw and flattens it into coloured point paths and texts, which Paint
 * then maps onto a target. The constructor resolves layers, colours and linetypes once, so later
 * changes to the database do not show. AddExtents, Transform and SetWindow all write the same
 * rectangle, and the last call decides what is shown. Scale and ToTarget derive the fit from that
 * rectangle and the margin at each call, so one object can serve targets of different sizes.
 */
#include "CVyDrawingPaths.h"

#include "OdCmColor.h"
#include "OdDbDatabase.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdGeMatrix3d.h"
#include "OdGiRecordingDraw.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const double kPi = 3.14159265358979323846;
// More dashes than this along one path are not told apart on any paper: drawn continuous.
const size_t kMaxDashes = 20000;

OdDbLayerTableRecordPtr layerOf(OdDbStub* layer)
{
  return layer ? OdDbLayerTableRecord::cast(OdDbObjectId(layer).openObject().get()) : OdDbLayerTableRecordPtr();
}

bool layerShown(OdDbStub* layer)
{
  OdDbLayerTableRecordPtr record = layerOf(layer);
  // A layer that cannot be resolved counts as shown, so its primitives are not lost.
  return !record || (!record->isOff() && !record->isFrozen());
}

// Colour 7, by block and what cannot be resolved: invalid, the foreground.
QColor colorOf(std::uint32_t value, OdDbStub* layer)
{
  switch (OdGiColor::method(value))
  {
  case OdGiColor::kMethodByLayer:
  {
    OdDbLayerTableRecordPtr record = layerOf(layer);
    // The null layer stops the recursion: a layer whose own colour is by layer finds no record the
    // second time and yields the foreground.
    return record ? colorOf(record->color().color(), nullptr) : QColor();
  }
  case OdGiColor::kMethodByColor:
    // Red is the highest of the three low bytes: 0xFF8000 gives 255, 128, 0.
    return QColor(int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff));
  case OdGiColor::kMethodByACI:
  {
    const std::uint16_t index = std::uint16_t(value & 0xffff);
    if (index == OdCmEntityColor::kACIforeground || index == 0 || index > 255)
      return QColor();
    const OdUInt32 rgb = OdCmColor::lookUpRGB(index);
    return QColor(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff));
  }
  default:
    return QColor();
  }
}

// Dash lengths in drawing units (a dash positive, a gap negative, a dot 0); empty: continuous.
std::vector<double> patternOf(const OdGiTraitsValues& t)
{
  // The database is reached through the layer id. Without a layer there is none, so the linetype
  // is taken as given and the global scale is 1.
  OdDbObjectId id(t.lineType);
  OdDbDatabase* db = OdDbObjectId(t.layer).database();
  if (db && (id.isNull() || id == db->getLinetypeByLayerId()))
  {
    OdDbLayerTableRecordPtr layer = layerOf(t.layer);
    id = layer ? layer->linetypeObjectId() : OdDbObjectId();
  }
  std::vector<double> pattern;
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(id.openObject().get());
  if (!record)
    return pattern;
  // Scales that are not positive count as 1. A dash of 0.5 with LTSCALE 2 and an entity scale of
  // 1.5 becomes 1.5 units long.
  const double global = db && db->getLTSCALE() > 0.0 ? db->getLTSCALE() : 1.0;
  const double scale = global * (t.lineTypeScale > 0.0 ? t.lineTypeScale : 1.0);
  double total = 0.0;
  for (int i = 0; i < record->numDashes(); ++i)
  {
    pattern.push_back(record->dashLengthAt(i) * scale);
    total += std::fabs(pattern.back());
  }
  // A pattern of dots alone has no length and would never advance along a path, so it becomes
  // continuous. Being negated, the test also catches NaN. This is what keeps the period in
  // dashesOf above zero.
  if (!(total > 0.0) || !std::isfinite(total))
    pattern.clear();
  return pattern;
}

double lengthOf(const std::vector<OdGePoint3d>& points)
{
  double length = 0.0;
  for (size_t i = 1; i < points.size(); ++i)
    length += points[i - 1].distanceTo(points[i]);
  return length;
}

// The dashes of a pattern along the points, each a path of its own (a dot a single point).
std::vector<std::vector<OdGePoint3d>> dashesOf(const std::vector<OdGePoint3d>& points,
                                               const std::vector<double>& pattern)
{
  double period = 0.0;
  for (double d : pattern)
    period += std::fabs(d);
  const double length = lengthOf(points);
  // The empty test comes first, so the division never sees the zero period of an empty pattern.
  // The estimate counts gaps too: length 10000 with a period of 1 and two elements gives 20000 and
  // is still dashed, anything longer is not.
  if (pattern.empty() || points.size() < 2 || length / period * pattern.size() > kMaxDashes)
    return {points};
  std::vector<std::vector<OdGePoint3d>> dashes;
  std::vector<OdGePoint3d> current;
  size_t dash = 0;
  // Example: pattern {3, -2} along a line from 0 to 10 gives dashes 0 to 3 and 5 to 8. The gap
  // ends at 10, where a new dash starts with one point and is dropped at the end.
  double left = std::fabs(pattern[0]); // of the dash or gap under way
  bool drawing = pattern[0] >= 0.0;
  if (drawing)
    current.push_back(points[0]);
  for (size_t i = 1; i < points.size(); ++i)
  {
    OdGePoint3d from = points[i - 1];
    double segment = from.distanceTo(points[i]);
    while (segment > 0.0)
    {
      const double step = std::min(left, segment);
      // Both the vector and the segment length are what remains from the current position, so
      // their ratio stays right as the position moves on.
      const OdGePoint3d at = from + (points[i] - from) * (step / segment);
      // A dot has a step of 0 and already holds its point; adding it again would turn it into a
      // two-point path.
      if (drawing && step > 0.0)
        current.push_back(at);
      segment -= step;
      left -= step;
      from = at;
      // The segment ran out before the dash or gap did, so it carries on into the next segment and
      // a dash bends round the corner.
      if (left > 0.0)
        continue;
      if (drawing && !current.empty())
        dashes.push_back(std::move(current));
      // Moving from the vector leaves its content unspecified; clearing makes it a known empty one
      // for the next dash.
      current.clear();
      dash = (dash + 1) % pattern.size();
      left = std::fabs(pattern[dash]);
      drawing = pattern[dash] >= 0.0;
      if (drawing)
        current.push_back(at);
    }
  }
  // A dash that starts where the points end is no dash; a dot there is a dot.
  if (drawing && (current.size() > 1 || (current.size() == 1 && pattern[dash] == 0.0)))
    dashes.push_back(std::move(current));
  return dashes;
}

bool isArea(const OdGiRecordedPrimitive& p)
{
  // Other kinds are drawn as lines even when their traits ask for a fill.
  return p.traits.fillType == kOdGiFillAlways &&
         (p.kind == OdGiRecordedPrimitive::kPolygon || p.kind == OdGiRecordedPrimitive::kShell ||
          p.kind == OdGiRecordedPrimitive::kCircle);
}

CVyDrawingPaths::Text textOf(const OdGiRecordedPrimitive& p, const QColor& color)
{
  CVyDrawingPaths::Text text;
  text.position = p.points.empty() ? OdGePoint3d() : p.points[0];
  text.height = p.height;
  text.angle = std::atan2(p.direction.y, p.direction.x);
  // A factor that is not positive counts as 1; the clamp then keeps the horizontal stretch between
  // 0.01 and 100.
  text.widthFactor = std::clamp(p.textStyle.widthFactor() > 0.0 ? p.textStyle.widthFactor() : 1.0, 0.01, 100.0);
  text.text = p.text.toQString();
  text.family = p.textStyle.typeface().toQString();
  text.color = color;
  return text;
}
} // namespace

CVyDrawingPaths::CVyDrawingPaths(const std::vector<const OdGiDrawable*>& drawables)
{
  OdGiRecordingDraw draw;
  for (const OdGiDrawable* drawable : drawables)
    if (drawable)
      draw.drawDrawable(drawable);
  // This first pass only finds the overall size, from which the second derives its sampling value:
  // a drawing 1000 units across is sampled with 2.
  double minX = std::numeric_limits<double>::max(), minY = minX;
  double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
  for (const auto& primitive : draw.primitives())
    for (const OdGePoint3d& p : primitive.samplePoints(1.0e9))
    {
      minX = std::min(minX, p.x), minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
  // With no points at all the minimum stays above the maximum, and 1 stands in for the size.
  const double size = minX <= maxX ? std::max(maxX - minX, maxY - minY) : 1.0;
  for (const auto& primitive : draw.primitives())
  {
    // Construction lines and rays have no end, so they would spoil a fit to the extents.
    if (primitive.kind == OdGiRecordedPrimitive::kXline || primitive.kind == OdGiRecordedPrimitive::kRay ||
        !layerShown(primitive.traits.layer))
      continue;
    const QColor color = colorOf(primitive.traits.color, primitive.traits.layer);
    if (primitive.kind == OdGiRecordedPrimitive::kText)
    {
      if (primitive.height > 0.0 && std::isfinite(primitive.height) && !primitive.text.isEmpty())
        m_texts.push_back(textOf(primitive, color));
      continue;
    }
    const std::vector<OdGePoint3d> points = primitive.samplePoints(std::max(size, 1.0e-9) / 500.0);
    // Areas are stored whole and take no linetype; only what is stroked goes through dashesOf.
    if (isArea(primitive))
    {
      m_paths.push_back(Path{points, true, color});
      continue;
    }
    for (std::vector<OdGePoint3d>& dash : dashesOf(points, patternOf(primitive.traits)))
      m_paths.push_back(Path{std::move(dash), false, color});
  }
  AddExtents();
}

// Starts from scratch each time and so replaces a window set before. Points that are not finite
// are ignored, as one of them would ruin the fit for everything else.
void CVyDrawingPaths::AddExtents()
{
  double minX = std::numeric_limits<double>::max(), minY = minX;
  double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
  const auto add = [&](const OdGePoint3d& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      return;
    minX = std::min(minX, p.x), minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
  };
  for (const Path& path : m_paths)
    for (const OdGePoint3d& p : path.points)
      add(p);
  // A text's rough box: its height upwards, about a character square along the baseline.
  for (const Text& t : m_texts)
  {
    // Four characters at height 2.5 and width factor 1 give 0.8 * 2.5 * 4 = 8 units.
    const double length = 0.8 * t.height * t.widthFactor * std::max(1, int(t.text.size()));
    const OdGeVector3d along(std::cos(t.angle), std::sin(t.angle), 0.0);
    const OdGeVector3d up(-along.y, along.x, 0.0);
    for (const OdGePoint3d& corner : {t.position, t.position + along * length, t.position + up * t.height,
                                      t.position + along * length + up * t.height})
      add(corner);
  }
  // A single point is enough to be valid; with nothing collected the start values remain and Paint
  // draws nothing.
  m_valid = minX <= maxX && minY <= maxY;
  m_minX = minX, m_minY = minY, m_maxX = maxX, m_maxY = maxY;
}

void CVyDrawingPaths::SetWindow(double minX, double minY, double maxX, double maxY)
{
  // The corners may come in either order.
  m_minX = std::min(minX, maxX), m_maxX = std::max(minX, maxX);
  m_minY = std::min(minY, maxY), m_maxY = std::max(minY, maxY);
  m_valid = true;
}

void CVyDrawingPaths::Transform(const OdGeMatrix3d& matrix)
{
  for (Path& path : m_paths)
    for (OdGePoint3d& p : path.points)
      p = matrix * p;
  for (Text& t : m_texts)
  {
    // Takes a point one unit along the baseline through the matrix to find the new angle. It needs
    // the old position, so it must run before the position is replaced.
    const OdGePoint3d along = matrix * (t.position + OdGeVector3d(std::cos(t.angle), std::sin(t.angle), 0.0));
    t.position = matrix * t.position;
    t.angle = std::atan2(along.y - t.position.y, along.x - t.position.x);
  }
  AddExtents();
}

double CVyDrawingPaths::Scale(const QSizeF& size) const
{
  // The lower bound avoids dividing by zero for a drawing without width or height, such as one
  // vertical line.
  const double spanX = std::max(m_maxX - m_minX, 1.0e-12);
  const double spanY = std::max(m_maxY - m_minY, 1.0e-12);
  // The smaller ratio wins, so both directions fit. A span of 100 by 50 on 800 by 600 with margin
  // 0.05 gives min(7.2, 10.8) = 7.2.
  return std::min(size.width() * (1.0 - 2 * m_margin) / spanX, size.height() * (1.0 - 2 * m_margin) / spanY);
}

QPointF CVyDrawingPaths::ToTarget(const OdGePoint3d& p, const QSizeF& size) const
{
  const double scale = Scale(size);
  const double centerX = (m_minX + m_maxX) / 2.0, centerY = (m_minY + m_maxY) / 2.0;
  // The rectangle's centre lands on the target's centre. In that example the upper right corner
  // falls on x = 400 + 50 * 7.2 = 760 and y = 300 - 25 * 7.2 = 120.
  return QPointF(size.width() / 2.0 + (p.x - centerX) * scale, size.height() / 2.0 - (p.y - centerY) * scale);
}

void CVyDrawingPaths::Paint(QPainter& painter, const QSizeF& size) const
{
  if (!m_valid)
    return;
  // Kept as the source of the foreground colour and line width, and put back at the end because
  // the loops change the painter's pen.
  const QPen pen = painter.pen();
  for (const Path& path : m_paths)
  {
    const QColor color = path.color.isValid() ? path.color : pen.color();
    QPolygonF polygon;
    for (const OdGePoint3d& p : path.points)
      polygon << ToTarget(p, size);
    if (path.filled && polygon.size() > 2)
    {
      QPainterPath area;
      area.addPolygon(polygon);
      painter.fillPath(area, color);
      continue;
    }
    QPen own = pen;
    own.setColor(color);
    painter.setPen(own);
    // A dot needs its own call, as drawPolyline draws nothing for a single point.
    if (polygon.size() == 1)
      painter.drawPoint(polygon.first());
    else
      painter.drawPolyline(polygon);
  }
  const double scale = Scale(size);
  for (const Text& t : m_texts)
  {
    // Text under half a pixel high is skipped, and so is a NaN height.
    const double pixels = t.height * scale;
    if (!(pixels >= 0.5))
      continue;
    QFont font;
    if (!t.family.isEmpty())
      font.setFamily(t.family);
    // The cap height is about 0.7 of a font's pixel size.
    font.setPixelSize(std::max(1, int(std::lround(std::min(pixels / 0.7, 20000.0)))));
    // The state is saved for each text so that the transforms below do not add up.
    painter.save();
    QPen own = pen;
    own.setColor(t.color.isValid() ? t.color : pen.color());
    painter.setPen(own);
    painter.translate(ToTarget(t.position, size));
    // The angle is negated because QPainter turns clockwise for positive degrees. The width factor
    // is applied after the rotation, so it stretches along the baseline and does not skew the
    // letters.
    painter.rotate(-t.angle * 180.0 / kPi);
    painter.scale(t.widthFactor, 1.0);
    painter.setFont(font);
    painter.drawText(QPointF(0, 0), t.text);
    painter.restore();
  }
  painter.setPen(pen);
}
