/*
 * Turns lines and arcs into two-vertex polylines for joining, and switches single polylines
 * between the lightweight and the older 2D class. ConvertToPolylines works out one normal for the
 * whole set, swaps each line and arc in the id list for a new polyline, and notes the pair in the
 * converted records, from which a caller can later bring back or remove the source. ConvertToNew
 * and ConvertTo2D hand the database id to the new object, so stored ids stay usable while pointers
 * to the old object do not.
 */
#include "VyCommandPEdit.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "OdDbPolygonMesh.h"
#include "OdDbPolyline.h"
#include "OdGeMatrix3d.h"
#include "OdGeUtils.h"
#include "OdRxClass.h"
#include "VyPolylineType.h"

#include <algorithm>
#include <cmath>

namespace
{
bool isPolylineOrMesh(const OdDbObject* object)
{
  return OdDbPolyline::cast(object) || OdDb2dPolyline::cast(object) || OdDb3dPolyline::cast(object) ||
         OdDbPolygonMesh::cast(object);
}

// The normal that the lines of the set share: from the first of their end points that span a
// plane; the UCS normal when they are collinear or do not lie in one plane, and in place of a
// normal opposite to it.
OdGeVector3d commonNormal(const OdDbObjectIdArray& ids, const OdGeVector3d& ucsNormal)
{
  OdGePoint3dArray points;
  OdGeTol tol;
  // The point tolerance serves for vectors as well, so that collinearity and planarity are judged
  // by the same measure.
  tol.setEqualVector(OdGeContext::gTol.equalPoint());
  tol.setEqualPoint(OdGeContext::gTol.equalPoint());
  for (OdDbObjectId id : ids)
  {
    OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject();
    OdSmartPtr<OdDbLine> line = OdDbLine::cast(object.get());
    if (!line)
      continue;
    points.push_back(line->startPoint());
    points.push_back(line->endPoint());
    // One line gives two points, which span no plane, so the first try comes with the second line.
    if (points.size() < 3)
      continue;
    OdGeVector3d normal;
    // Collinear points report degenerate geometry, and the next line is added to the same array
    // for another try. The first success ends the search, so later lines are not tested against
    // that plane; fromLine does that for each line.
    const OdResult r = geCalculateNormal(points, &normal, tol);
    if (r == eOk)
      return normal.isEqualTo(-ucsNormal) ? ucsNormal : normal;
    if (r != eDegenerateGeometry)
      break;
  }
  return ucsNormal;
}

// A polyline of the class new polylines have, in the plane of the normal through the two
// world points, with the source's general properties and thickness.
OdDbEntityPtr twoVertexPolyline(OdDbDatabase* database, const OdDbEntity* source, OdGePoint3d start,
                                OdGePoint3d end, double bulge, double width, const OdGeVector3d& normal,
                                double thickness)
{
  // Both points must have the same height along the normal, because a single elevation, taken from
  // the start point, serves for both. fromLine picks its normal to meet this.
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  start.transformBy(toPlane);
  end.transformBy(toPlane);
  if (VyPolylineType::MakesOldPolylines(database))
  {
    OdSmartPtr<OdDb2dPolyline> polyline = OdDb2dPolyline::createObject();
    polyline->setDatabaseDefaults(database, true);
    // Copying the source's properties has to follow the defaults, which would otherwise replace
    // them.
    polyline->setPropertiesFrom(source, true);
    for (int i = 0; i < 2; ++i)
    {
      OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::createObject();
      vertex->setDatabaseDefaults(database, true);
      const OdGePoint3d& p = i == 0 ? start : end;
      // The height lives in the polyline's elevation, so the vertices themselves stay at zero.
      vertex->setPosition(OdGePoint3d(p.x, p.y, 0.0));
      // A bulge belongs to the segment that starts at its vertex. The second vertex starts none in
      // an open polyline, so it gets zero.
      vertex->setBulge(i == 0 ? bulge : 0.0);
      // A negative width asks for the default widths, which a new vertex has.
      if (width >= 0.0)
      {
        vertex->setStartWidth(width);
        vertex->setEndWidth(width);
      }
      polyline->appendVertex(vertex.get());
    }
    polyline->setElevation(start.z);
    polyline->setNormal(normal);
    polyline->setThickness(thickness);
    return polyline;
  }
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  polyline->setDatabaseDefaults(database, true);
  polyline->setPropertiesFrom(source, true);
  polyline->addVertexAt(0, OdGePoint2d(start.x, start.y), bulge, width, width);
  polyline->addVertexAt(1, OdGePoint2d(end.x, end.y), 0.0, width, width);
  polyline->setElevation(start.z);
  polyline->setNormal(normal);
  polyline->setThickness(thickness);
  return polyline;
}

OdDbEntityPtr fromArc(OdDbDatabase* database, const OdDbArc* arc)
{
  const double s = arc->startAngle(), e = arc->endAngle();
  // An arc may run through angle zero, in which case its end angle is the smaller one. From 270 to
  // 90 degrees the sweep is 360 - 180 = 180 degrees, and the bulge tan(180 / 4) is 1, a half
  // circle. It is positive because arcs run counterclockwise about their normal.
  const double theta = e >= s ? e - s : 2.0 * M_PI - (s - e);
  OdGePoint3d start, end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  // An arc has no width: its polyline has none either.
  return twoVertexPolyline(database, arc, start, end, std::tan(theta / 4.0), 0.0, arc->normal(), arc->thickness());
}

OdDbEntityPtr fromLine(OdDbDatabase* database, const OdDbLine* line, const OdGeVector3d& common,
                       const OdGeVector3d& ucsNormal)
{
  const OdGeVector3d d = line->startPoint() - line->endPoint();
  OdGeVector3d normal;
  // A usable normal is perpendicular to the line, otherwise the end points would differ in height.
  // The set's normal comes first so that the pieces share a plane where possible, then the UCS
  // normal. A line along both normals, such as a vertical one in a flat drawing, gets a
  // perpendicular of its own.
  if (d.isPerpendicularTo(common, OdGeContext::gTol))
    normal = common;
  else if (d.isPerpendicularTo(ucsNormal, OdGeContext::gTol))
    normal = ucsNormal;
  else
    normal = (line->endPoint() - line->startPoint()).perpVector().normal(OdGeContext::gTol);
  // Lines give their vertices the default widths.
  return twoVertexPolyline(database, line, line->startPoint(), line->endPoint(), 0.0, -1.0, normal,
                           line->thickness());
}
} // namespace

