/*
 * Bevels corners in two stages: first it works out where the bevel meets each curve, then it
 * starts an undo record and writes, so a refused chamfer leaves the drawing alone. ChamferEntities
 * brings two entities into one plane and hands over to ChamferSegments when both picks are on the
 * same polyline; ChamferPolyline takes every vertex. Both polyline paths plan their cuts through
 * the callback from Rule, and all paths get their lengths from Distances. The caller fills in the
 * entities and picks, or the polyline, beforehand.
 */
#include "CVyChamferEngine.h"

#include "CVyApplicationServices.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "OdDb3dPolyline.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "VyCornerGeometry.h"

#include <QCoreApplication>
#include <cmath>

using namespace VyCornerGeometry;

namespace
{
constexpr double kPi = 3.141592653589793;

QString tr(const char* text)
{
  return QCoreApplication::translate("CVyChamferEngine", text);
}

// Expects unit vectors. The clamp keeps a dot product that rounding pushed just past 1 from making
// acos return NaN. The result lies between 0 and pi and does not tell the sense of the turn.
double angleBetween(const OdGeVector2d& u, const OdGeVector2d& v)
{
  return std::acos(std::max(-1.0, std::min(1.0, u.dotProduct(v))));
}
} // namespace

// Trimming follows the same setting as the fillet. Without a document the distances stay 0, and
// without application settings the method stays two distances with trimming on.
CVyChamferEngine::CVyChamferEngine(CVyDocument* document, OdDbBlockTableRecord* space)
  : m_document(document), m_space(space)
{
  if (document && document->GetDatabase())
  {
    const CVyDatabase* database = document->GetDatabase();
    m_distance1 = database->getCHAMFERA();
    m_distance2 = database->getCHAMFERB();
    m_length = database->getCHAMFERC();
    m_angle = database->getCHAMFERD();
  }
  if (const CVyApplicationServices* settings = GetVySystemServices()->GetApplicationServices())
  {
    m_method = settings->GetChamferMethod();
    m_trim = settings->GetFilletTrimMode();
  }
}

void CVyChamferEngine::Report(const QString& message) const
{
  GetVySystemServices()->Print(CVyString(message));
}

bool CVyChamferEngine::Distances(double between, double& first, double& second, QString& error) const
{
  if (m_method == 0)
  {
    first = m_distance1;
    second = m_distance2;
  }
  else
  {
    if (!std::isfinite(m_angle) || m_angle <= 1e-9)
    {
      error = tr("A chamfer angle of 0 never meets the second line.");
      return false;
    }
    // The bevel leaves the first line at the angle and meets the second where the triangle
    // of the corner closes; it never does when the two angles leave none for the third.
    if (between + m_angle >= kPi - 1e-9)
    {
      error = tr("The chamfer angle never meets the second line.");
      return false;
    }
    // Law of sines: the third angle is pi less the other two, and its sine equals that of their
    // sum. With a length of 10, an angle of 30 degrees and a right-angled corner, the second
    // distance is 10 * 0.5 / 0.866, about 5.77.
    first = m_length;
    second = m_length * std::sin(m_angle) / std::sin(between + m_angle);
  }
  // Checks the results of both methods. NaN needs the isfinite test, as it would pass the
  // comparisons with 0.
  if (!std::isfinite(first) || !std::isfinite(second) || first < 0 || second < 0)
  {
    error = tr("The chamfer distances must be numbers of 0 or more.");
    return false;
  }
  return true;
}

bool CVyChamferEngine::ChamferEntities()
{
  OdDbEntityPtr first = OdDbEntity::cast(m_entities[0].openObject().get());
  OdDbEntityPtr second = OdDbEntity::cast(m_entities[1].openObject().get());
  // The same entity picked twice makes sense only for a polyline, where the picks can name two of
  // its segments.
  if (m_entities[0] == m_entities[1])
  {
    if (PlanningPolyline(first.get()))
      return ChamferSegments();
    Report(tr("An entity cannot be chamfered with itself."));
    return false;
  }
  PolylinePick picks[2];
  if (first)
    first = PairEntity(first.get(), m_pickPoints[0], picks[0]);
  if (second)
    second = PairEntity(second.get(), m_pickPoints[1], picks[1]);
  Frame frame;
  Curve a, b;
  QString error;
  if (!first || !second || !ReadPair(first.get(), second.get(), frame, a, b, error) || !a.isLinear() ||
      !b.isLinear())
  {
    Report(error.isEmpty() || (first && second && (!a.isLinear() || !b.isLinear()))
             ? tr("Only lines, rays and construction lines can be chamfered.")
             : error);
    return false;
  }
  OdGePoint2d corner;
  if (!LineCorner(a, b, corner))
  {
    Report(tr("The lines are parallel."));
    return false;
  }
  const OdGePoint2d pick1 = frame.toPlane(m_pickPoints[0]), pick2 = frame.toPlane(m_pickPoints[1]);
  // Each direction is turned to point from the corner towards its pick, because the picked side is
  // the one that stays. With the corner at 0, a direction of +x and a pick at x = -3, the dot
  // product is negative and the distance is laid off towards -x.
  const OdGeVector2d dir1 = a.direction * ((pick1 - corner).dotProduct(a.direction) >= 0 ? 1.0 : -1.0);
  const OdGeVector2d dir2 = b.direction * ((pick2 - corner).dotProduct(b.direction) >= 0 ? 1.0 : -1.0);
  double d1 = 0, d2 = 0;
  if (!Distances(angleBetween(dir1, dir2), d1, d2, error))
  {
    Report(error);
    return false;
  }
  const OdGePoint2d t1 = corner + dir1 * d1, t2 = corner + dir2 * d2;
  // Two distances of 0 put both points on the corner. Trimming then still makes the lines meet
  // there, but without it there is nothing to do.
  const bool bevel = (t1 - t2).length() > 1e-9;
  if (!m_trim && !bevel)
    return false;
  // TrimTo works on the plane curves a and b, not on the entities, so giving up here costs
  // nothing.
  if (m_trim && (!TrimTo(a, t1, pick1, corner) || !TrimTo(b, t2, pick2, corner)))
  {
    Report(tr("The distance is too large."));
    return false;
  }
  Segment unused;
  // A trial run whose segment is thrown away: it finds out whether the polylines can take the
  // trimmed curves before anything is written.
  if (m_trim && ((picks[0].isPolyline() && !TrimmedSegment(a, frame, picks[0], unused)) ||
                 (picks[1].isPolyline() && !TrimmedSegment(b, frame, picks[1], unused))))
  {
    Report(tr("Only an end segment of an open polyline can be chamfered with another entity."));
    return false;
  }

  // Every test that can refuse the chamfer is behind this point, so no empty undo record is left.
  m_space->database()->startUndoRecord();
  if (m_trim)
    WriteBackPicks(a, b, frame, m_entities, picks, m_space);
  if (bevel)
  {
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setPropertiesFrom(first.get());
    line->setStartPoint(frame.toWorld(t1));
    line->setEndPoint(frame.toWorld(t2));
    m_space->appendOdDbEntity(line.get());
  }
  return true;
}

