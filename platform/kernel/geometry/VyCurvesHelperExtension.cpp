// Continuations of curves beyond their ends, and the conversions the extend engine uses.
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGeRay3d.h"
#include "VyCurvesHelper.h"

#include <cmath>

namespace
{
// A polyline's parameter is whole at its vertices, so the index serves as the parameter.
bool polylinePoint(const OdDbCurve* polyline, int index, OdGePoint3d& p)
{
  return polyline->getPointAtParam(index, p) == eOk;
}

// The rest of the arc's circle (or ellipse), from its end round to its start.
OdSmartPtr<OdDbCurve> complement(const OdDbCurve* curve)
{
  if (const OdDbArc* arc = OdDbArc::cast(curve).get())
  {
    // Swapping the two angles gives the other part of the circle: an arc from 0 to 90 degrees
    // leaves one from 90 round to 0, a sweep of 270. It begins where the given arc ends.
    OdSmartPtr<OdDbArc> rest = OdDbArc::createObject();
    rest->setNormal(arc->normal());
    rest->setCenter(arc->center());
    rest->setRadius(arc->radius());
    rest->setStartAngle(arc->endAngle());
    rest->setEndAngle(arc->startAngle());
    return OdSmartPtr<OdDbCurve>(rest.get());
  }
  const OdDbEllipse* ellipse = OdDbEllipse::cast(curve).get();
  if (!ellipse || ellipse->isFullEllipse())
    return OdSmartPtr<OdDbCurve>();
  OdSmartPtr<OdDbEllipse> rest = OdDbEllipse::createObject();
  rest->set(ellipse->center(), ellipse->normal(), ellipse->majorAxis(), ellipse->radiusRatio(),
            ellipse->endAngle(), ellipse->startAngle());
  return OdSmartPtr<OdDbCurve>(rest.get());
}
} // namespace

