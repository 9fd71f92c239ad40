/*
 * Reads and edits polyline vertices by object id and appends segments, serving the lightweight
 * OdDbPolyline and the older OdDb2dPolyline through the same calls. The accessors open the object
 * themselves, try the lightweight cast first and then the other, and ignore an index past the end
 * or answer it with a neutral value. Vertices hold coordinates in the polyline's own plane, so
 * world points are turned by the normal before they are stored or compared. AddSegment ties the
 * parts together: it tests the point, starts an undo record, changes the old end vertex, appends
 * the new one and publishes the resulting direction.
 */
#include "VyPlineCommands.h"

#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbBlockTable.h"
#include "OdDbPolyline.h"
#include "OdGeCircArc2d.h"
#include "OdGeMatrix3d.h"
#include "VyPreviousPointHandler.h"

#include <cmath>

namespace
{
OdSmartPtr<OdDbPolyline> lightweight(const OdDbObjectPtr& object)
{
  return OdDbPolyline::cast(object.get());
}

OdSmartPtr<OdDb2dPolyline> old(const OdDbObjectPtr& object)
{
  return OdDb2dPolyline::cast(object.get());
}

OdDbObjectPtr open(const OdDbObjectId& id, OdDb::OpenMode mode)
{
  // A null id becomes a null object, which both casts then turn into the "no polyline" case of the
  // callers.
  return id.isNull() ? OdDbObjectPtr() : id.openObject(mode);
}

// The UCS axes of the database's active viewport.
bool ucsAxes(OdDbDatabase* database, OdGeVector3d& x, OdGeVector3d& y)
{
  auto* db = dynamic_cast<CVyDatabase*>(database);
  if (!db)
    return false;
  OdGePoint3d origin;
  db->GetUcs(origin, x, y);
  return true;
}

// A bulge within 1e-10 of a whole number is that number, so that straight segments and half
// circles stay exact.
double snapBulge(double bulge)
{
  // Rounding by floor and a half step also works for negative bulges: 0.99999999999 floors to 0
  // and is raised to 1, -0.99999999999 floors to -1 and stays there. A bulge of 0.4142 is too far
  // from 0 and comes back unchanged.
  double rounded = std::floor(bulge);
  if (bulge - rounded >= 0.5)
    rounded += 1.0;
  return std::fabs(rounded - bulge) <= 1e-10 ? rounded : bulge;
}

// The end point of the polyline in its plane coordinates; false without vertices.
bool endInPlane(const OdDbObjectPtr& object, OdGePoint2d& end)
{
  if (OdSmartPtr<OdDbPolyline> pl = lightweight(object))
  {
    if (pl->numVerts() == 0)
      return false;
    pl->getPointAt(pl->numVerts() - 1, end);
    return true;
  }
  if (OdSmartPtr<OdDb2dPolyline> pl = old(object))
  {
    OdSmartPtr<OdDb2dVertex> last;
    // The vertices are reached through a forward iterator, so the whole list is walked and the
    // last one seen is kept.
    for (OdDbObjectIteratorPtr it = pl->vertexIterator(); !it->done(); it->step())
      last = OdDb2dVertex::cast(it->entity().get());
    if (!last)
      return false;
    end = OdGePoint2d(last->position().x, last->position().y);
    return true;
  }
  return false;
}

// Whether the world point repeats the polyline's end point in the polyline's plane.
bool repeatsEnd(const OdDbObjectId& id, const OdGePoint3d& point)
{
  OdDbObjectPtr object = open(id, OdDb::kForRead);
  OdGePoint2d end;
  if (!object || !endInPlane(object, end))
    return false;
  OdGePoint3d p = point;
  // The stored end point is in plane coordinates, so the world point must be turned into the same
  // plane before the two can be compared. Height is ignored: only x and y count.
  p.transformBy(OdGeMatrix3d::worldToPlane(CVyPlineCommands::GetNormal(id)));
  return OdGePoint2d(p.x, p.y).isEqualTo(end, OdGeContext::gTol);
}

// LASTANGLE: the angle from the UCS x axis to the end tangent about the UCS normal, left as it
// is where the tangent is not in a plane the UCS can measure.
void setLastAngle(const OdDbObjectId& id)
{
  OdDbObjectPtr object = open(id, OdDb::kForRead);
  OdSmartPtr<OdDbCurve> curve = OdDbCurve::cast(object.get());
  if (!curve || !curve->database())
    return;
  double end = 0.0;
  OdGeVector3d tangent;
  if (curve->getEndParam(end) != eOk || curve->getFirstDeriv(end, tangent) != eOk || tangent.isZeroLength())
    return;
  OdGeVector3d x, y;
  // Zero or parallel axes have no usable cross product, so there would be no normal to measure the
  // angle about.
  if (!ucsAxes(curve->database(), x, y) || x.isZeroLength() || y.isZeroLength() || x.isParallelTo(y))
    return;
  const OdGeVector3d normal = x.crossProduct(y);
  if (normal.isParallelTo(tangent))
    return;
  // The database pointer is fetched while the curve is still open, and the curve is let go before
  // the system variable is written. The angle runs counterclockwise about the normal from 0 to 2
  // pi, so in the world UCS a tangent along minus y gives 3 pi / 2, not a negative angle.
  OdDbDatabase* database = curve->database();
  curve.release();
  object.release();
  database->setLASTANGLE(x.angleTo(tangent, normal));
}
} // namespace

