/*
 * Works out and carries out the change of length or included angle for each supported kind of
 * curve. The apply methods turn the entered value into a target and pass it to change, which runs
 * the check and the set method on a copy first and then on the curve itself. setLength picks the
 * helper by curve type, and arcs end up in setAngle. Both runs use the same target and pick, so
 * the second repeats what the first has proved possible. A null io makes a run silent.
 */
#include "VyCommandLengthen.h"

#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbArc.h"
#include "OdDbDatabase.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"
#include "OdGeCircArc2d.h"
#include "OdGeNurbCurve3d.h"
#include "geometry/VyCurvesHelper.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

// How one curve gets a new length or included angle: the end nearer the pick moves.
namespace
{
constexpr double kTwoPi = 6.283185307179586;

CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandLengthen", text));
}

// Lets the checks and setLength run without output, as change does for its second pass.
void say(CVyUserIO* io, const CVyString& message)
{
  if (io)
    io->PrintMessage(message);
}

// Turns p about centre, counterclockwise for a positive angle in radians.
OdGePoint2d rotated(const OdGePoint2d& centre, const OdGePoint2d& p, double angle)
{
  const OdGeVector2d v = p - centre;
  return centre + OdGeVector2d(v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle));
}

// Lengthens (amount > 0) or shortens one segment of the lightweight polyline at its start or end.
bool changeSegment(OdDbPolyline* p, unsigned segment, bool atStart, double amount)
{
  OdGePoint2d a, b;
  p->getPointAt(segment, a);
  p->getPointAt(segment + 1, b);
  const double bulge = p->getBulgeAt(segment);
  // A straight segment is scaled from its fixed vertex: with a length of 10 and an amount of 5,
  // the moving vertex goes to 1.5 times its distance.
  if (bulge == 0)
  {
    const double l = (b - a).length();
    if (l <= 0 || l + amount <= 1e-12)
      return false;
    if (atStart)
      p->setPointAt(segment, b + (a - b) * ((l + amount) / l));
    else
      p->setPointAt(segment + 1, a + (b - a) * ((l + amount) / l));
    return true;
  }
  // The bulge is the tangent of a quarter of the sweep, negative for clockwise arcs. A bulge of 1
  // over a chord of 2 gives a sweep of pi, a radius of 1 and a length of pi; an amount of -pi/2
  // then leaves a sweep of pi/2.
  const double sweep = 4 * std::atan(bulge);
  const double chord = (b - a).length();
  const double radius = chord / (2 * std::sin(std::abs(sweep) / 2));
  const double l = radius * std::abs(sweep);
  const double newSweep = sweep * (l + amount) / l;
  // An arc segment has to stay short of a full circle, because its two vertices would otherwise
  // coincide or overlap.
  if (l + amount <= 1e-12 || std::abs(newSweep) >= kTwoPi)
    return false;
  const OdGeVector2d u = (b - a) / chord;
  // The centre lies on the chord's perpendicular bisector. The signed tangent puts it on the
  // correct side for both directions and for sweeps above pi, where it turns negative.
  const OdGePoint2d centre = a + (b - a) * 0.5 + OdGeVector2d(-u.y, u.x) * ((chord / 2) / std::tan(sweep / 2));
  if (atStart)
    p->setPointAt(segment, rotated(centre, b, -newSweep));
  else
    p->setPointAt(segment + 1, rotated(centre, a, newSweep));
  // Centre and radius stay the same, so only the sweep feeds the new bulge. The helper arc is
  // built with a positive sweep, and the direction is put back from the old sign.
  const OdGeCircArc2d changed(centre, radius, 0.0, std::abs(newSweep));
  p->setBulgeAt(segment, VyCurvesHelper::GetBulgeAngle(changed) * (bulge > 0 ? 1 : -1));
  return true;
}