// The callback holds this engine and error by reference, so it must not outlive either; the
// callers pass it straight to PlanCorners. A reason from Distances lands in error, which tells
// unusable values apart from a missing corner.
CutRule CVyChamferEngine::Rule(bool swap, QString& error) const
{
  return [this, swap, &error](const Segment& in, const Segment& out, VertexCut& cut) {
    // Only straight segments are bevelled.
    if (in.bulge != 0 || out.bulge != 0)
      return kNoCorner;
    // Both directions point away from the vertex, so between is the inside angle: pi where the
    // segments run straight on, 0 where the path doubles back. Neither has a corner to bevel.
    const OdGeVector2d toPrevious = -in.endDirection(), toNext = out.startDirection();
    const double between = angleBetween(toPrevious, toNext);
    double back = 0, forward = 0;
    if (between < 1e-9 || between > kPi - 1e-9 || !Distances(between, back, forward, error) ||
        (back <= 1e-9 && forward <= 1e-9))
      return kNoCorner;
    // Distances of 2 and 5 normally cut 2 from the incoming segment and 5 from the outgoing one;
    // swapped, the incoming loses 5 and the outgoing 2.
    if (swap)
      std::swap(back, forward);
    cut.back = in.end + toPrevious * back;
    cut.forward = out.start + toNext * forward;
    return kCut;
  };
}

bool CVyChamferEngine::ChamferSegments()
{
  OdSmartPtr<OdDbPolyline> polyline = PlanningPolyline(m_entities[0].openObject().get());
  const int vertex = CornerVertex(polyline.get(), m_pickPoints);
  if (vertex < 0)
  {
    Report(vertex == -1 ? tr("A segment cannot be chamfered with itself.")
                        : tr("Only segments that meet can be chamfered within a polyline."));
    return false;
  }
  // The first distance belongs to the segment picked first.
  const bool firstIsOutgoing = PickedSegment(polyline.get(), m_pickPoints[0]) == vertex;
  QString error;
  // Segment i starts at vertex i, so a first pick on the segment numbered like the vertex lies on
  // the outgoing side and needs the swap. Passing the vertex limits the plan to that corner.
  const CornerPlan plan = PlanCorners(polyline.get(), Rule(firstIsOutgoing, error), vertex);
  if (plan.done == 0)
  {
    Report(!error.isEmpty() ? error
                            : plan.tooShort > 0 ? tr("The distance is too large.")
                                                : tr("The segments have no corner to chamfer."));
    return false;
  }
  m_space->database()->startUndoRecord();
  ApplyVertexCut(m_entities[0], polyline, plan, vertex, m_trim != 0, m_space);
  return true;
}

bool CVyChamferEngine::ChamferPolyline()
{
  OdDbObjectPtr object = m_polyline.openObject();
  OdSmartPtr<OdDbPolyline> polyline = PlanningPolyline(object.get());
  if (!polyline)
  {
    Report(OdDb3dPolyline::cast(object.get()) ? tr("3D Polyline entities may not be chamfered.")
                                               : tr("The entity is not a polyline."));
    return false;
  }
  QString error;
  const CornerPlan plan = PlanCorners(polyline.get(), Rule(false, error));
  // Vertices that are too short do not stop the others. When nothing at all was cut, this message
  // is the only one given.
  if (plan.tooShort > 0)
    Report(tr("%1 vertices were too short for the distances.").arg(plan.tooShort));
  if (plan.done == 0)
  {
    if (plan.tooShort == 0)
      Report(error.isEmpty() ? tr("The polyline has no corner to chamfer.") : error);
    return false;
  }
  m_space->database()->startUndoRecord();
  // The entity opened above is let go before WritePlan is handed its id.
  object.release();
  WritePlan(m_polyline, polyline, plan);
  Report(tr("%1 vertices were chamfered.").arg(plan.done));
  return true;
}