int CVyPlineCommands::numVerts(const OdDbObjectId& id)
{
  OdDbObjectPtr object = open(id, OdDb::kForRead);
  if (OdSmartPtr<OdDbPolyline> pl = lightweight(object))
    return int(pl->numVerts());
  if (OdSmartPtr<OdDb2dPolyline> pl = old(object))
  {
    int n = 0;
    for (OdDbObjectIteratorPtr it = pl->vertexIterator(); !it->done(); it->step())
      ++n;
    return n;
  }
  return 0;
}

// Counts along the iterator to the wanted vertex; null for a lightweight polyline or an index past
// the end. The vertex is opened for write because the setters change it through the returned
// pointer, and it stays open as long as that pointer lives.
OdSmartPtr<OdDb2dVertex> CVyPlineCommands::getVertexAt(const OdSmartPtr<OdDbObject>& polyline, unsigned index)
{
  OdSmartPtr<OdDb2dPolyline> pl = old(polyline);
  if (!pl)
    return OdSmartPtr<OdDb2dVertex>();
  unsigned i = 0;
  for (OdDbObjectIteratorPtr it = pl->vertexIterator(); !it->done(); it->step(), ++i)
    if (i == index)
      return OdDb2dVertex::cast(it->entity(OdDb::kForWrite).get());
  return OdSmartPtr<OdDb2dVertex>();
}

// The result is in world coordinates for both kinds, unlike the plane coordinates that endInPlane
// gives. An index past the end gives the origin, which looks just like a real vertex there, so
// callers compare with numVerts first.
OdGePoint3d CVyPlineCommands::getPointAt(const OdDbObjectId& id, unsigned index)
{
  OdDbObjectPtr object = open(id, OdDb::kForRead);
  OdGePoint3d point = OdGePoint3d::kOrigin;
  if (OdSmartPtr<OdDbPolyline> pl = lightweight(object))
  {
    if (index < pl->numVerts())
      pl->getPointAt(index, point);
  }
  else if (OdSmartPtr<OdDb2dVertex> vertex = getVertexAt(object, index))
    point = old(object)->vertexPosition(*vertex);
  return point;
}

