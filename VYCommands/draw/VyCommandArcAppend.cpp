#include "VyCommandArc.h"

#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDbArc.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "VyArcGeometry.h"
#include "VyCommandArcRun.h"
#include "VyElasticArcTracker.h"
#include "VyPreviousPointHandler.h"

#include <cmath>
#include <memory>

using namespace VyCommandArcText;

namespace
{
// The direction in which a curve continuing a polyline leaves it at its start or end vertex:
// the end segment's chord, traversed towards that vertex, turned by half the angle the bulge
// gives.
bool polylineTangent(const OdDbPolyline* polyline, bool fromEnd, OdGeVector3d& tangent)
{
  const unsigned n = polyline->numVerts();
  if (n < 2)
    return false;
  OdGePoint3d vertex, farVertex;
  polyline->getPointAt(fromEnd ? n - 1 : 0, vertex);
  polyline->getPointAt(fromEnd ? n - 2 : 1, farVertex);
  const double bulge = fromEnd ? polyline->getBulgeAt(n - 2) : -polyline->getBulgeAt(0);
  tangent = vertex - farVertex;
  tangent.rotateBy(2.0 * std::atan(bulge), polyline->normal());
  return true;
}

// The end of the curve nearer the pick, and the direction in which a curve continuing from
// there leaves it.
bool continuationOf(const OdDbCurve* curve, const OdGePoint3d& pick, OdGePoint3d& from, OdGeVector3d& tangent)
{
  OdGePoint3d start, end, closest;
  if (curve->getStartPoint(start) != eOk || curve->getEndPoint(end) != eOk)
    return false;
  if (curve->getClosestPointTo(pick, closest, false) != eOk)
    closest = pick;
  const bool fromEnd = start.distanceTo(closest) > end.distanceTo(closest);
  from = fromEnd ? end : start;
  const OdGePoint3d far = fromEnd ? start : end;
  if (const OdDbArc* arc = OdDbArc::cast(curve).get())
  {
    // An arc runs counter-clockwise about its normal.
    tangent = arc->normal().crossProduct(from - arc->center());
    if (!fromEnd)
      tangent = -tangent;
  }
  else if (const OdDbPolyline* polyline = OdDbPolyline::cast(curve).get())
  {
    if (!polylineTangent(polyline, fromEnd, tangent))
      return false;
  }
  else if (const OdDb2dPolyline* old = OdDb2dPolyline::cast(curve).get())
  {
    // Its curve as drawn: through the fit vertices of a fitted one, not its frame.
    if (!polylineTangent(old->curveAsPolyline(), fromEnd, tangent))
      return false;
  }
  else
    tangent = from - far;
  return !tangent.isZeroLength();
}
}  // namespace

// The arc leaving the last line or arc tangentially: a picked one, or the remembered point and
// direction.
int CVyCommandArc::Continue(Run& run, bool append)
{
  CVyUserIO* io = run.io;
  if (!append)
  {
    io->PrintMessage(tr("No line or arc to continue."));
    return kStartAgain;
  }
  const bool remembered = CVyPreviousPointHandler::IsValidPreviousData(run.document);
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(run.context));
  OdGePoint3d from;
  OdGeVector3d tangent;
  for (;;)
  {
    set->ClearClassFilters();
    set->AddClassFilter(OdDbLine::desc());
    set->AddClassFilter(OdDbArc::desc());
    set->AddClassFilter(OdDbPolyline::desc());
    set->AddClassFilter(OdDb2dPolyline::desc());
    io->SetInputFlags(remembered ? 0 : 1);
    const CVyString prompt = io->FormatPrompt(tr("Specify line or arc"));
    OdGePoint3d pick;
    const int code = io->GetEntity(prompt, set.get(), pick);
    if (code == kVyCancel)
      return kVyCancel;
    if (code == kVyNormal && !set->IsEmpty())
    {
      OdDbCurvePtr curve = OdDbCurve::cast(set->FirstId().openObject());
      if (curve.isNull() || !continuationOf(curve, pick, from, tangent))
        continue;
      run.start = from;
      break;
    }
    if (code == kVyNormal)
      continue;  // the pick hit nothing
    // Enter (the service answers it as a failed pick) continues from the remembered point.
    if (code == kVyError || code == kVyKeyword)
    {
      if (!remembered)
        continue;
      from = CVyPreviousPointHandler::GetPreviousPoint(run.document);
      tangent = CVyPreviousPointHandler::GetPreviousDirection(run.document);
      if (tangent.orthoProject(run.normal).isZeroLength())
      {
        io->PrintMessage(tr("No line or arc to continue."));
        return kStartAgain;
      }
      break;
    }
    return kSecondPoint;
  }

  CVyElasticArcAppendTracker tracker(nullptr, run.document, from, tangent);
  for (;;)
  {
    io->SetInputFlags(1);
    const CVyString prompt = io->FormatPrompt(tr("Specify end point"));
    const int code =
      io->GetPoint(prompt, nullptr, &from, run.end, &tracker, tr("2D point required."), 0, nullptr, &run.plane);
    if (code == kVyCancel)
      return kVyCancel;
    if (code != kVyNormal && code != kVyKeyword)
      return kSecondPoint;
    VyArcData arc;
    if (code == kVyNormal && !run.end.isEqualTo(from))
    {
      if (VyArcGeometry::startEndDirection(from, tangent, run.end, run.normal, arc))
      {
        if (AppendArc(run.io, run.document, run.database, run.blockTableRecord, arc))
          return kVyNormal;
        continue;
      }
      io->PrintMessage(tr("The end point must not lie on the line of the tangent."));
      continue;
    }
    io->PrintMessage(tr("Invalid 2D point."));
  }
}