// The polyline's change: whole segments dropped from the picked side while they fit into the cut,
// then the segment left at that side changed by the rest. One segment is always kept.
bool setPolylineLength(OdDbPolyline* p, double length, double newLength, const OdGePoint3d& pick)
{
  const int segments = static_cast<int>(p->numVerts()) - 1;
  if (segments < 1)
    return false;
  OdGePoint3d onCurve;
  double pickParam = 0, pickDistance = 0;
  p->getClosestPointTo(pick, onCurve);
  p->getParamAtPoint(onCurve, pickParam);
  p->getDistAtParam(pickParam, pickDistance);
  const bool atStart = pickDistance < length * 0.5;
  const double d = newLength - length;
  int lo = 0, hi = segments;
  double rest = d;
  while (d < 0 && hi - lo > 1)
  {
    // A vertex's index is also its curve parameter, so the distance at the probe tells how much
    // would go if the curve ended there.
    const int probe = atStart ? lo + 1 : hi - 1;
    double at = 0;
    if (p->getDistAtParam(probe, at) != eOk)
      break;
    const double cut = atStart ? at : length - at;
    if (cut > -d)
      break;
    atStart ? ++lo : --hi;
    // The cut is measured from the picked end, not from the last dropped segment, so the rest is
    // worked out afresh from d each time.
    rest = cut + d;
  }
  const unsigned segment = static_cast<unsigned>(atStart ? lo : hi - 1);
  // Done before any vertex is removed: the segment index still refers to the full polyline, and a
  // refusal leaves that polyline whole. A rest of 0 means the cut fell exactly on a vertex.
  if (rest != 0 && !changeSegment(p, segment, atStart, rest))
    return false;
  for (int i = 0; i < lo; ++i)
    p->removeVertexAt(0);
  for (int i = hi; i < segments; ++i)
    p->removeVertexAt(p->numVerts() - 1);
  return true;
}

// A 3D polyline's straight segments, on their points, so that every vertex keeps its height.
bool setPointsLength(std::vector<OdGePoint3d>& points, double newLength, double pickDistance)
{
  const size_t n = points.size();
  if (n < 2)
    return false;
  double length = 0;
  for (size_t i = 0; i + 1 < n; ++i)
    length += points[i].distanceTo(points[i + 1]);
  const bool atStart = pickDistance < length * 0.5;
  // Reversing puts the picked end at index 0, so one loop serves both ends; the order is restored
  // before returning.
  if (!atStart)
    std::reverse(points.begin(), points.end());
  // From the picked end: drop whole segments while the cut is longer, then move the end point.
  double cut = length - newLength;
  while (cut > 0 && points.size() > 2 && points[0].distanceTo(points[1]) <= cut)
  {
    cut -= points[0].distanceTo(points[1]);
    points.erase(points.begin());
  }
  const double first = points[0].distanceTo(points[1]);
  if (first <= 0 || first - cut <= 1e-12)
    return false;
  points[0] = points[1] + (points[0] - points[1]) * ((first - cut) / first);
  if (!atStart)
    std::reverse(points.begin(), points.end());
  return true;
}

// Only simple 3D polylines are handled. The new points are worked out in full before any vertex is
// touched.
bool set3dPolylineLength(OdDb3dPolyline* polyline, double newLength, const OdGePoint3d& pick)
{
  if (polyline->polyType() != OdDb3dPolyline::k3dSimplePoly)
    return false;
  std::vector<OdGePoint3d> points;
  std::vector<OdSmartPtr<OdDb3dPolylineVertex>> vertices;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
    if (OdSmartPtr<OdDb3dPolylineVertex> v = OdDb3dPolylineVertex::cast(it->entity().get()))
    {
      points.push_back(v->position());
      vertices.push_back(v);
    }
  OdGePoint3d onCurve;
  double distance = 0;
  polyline->getClosestPointTo(pick, onCurve);
  polyline->getDistAtPoint(onCurve, distance);
  if (!setPointsLength(points, newLength, distance))
    return false;
  // On a polyline that is not open for write, the answer only tells whether the length can be
  // reached.
  if (!polyline->isWriteEnabled())
    return true;
  // Points are written to the vertices from the front and the surplus vertices go from the back,
  // even when the start was cut. With 4 vertices and 3 remaining points, the first three take the
  // new positions and the fourth is removed.
  for (size_t i = 0; i < vertices.size(); ++i)
  {
    vertices[i]->upgradeOpen();
    if (i < points.size())
      vertices[i]->setPosition(points[i]);
    else
      polyline->removeVertex(vertices[i].get());
  }
  return true;
}

