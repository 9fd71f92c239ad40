#include "CVySplineUtils.h"

#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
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
  const int d = std::min(degree, n - 1);
  OdGePoint3dArray points = frame;
  OdGeKnotVector knots(1e-9);
  if (closed)
  {
    // The periodic curve unrolled: the first d points once more, knots 0, 1, 2, ... so the
    // curve runs from knot d to knot n + d and meets itself smoothly there.
    for (int i = 0; i < d; ++i)
      points.push_back(frame[size_t(i)]);
    for (int i = 0; i < int(points.size()) + d + 1; ++i)
      knots.append(double(i));
  }
  else
  {
    for (int i = 0; i <= d; ++i)
      knots.append(0.0);
    for (int i = 1; i < n - d; ++i)
      knots.append(double(i));
    for (int i = 0; i <= d; ++i)
      knots.append(double(n - d));
  }
  try
  {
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
    if (!vertex || vertex->vertexType() == OdDb2dVertex::k2dCurveFitVertex ||
        vertex->vertexType() == OdDb2dVertex::k2dSplineFitVertex)
      continue;
    const OdGePoint3d p = polyline->vertexPosition(*vertex);
    if (points.empty() || !points.back().isEqualTo(p))
      points.push_back(p);
  }
  if (polyline->isClosed() && points.size() > 2 && !points.back().isEqualTo(points.front()))
    points.push_back(points.front());
  try
  {
    spline->setFitData(points, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  }
  catch (const OdError&)
  {
    return false;
  }
  spline->setPropertiesFrom(polyline);
  return true;
}

// Points of the curve at equal parameter steps in each knot span.
OdGePoint3dArray stepPoints(const OdDbSpline* spline, int precision)
{
  const OdGeNurbCurve3d& curve = spline->geCurve();
  OdGeDoubleArray knots;
  curve.knots().getDistinctKnots(knots);
  double start = 0.0, end = 0.0;
  spline->getStartParam(start);
  spline->getEndParam(end);
  OdGeDoubleArray breaks{start};
  for (double k : knots)
    if (k > start + 1e-12 && k < end - 1e-12)
      breaks.push_back(k);
  breaks.push_back(end);
  const int steps = std::max(1, precision);
  OdGePoint3dArray points;
  for (size_t i = 0; i + 1 < breaks.size(); ++i)
    for (int k = 0; k < steps; ++k)
      points.push_back(curve.evalPoint(breaks[i] + (breaks[i + 1] - breaks[i]) * k / steps));
  points.push_back(curve.evalPoint(end));
  return points;
}
} // namespace

bool CVySplineUtils::convertPolylineToSpline(OdDbBlockTableRecord* block, OdDbObjectIdArray& ids, int& count)
{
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
  const bool made = polyline->polyType() >= OdDb2dPolyline::k2dQuadSplinePoly
                      ? convertPolyline2dToSpline(ids.front(), spline)
                      : fitThroughVertices(polyline.get(), spline.get());
  if (!made)
    return false;
  const OdDbObjectId id = block->appendOdDbEntity(spline.get());
  if (polyline->database() && polyline->database()->appServices()->getDELOBJ())
  {
    polyline->upgradeOpen();
    polyline->erase(true);
  }
  ids.clear();
  ids.push_back(id);
  count = 1;
  return false;
}

int CVySplineUtils::ExplodeSpline(const OdDbEntity* entity, OdRxObjectPtrArray& entities, bool asPolyline,
                                  int precision)
{
  const OdDbSpline* spline = OdDbSpline::cast(entity).get();
  if (!spline || spline->isNull())
    return eInvalidInput;
  const OdGePoint3dArray points = stepPoints(spline, precision);
  if (!asPolyline)
  {
    for (size_t i = 1; i < points.size(); ++i)
    {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setPropertiesFrom(spline);
      line->setStartPoint(points[i - 1]);
      line->setEndPoint(points[i]);
      entities.push_back(line);
    }
    return eOk;
  }
  OdGePlane plane;
  bool planar = false;
  const bool closed = spline->isClosed();
  const size_t n = closed ? points.size() - 1 : points.size();
  if (spline->getPlane(plane, planar) == eOk && planar)
  {
    const OdGeVector3d normal = plane.normal();
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setPropertiesFrom(spline);
    polyline->setNormal(normal);
    for (size_t i = 0; i < n; ++i)
    {
      OdGePoint3d p = points[i];
      p.transformBy(toPlane);
      polyline->setElevation(p.z);
      polyline->addVertexAt(unsigned(i), OdGePoint2d(p.x, p.y));
    }
    polyline->setClosed(closed);
    entities.push_back(polyline);
    return eOk;
  }
  OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
  polyline->setPropertiesFrom(spline);
  for (size_t i = 0; i < n; ++i)
  {
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
    vertex->setPosition(points[i]);
    polyline->appendVertex(vertex);
  }
  polyline->setClosed(closed);
  entities.push_back(polyline);
  return eOk;
}

void CVySplineUtils::FitSpline(OdDbSpline* spline)
{
  if (spline && spline->type() != OdDbSpline::kFitPoints)
    spline->setType(OdDbSpline::kFitPoints);
}
