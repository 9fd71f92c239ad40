/*
 * Records what drawables draw as a list of world-space primitives, each stamped with the traits in
 * force when it was added. drawDrawable resets the state and drawOne asks the drawable to draw
 * itself; its geometry calls arrive at Impl, which applies the current transform and appends.
 * Nested drawables come back through Impl::draw, which restores the traits afterwards. The list
 * grows over successive drawDrawable calls until clear(). Curves stay exact in the list, and
 * samplePoints turns them into points on request.
 */
#include "OdGiRecordingDraw.h"
#include "OdGeExtents3d.h"
#include "OdGiDrawable.h"

#include <algorithm>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// The circle through three points: false when they are collinear.
bool circleThrough(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                   OdGePoint3d& center, OdGeVector3d& normal)
{
  const OdGeVector3d ab = b - a;
  const OdGeVector3d ac = c - a;
  const OdGeVector3d n = ab.crossProduct(ac);
  const double n2 = n.lengthSqrd();
  // n2 equals |ab|^2 |ac|^2 sin^2, so the test is relative: a sine of 1e-12 or less counts as
  // collinear at any drawing size. Coincident points fail it as well.
  if (n2 <= 1e-24 * ab.lengthSqrd() * ac.lengthSqrd() || n2 == 0.0)
    return false;
  // Gives the circumcentre relative to a. For (0, 0, 0), (2, 0, 0) and (0, 2, 0), n is (0, 0, 4),
  // the sum is (32, 32, 0), the divisor is 32 and the offset is (1, 1, 0).
  const OdGeVector3d offset =
    (n.crossProduct(ab) * ac.lengthSqrd() + ac.crossProduct(n) * ab.lengthSqrd()) / (2.0 * n2);
  center = a + offset;
  // The normal is oriented so that a, b, c run counter-clockwise about it; the three-point arc
  // relies on this.
  normal = n / std::sqrt(n2);
  return true;
}

OdGeVector3d unitOr(const OdGeVector3d& v, const OdGeVector3d& fallback)
{
  const double len = v.length();
  // The limit only guards the division. A NaN length fails the comparison too and gives the
  // fallback.
  return len > 1e-300 ? v / len : fallback;
}

// A unit vector perpendicular to the normal, for circles that give no start direction.
OdGeVector3d anyInPlane(const OdGeVector3d& normal)
{
  // A zero normal has a zero perpVector, and the X axis then stands in.
  return unitOr(normal.perpVector(), OdGeVector3d::kXAxis);
}
} // namespace

namespace OdGiColor
{
std::uint32_t fromIndex(std::uint16_t index)
{
  // The method goes in the top byte and the index in the low one. Index 0 becomes by-block, 256
  // and above become by-layer, and 1 to 255 are kept as they are.
  if (index == 0)
    return kMethodByBlock << 24;
  if (index >= 256)
    return kMethodByLayer << 24;
  return (kMethodByACI << 24) | index;
}

std::uint32_t fromRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  // Packs red highest and blue lowest under the method byte: 255, 128, 0 fills the low 24 bits
  // with 0xFF8000.
  return (kMethodByColor << 24) | (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | blue;
}
} // namespace OdGiColor

OdResult OdGiDrawable::getGeomExtents(OdGeExtents3d& extents) const
{
  // The extents are left untouched, so callers must check the result before reading them.
  return eInvalidExtents;
}