// A spline-fit 2D polyline: lengthened, its frame is lengthened and fitted again; shortened, it
// becomes a plain polyline through the points of its fitted shape, which is then shortened.
bool setSplinedLength(OdDb2dPolyline* polyline, double length, double newLength, const OdGePoint3d& pick)
{
  if (newLength > length)
  {
    // The type is read before straighten takes the fit away, since splineFit needs it afterwards.
    // A polyline without a database is fitted with 8 segments.
    const OdDb2dPolyline::Poly2dType type = polyline->polyType();
    const OdDbDatabase* db = polyline->database();
    const int segments = db ? db->getSPLINESEGS() : 8;
    if (polyline->straighten() != eOk)
      return false;
    OdSmartPtr<OdDbPolyline> frame;
    // Frame and fitted curve differ in length, so the frame grows by the difference instead of
    // being set to the target. With a fitted length of 90, a frame of 100 and a target of 95, the
    // frame becomes 105.
    const bool done = VyCurvesHelper::ConvertToDbPolyline(polyline, frame, false) &&
                      setPolylineLength(frame.get(), CVyCommandLengthen::getLength(frame.get()),
                                        CVyCommandLengthen::getLength(frame.get()) + newLength - length, pick);
    if (done)
      polyline->setFromPolyline(frame.get());
    // Runs after a failure as well, because the polyline has been straightened by then and would
    // otherwise lose its fit.
    polyline->splineFit(type, segments);
    return done;
  }
  OdSmartPtr<OdDbPolyline> shape = polyline->curveAsPolyline();
  if (!shape || !setPolylineLength(shape.get(), CVyCommandLengthen::getLength(shape.get()), newLength, pick))
    return false;
  polyline->setFromPolyline(shape.get());
  return true;
}

// Splines and elliptical arcs, by parameter.
bool setParamLength(OdDbCurve* curve, double length, double newLength, double pickParam)
{
  double s = 0, e = 0;
  curve->getStartParam(s);
  curve->getEndParam(e);
  // The length ratio is applied to the parameter range. With parameters 0 to 4 and a length going
  // from 20 to 10, the span is 2, so the curve keeps 0 to 2 when picked near its end and 2 to 4
  // when picked near its start.
  const double span = newLength / length * (e - s);
  const bool atStart = s + (e - s) * 0.5 > pickParam;
  if (OdDbEllipse* ellipse = OdDbEllipse::cast(curve).get())
  {
    if (ellipse->isClosed() || span >= kTwoPi)
      return false;
    atStart ? ellipse->setStartParam(e - span) : ellipse->setEndParam(s + span);
    return true;
  }
  OdDbSpline* spline = OdDbSpline::cast(curve).get();
  if (!spline || spline->isClosed())
    return false;
  if (span < e - s)
  {
    // Shortening trims a copy of the geometry, with its fit data removed first, and then puts it
    // back into the spline.
    OdGeNurbCurve3d piece(spline->geCurve());
    piece.purgeFitData();
    atStart ? piece.hardTrimByParams(e - span, e) : piece.hardTrimByParams(s, s + span);
    spline->setFromGeCurve(piece);
    return true;
  }
  return spline->extend(atStart ? e - span : s + span) == eOk;
}
} // namespace

// Takes the distance along the curve at its end parameter. A line can fall back on its two end
// points; any other curve that fails gives 0, which checkLength refuses.
double CVyCommandLengthen::getLength(const OdDbCurve* curve)
{
  double end = 0, length = 0;
  if (curve->getEndParam(end) == eOk && curve->getDistAtParam(end, length) == eOk)
    return length;
  if (const OdDbLine* line = OdDbLine::cast(curve).get())
    return line->startPoint().distanceTo(line->endPoint());
  return 0;
}

double CVyCommandLengthen::getAngle(const OdDbArc* arc)
{
  // An arc that crosses angle zero has an end angle below its start: from 350 to 10 degrees the
  // difference is -340, which becomes 20.
  double a = arc->endAngle() - arc->startAngle();
  return a < 0 ? a + kTwoPi : a;
}

// Must pass before setLength is called, which divides by the current length. Closed polylines are
// refused because they have no free end to move.
bool CVyCommandLengthen::checkLength(const OdDbCurve* curve, double newLength, CVyUserIO* io)
{
  const bool closedPolyline = (OdDbPolyline::cast(curve) || OdDb2dPolyline::cast(curve) || OdDb3dPolyline::cast(curve)) &&
                              curve->isClosed();
  if (closedPolyline || getLength(curve) <= 0)
  {
    say(io, tr("Cannot edit the length of this entity."));
    return false;
  }
  if (!std::isfinite(newLength) || newLength <= 0)
  {
    say(io, tr("Invalid length."));
    return false;
  }
  return true;
}

