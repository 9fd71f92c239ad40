/*
 * Rounds corners with an arc that touches both curves. The centre is found by moving each curve
 * off by the radius and crossing the results; chooseArc then picks the candidate that suits the
 * picks best. FilletEntities joins two entities this way, or passes two picks on one polyline to
 * FilletSegments, while FilletPolyline takes every vertex; the polyline paths use the same choice
 * through filletRule. Each path works out its result and reports refusals before it starts an undo
 * record and writes.
 */
#include "CVyFilletEngine.h"

#include "CVyApplicationServices.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbPolyline.h"
#include "VyCornerGeometry.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>

using namespace VyCornerGeometry;

namespace
{
constexpr double kPi = 3.141592653589793;

QString tr(const char* text)
{
  return QCoreApplication::translate("CVyFilletEngine", text);
}

bool finite(const OdGePoint2d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// The two curves moved off by the radius, each to both sides: their crossings are the
// centres of the arcs that touch both.
std::vector<Curve> offsets(const Curve& curve, double radius)
{
  std::vector<Curve> out;
  if (curve.isLinear())
  {
    // Shifting a line moves only its start point. For a direction of (1, 0) and a radius of 2 the
    // side is (0, 1), which gives parallels 2 above and 2 below.
    const OdGeVector2d side(-curve.direction.y, curve.direction.x);
    for (double s : {1.0, -1.0})
    {
      Curve moved = curve;
      moved.start = curve.start + side * (s * radius);
      out.push_back(moved);
    }
    return out;
  }
  // A circle of radius 5 and a fillet of 2 give 7, for arcs touching from outside, and 3, for arcs
  // touching from inside. When the two radii are equal the second circle shrinks to a point and is
  // dropped.
  for (double r : {curve.radius + radius, std::abs(curve.radius - radius)})
    if (r > 1e-9)
    {
      Curve moved = curve;
      moved.radius = r;
      out.push_back(moved);
    }
  return out;
}

struct Choice
{
  bool found = false;
  OdGePoint2d center, t1, t2;
};

// Of the arcs that touch both curves, the one whose touching points lie nearest to the picks
// and least beyond the curves.
Choice chooseArc(const Curve& a, const Curve& b, double radius, const OdGePoint2d& pick1,
                 const OdGePoint2d& pick2)
{
  // Two crossing lines give four centres, one in each quarter. For the x and y axes, a radius of 2
  // and picks at (5, 0) and (0, 5), centre (2, 2) touches at (2, 0) and (0, 2) and scores 3 + 3 =
  // 6, while (-2, 2) scores 7 + 3 = 10. Equal scores keep the first one found.
  Choice best;
  double bestScore = std::numeric_limits<double>::max();
  // With a radius of 0 the curves cross unmoved, and the crossing serves as the centre and as both
  // touching points.
  const std::vector<Curve> as = radius > 0 ? offsets(a, radius) : std::vector<Curve>{a};
  const std::vector<Curve> bs = radius > 0 ? offsets(b, radius) : std::vector<Curve>{b};
  for (const Curve& oa : as)
    for (const Curve& ob : bs)
      for (const OdGePoint2d& c : Crossings(oa, ob))
      {
        const OdGePoint2d t1 = radius > 0 ? Foot(a, c) : c;
        const OdGePoint2d t2 = radius > 0 ? Foot(b, c) : c;
        if (!finite(t1) || !finite(t2))
          continue;
        const double score =
          (t1 - pick1).length() + (t2 - pick2).length() + OffCurve(a, t1) + OffCurve(b, t2);
        if (score < bestScore)
        {
          bestScore = score;
          best = Choice{true, c, t1, t2};
        }
      }
  return best;
}

// The point the kept side of a line is seen from: where the curves meet nearest to the touching
// points, or the touching point itself when they do not meet.
OdGePoint2d cornerFor(const Curve& a, const Curve& b, const OdGePoint2d& touch)
{
  // A line can cross a circle twice, so the crossing nearest to the touching point decides.
  OdGePoint2d corner = touch;
  double best = std::numeric_limits<double>::max();
  for (const OdGePoint2d& p : Crossings(a, b))
    if ((p - touch).length() < best)
    {
      best = (p - touch).length();
      corner = p;
    }
  return corner;
}
// The rounding of the corner where two segments of a polyline meet: the arc that touches both
// nearest their middles, or no corner where they run on tangent to each other.
CutRule filletRule(double radius)
{
  return [radius](const Segment& in, const Segment& out, VertexCut& cut) {
    // Parallel directions alone do not prove a tangent run: a path that doubles back is parallel
    // too, but its dot product is negative.
    const OdGeVector2d d1 = in.endDirection(), d2 = out.startDirection();
    if (std::abs(d1.crossProduct(d2)) <= 1e-9 && d1.dotProduct(d2) > 0)
      return kNoCorner;
    // A polyline vertex has no picks of its own; the middles of its segments stand in and draw the
    // choice to the inside of the corner.
    const Choice choice = chooseArc(in.curve(), out.curve(), radius, in.pointAt(0.5), out.pointAt(0.5));
    if (!choice.found)
      return kNoRoom;
    cut.back = choice.t1;
    cut.forward = choice.t2;
    // The bulge is the tangent of a quarter of the arc's angle. A right-angled corner rounds with
    // a quarter circle, so its size is tan(22.5 degrees), about 0.414; the incoming direction d1
    // tells which way the arc runs.
    cut.bulge = BulgeFrom(choice.center, choice.t1, choice.t2, d1);
    return kCut;
  };
}
} // namespace

CVyFilletEngine::CVyFilletEngine(CVyDocument* document, OdDbBlockTableRecord* space)
  : m_document(document), m_space(space)
{
  if (document && document->GetDatabase())
    m_radius = document->GetDatabase()->getFILLETRAD();
  if (const CVyApplicationServices* settings = GetVySystemServices()->GetApplicationServices())
    m_trim = settings->GetFilletTrimMode() != 0;
}

void CVyFilletEngine::Report(const QString& message) const
{
  GetVySystemServices()->Print(CVyString(message));
}

bool CVyFilletEngine::FilletEntities()
{
  // The isfinite test is needed because NaN is not below 0 and would otherwise get through.
  if (!std::isfinite(m_radius) || m_radius < 0)
  {
    Report(tr("The radius must be a number of 0 or more."));
    return false;
  }
  OdDbEntityPtr first = OdDbEntity::cast(m_entities[0].openObject().get());
  OdDbEntityPtr second = OdDbEntity::cast(m_entities[1].openObject().get());
  if (!first || !second)
  {
    Report(tr("Cannot fillet between these two entities."));
    return false;
  }
  if (m_entities[0] == m_entities[1])
  {
    if (PlanningPolyline(first.get()))
      return FilletSegments();
    Report(tr("An entity cannot be filleted with itself."));
    return false;
  }
  PolylinePick picks[2];
  const OdSmartPtr<OdDbEntity> curves[2] = {PairEntity(first.get(), m_pickPoints[0], picks[0]),
                                            PairEntity(second.get(), m_pickPoints[1], picks[1])};
  // Free curves leave here, before ReadPair brings the pair down to the lines and circles that the
  // rest of the method works with.
  if (IsFreeCurve(curves[0].get()) || IsFreeCurve(curves[1].get()))
    return FilletFreeCurves(curves[0].get(), curves[1].get(), picks);
  Frame frame;
  Curve a, b;
  QString error;
  if (!ReadPair(curves[0].get(), curves[1].get(), frame, a, b, error))
  {
    Report(error);
    return false;
  }
  // The cross product of two unit directions is the sine of their angle, near 0 for parallels.
  // Only a pair of lines is refused for this.
  if (a.isLinear() && b.isLinear() && std::abs(a.direction.crossProduct(b.direction)) <= 1e-10)
  {
    Report(tr("The lines are parallel."));
    return false;
  }
  const OdGePoint2d pick1 = frame.toPlane(m_pickPoints[0]), pick2 = frame.toPlane(m_pickPoints[1]);
  const Choice choice = chooseArc(a, b, m_radius, pick1, pick2);
  if (!choice.found)
  {
    Report(m_radius > 0 ? tr("The radius is too large.") : tr("The entities do not meet."));
    return false;
  }
  // A sharp corner without trimming would add no arc and cut nothing, so there is no change to
  // make.
  if (!m_trim && m_radius == 0)
    return false;
  if (m_trim)
  {
    // Both curves are trimmed against the same corner, so that each keeps the side its pick lies
    // on. TrimTo changes only the plane curves a and b.
    const OdGePoint2d corner = cornerFor(a, b, choice.t1);
    if (!TrimTo(a, choice.t1, pick1, corner) || !TrimTo(b, choice.t2, pick2, corner))
    {
      Report(tr("The radius is too large."));
      return false;
    }
    // The segment is discarded; the calls only test whether a picked polyline can take its trimmed
    // curve while it is still possible to back out.
    Segment unused;
    if ((picks[0].isPolyline() && !TrimmedSegment(a, frame, picks[0], unused)) ||
        (picks[1].isPolyline() && !TrimmedSegment(b, frame, picks[1], unused)))
    {
      Report(tr("Only an end segment of an open polyline can be filleted with another entity."));
      return false;
    }
  }

  OdDbDatabase* database = m_space->database();
  // Started only once nothing can refuse the fillet any more, and before the first write, so
  // trimming and arc belong to one record.
  database->startUndoRecord();
  if (m_trim)
    WriteBackPicks(a, b, frame, m_entities, picks, m_space);
  if (m_radius > 0)
    AppendArc(frame, choice.center, choice.t1, choice.t2, first.get());
  return true;
}

// Adds the arc to the space with the properties of the pattern entity, which is the first one
// picked.
void CVyFilletEngine::AppendArc(const Frame& frame, const OdGePoint2d& centre, const OdGePoint2d& t1,
                                const OdGePoint2d& t2, const OdDbEntity* pattern)
{
  const double b1 = AngleOf(centre, t1), b2 = AngleOf(centre, t2);
  // An arc entity runs anticlockwise from start to end, so the order of the angles decides which
  // of the two arcs is drawn; this takes the shorter. Touching points at 0 and 90 degrees give a
  // sweep of 90 and stay in order. At 90 and 0 the sweep is 270, so they are exchanged and the
  // same quarter results.
  const bool forward = Sweep(b1, b2) <= kPi;
  OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
  arc->setPropertiesFrom(pattern);
  arc->setNormal(frame.normal);
  arc->setCenter(frame.toWorld(centre));
  arc->setRadius((t1 - centre).length());
  arc->setStartAngle(forward ? b1 : b2);
  arc->setEndAngle(forward ? b2 : b1);
  m_space->appendOdDbEntity(arc.get());
}

bool CVyFilletEngine::FilletSegments()
{
  OdSmartPtr<OdDbPolyline> polyline = PlanningPolyline(m_entities[0].openObject().get());
  // A negative result is no vertex: -1 means both picks fell on one segment, other values that the
  // segments do not meet.
  const int vertex = CornerVertex(polyline.get(), m_pickPoints);
  if (vertex < 0)
  {
    Report(vertex == -1 ? tr("A segment cannot be filleted with itself.")
                        : tr("Only segments that meet can be filleted within a polyline."));
    return false;
  }
  if (m_radius == 0)
  {
    Report(tr("A radius of 0 leaves the polyline as it is."));
    return false;
  }
  // Naming the vertex limits the plan to this corner, so done is 0 when that corner cannot be
  // rounded.
  const CornerPlan plan = PlanCorners(polyline.get(), filletRule(m_radius), vertex);
  if (plan.done == 0)
  {
    Report(plan.tooShort > 0 ? tr("The radius is too large.") : tr("The segments have no corner to fillet."));
    return false;
  }
  m_space->database()->startUndoRecord();
  ApplyVertexCut(m_entities[0], polyline, plan, vertex, m_trim, m_space);
  return true;
}

bool CVyFilletEngine::FilletPolyline()
{
  OdDbObjectPtr object = m_polyline.openObject();
  OdSmartPtr<OdDbPolyline> polyline = PlanningPolyline(object.get());
  if (!polyline)
  {
    Report(OdDb3dPolyline::cast(object.get()) ? tr("Fillet cannot be applied on a 3D Polyline.")
                                               : tr("The entity is not a polyline."));
    return false;
  }
  // Negative and non-finite radii are turned away together with 0.
  if (!std::isfinite(m_radius) || m_radius <= 0)
  {
    Report(tr("A radius of 0 leaves the polyline as it is."));
    return false;
  }
  const CornerPlan plan = PlanCorners(polyline.get(), filletRule(m_radius));
  // Short corners are skipped and the rest still rounded: with one short corner out of four, this
  // line reports 1 and the last one 3. If no corner was done, it stands as the only message.
  if (plan.tooShort > 0)
    Report(tr("%1 vertices were too short for the radius.").arg(plan.tooShort));
  if (plan.done == 0)
  {
    if (plan.tooShort == 0)
      Report(tr("The polyline has no corner to fillet."));
    return false;
  }
  m_space->database()->startUndoRecord();
  // Lets go of the opened entity before WritePlan receives its id.
  object.release();
  WritePlan(m_polyline, polyline, plan);
  Report(tr("%1 vertices were filleted.").arg(plan.done));
  return true;
}
