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
    const OdGeVector2d side(-curve.direction.y, curve.direction.x);
    for (double s : {1.0, -1.0})
    {
      Curve moved = curve;
      moved.start = curve.start + side * (s * radius);
      out.push_back(moved);
    }
    return out;
  }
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

// How far a point of the curve's line or circle lies beyond the curve itself.
double offCurve(const Curve& curve, const OdGePoint2d& p)
{
  if (curve.kind == Curve::kArc)
  {
    const double a = AngleOf(curve.center, p);
    const double past = Sweep(curve.endAngle, a), before = Sweep(a, curve.startAngle);
    if (Sweep(curve.startAngle, a) <= Sweep(curve.startAngle, curve.endAngle))
      return 0;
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

// Of the arcs that touch both curves, the one whose touching points lie nearest to the picks
// and least beyond the curves.
Choice chooseArc(const Curve& a, const Curve& b, double radius, const OdGePoint2d& pick1,
                 const OdGePoint2d& pick2)
{
  Choice best;
  double bestScore = std::numeric_limits<double>::max();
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
          (t1 - pick1).length() + (t2 - pick2).length() + offCurve(a, t1) + offCurve(b, t2);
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
  if (!std::isfinite(m_radius) || m_radius < 0)
  {
    Report(tr("The radius must be a number of 0 or more."));
    return false;
  }
  if (m_entities[0] == m_entities[1])
  {
    Report(tr("An entity cannot be filleted with itself."));
    return false;
  }
  OdDbEntityPtr first = OdDbEntity::cast(m_entities[0].openObject().get());
  OdDbEntityPtr second = OdDbEntity::cast(m_entities[1].openObject().get());
  if (!first || !second)
  {
    Report(tr("Cannot fillet between these two entities."));
    return false;
  }
  Frame frame;
  Curve a, b;
  QString error;
  if (!ReadPair(first.get(), second.get(), frame, a, b, error))
  {
    Report(error);
    return false;
  }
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
  if (!m_trim && m_radius == 0)
    return false;
  if (m_trim)
  {
    const OdGePoint2d corner = cornerFor(a, b, choice.t1);
    if (!TrimTo(a, choice.t1, pick1, corner) || !TrimTo(b, choice.t2, pick2, corner))
    {
      Report(tr("The radius is too large."));
      return false;
    }
  }

  OdDbDatabase* database = m_space->database();
  database->startUndoRecord();
  if (m_trim)
    WriteBackPair(a, b, frame, m_entities, m_space);
  if (m_radius > 0)
  {
    const double b1 = AngleOf(choice.center, choice.t1), b2 = AngleOf(choice.center, choice.t2);
    const bool forward = Sweep(b1, b2) <= kPi;
    OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
    arc->setPropertiesFrom(first.get());
    arc->setNormal(frame.normal);
    arc->setCenter(frame.toWorld(choice.center));
    arc->setRadius(m_radius);
    arc->setStartAngle(forward ? b1 : b2);
    arc->setEndAngle(forward ? b2 : b1);
    m_space->appendOdDbEntity(arc.get());
  }
  return true;
}

bool CVyFilletEngine::FilletPolyline()
{
  OdDbObjectPtr object = m_polyline.openObject();
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object.get());
  if (!polyline)
  {
    Report(OdDb3dPolyline::cast(object.get()) ? tr("Fillet cannot be applied on a 3D Polyline.")
                                               : tr("The entity is not a polyline."));
    return false;
  }
  if (!std::isfinite(m_radius) || m_radius <= 0)
  {
    Report(tr("A radius of 0 leaves the polyline as it is."));
    return false;
  }
  const double radius = m_radius;
  const CornerPlan plan = PlanCorners(polyline.get(), [radius](const OdGeVector2d& toPrevious,
                                                               const OdGeVector2d& toNext, VertexCut& cut) {
    const double between = std::acos(std::max(-1.0, std::min(1.0, toPrevious.dotProduct(toNext))));
    if (between < 1e-9 || between > kPi - 1e-9)
      return false;
    cut.back = cut.forward = radius / std::tan(between / 2);
    const double turn = (-toPrevious).crossProduct(toNext) > 0 ? 1.0 : -1.0;
    cut.bulge = turn * std::tan((kPi - between) / 4);
    return true;
  });
  if (plan.tooShort > 0)
    Report(tr("%1 vertices were too short for the radius.").arg(plan.tooShort));
  if (plan.done == 0)
  {
    if (plan.tooShort == 0)
      Report(tr("The polyline has no corner to fillet."));
    return false;
  }
  m_space->database()->startUndoRecord();
  polyline.release();
  object.release();
  OdSmartPtr<OdDbPolyline> writable = m_polyline.openObject(OdDb::kForWrite);
  ApplyCorners(writable.get(), plan);
  Report(tr("%1 vertices were filleted.").arg(plan.done));
  return true;
}