// Zero and a full turn both pass this range test; setAngle itself turns down zero.
bool CVyCommandLengthen::checkAngle(double newAngle, CVyUserIO* io)
{
  if (!std::isfinite(newAngle) || newAngle < 0 || newAngle > kTwoPi)
  {
    say(io, tr("Invalid angle."));
    return false;
  }
  return true;
}

// Tries the curve types in order, and a spline-fit 2D polyline has to be caught before the plain
// 2D case. What matches none of them goes to setParamLength, which accepts only open elliptical
// arcs and open splines.
bool CVyCommandLengthen::setLength(OdDbCurve* curve, double newLength, const OdGePoint3d& pick, CVyUserIO* io)
{
  const double length = getLength(curve);
  OdGePoint3d onCurve;
  double pickParam = 0;
  curve->getClosestPointTo(pick, onCurve);
  curve->getParamAtPoint(onCurve, pickParam);
  bool done = false;
  if (OdDbLine* line = OdDbLine::cast(curve).get())
  {
    const bool atStart = line->startPoint().distanceTo(onCurve) < line->endPoint().distanceTo(onCurve);
    const OdGePoint3d fixed = atStart ? line->endPoint() : line->startPoint();
    const OdGePoint3d moving = atStart ? line->startPoint() : line->endPoint();
    const OdGePoint3d moved = fixed + (moving - fixed) * (newLength / length);
    atStart ? line->setStartPoint(moved) : line->setEndPoint(moved);
    done = true;
  }
  else if (OdDbArc* arc = OdDbArc::cast(curve).get())
  {
    // At a fixed radius, length and angle grow together: taking an arc of 90 degrees from length
    // 10 to 20 gives 180 degrees.
    const double a = getAngle(arc), newAngle = newLength / length * a;
    done = newAngle < kTwoPi && setAngle(arc, newAngle, pick);
  }
  else if (OdDbPolyline* polyline = OdDbPolyline::cast(curve).get())
    done = setPolylineLength(polyline, length, newLength, pick);
  else if (OdDb2dPolyline* fitted = OdDb2dPolyline::cast(curve).get();
           fitted && fitted->polyType() >= OdDb2dPolyline::k2dQuadSplinePoly)
    done = setSplinedLength(fitted, length, newLength, pick);
  else if (OdDb2dPolyline* old = OdDb2dPolyline::cast(curve).get())
  {
    // Through a lightweight copy of its vertices, written back in place.
    OdSmartPtr<OdDbPolyline> working;
    done = VyCurvesHelper::ConvertToDbPolyline(old, working, false) &&
           setPolylineLength(working.get(), getLength(working.get()), newLength, pick);
    if (done && old->isWriteEnabled())
      old->setFromPolyline(working.get());
  }
  else if (OdDb3dPolyline* polyline3d = OdDb3dPolyline::cast(curve).get())
    done = set3dPolylineLength(polyline3d, newLength, pick);
  else
    done = setParamLength(curve, length, newLength, pickParam);
  if (!done)
  {
    say(io, tr("Cannot edit the length of this entity."));
    return false;
  }
  if (io)
    io->PrintMessage(CVyString().format(L"Setting length to %ls...", io->DistanceToString(newLength).c_str()));
  return true;
}

// Keeps centre and radius and moves one end angle, so the end away from the pick stays in place.
bool CVyCommandLengthen::setAngle(OdDbArc* arc, double newAngle, const OdGePoint3d& pick)
{
  OdGePoint3d onArc;
  double p = 0;
  arc->getClosestPointTo(pick, onArc);
  arc->getParamAtPoint(onArc, p);
  double s = 0, e = 0;
  arc->getStartParam(s);
  arc->getEndParam(e);
  // The pick's parameter can lie a turn below the start. With s at 350 and e at 370 degrees, a p
  // of 5 becomes 365, which is past the middle at 360, so the end moves.
  while (s > p)
    p += kTwoPi;
  if (newAngle <= 0)
    return false;
  if (p < s + (e - s) * 0.5)
    arc->setStartAngle(arc->endAngle() - newAngle);
  else
    arc->setEndAngle(arc->startAngle() + newAngle);
  return true;
}