// Curves are sampled so that chords stray from them by about the given deviation; a deviation of
// zero or less selects 64 steps per full turn.
std::vector<OdGePoint3d> OdGiRecordedPrimitive::samplePoints(double deviation) const
{
  auto arcPoints = [&](const OdGeVector3d& u, const OdGeVector3d& v, double ru, double rv,
                       double start, double sweep) {
    // An ellipse is stepped by its larger radius, which gives the finer step.
    const double r = std::max(ru, rv);
    double step = 2.0 * kPi / 64.0;
    // A chord over the angle s leaves the arc by r(1 - cos(s/2)), solved here for s. With r = 100
    // and a deviation of 1 the step is about 0.283, so a full circle gets 24 points. The lower
    // limit holds a full turn to about 4097 points, and a deviation of r or more keeps the default
    // step.
    if (deviation > 0.0 && r > deviation)
      step = std::max(2.0 * std::acos(1.0 - deviation / r), 2.0 * kPi / 4096.0);
    // One point more than there are steps, and at least two, so the division by count - 1 below is
    // never by zero.
    const int count = std::max(2, int(std::ceil(std::fabs(sweep) / step)) + 1);
    std::vector<OdGePoint3d> result;
    result.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
    {
      const double t = start + sweep * i / (count - 1);
      result.push_back(center + u * (ru * std::cos(t)) + v * (rv * std::sin(t)));
    }
    return result;
  };
  switch (kind)
  {
  case kCircle:
  {
    const OdGeVector3d u = anyInPlane(normal);
    // normal x u completes a right-handed frame, so the points run counter-clockwise about the
    // normal and end where they began.
    return arcPoints(u, normal.crossProduct(u), radius, radius, 0.0, 2.0 * kPi);
  }
  case kArc:
  {
    const OdGeVector3d u = unitOr(startVector, anyInPlane(normal));
    return arcPoints(u, normal.crossProduct(u), radius, radius, 0.0, sweepAngle);
  }
  case kEllipArc:
    // The axes carry the radii in their lengths, so each is split into a unit direction and a
    // length.
    return arcPoints(unitOr(startVector, OdGeVector3d::kXAxis),
                     unitOr(minorAxis, OdGeVector3d::kYAxis), startVector.length(),
                     minorAxis.length(), startAngle, sweepAngle);
  case kPolygon:
  {
    // The first point is repeated at the end, so the outline can be drawn as an open polyline. An
    // empty polygon stays empty.
    std::vector<OdGePoint3d> closed = points;
    if (!closed.empty())
      closed.push_back(closed.front());
    return closed;
  }
  default:
    // The other kinds return their stored points: a text gives only its position, an xline or ray
    // its two defining points.
    return points;
  }
}

OdGiSimpleViewport::OdGiSimpleViewport(double unitsPerPixel, const OdGeMatrix3d& worldToEye)
    : m_unitsPerPixel(unitsPerPixel), m_worldToEye(worldToEye)
{
}

namespace
{
class RecordingTraits : public OdGiSubEntityTraits
{
public:
  OdGiTraitsValues values;

  // Shares one field with setTrueColor, so whichever is called last decides the colour.
  void setColor(std::uint16_t index) override { values.color = OdGiColor::fromIndex(index); }
  void setTrueColor(std::uint32_t color) override { values.color = color; }
  void setLayer(OdDbStub* id) override { values.layer = id; }
  void setLineType(OdDbStub* id) override { values.lineType = id; }
  void setLineWeight(int weight) override { values.lineWeight = weight; }
  void setLineTypeScale(double scale) override { values.lineTypeScale = scale; }
  void setThickness(double thickness) override { values.thickness = thickness; }
  void setFillType(OdGiFillType type) override { values.fillType = type; }
  void setSelectionMarker(OdGsMarker marker) override { values.marker = marker; }

  std::uint16_t color() const override
  {
    switch (OdGiColor::method(values.color))
    {
    case OdGiColor::kMethodByACI:
      return std::uint16_t(values.color & 0xFF);
    case OdGiColor::kMethodByBlock:
      return 0;
    case OdGiColor::kMethodByLayer:
      return 256;
    default:
      // Colours set by other methods, such as RGB, have no index and are reported as 7;
      // trueColor() still returns the exact value.
      return 7;
    }
  }
  std::uint32_t trueColor() const override { return values.color; }
  OdDbStub* layer() const override { return values.layer; }
  OdDbStub* lineType() const override { return values.lineType; }
  int lineWeight() const override { return values.lineWeight; }
  double lineTypeScale() const override { return values.lineTypeScale; }
  double thickness() const override { return values.thickness; }
  OdGiFillType fillType() const override { return values.fillType; }
  OdGsMarker selectionMarker() const override { return values.marker; }
};
} // namespace

