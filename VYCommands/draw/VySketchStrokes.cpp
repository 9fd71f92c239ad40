/*
 * Grows and shortens freehand strokes held as plain point lists. The record increment governs both
 * directions: it spaces the vertices the pen lays down, and half of it is the reach of the eraser.
 * Nothing is remembered between calls, so the caller holds the strokes, the snapshot and the
 * pending flag and passes them in.
 */
#include "VySketchStrokes.h"

#include "OdGeTol.h"
#include "OdGeVector2d.h"

#include <algorithm>

namespace
{
// The point of the stroke nearest p and its parameter: the index of the segment's first
// vertex plus the fraction along it.
OdGePoint2d closestPoint(const VySketchStrokes::Stroke& stroke, const OdGePoint2d& p, double& param)
{
  // The stroke needs at least one vertex; EraseStep skips empty ones before it calls.
  param = 0.0;
  OdGePoint2d best = stroke.front();
  double bestDistance = best.distanceTo(p);
  for (size_t i = 0; i + 1 < stroke.size(); ++i)
  {
    const OdGeVector2d d = stroke[i + 1] - stroke[i];
    const double len2 = d.lengthSqrd();
    // Two equal neighbours have no length, so the fraction stays 0 instead of being divided by
    // zero.
    const double t = len2 > 0.0 ? std::clamp((p - stroke[i]).dotProduct(d) / len2, 0.0, 1.0) : 0.0;
    const OdGePoint2d q = stroke[i] + d * t;
    const double distance = q.distanceTo(p);
    if (distance < bestDistance)
    {
      bestDistance = distance;
      best = q;
      param = double(i) + t;
    }
  }
  return best;
}

// Cuts the stroke at the point on it at param: the vertices up to the segment it lies on stay,
// and the point itself becomes the new end.
void cutAt(VySketchStrokes::Stroke& stroke, double param, const OdGePoint2d& point)
{
  // A param of 1.4 keeps vertices 0 and 1, then adds the cut point. At 1.0 the point equals vertex
  // 1 and is not added twice.
  const size_t k = std::min(size_t(param), stroke.size() - 1);
  stroke.resize(k + 1);
  if (!point.isEqualTo(stroke.back()))
    stroke.push_back(point);
}
} // namespace

bool VySketchStrokes::FollowCursor(Stroke& stroke, const OdGePoint2d& cursor, double increment, bool connectPending)
{
  const size_t n = stroke.size();
  // From three vertices on, with increment 1: a last segment of 1.5 leaves the old end in place
  // and adds the cursor, one of 0.6 only moves the end.
  const double last = n >= 3 ? stroke[n - 2].distanceTo(stroke[n - 1]) : 0.0;
  const double toCursor = n >= 1 ? stroke[n - 1].distanceTo(cursor) : 0.0;
  const bool add = (last > increment && !connectPending) || (increment > toCursor && connectPending) ||
                   (n <= 2 && toCursor > increment && !connectPending);
  if (add)
  {
    stroke.push_back(cursor);
    return true;
  }
  if (!connectPending && n > 0)
    stroke[n - 1] = cursor;
  return false;
}

std::vector<VySketchStrokes::Stroke> VySketchStrokes::EraseStep(const std::vector<Stroke>& snapshot,
                                                                const OdGePoint2d& cursor, double increment)
{
  size_t best = snapshot.size();
  double bestParam = 0.0;
  double bestDistance = 0.0;
  OdGePoint2d bestPoint;
  for (size_t i = 0; i < snapshot.size(); ++i)
  {
    if (snapshot[i].empty())
      continue;
    double param = 0.0;
    const OdGePoint2d q = closestPoint(snapshot[i], cursor, param);
    const double distance = q.distanceTo(cursor);
    if (best == snapshot.size() || distance < bestDistance)
    {
      best = i;
      bestParam = param;
      bestDistance = distance;
      bestPoint = q;
    }
  }
  // The limit is strict: with increment 1, a distance of 0.4 cuts and 0.5 changes nothing.
  if (best == snapshot.size() || !(0.5 * increment > bestDistance))
    return snapshot;
  std::vector<Stroke> kept(snapshot.begin(), snapshot.begin() + long(best));
  Stroke cut = snapshot[best];
  cutAt(cut, bestParam, bestPoint);
  kept.push_back(cut);
  return kept;
}

void VySketchStrokes::TrimRidingVertex(Stroke& stroke, double increment)
{
  const size_t n = stroke.size();
  if (n >= 2 && increment > stroke[n - 2].distanceTo(stroke[n - 1]))
    stroke.pop_back();
}
