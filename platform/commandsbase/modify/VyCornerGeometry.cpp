/*
 * Does the plane geometry of a corner between two curves. ReadPair comes first: it picks the
 * common plane and reads both entities into its 2D coordinates, which the other functions then
 * work in. Crossings, LineCorner and Foot treat the curves as unbounded, and OffCurve tells how
 * far a result lies outside the real extent. TrimTo changes only the Curve in memory; WriteBack
 * and WriteBackPair carry it to the drawing. Angles are in radians and arcs run counter-clockwise
 * about the frame's normal.
 */
#include "VyCornerGeometry.h"

#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbCurveGeometry.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"

#include <QCoreApplication>
#include <cmath>

namespace VyCornerGeometry
{
namespace
{
constexpr double kTol = 1e-9;
constexpr double kTwoPi = 6.283185307179586;

QString tr(const char* text)
{
  return QCoreApplication::translate("VyCornerGeometry", text);
}

bool inPlane(const Frame& frame, const OdGePoint3d& p)
{
  // The allowance grows with the distance from the frame's origin, to about 1e-6 at 1000 units, as
  // rounding does.
  const double scale = 1.0 + (p - frame.origin).length();
  return std::abs((p - frame.origin).dotProduct(frame.normal)) <= 1e-9 * scale;
}

// The normal an entity fixes, or a zero vector for a line kind.
OdGeVector3d entityNormal(const OdDbEntity* entity)
{
  // Arcs are caught by this cast too; readCurveImpl likewise tests for an arc only after the
  // circle cast.
  if (const OdDbCircle* circle = OdDbCircle::cast(entity).get())
    return circle->normal().normal();
  return OdGeVector3d();
}

OdGeVector3d lineDirection(const OdDbEntity* entity)
{
  if (const OdDbLine* line = OdDbLine::cast(entity).get())
    return line->endPoint() - line->startPoint();
  if (const OdDbRay* ray = OdDbRay::cast(entity).get())
    return ray->unitDir();
  return OdGeVector3d();
}

OdGePoint3d somePoint(const OdDbEntity* entity)
{
  if (const OdDbLine* line = OdDbLine::cast(entity).get())
    return line->startPoint();
  if (const OdDbRay* ray = OdDbRay::cast(entity).get())
    return ray->basePoint();
  return OdDbCircle::cast(entity)->center();
}

bool readCurveImpl(const OdDbEntity* entity, const Frame& frame, Curve& curve, QString& error)
{
  curve.id = entity->objectId();
  if (const OdDbLine* line = OdDbLine::cast(entity).get())
  {
    if (!inPlane(frame, line->startPoint()) || !inPlane(frame, line->endPoint()))
    {
      error = tr("The entities are not in one plane.");
      return false;
    }
    curve.kind = Curve::kSegment;
    curve.start = frame.toPlane(line->startPoint());
    curve.end = frame.toPlane(line->endPoint());
    const OdGeVector2d d = curve.end - curve.start;
    // Tested before the division that makes the direction a unit vector, which the distance
    // calculations below depend on.
    if (d.length() <= kTol)
    {
      error = tr("A line of zero length cannot be used.");
      return false;
    }
    curve.direction = d / d.length();
    return true;
  }
  if (const OdDbRay* ray = OdDbRay::cast(entity).get())
  {
    const OdGePoint3d base = ray->basePoint();
    // The second point tests the direction: a ray may start in the plane and still leave it.
    if (!inPlane(frame, base) || !inPlane(frame, base + ray->unitDir()))
    {
      error = tr("The entities are not in one plane.");
      return false;
    }
    curve.kind = ray->isInfiniteBothWays() ? Curve::kXline : Curve::kRay;
    curve.start = frame.toPlane(base);
    const OdGeVector2d d = frame.toPlane(base + ray->unitDir()) - curve.start;
    curve.direction = d / d.length();
    return true;
  }
  const OdDbCircle* circle = OdDbCircle::cast(entity).get();
  if (!circle)
  {
    error = tr("Only lines, rays, construction lines, arcs and circles can be used.");
    return false;
  }
  const OdGeVector3d n = circle->normal().normal();
  if (!inPlane(frame, circle->center()) || !n.isParallelTo(frame.normal))
  {
    error = tr("The entities are not in one plane.");
    return false;
  }
  curve.center = frame.toPlane(circle->center());
  curve.radius = circle->radius();
  const OdDbArc* arc = OdDbArc::cast(entity).get();
  if (!arc)
  {
    curve.kind = Curve::kCircle;
    return true;
  }
  curve.kind = Curve::kArc;
  OdGePoint3d s, e;
  arc->getStartPoint(s);
  arc->getEndPoint(e);
  // An arc about the opposite normal runs clockwise in this plane.
  const bool same = n.dotProduct(frame.normal) > 0;
  // Swapping the ends keeps the sweep counter-clockwise: an arc that runs clockwise here from 90
  // to 0 degrees is read as 0 to 90.
  curve.startAngle = AngleOf(curve.center, frame.toPlane(same ? s : e));
  curve.endAngle = AngleOf(curve.center, frame.toPlane(same ? e : s));
  return true;
}

bool onArc(const Curve& arc, double angle)
{
  // Measuring both from the start angle makes arcs across zero work: for 350 to 20 degrees, an
  // angle of 10 gives 20 <= 30.
  return Sweep(arc.startAngle, angle) <= Sweep(arc.startAngle, arc.endAngle) + 1e-12;
}

// Points where the line through p along d meets the circle.
void lineCircle(const OdGePoint2d& p, const OdGeVector2d& d, const OdGePoint2d& c, double r,
                std::vector<OdGePoint2d>& out)
{
  // Needs d of unit length. The crossings lie equally far on either side of the foot of the centre
  // on the line: radius 5 and distance 3 give 4 each way. A tangent line gives one point.
  const OdGePoint2d foot = p + d * (c - p).dotProduct(d);
  const double h = (foot - c).length();
  if (h > r + kTol)
    return;
  const double half = h >= r ? 0.0 : std::sqrt(r * r - h * h);
  out.push_back(foot - d * half);
  if (half > kTol)
    out.push_back(foot + d * half);
}

void circleCircle(const OdGePoint2d& c1, double r1, const OdGePoint2d& c2, double r2,
                  std::vector<OdGePoint2d>& out)
{
  const OdGeVector2d between = c2 - c1;
  const double d = between.length();
  // Circles with the same centre, too far apart or one inside the other have no crossing; the
  // first test also keeps the division by d valid.
  if (d <= kTol || d > r1 + r2 + kTol || d < std::abs(r1 - r2) - kTol)
    return;
  // Distance from c1 to the chord through both crossings. Radii 3 and 4 with centres 5 apart give
  // 1.8, and h = 2.4 to each side. At a tangency h2 can round below zero, hence the check.
  const double along = (d * d + r1 * r1 - r2 * r2) / (2 * d);
  const double h2 = r1 * r1 - along * along;
  const double h = h2 > 0 ? std::sqrt(h2) : 0.0;
  const OdGeVector2d u = between / d;
  const OdGeVector2d v(-u.y, u.x);
  const OdGePoint2d mid = c1 + u * along;
  out.push_back(mid + v * h);
  if (h > kTol)
    out.push_back(mid - v * h);
}
} // namespace

bool ReadCurve(const OdDbEntity* entity, const Frame& frame, Curve& curve, QString& error)
{
  return readCurveImpl(entity, frame, curve, error);
}

OdGePoint2d Frame::toPlane(const OdGePoint3d& p) const
{
  const OdGeVector3d d = p - origin;
  return OdGePoint2d(d.dotProduct(x), d.dotProduct(y));
}

OdGePoint3d Frame::toWorld(const OdGePoint2d& p) const
{
  return origin + x * p.x + y * p.y;
}

double AngleOf(const OdGePoint2d& c, const OdGePoint2d& p)
{
  // atan2 gives -pi to pi, so a point straight below c, at -90 degrees, becomes 270.
  const double a = std::atan2(p.y - c.y, p.x - c.x);
  return a < 0 ? a + kTwoPi : a;
}

double Sweep(double a, double b)
{
  // fmod keeps the sign of b - a: from 350 to 20 degrees it gives -330, which becomes 30. Equal
  // angles give 0, so a full turn cannot be told from none.
  double s = std::fmod(b - a, kTwoPi);
  if (s < 0)
    s += kTwoPi;
  return s;
}

bool ReadPair(const OdDbEntity* first, const OdDbEntity* second, Frame& frame, Curve& a, Curve& b,
              QString& error)
{
  // A circle or arc dictates the plane, the first entity before the second, and its normal is used
  // as it stands. Only two line kinds have their plane worked out below.
  OdGeVector3d n = entityNormal(first);
  if (n.isZeroLength())
    n = entityNormal(second);
  if (n.isZeroLength())
  {
    const OdGeVector3d d1 = lineDirection(first), d2 = lineDirection(second);
    // A line's direction has its full length, so the limit for parallel is scaled by the lengths.
    n = d1.crossProduct(d2);
    // Parallel lines: any plane that holds both.
    if (n.length() <= 1e-12 * (1 + d1.length() * d2.length()))
    {
      n = d1.crossProduct(somePoint(second) - somePoint(first));
      // Both lie on one line, so any plane through it will do.
      if (n.length() <= 1e-12 * (1 + d1.length()))
        n = d1.perpVector();
    }
    // The plane seen from above, so that its arcs turn as the user sees them.
    n.normalize();
    if (n.z < 0 || (n.z == 0 && n.y < 0) || (n.z == 0 && n.y == 0 && n.x < 0))
      n = -n;
  }
  frame.normal = n;
  frame.origin = somePoint(first);
  frame.x = odDbOcsXAxis(n);
  frame.y = n.crossProduct(frame.x);
  // Stops at the first curve that fails, so the error is that curve's and b may be unread.
  return ReadCurve(first, frame, a, error) && ReadCurve(second, frame, b, error);
}

OdGePoint2d Foot(const Curve& curve, const OdGePoint2d& p)
{
  if (curve.isLinear())
    return curve.start + curve.direction * (p - curve.start).dotProduct(curve.direction);
  OdGeVector2d d = p - curve.center;
  // From the centre every point of the circle is equally near; the X direction is taken to avoid
  // dividing by zero.
  if (d.length() <= kTol)
    d = OdGeVector2d(1, 0);
  return curve.center + d * (curve.radius / d.length());
}

bool LineCorner(const Curve& a, const Curve& b, OdGePoint2d& corner)
{
  // With unit directions this is the sine of the angle between the lines.
  const double cross = a.direction.crossProduct(b.direction);
  if (std::abs(cross) <= 1e-10)
    return false;
  // Distance from a.start along a. For a from (0, 0) along X and b from (5, 3) along Y, t is 5 and
  // the corner (5, 0).
  const double t = (b.start - a.start).crossProduct(b.direction) / cross;
  corner = a.start + a.direction * t;
  return true;
}

std::vector<OdGePoint2d> Crossings(const Curve& a, const Curve& b)
{
  std::vector<OdGePoint2d> out;
  if (a.isLinear() && b.isLinear())
  {
    OdGePoint2d p;
    if (LineCorner(a, b, p))
      out.push_back(p);
  }
  else if (a.isLinear())
    lineCircle(a.start, a.direction, b.center, b.radius, out);
  else if (b.isLinear())
    lineCircle(b.start, b.direction, a.center, a.radius, out);
  else
    circleCircle(a.center, a.radius, b.center, b.radius, out);
  return out;
}

// How far a point of the curve's line or circle lies beyond the curve itself.
double OffCurve(const Curve& curve, const OdGePoint2d& p)
{
  if (curve.kind == Curve::kArc)
  {
    const double a = AngleOf(curve.center, p);
    const double past = Sweep(curve.endAngle, a), before = Sweep(a, curve.startAngle);
    if (Sweep(curve.startAngle, a) <= Sweep(curve.startAngle, curve.endAngle))
      return 0;
    // The nearer end counts, as a length along the circle: for an arc from 0 to 90 degrees of
    // radius 2, a point at 120 is 30 degrees past the end, about 1.05.
    return std::min(past, before) * curve.radius;
  }
  if (curve.kind == Curve::kSegment)
  {
    const double t = (p - curve.start).dotProduct(curve.direction);
    const double length = (curve.end - curve.start).length();
    return t < 0 ? -t : (t > length ? t - length : 0);
  }
  if (curve.kind == Curve::kRay)
    return std::max(0.0, -(p - curve.start).dotProduct(curve.direction));
  return 0;
}

// A circle stays whole. For an arc the angle is already changed when false is returned, so the
// curve must not be used then.
bool TrimTo(Curve& curve, const OdGePoint2d& at, const OdGePoint2d& pick, const OdGePoint2d& corner)
{
  if (curve.kind == Curve::kCircle)
    return true;
  if (curve.kind == Curve::kArc)
  {
    const double a = AngleOf(curve.center, at);
    const double p = AngleOf(curve.center, pick);
    bool keepEnd; // keep the part from `at` to the end angle
    // On the arc the pick decides. For 0 to 90 degrees cut at 30, a pick at 60 moves the start to
    // 30 and a pick at 10 moves the end there.
    if (onArc(curve, a))
      keepEnd = Sweep(a, p) <= Sweep(a, curve.endAngle);
    else
      keepEnd = Sweep(a, curve.startAngle) < Sweep(curve.endAngle, a);
    if (keepEnd)
      curve.startAngle = a;
    else
      curve.endAngle = a;
    return Sweep(curve.startAngle, curve.endAngle) > 1e-9 &&
           Sweep(curve.startAngle, curve.endAngle) < kTwoPi - 1e-9;
  }
  const OdGeVector2d& u = curve.direction;
  const double side = (pick - corner).dotProduct(u) >= 0 ? 1.0 : -1.0;
  const double t = (at - curve.start).dotProduct(u) * side;
  if (curve.kind == Curve::kXline)
  {
    // A construction line cut once is a ray from the point towards the pick; WriteBack then has to
    // make a new entity.
    curve.kind = Curve::kRay;
    curve.start = at;
    curve.direction = u * side;
    return true;
  }
  if (curve.kind == Curve::kRay)
  {
    if (side > 0)
    {
      curve.start = at;
      return true;
    }
    // Kept behind the base point: what is left is the piece from the base to the point.
    if (t >= -kTol)
      return false;
    curve.kind = Curve::kSegment;
    curve.end = at;
    return true;
  }
  const double ts = (curve.start - curve.start).dotProduct(u) * side; // 0
  const double te = (curve.end - curve.start).dotProduct(u) * side;
  // The end on the kept side must lie beyond the point. For length 10 cut at 4, side 1 compares 10
  // with 4 and moves the start; side -1 compares 0 with -4 and moves the end.
  const double far = std::max(ts, te);
  if (far <= t + kTol)
    return false;
  if (ts < te)
    curve.start = at;
  else
    curve.end = at;
  return true;
}

void WriteBack(const Curve& curve, const Frame& frame, OdDbEntity* entity, OdSmartPtr<OdDbEntity>& replacement)
{
  replacement = OdSmartPtr<OdDbEntity>();
  if (OdDbLine* line = OdDbLine::cast(entity).get())
  {
    line->setStartPoint(frame.toWorld(curve.start));
    line->setEndPoint(frame.toWorld(curve.end));
  }
  else if (OdDbRay* ray = OdDbRay::cast(entity).get())
  {
    // An entity cannot change its class, so a ray that became a segment, or a construction line
    // that became a ray, needs a new object with the old one's properties.
    if (curve.kind == Curve::kSegment || ray->isInfiniteBothWays())
    {
      if (curve.kind == Curve::kSegment)
      {
        OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
        line->setStartPoint(frame.toWorld(curve.start));
        line->setEndPoint(frame.toWorld(curve.end));
        replacement = line.get();
      }
      else
      {
        OdSmartPtr<OdDbRay> piece = OdDbRay::createObject();
        piece->setBasePoint(frame.toWorld(curve.start));
        // Subtracting two world points cancels the frame's origin and leaves the direction as a
        // vector.
        piece->setUnitDir(frame.toWorld(curve.start + curve.direction) - frame.toWorld(curve.start));
        replacement = piece.get();
      }
      replacement->setPropertiesFrom(entity);
      return;
    }
    ray->setBasePoint(frame.toWorld(curve.start));
  }
  else if (OdDbArc* arc = OdDbArc::cast(entity).get())
  {
    // The normal is set together with the angles, because they hold only about the frame's normal;
    // an arc read with swapped ends is turned over here.
    arc->setNormal(frame.normal);
    arc->setCenter(frame.toWorld(curve.center));
    arc->setStartAngle(curve.startAngle);
    arc->setEndAngle(curve.endAngle);
  }
}

void WriteBackPair(const Curve& a, const Curve& b, const Frame& frame, const OdDbObjectId (&ids)[2],
                   OdDbBlockTableRecord* space)
{
  const Curve* curves[2] = {&a, &b};
  for (int i = 0; i < 2; ++i)
  {
    OdSmartPtr<OdDbEntity> entity = ids[i].openObject(OdDb::kForWrite);
    OdSmartPtr<OdDbEntity> replacement;
    WriteBack(*curves[i], frame, entity.get(), replacement);
    if (replacement)
    {
      // Once replaced, the entity named by ids[i] is erased and the new one has an id of its own.
      space->appendOdDbEntity(replacement.get());
      entity->erase();
    }
  }
}
} // namespace VyCornerGeometry
