/*
 * Builds splines out of polylines. A spline-fit polyline supplies its control vertices, from which
 * setFrameSpline makes a B-spline of the matching degree; a plain or curve-fit 2D polyline
 * supplies points for a fit spline. convertPolylineToSpline chooses between these routes, adds the
 * result to the block, and only then erases the source and swaps the id in the caller's array.
 */
#include "CVySplineUtils.h"

#include "OdDb2dPolyline.h"
#include "OdDbDatabase.h"
#include "OdDbBlockTable.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdError.h"
#include "OdGeKnotVector.h"

#include <algorithm>

namespace
{
// A frame whose last vertex repeats the first on a closed polyline would give a seam with
// a double point; the fitted curve ignores the repeat, so do we.
void dropClosingRepeat(OdGePoint3dArray& frame, bool closed)
{
  if (closed && frame.size() > 1 && frame.back().isEqualTo(frame.front()))
    frame.pop_back();
}

// The frame is taken by value because the closing repeat is trimmed from it here. Properties are
// copied only once the curve has been accepted.
bool fill(OdDbSpline* spline, const OdDbEntity* source, OdGePoint3dArray frame, int degree, bool closed)
{
  dropClosingRepeat(frame, closed);
  if (!CVySplineUtils::setFrameSpline(spline, frame, degree, closed))
    return false;
  spline->setPropertiesFrom(source);
  return true;
}
} // namespace

bool CVySplineUtils::setFrameSpline(OdDbSpline* spline, const OdGePoint3dArray& frame, int degree, bool closed)
{
  const int n = int(frame.size());
  if (!spline || n < 3)
    return false;
  // A curve of degree d needs at least d + 1 control points, so a cubic on three points drops to
  // degree 2.
  const int d = std::min(degree, n - 1);
  OdGePoint3dArray points = frame;
  OdGeKnotVector knots(1e-9);
  if (closed)
  {
    // The periodic curve unrolled: the first d points once more, knots 0, 1, 2, ... so the
    // curve runs from knot d to knot n + d and meets itself smoothly there.
    for (int i = 0; i < d; ++i)
      points.push_back(frame[size_t(i)]);
    // A B-spline needs as many knots as control points plus degree plus one. Four frame points at
    // degree 3 become seven control points and eleven knots, 0 to 10, with the curve running from
    // 3 to 7.
    for (int i = 0; i < int(points.size()) + d + 1; ++i)
      knots.append(double(i));
  }
  else
  {
    // Repeating the end knot d + 1 times makes the curve start and finish on the end control
    // points. Five points at degree 3 give 0 0 0 0 1 2 2 2 2.
    for (int i = 0; i <= d; ++i)
      knots.append(0.0);
    for (int i = 1; i < n - d; ++i)
      knots.append(double(i));
    for (int i = 0; i <= d; ++i)
      knots.append(double(n - d));
  }
  try
  {
    // The curve is not rational, so the weights stay empty. A closed frame is passed as both
    // closed and periodic, which matches the unrolled points and knots above.
    spline->setNurbsData(d, false, closed, closed, points, knots, OdGeDoubleArray());
  }
  catch (const OdError&)
  {
    return false;
  }
  return true;
}

bool CVySplineUtils::convertPolyline2dToSpline(OdDbObjectId id, OdSmartPtr<OdDbSpline> spline)
{
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(id.openObject());
  if (!polyline || !spline)
    return false;
  const OdDb2dPolyline::Poly2dType type = polyline->polyType();
  if (type != OdDb2dPolyline::k2dQuadSplinePoly && type != OdDb2dPolyline::k2dCubicSplinePoly)
    return false;
  OdGePoint3dArray frame;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
  {
    OdDb2dVertexPtr vertex = OdDb2dVertex::cast(it->entity());
    // The polyline also holds the sampled vertices of its fitted curve; taking them for control
    // points would give a different curve. vertexPosition turns the stored plane coordinates into
    // world points.
    if (vertex && vertex->vertexType() == OdDb2dVertex::k2dSplineCtlVertex)
      frame.push_back(polyline->vertexPosition(*vertex));
  }
  return fill(spline.get(), polyline.get(), frame, type == OdDb2dPolyline::k2dQuadSplinePoly ? 2 : 3,
              polyline->isClosed());
}