namespace VyCurvesHelper
{
// Explodes the polyline and records in context the vertex index each piece was matched to. The
// index only moves forward, so the pieces have to come in the polyline's order. Pieces are
// appended, so segments should come in empty; after a false return it may hold some of them.
bool QueryExplodePolylineToDbCurves(const OdDbCurve* polyline, std::vector<OdSmartPtr<OdDbCurve>>& segments,
                                    const OdGeTol& tol, ExplodeContext& context)
{
  context = ExplodeContext();
  std::vector<OdSmartPtr<OdDbCurve>> pieces;
  double last = 0;
  if (!QueryExplodePolylineToDbCurves(polyline, pieces) || polyline->getEndParam(last) != eOk)
    return false;
  // The end parameter of a polyline is its number of segments; rounding takes off any
  // floating-point remainder.
  context.count = static_cast<int>(std::lround(last));
  int index = 0;
  for (OdSmartPtr<OdDbCurve>& piece : pieces)
  {
    OdGePoint3d s, e, vertex;
    piece->getStartPoint(s);
    piece->getEndPoint(e);
    // Zero-length segments are left out of the explode: find the vertex the piece starts at.
    while (index < context.count && polylinePoint(polyline, index, vertex) && !vertex.isEqualTo(s, tol) &&
           !vertex.isEqualTo(e, tol))
      ++index;
    if (index >= context.count)
      return false;
    // The vertex matched the piece's end and not its start, so the piece runs against the polyline
    // and is turned round.
    if (!vertex.isEqualTo(s, tol))
      piece->reverseCurve();
    context.indexes.push_back(index++);
    segments.push_back(piece);
  }
  if (segments.empty())
    return false;
  context.startIndex = context.indexes.front();
  context.endIndex = context.indexes.back();
  return true;
}

// Gives what continues the curve beyond one end: a ray for a line, the remaining part for an arc
// or a partial ellipse. For a line from (0,0) to (4,0) the ray starts at (4,0) towards +x when
// atEnd is set, otherwise at (0,0) towards -x. Other curves, and a line too short to have a
// direction, give false.
bool CreateDbObjectExtensionDiff(const OdDbCurve* curve, OdSmartPtr<OdDbCurve>& extension, const OdGeTol& tol,
                                 bool atEnd)
{
  if (!curve)
    return false;
  if (const OdDbLine* line = OdDbLine::cast(curve).get())
  {
    const OdGeVector3d along = line->endPoint() - line->startPoint();
    if (along.isZeroLength(tol))
      return false;
    OdSmartPtr<OdDbRay> ray = OdDbRay::createObject();
    ray->setBasePoint(atEnd ? line->endPoint() : line->startPoint());
    ray->setUnitDir((atEnd ? along : -along).normal());
    extension = OdSmartPtr<OdDbCurve>(ray.get());
    return true;
  }
  OdSmartPtr<OdDbCurve> rest = complement(curve);
  if (!rest)
    return false;
  // Beyond the start the rest is run the other way, so that it leaves the start.
  if (!atEnd)
    rest->reverseCurve();
  extension = rest;
  return true;
}

bool ConvertToGeObject(const OdDbEntity* entity, OdGeLineSeg3d& line)
{
  const OdDbLine* source = OdDbLine::cast(entity).get();
  if (!source)
    return false;
  line.set(source->startPoint(), source->endPoint());
  return true;
}

bool ConvertToGeObject(const OdDbEntity* entity, OdGeRay3d& ray)
{
  const OdDbRay* source = OdDbRay::cast(entity).get();
  // An xline is refused although it casts to a ray: a ray from its base point would cover only
  // half of it.
  if (!source || source->isKindOf(OdDbXline::desc()))
    return false;
  ray.set(source->basePoint(), source->unitDir());
  return true;
}

// Flattens a 3d polyline onto the plane along the direction and returns it as a 2d polyline; other
// entities give false. The result is set only on success.
bool ProjectDbObject(const OdDbEntity* entity, const OdGePlane& plane, const OdGeVector3d& direction,
                     OdSmartPtr<OdDbEntity>& result, const OdGeTol& tol, bool properties)
{
  const OdDb3dPolyline* source = OdDb3dPolyline::cast(entity).get();
  const OdGeVector3d n = plane.normal();
  // A direction that runs along the plane never reaches it, and the division by its dot product
  // with n would fail. A zero direction is caught here as well, since 0 <= 0.
  if (!source || std::fabs(direction.dotProduct(n)) <= tol.equalVector() * direction.length())
    return false;
  double last = 0;
  if (source->getEndParam(last) != eOk)
    return false;
  // An open polyline has one vertex more than segments, a closed one equally many: an end
  // parameter of 3 means four vertices when open and three when closed.
  const int vertices = static_cast<int>(std::lround(last)) + (source->isClosed() ? 0 : 1);
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(n);
  OdSmartPtr<OdDbPolyline> flat = OdDbPolyline::createObject();
  flat->setNormal(n);
  for (int i = 0; i < vertices; ++i)
  {
    OdGePoint3d p;
    // With the plane z = 0 and the direction (1,0,-1), the point (2,0,5) has distance 5 and dot
    // product -1, so it moves by 5 times the direction to (7,0,0).
    if (source->getPointAtParam(i, p) != eOk)
      return false;
    // Along the direction onto the plane.
    p -= direction * (plane.signedDistanceTo(p) / direction.dotProduct(n));
    const OdGePoint3d q = toPlane * p;
    // After the projection all points have the same height above the plane's origin, so setting it
    // at each vertex repeats one value.
    flat->setElevation(q.z);
    flat->addVertexAt(i, OdGePoint2d(q.x, q.y));
  }
  flat->setClosed(source->isClosed());
  if (properties)
    flat->setPropertiesFrom(source);
  OdSmartPtr<OdDb2dPolyline> polyline;
  if (!ConvertPolylineTo2dPolyline(flat.get(), polyline, false))
    return false;
  result = OdSmartPtr<OdDbEntity>(polyline.get());
  return true;
}
} // namespace VyCurvesHelper