void CVyPlineCommands::setPointAt(const OdDbObjectId& id, unsigned index, const OdGePoint3d& point)
{
  // GetNormal opens the object itself, so it runs before this method holds the polyline for write.
  // A zero normal means the id is not a polyline, and no plane could be built from it.
  const OdGeVector3d normal = GetNormal(id);
  if (normal.isZeroLength())
    return;
  OdGePoint3d p = point;
  p.transformBy(OdGeMatrix3d::worldToPlane(normal));
  OdDbObjectPtr object = open(id, OdDb::kForWrite);
  // Only x and y are taken from the new point. The lightweight kind has no height per vertex, and
  // the 2D vertex keeps its own z, so a point off the plane is projected onto it.
  if (OdSmartPtr<OdDbPolyline> pl = lightweight(object))
  {
    if (index < pl->numVerts())
      pl->setPointAt(index, OdGePoint2d(p.x, p.y));
  }
  else if (OdSmartPtr<OdDb2dVertex> vertex = getVertexAt(object, index))
    vertex->setPosition(OdGePoint3d(p.x, p.y, vertex->position().z));
}

// The bulge at an index belongs to the segment that starts at that vertex. 0.0 stands both for a
// straight segment and for a vertex that does not exist.
double CVyPlineCommands::getBulgeAt(const OdDbObjectId& id, unsigned index)
{
  OdDbObjectPtr object = open(id, OdDb::kForRead);
  if (OdSmartPtr<OdDbPolyline> pl = lightweight(object))
    return index < pl->numVerts() ? pl->getBulgeAt(index) : 0.0;
  OdSmartPtr<OdDb2dVertex> vertex = getVertexAt(object, index);
  return vertex ? vertex->bulge() : 0.0;
}

void CVyPlineCommands::setBulgeAt(const OdDbObjectId& id, unsigned index, double bulge)
{
  OdDbObjectPtr object = open(id, OdDb::kForWrite);
  if (OdSmartPtr<OdDbPolyline> pl = lightweight(object))
  {
    if (index < pl->numVerts())
      pl->setBulgeAt(index, bulge);
  }
  else if (OdSmartPtr<OdDb2dVertex> vertex = getVertexAt(object, index))
    vertex->setBulge(bulge);
}

// Both widths are left as the caller set them when the vertex does not exist, so they need a value
// before the call.
void CVyPlineCommands::getWidthsAt(const OdDbObjectId& id, unsigned index, double& startWidth, double& endWidth)
{
  OdDbObjectPtr object = open(id, OdDb::kForRead);
  if (OdSmartPtr<OdDbPolyline> pl = lightweight(object))
  {
    if (index < pl->numVerts())
      pl->getWidthsAt(index, startWidth, endWidth);
  }
  else if (OdSmartPtr<OdDb2dVertex> vertex = getVertexAt(object, index))
  {
    startWidth = vertex->startWidth();
    endWidth = vertex->endWidth();
  }
}

void CVyPlineCommands::setWidthsAt(const OdDbObjectId& id, unsigned index, double startWidth, double endWidth)
{
  OdDbObjectPtr object = open(id, OdDb::kForWrite);
  if (OdSmartPtr<OdDbPolyline> pl = lightweight(object))
  {
    if (index < pl->numVerts())
      pl->setWidthsAt(index, startWidth, endWidth);
  }
  else if (OdSmartPtr<OdDb2dVertex> vertex = getVertexAt(object, index))
  {
    vertex->setStartWidth(startWidth);
    vertex->setEndWidth(endWidth);
  }
}

OdGeVector3d CVyPlineCommands::GetNormal(const OdDbObjectId& id)
{
  OdDbObjectPtr object = open(id, OdDb::kForRead);
  if (OdSmartPtr<OdDbPolyline> pl = lightweight(object))
    return pl->normal();
  if (OdSmartPtr<OdDb2dPolyline> pl = old(object))
    return pl->normal();
  return OdGeVector3d();
}

void CVyPlineCommands::setClosed(const OdDbObjectId& id, bool closed)
{
  OdDbObjectPtr object = open(id, OdDb::kForWrite);
  if (OdSmartPtr<OdDbPolyline> pl = lightweight(object))
    pl->setClosed(closed);
  else if (OdSmartPtr<OdDb2dPolyline> pl = old(object))
    closed ? pl->makeClosed() : pl->makeOpen();
}