// Splines are refused for increments, although the percentage and total methods accept them. An
// arc may not grow beyond its full circumference, 2 pi times the radius.
bool CVyCommandLengthen::applyDeltaLengthen(OdSmartPtr<OdDbObject> entity, double value, const OdGePoint3d& pick,
                                            OdDbDatabase* db, CVyUserIO* io)
{
  OdDbCurve* curve = OdDbCurve::cast(entity.get()).get();
  if (!curve || OdDbSpline::cast(curve))
    return false;
  const double newLength = getLength(curve) + value;
  if (const OdDbArc* arc = OdDbArc::cast(curve).get())
    if (newLength > kTwoPi * arc->radius())
      return false;
  return change(curve, db, io, [&](OdDbCurve* c, CVyUserIO* o) {
    return checkLength(c, newLength, o) && setLength(c, newLength, pick, o);
  });
}

// Takes arcs only. The sum is not wrapped into one turn, so 300 degrees plus 90 gives 390 and is
// refused by checkAngle.
bool CVyCommandLengthen::applyDeltaAngleLengthen(OdSmartPtr<OdDbObject> entity, double value,
                                                 const OdGePoint3d& pick, OdDbDatabase* db, CVyUserIO* io)
{
  OdDbArc* arc = OdDbArc::cast(entity.get()).get();
  if (!arc)
    return false;
  const double newAngle = getAngle(arc) + value;
  return change(arc, db, io, [&](OdDbCurve* c, CVyUserIO* o) {
    return checkAngle(newAngle, o) && setAngle(OdDbArc::cast(c).get(), newAngle, pick);
  });
}

bool CVyCommandLengthen::applyPercentageLengthen(OdSmartPtr<OdDbObject> entity, double value,
                                                 const OdGePoint3d& pick, OdDbDatabase* db, CVyUserIO* io)
{
  OdDbCurve* curve = OdDbCurve::cast(entity.get()).get();
  if (!curve)
    return false;
  // A length of 8 at 150 percent gives 12. The target is fixed here, before the trial, so the
  // trial and the real change aim at the same length.
  const double newLength = getLength(curve) * value / 100.0;
  if (const OdDbArc* arc = OdDbArc::cast(curve).get())
    if (newLength > kTwoPi * arc->radius())
      return false;
  return change(curve, db, io, [&](OdDbCurve* c, CVyUserIO* o) {
    return checkLength(c, newLength, o) && setLength(c, newLength, pick, o);
  });
}

// The value is the target itself, so the current length matters only for the checks and for the
// ratio in setLength.
bool CVyCommandLengthen::applyTotalLengthen(OdSmartPtr<OdDbObject> entity, double value, const OdGePoint3d& pick,
                                            OdDbDatabase* db, CVyUserIO* io)
{
  OdDbCurve* curve = OdDbCurve::cast(entity.get()).get();
  if (!curve)
    return false;
  if (const OdDbArc* arc = OdDbArc::cast(curve).get())
    if (value > kTwoPi * arc->radius())
      return false;
  return change(curve, db, io, [&](OdDbCurve* c, CVyUserIO* o) {
    return checkLength(c, value, o) && setLength(c, value, pick, o);
  });
}

bool CVyCommandLengthen::applyTotalAngleLengthen(OdSmartPtr<OdDbObject> entity, double value,
                                                 const OdGePoint3d& pick, OdDbDatabase* db, CVyUserIO* io)
{
  OdDbArc* arc = OdDbArc::cast(entity.get()).get();
  // An included angle of 0 is within range, but no arc has it.
  if (!arc || value == 0)
    return false;
  return change(arc, db, io, [&](OdDbCurve* c, CVyUserIO* o) {
    return checkAngle(value, o) && setAngle(OdDbArc::cast(c).get(), value, pick);
  });
}

bool CVyCommandLengthen::change(OdDbCurve* curve, OdDbDatabase* db, CVyUserIO* io,
                                const std::function<bool(OdDbCurve*, CVyUserIO*)>& apply)
{
  // Tried on a copy first: a refused value prints its message and opens no undo record.
  OdSmartPtr<OdDbCurve> trial = OdDbCurve::cast(curve->clone().get());
  // Returns true although nothing was changed: the length and angle checks and setLength have
  // printed their own message on the trial, and false would make applyCommand add another.
  if (!trial || !apply(trial.get(), io))
    return true;
  // The order matters: first the undo record, then write access, then the change, so that the
  // curve's earlier state belongs to this record.
  startChange(db);
  curve->upgradeOpen();
  // The null io keeps the second pass from printing the progress message again.
  apply(curve, nullptr);
  return true;
}