// Receives the geometry calls of the drawables and holds the whole recording state, while the
// owner is the object handed to the drawables.
struct OdGiRecordingDraw::Impl : public OdGiWorldGeometry
{
  explicit Impl(OdGiRecordingDraw& owner) : owner(owner) {}

  OdGiRecordingDraw& owner;
  OdGiSimpleViewport defaultViewport;
  // Points at the member above or at a viewport of the caller's, which is not owned and must
  // outlive the recorder.
  const OdGiViewport* viewport = &defaultViewport;
  RecordingTraits traits;
  std::vector<OdGiRecordedPrimitive> primitives;
  // Each entry is already the product of those beneath it, so only the last one is applied.
  std::vector<OdGeMatrix3d> transforms;
  // The outermost drawable; primitives of nested drawables are credited to it as well.
  const OdGiDrawable* topDrawable = nullptr;
  size_t topStart = 0; // the primitives before the top drawable
  int depth = 0;
  bool dragging = false;

  OdGePoint3d toWorld(OdGePoint3d p) const
  {
    if (!transforms.empty())
      p.transformBy(transforms.back());
    return p;
  }
  OdGeVector3d toWorld(OdGeVector3d v) const
  {
    if (!transforms.empty())
      v.transformBy(transforms.back());
    return v;
  }
  // Radii and text heights are plain numbers that no matrix can transform, so they are multiplied
  // by this instead.
  double scale() const { return transforms.empty() ? 1.0 : transforms.back().scale(); }

  // The traits are copied, so later changes leave this primitive alone. The returned reference
  // holds only until the next add, which may move the vector's storage.
  OdGiRecordedPrimitive& add(OdGiRecordedPrimitive::Kind kind)
  {
    primitives.emplace_back();
    OdGiRecordedPrimitive& p = primitives.back();
    p.kind = kind;
    p.traits = traits.values;
    p.drawable = topDrawable;
    return p;
  }
  void addPoints(OdGiRecordedPrimitive& p, int count, const OdGePoint3d* list)
  {
    if (count <= 0 || !list)
      return;
    p.points.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
      p.points.push_back(toWorld(list[i]));
  }