// The point is in plane coordinates, and it counts as a duplicate only against the end vertex,
// within the global tolerance. For the 2D kind the index is not used and the vertex goes to the
// end; AddSegment passes the vertex count, so both kinds append there.
bool CVyPlineCommands::addVertexAt(const OdDbObjectId& id, unsigned index, const OdGePoint2d& point, double bulge,
                                   double width, bool rejectDuplicate)
{
  OdDbObjectPtr object = open(id, OdDb::kForWrite);
  OdGePoint2d end;
  const bool hasEnd = object && endInPlane(object, end);
  if (OdSmartPtr<OdDbPolyline> pl = lightweight(object))
  {
    if (rejectDuplicate && hasEnd && point.isEqualTo(end, OdGeContext::gTol))
      return false;
    // An index beyond the count is cut back to it, which makes the call an append: 9 on a polyline
    // of 3 vertices inserts at 3.
    pl->addVertexAt(std::min(index, pl->numVerts()), point, bulge, width, width);
    return true;
  }
  OdSmartPtr<OdDb2dPolyline> pl = old(object);
  if (!pl)
    return true;
  if (rejectDuplicate && hasEnd && point.isEqualTo(end, OdGeContext::gTol))
    return false;
  // The new vertex lies at the height of the first one.
  double z = 0.0;
  OdDbObjectIteratorPtr it = pl->vertexIterator();
  if (!it->done())
    if (OdSmartPtr<OdDb2dVertex> first = OdDb2dVertex::cast(it->entity().get()))
      z = first->position().z;
  OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::createObject();
  vertex->setDatabaseDefaults(pl->database(), true);
  vertex->setBulge(bulge);
  vertex->setPosition(OdGePoint3d(point.x, point.y, z));
  vertex->setStartWidth(width);
  vertex->setEndWidth(width);
  pl->appendVertex(vertex.get());
  return true;
}

// Gives the unit direction in which the polyline leaves its last vertex, in plane coordinates; a
// caller that needs it in the world must turn it back, as AddSegment does. The zero vector means
// that the id is not a polyline.
OdGeVector3d CVyPlineCommands::GetDirectionVector(const OdDbObjectId& id)
{
  const OdGeVector3d normal = GetNormal(id);
  if (normal.isZeroLength())
    return OdGeVector3d();
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  // World axes stand in when the database gives no UCS. The inner block closes the object before
  // the helpers below open it again.
  OdGeVector3d x = OdGeVector3d::kXAxis, y = OdGeVector3d::kYAxis;
  {
    OdDbObjectPtr object = open(id, OdDb::kForRead);
    if (object)
      ucsAxes(object->database(), x, y);
  }
  const int n = numVerts(id);
  OdGeVector3d direction;
  if (n < 2)
    direction = x;
  else
  {
    const OdGePoint3d p1 = getPointAt(id, unsigned(n - 1));
    const OdGePoint3d p0 = getPointAt(id, unsigned(n - 2));
    // The last segment runs from vertex n - 2 to n - 1, and its bulge is stored on its start
    // vertex.
    const double bulge = getBulgeAt(id, unsigned(n - 2));
    if (std::fabs(bulge) > 1e-10)
    {
      // An arc whose ends coincide has no chord to turn; it leaves along the UCS x axis, as a
      // polyline of one vertex does, rather than with no direction at all.
      const OdGePoint3d a = toPlane * p0, b = toPlane * p1;
      if (OdGePoint2d(a.x, a.y).isEqualTo(OdGePoint2d(b.x, b.y)))
        direction = x;
      else
      {
        OdGeCircArc2d arc;
        arc.set(OdGePoint2d(a.x, a.y), OdGePoint2d(b.x, b.y), bulge, false);
        // The arc is solved in 2D, so its centre gets the height of the start point back before it
        // returns to the world; otherwise the radius would lean out of the plane.
        const OdGePoint3d center =
            OdGeMatrix3d::planeToWorld(normal) * OdGePoint3d(arc.center().x, arc.center().y, a.z);
        const OdGeVector3d radius = p1 - center;
        // The tangent is perpendicular to the radius, and the sign of the bulge picks the sense.
        // From (0,0) to (2,0) with bulge 1 and normal z the centre is (1,0) and the radius
        // (1,0,0); the negated cross product gives (0,1,0), the upward end of a counterclockwise
        // half circle.
        direction = bulge < 0.0 ? radius.crossProduct(normal) : -radius.crossProduct(normal);
      }
    }
    else
    {
      direction = p1 - p0;
      // A straight segment of no length cannot be normalized, so the UCS y axis takes its place.
      if (direction.length() > 1e-10)
        direction.normalize();
      else
        direction = y;
    }
  }
  direction.transformBy(toPlane);
  if (direction.length() > 0.0)
    direction.normalize();
  return direction;
}