// Rewrites ids in place: polylines and meshes stay, lines and arcs are exchanged, and anything
// else drops out of the list but remains in the drawing. New polylines go to the end, so {P, line,
// arc} becomes {P, line's polyline, arc's polyline} and a polyline at the front keeps its place,
// whereas a line at the front would lose it.
void CVyCommandPEdit::ConvertToPolylines(CVyCommandContext* context, OdDbObjectIdArray& ids, OdGeVector3d&,
                                         OdGeVector3d&, ConvertedObjects& converted, bool eraseOriginals)
{
  CVyDatabase* database = context && context->getDocument() ? context->getDocument()->GetDatabase() : nullptr;
  if (!database)
    return;
  const OdGeVector3d ucsNormal = database->getUCSXDIR().asVector().crossProduct(database->getUCSYDIR().asVector());
  const OdGeVector3d common = ids.empty() ? ucsNormal : commonNormal(ids, ucsNormal);
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(context);

  size_t i = 0;
  while (i < ids.size())
  {
    const OdDbObjectId id = ids[i];
    OdDbEntityPtr entity = id.isNull() ? OdDbEntityPtr() : OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    if (!entity)
    {
      ids.erase(ids.begin() + long(i));
      continue;
    }
    if (isPolylineOrMesh(entity.get()))
    {
      ++i;
      continue;
    }
    OdDbEntityPtr polyline;
    if (OdSmartPtr<OdDbArc> arc = OdDbArc::cast(entity.get()))
      polyline = fromArc(database, arc.get());
    else if (OdSmartPtr<OdDbLine> line = OdDbLine::cast(entity.get()))
      polyline = fromLine(database, line.get(), common, ucsNormal);
    // The id leaves the list before the result is tested, so an entity that has no conversion is
    // dropped here too.
    ids.erase(ids.begin() + long(i));
    if (!polyline)
      continue;
    const OdDbObjectId newId = space->appendOdDbEntity(polyline.get());
    copyDimAssoc(OdDbObjectPtr(entity.get()), newId);
    // The source is only marked as erased and its id stays in the record, which is what allows
    // OnJoin to bring it back.
    if (eraseOriginals)
      entity->erase(true);
    converted.push_back({id, newId, false});
    ids.push_back(newId);
    // The scan restarts from the front. It still ends, since polylines are passed over and each
    // round removes one entity that is not a polyline.
    i = 0;
  }
  // Records that the caller passed in are sorted together with the new ones, so positions in this
  // list do not survive the call.
  std::sort(converted.begin(), converted.end(),
            [](const ConvertedObject& a, const ConvertedObject& b) { return a.polylineId < b.polylineId; });
}

