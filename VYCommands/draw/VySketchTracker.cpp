/*
 * Turns cursor positions into temporary polylines and draws them. Each position goes one of three
 * ways by the public flags: with the pen up it may erase, with a stroke pending it starts a
 * polyline, otherwise it extends the last one. Erasing rebuilds the strokes from the snapshot, so
 * generatePLineCopy has to run first, or strokes drawn since the last copy are lost.
 */
#include "VySketchTracker.h"

#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"
#include "VySketchStrokes.h"

namespace
{
VySketchStrokes::Stroke pointsOf(const OdDbPolyline* polyline)
{
  // A null polyline gives an empty stroke.
  VySketchStrokes::Stroke stroke;
  for (unsigned i = 0; polyline && i < polyline->numVerts(); ++i)
  {
    OdGePoint2d p;
    polyline->getPointAt(i, p);
    stroke.push_back(p);
  }
  return stroke;
}

// The polyline must not be null; generatePLineCopy tests for that before it calls.
OdSmartPtr<OdDbPolyline> cloneOf(const OdDbPolyline* polyline)
{
  return OdDbPolyline::cast(polyline->clone().get());
}
} // namespace

CVySketchTracker::CVySketchTracker(CVyEdInputTracker* chained, double increment, OdSmartPtr<OdDbDatabase> database,
                                   unsigned short colorIndex)
  : increment(increment), colorIndex(colorIndex), chained(chained), database(database)
{
}

void CVySketchTracker::setValue(const OdGePoint3d& point)
{
  if (!penDown)
  {
    if (eraseMode && !snapshot.empty())
      EraseStep(point);
  }
  else if (newStrokePending)
  {
    // The first position only sets the start vertex. Unless startAtCursor is set, that vertex is
    // startPoint and the cursor is first followed on the next call.
    OdSmartPtr<OdDbPolyline> stroke = OdDbPolyline::createObject();
    stroke->setDatabaseDefaults(database.get(), true);
    stroke->setColorIndex(colorIndex, true);
    if (startAtCursor)
    {
      startPoint = point;
      startAtCursor = false;
    }
    stroke->addVertexAt(stroke->numVerts(), OdGePoint2d(startPoint.x, startPoint.y), 0.0, -1.0, -1.0);
    strokes.push_back(stroke);
    newStrokePending = false;
  }
  else
    Follow(point);
  if (chained)
    chained->setValue(point);
}

void CVySketchTracker::Follow(const OdGePoint3d& point)
{
  if (strokes.empty() || !strokes.back())
    return;
  OdDbPolyline* stroke = strokes.back().get();
  VySketchStrokes::Stroke points = pointsOf(stroke);
  // Counted before the change, so it is the index at which a new vertex goes to the end.
  const unsigned n = stroke->numVerts();
  if (VySketchStrokes::FollowCursor(points, OdGePoint2d(point.x, point.y), increment, connectPending))
  {
    stroke->addVertexAt(n, points.back(), 0.0, -1.0, -1.0);
    connectPending = false;
  }
  else if (!connectPending && n > 0)
    stroke->setPointAt(n - 1, points.back());
}

void CVySketchTracker::EraseStep(const OdGePoint3d& point)
{
  std::vector<VySketchStrokes::Stroke> kept;
  // Working from the snapshot and not from the current strokes brings a cut stroke back when the
  // cursor moves away.
  for (const OdSmartPtr<OdDbPolyline>& stroke : snapshot)
    kept.push_back(pointsOf(stroke.get()));
  kept = VySketchStrokes::EraseStep(kept, OdGePoint2d(point.x, point.y), increment);
  strokes.clear();
  for (size_t i = 0; i < kept.size() && i < snapshot.size(); ++i)
  {
    OdSmartPtr<OdDbPolyline> stroke = cloneOf(snapshot[i].get());
    // A cut can leave the count as it was: three vertices cut at 1.5 become two plus the cut
    // point. Moving the points is then enough.
    if (stroke->numVerts() != kept[i].size())
    {
      stroke->reset(false, 0);
      for (const OdGePoint2d& p : kept[i])
        stroke->addVertexAt(stroke->numVerts(), p, 0.0, -1.0, -1.0);
    }
    else
      for (unsigned v = 0; v < stroke->numVerts(); ++v)
        stroke->setPointAt(v, kept[i][v]);
    if (stroke->numVerts() > 0)
      strokes.push_back(stroke);
  }
}

void CVySketchTracker::generatePLineCopy()
{
  // Clones keep later changes to the strokes out of the snapshot.
  snapshot.clear();
  for (const OdSmartPtr<OdDbPolyline>& stroke : strokes)
    if (stroke)
      snapshot.push_back(cloneOf(stroke.get()));
}

bool CVySketchTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  for (const OdSmartPtr<OdDbPolyline>& stroke : strokes)
    if (stroke)
      worldDraw->geometry().draw(stroke.get());
  if (chained)
    worldDraw->geometry().draw(chained->drawable());
  return true;
}