bool CVyPlineCommands::AddVertex(const OdDbObjectId& id, OdGePoint3d point, double bulge, double* startWidth,
                                 double* endWidth, CVyDocument* document, bool rejectDuplicate)
{
  return AddSegment(id, nullptr, point, bulge, startWidth, endWidth, document, rejectDuplicate);
}

// Adds a segment from the current last vertex, which must exist. With newStart that vertex is
// moved first, and the duplicate test is skipped because the end it would compare with is about to
// change. Both width pointers must be valid: they are read for this segment and then overwritten
// with PLINEWID for the next one.
bool CVyPlineCommands::AddSegment(const OdDbObjectId& id, const OdGePoint3d* newStart, const OdGePoint3d& point,
                                  double bulge, double* startWidth, double* endWidth, CVyDocument* document,
                                  bool rejectDuplicate)
{
  const int n = numVerts(id);
  if (n == 0)
    return false;
  // A refused point changes nothing: no undo step, no width record, no remembered point, so
  // that Undo keeps vertices, widths and steps in line.
  if (rejectDuplicate && !newStart && repeatsEnd(id, point))
    return false;
  OdDbObjectPtr object = open(id, OdDb::kForRead);
  OdDbDatabase* database = object ? object->database() : nullptr;
  // Only the database pointer is needed further on, and the calls below open the polyline for
  // write themselves.
  object.release();
  if (!database)
    return false;

  database->startUndoRecord();
  if (newStart)
    setPointAt(id, unsigned(n - 1), *newStart);
  // One entry goes on the stack for the new segment, repeating the end width on top of it, or 0
  // when the stack is empty.
  m_widthStack.push_back({m_widthStack.empty() ? 0.0 : m_widthStack.back().endWidth,
                          m_widthStack.empty() ? 0.0 : m_widthStack.back().endWidth});
  bulge = snapBulge(bulge);
  // A segment's bulge and widths live on its start vertex, so they go on the old last vertex. With
  // 3 vertices, vertex 2 receives them, and the new vertex 3 starts with bulge 0 and the end
  // width.
  setBulgeAt(id, unsigned(n - 1), bulge);
  setWidthsAt(id, unsigned(n - 1), *startWidth, *endWidth);
  const OdGeVector3d normal = GetNormal(id);
  OdGePoint3d p = point;
  p.transformBy(OdGeMatrix3d::worldToPlane(normal));
  const bool added = addVertexAt(id, unsigned(n), OdGePoint2d(p.x, p.y), 0.0, *endWidth, false);

  // This must follow the append, so that the new segment is the last one and its end direction is
  // read.
  OdGeVector3d direction = GetDirectionVector(id);
  direction.transformBy(OdGeMatrix3d::planeToWorld(normal));
  CVyPreviousPointHandler::SetPreviousData(document, point, direction, bulge != 0.0);
  *startWidth = *endWidth = database->getPLINEWID();
  setLastAngle(id);
  return added;
}