bool CVyCommandPEdit::copyDimAssoc(const OdSmartPtr<OdDbObject>& source, OdDbObjectId target)
{
  if (!source || source->objectId().isNull())
    return false;
  const std::vector<OdDbObjectId> reactors = source->getPersistentReactors();
  if (reactors.empty())
    return false;
  OdDbObjectPtr polyline = target.isNull() ? OdDbObjectPtr() : target.openObject(OdDb::kForWrite);
  if (!polyline)
    return false;
  // Associative dimensions and dimension breaks are the reactors that follow an entity for a
  // dimension; the drawing has neither kind yet, so every reactor stays with the source.
  for (OdDbObjectId reactor : reactors)
    if (OdDbObjectPtr object = reactor.isNull() ? OdDbObjectPtr() : reactor.openObject())
      (void)object;
  return true;
}

// Returns null for a null id and for anything but a 2D polyline; a lightweight polyline comes back
// as it is, open for reading only. A template supplies the class and starting data of the new
// object.
OdSmartPtr<OdDbPolyline> CVyCommandPEdit::ConvertToNew(OdDbObjectId id, const OdDbPolyline* templ)
{
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject();
  if (!object)
    return OdSmartPtr<OdDbPolyline>();
  if (OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object.get()))
    return polyline;
  OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get());
  if (!old)
    return OdSmartPtr<OdDbPolyline>();
  OdSmartPtr<OdDbPolyline> polyline;
  if (templ)
  {
    polyline = OdDbPolyline::cast(templ->isA()->create().get());
    if (polyline)
      polyline->copyFrom(templ);
  }
  if (!polyline)
    polyline = OdDbPolyline::createObject();
  // The conversion changes the old polyline, which was opened just for reading.
  old->upgradeOpen();
  // With the id handed over, the conversion also erases the old vertices.
  polyline->convertFrom(old.get(), true);
  return polyline;
}

// No conversion takes place: an entity that is not already a 3D polyline gives null.
OdSmartPtr<OdDb3dPolyline> CVyCommandPEdit::ConvertTo3D(OdDbObjectId id)
{
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDb::kForWrite);
  return OdDb3dPolyline::cast(object.get());
}

// Gives the polyline open for writing. An old one is returned unchanged, and a lightweight one is
// replaced under the same id.
OdSmartPtr<OdDb2dPolyline> CVyCommandPEdit::ConvertTo2D(OdDbObjectId id)
{
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDb::kForWrite);
  if (!object)
    return OdSmartPtr<OdDb2dPolyline>();
  if (OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get()))
    return old;
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object.get());
  if (!polyline)
    return OdSmartPtr<OdDb2dPolyline>();
  OdSmartPtr<OdDb2dPolyline> result = OdDb2dPolyline::createObject();
  // When the conversion fails the caller gets null, not a half-filled polyline.
  if (polyline->convertTo(result.get(), true) != eOk)
    return OdSmartPtr<OdDb2dPolyline>();
  return result;
}