bool CVySplineUtils::convertPolyline3dToSpline(OdDbObjectId id, OdSmartPtr<OdDbSpline> spline)
{
  OdDb3dPolylinePtr polyline = OdDb3dPolyline::cast(id.openObject());
  if (!polyline || !spline)
    return false;
  const OdDb3dPolyline::Poly3dType type = polyline->polyType();
  // With the simple type ruled out, what is left is quadratic or cubic, which the degree choice at
  // the end relies on.
  if (type == OdDb3dPolyline::k3dSimplePoly)
    return false;
  OdGePoint3dArray frame;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
  {
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::cast(it->entity());
    if (vertex && vertex->vertexType() == OdDbPointVertex::k3dControlVertex)
      frame.push_back(vertex->position());
  }
  return fill(spline.get(), polyline.get(), frame, type == OdDb3dPolyline::k3dQuadSplinePoly ? 2 : 3,
              polyline->isClosed());
}

namespace
{
// A fit spline through the vertices of a plain or curve-fit polyline.
bool fitThroughVertices(const OdDb2dPolyline* polyline, OdDbSpline* spline)
{
  OdGePoint3dArray points;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
  {
    OdDb2dVertexPtr vertex = OdDb2dVertex::cast(it->entity());
    // Vertices that were added by curve or spline fitting are skipped, leaving the ones the
    // polyline was defined by.
    if (!vertex || vertex->vertexType() == OdDb2dVertex::k2dCurveFitVertex ||
        vertex->vertexType() == OdDb2dVertex::k2dSplineFitVertex)
      continue;
    const OdGePoint3d p = polyline->vertexPosition(*vertex);
    // Neighbours that coincide are merged, as a fit through them would have a piece of no length.
    if (points.empty() || !points.back().isEqualTo(p))
      points.push_back(p);
  }
  // The first point is added again so that the fit returns to its start.
  if (polyline->isClosed() && points.size() > 2 && !points.back().isEqualTo(points.front()))
    points.push_back(points.front());
  try
  {
    // A fit tolerance of 0 makes the curve pass through the points, and the zero vectors prescribe
    // no end tangents.
    spline->setFitData(points, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  }
  catch (const OdError&)
  {
    return false;
  }
  spline->setPropertiesFrom(polyline);
  return true;
}

} // namespace

bool CVySplineUtils::convertPolylineToSpline(OdDbBlockTableRecord* block, OdDbObjectIdArray& ids, int& count)
{
  // Cleared first so that each early return reports no conversion, including the true one for an
  // id that is already a spline.
  count = 0;
  if (ids.empty())
    return false;
  OdDbObjectPtr object = ids.front().openObject();
  if (OdDbSpline::cast(object).get())
    return true;
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(object);
  if (!polyline || !block)
    return false;
  OdDbSplinePtr spline = OdDbSpline::createObject();
  // This relies on the order of the enum: the quadratic and cubic spline types come after the
  // simple and curve-fit ones.
  const bool made = polyline->polyType() >= OdDb2dPolyline::k2dQuadSplinePoly
                      ? convertPolyline2dToSpline(ids.front(), spline)
                      : fitThroughVertices(polyline.get(), spline.get());
  if (!made)
    return false;
  // Appending gives the new spline its id, and doing so before the erase keeps the source when no
  // spline could be made.
  const OdDbObjectId id = block->appendOdDbEntity(spline.get());
  if (polyline->database() && polyline->database()->appServices()->getDELOBJ())
  {
    // The polyline was opened for reading, and erasing needs write access.
    polyline->upgradeOpen();
    polyline->erase(true);
  }
  // The array ends up with the new id alone; further ids it held are dropped too.
  ids.clear();
  ids.push_back(id);
  count = 1;
  return false;
}

void CVySplineUtils::FitSpline(OdDbSpline* spline)
{
  // A spline that already has the fit type is not touched.
  if (spline && spline->type() != OdDbSpline::kFitPoints)
    spline->setType(OdDbSpline::kFitPoints);
}