  void polyline(int n, const OdGePoint3d* list, const OdGeVector3d* normal, OdGsMarker) override
  {
    // Checked before add(), so that an empty call leaves no empty primitive behind.
    if (n < 1 || !list)
      return;
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::kPolyline);
    addPoints(p, n, list);
    if (normal)
      p.normal = unitOr(toWorld(*normal), OdGeVector3d::kZAxis);
  }
  void polygon(int n, const OdGePoint3d* list) override
  {
    if (n < 1 || !list)
      return;
    addPoints(add(OdGiRecordedPrimitive::kPolygon), n, list);
  }
  void circle(const OdGePoint3d& c, double r, const OdGeVector3d& normal) override
  {
    // Written as a negation so that NaN is refused along with zero and negative radii.
    if (!(r > 0.0) || !std::isfinite(r))
      return;
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::kCircle);
    p.center = toWorld(c);
    p.radius = r * scale();
    p.normal = unitOr(toWorld(normal), OdGeVector3d::kZAxis);
  }
  void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) override
  {
    OdGePoint3d center;
    OdGeVector3d normal;
    // Collinear points define no circle and draw nothing.
    if (circleThrough(a, b, c, center, normal))
      circle(center, center.distanceTo(a), normal);
  }
  void circularArc(const OdGePoint3d& c, double r, const OdGeVector3d& normal,
                   const OdGeVector3d& start, double sweep, OdGiArcType type) override
  {
    if (!(r > 0.0) || !std::isfinite(r) || !std::isfinite(sweep))
      return;
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::kArc);
    p.center = toWorld(c);
    p.radius = r * scale();
    p.normal = unitOr(toWorld(normal), OdGeVector3d::kZAxis);
    // Stored as a unit direction, because samplePoints multiplies it by the radius.
    p.startVector = unitOr(toWorld(start), anyInPlane(p.normal));
    p.sweepAngle = sweep;
    p.arcType = type;
  }
  void circularArc(const OdGePoint3d& s, const OdGePoint3d& m, const OdGePoint3d& e,
                   OdGiArcType type) override
  {
    OdGePoint3d center;
    OdGeVector3d normal;
    // Points on a line have no arc through them, so the straight segment from s to e is recorded
    // instead.
    if (!circleThrough(s, m, e, center, normal))
    {
      const OdGePoint3d line[2] = {s, e};
      polyline(2, line, nullptr, kOdGiNullMarker);
      return;
    }
    const OdGeVector3d u = s - center;
    const OdGeVector3d v = normal.crossProduct(u);
    const OdGeVector3d w = e - center;
    // Measures e in the frame of u and v, which have equal length. The arc must run
    // counter-clockwise through m, so an angle of zero or less gains a full turn. For (1, 0), (0,
    // 1), (0, -1) atan2 gives -pi/2 and the sweep becomes 3pi/2, which passes m.
    double sweep = std::atan2(w.dotProduct(v), w.dotProduct(u));
    if (sweep <= 0.0)
      sweep += 2.0 * kPi;
    circularArc(center, u.length(), normal, u, sweep, type);
  }
  void ellipArc(const OdGePoint3d& c, const OdGeVector3d& major, const OdGeVector3d& minor,
                double start, double end) override
  {
    // Only the major axis must have length; with a zero minor axis the cross product below
    // vanishes and the normal falls back to Z.
    if (major.isZeroLength() || !std::isfinite(start) || !std::isfinite(end))
      return;
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::kEllipArc);
    p.center = toWorld(c);
    // Both axes keep their lengths, unlike the unit start vector of a circular arc, since
    // samplePoints reads the radii from them.
    p.startVector = toWorld(major);
    p.minorAxis = toWorld(minor);
    p.normal = unitOr(p.startVector.crossProduct(p.minorAxis), OdGeVector3d::kZAxis);
    p.radius = p.startVector.length();
    p.startAngle = start;
    // Stored as a signed difference: an end before the start gives a negative sweep, traversed
    // clockwise.
    p.sweepAngle = end - start;
  }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
            double height, double widthFactor, double oblique, const OdString& message) override
  {
    // Wraps the two loose values in a style, so that both text overloads record through one path.
    OdGiTextStyle style;
    style.setWidthFactor(widthFactor);
    style.setObliquingAngle(oblique);
    text(position, normal, direction, height, message, style);
  }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
            double height, const OdString& message, const OdGiTextStyle& style) override
  {
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::kText);
    p.points.push_back(toWorld(position));
    p.normal = unitOr(toWorld(normal), OdGeVector3d::kZAxis);
    p.direction = unitOr(toWorld(direction), OdGeVector3d::kXAxis);
    p.height = height * scale();
    p.text = message;
    p.textStyle = style;
  }
  void shell(int n, const OdGePoint3d* list, int faceListSize, const int* faceList) override
  {
    if (n < 1 || !list || faceListSize < 0 || (faceListSize > 0 && !faceList))
      return;
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::kShell);
    addPoints(p, n, list);
    // Keep only faces whose indices name a vertex; a bad list must not let a painter read past
    // the vertices.
    for (int i = 0; i < faceListSize;)
    {
      // Each face is a count followed by that many vertex indices; the sign does not affect the
      // length and is copied as given. With n = 4 and the list 3 0 1 2 3 0 2 9, the first face is
      // kept and the second dropped, because 9 names no vertex.
      const int count = std::abs(faceList[i]);
      // A zero count or a face running past the end stops the scan, and the faces accepted so far
      // remain.
      if (count == 0 || i + 1 + count > faceListSize)
        break;
      bool ok = true;
      for (int k = 1; k <= count; ++k)
        ok = ok && faceList[i + k] >= 0 && faceList[i + k] < n;
      if (ok)
        p.faces.insert(p.faces.end(), faceList + i, faceList + i + 1 + count);
      i += 1 + count;
    }
  }
  void xline(const OdGePoint3d& a, const OdGePoint3d& b) override
  {
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::kXline);
    p.points = {toWorld(a), toWorld(b)};
  }
  void ray(const OdGePoint3d& a, const OdGePoint3d& b) override
  {
    OdGiRecordedPrimitive& p = add(OdGiRecordedPrimitive::kRay);
    p.points = {toWorld(a), toWorld(b)};
  }
  void draw(const OdGiDrawable* drawable) override
  {
    // A drawable that draws itself again would never end.
    if (!drawable || depth > 64)
      return;
    // A nested drawable starts with the traits of the one around it, and its changes are undone
    // afterwards. The transform stack is not saved here, so each push needs its own pop.
    const OdGiTraitsValues saved = traits.values;
    ++depth;
    drawOne(drawable);
    --depth;
    traits.values = saved;
  }
  void pushModelTransform(const OdGeMatrix3d& m) override
  {
    // The new matrix goes on the right, so it acts on a point first and the enclosing transforms
    // follow.
    transforms.push_back(transforms.empty() ? m : transforms.back() * m);
  }
  void popModelTransform() override
  {
    // A pop without a matching push is ignored.
    if (!transforms.empty())
      transforms.pop_back();
  }

  void drawOne(const OdGiDrawable* drawable)
  {
    // Attributes come first, so drawing starts with the drawable's own traits, and an invisible
    // one is skipped with all it would have drawn.
    if (drawable->setAttributes(&traits) & OdGiDrawable::kDrawableIsInvisible)
      return;
    // The per-view drawing runs only when worldDraw answers false.
    if (!drawable->worldDraw(&owner))
      drawable->viewportDraw(&owner);
  }
};

OdGiRecordingDraw::OdGiRecordingDraw() : m_impl(new Impl(*this)) {}

OdGiRecordingDraw::OdGiRecordingDraw(const OdGiViewport& viewport) : m_impl(new Impl(*this))
{
  m_impl->viewport = &viewport;
}

OdGiRecordingDraw::~OdGiRecordingDraw() = default;

void OdGiRecordingDraw::drawDrawable(const OdGiDrawable* drawable)
{
  if (!drawable)
    return;
  m_impl->topDrawable = drawable;
  // Each top drawable starts from default traits and no transform, whatever the one before it left
  // behind.
  m_impl->traits.values = OdGiTraitsValues();
  m_impl->transforms.clear();
  m_impl->depth = 0;
  // Earlier primitives stay in the list, so this mark lets regenAbort count only those of the
  // current drawable.
  m_impl->topStart = m_impl->primitives.size();
  // Called directly and not through draw(), so the traits stay as the drawable left them and can
  // still be read afterwards.
  m_impl->drawOne(drawable);
  m_impl->topDrawable = nullptr;
}

const std::vector<OdGiRecordedPrimitive>& OdGiRecordingDraw::primitives() const
{
  // Returns the live list, so iterators into it do not survive further drawing or clear().
  return m_impl->primitives;
}

void OdGiRecordingDraw::clear()
{
  m_impl->primitives.clear();
}

void OdGiRecordingDraw::setDragging(bool dragging)
{
  m_impl->dragging = dragging;
}

OdGiWorldGeometry& OdGiRecordingDraw::geometry() const
{
  return *m_impl;
}

OdGiSubEntityTraits& OdGiRecordingDraw::subEntityTraits() const
{
  return m_impl->traits;
}

const OdGiViewport& OdGiRecordingDraw::viewport() const
{
  return *m_impl->viewport;
}

bool OdGiRecordingDraw::regenAbort() const
{
  // Only answers the question: add() does not enforce the limit, so a long-running drawable has to
  // ask and stop by itself.
  return m_impl->primitives.size() - m_impl->topStart > kMaxPrimitivesPerDrawable;
}

bool OdGiRecordingDraw::isDragging() const
{
  return m_impl->dragging;
}

double OdGiRecordingDraw::deviation(const OdGePoint3d& point) const
{
  // Half a pixel in world units: at 0.02 units per pixel a curve may stray by 0.01.
  return 0.5 * m_impl->viewport->worldUnitsPerPixel(point);
}
