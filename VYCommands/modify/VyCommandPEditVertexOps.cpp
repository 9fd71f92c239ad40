/*
 * Carries out the single-vertex options: add at midpoint, convert to arc or line, insert, move,
 * tangent and width. Each method reads the current vertex from the tracker, asks for what it
 * needs, and opens the vertex for writing only once the input is complete. Points arrive in world
 * coordinates and are taken into the polyline's plane before a 2D vertex gets them. Insert, move
 * and width then build a list with stepValues, append their own values and pass it to
 * RecordVertexStep; methods that add or move a vertex also tell the tracker.
 */
#include "VyCommandPEdit.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyElasticPlineArcBuldgeTracker.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbPolygonMeshVertex.h"
#include "OdGeMatrix3d.h"
#include "OdRxClass.h"
#include "VyPEditTracker.h"
#include "VyPlineArcs.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandPEdit", text));
}

typedef CVyCommandPEdit::PolylineType PT;

// Null when the id is null or the object is of another class, so callers test the result before
// use.
OdSmartPtr<OdDb2dPolyline> open2d(OdDbObjectId id, OdDb::OpenMode mode = OdDb::kForRead)
{
  return OdDb2dPolyline::cast(id.isNull() ? nullptr : id.openObject(mode).get());
}

// A world point as the position of a vertex of the 2D polyline: in its plane, the height
// being the polyline's elevation.
OdGePoint3d inPlane(const OdDb2dPolyline* polyline, OdGePoint3d world)
{
  world.transformBy(OdGeMatrix3d::worldToPlane(polyline->normal()));
  return OdGePoint3d(world.x, world.y, 0.0);
}

bool pointAt(const OdDb2dPolyline* polyline, double param, OdGePoint3d& point)
{
  return polyline->getPointAtParam(param, point) == eOk;
}

// A null current id becomes a null object pointer, so openObject is not called on it.
OdGePoint3d currentPosition(CVyPEditTracker& tracker)
{
  const OdDbObjectId id = tracker.GetCurrentVertex();
  return tracker.GetPosition(id.isNull() ? OdDbObjectPtr() : id.openObject());
}

// The common head of a recorded step, in fixed order: step name, polyline handle, class name,
// vertex index. Callers append their point or widths after it. The class name is empty if the
// polyline does not open.
std::vector<CVyCustomActionData> stepValues(const wchar_t* name, OdDbObjectId polyline, int index)
{
  OdDbObjectPtr object = polyline.openObject();
  return {CVyCustomActionData(name), CVyCustomActionData::Handle(std::uint64_t(polyline.getHandle())),
          CVyCustomActionData::Classes({CVyString(object ? object->isA()->name() : OdString())}),
          CVyCustomActionData(index)};
}
} // namespace

// Tells whether a segment starts at the current vertex. The caller's message is printed when there
// is none, but a closed polyline that is not an OdDb2dPolyline is refused at its last vertex
// without a message.
bool CVyCommandPEdit::validateVertex(CVyUserIO* io, OdDbObjectId polyline, CVyPEditTracker& tracker,
                                     const CVyString& message)
{
  const int n = tracker.GetCount(), i = tracker.GetCurrent();
  const bool closed = tracker.IsClosed();
  // The first index that starts no segment. With 4 vertices it is 3 when open, so vertex 3 is
  // refused, and 4 when closed, so vertex 3 passes on to the check of the closing segment.
  const int last = n - 1 + (closed ? 1 : 0);
  if (i >= last)
  {
    io->PrintMessage(message);
    return false;
  }
  // The closing segment runs from the last vertex back to the first. If both lie at the same point
  // it has no length, and there is nothing to split or bend.
  if (last - i == 1 && closed)
  {
    OdSmartPtr<OdDb2dPolyline> old = open2d(polyline);
    if (!old)
      return false;
    OdGePoint3d first, point;
    pointAt(old.get(), 0.0, first);
    pointAt(old.get(), double(i), point);
    if (first.isEqualTo(point))
    {
      io->PrintMessage(message);
      return false;
    }
  }
  return true;
}

// Splits the segment after the current vertex at its middle while keeping its shape and taper. The
// check comes first in the condition, so its message can appear for a 3D polyline too, although
// that kind is then left unchanged.
int CVyCommandPEdit::OnEditAddVertex(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  if (!validateVertex(io, polyline, tracker, tr("PolyLine does not have next segment to add vertex at midpoint.")) ||
      m_type == PT::k3dPolyline)
    return kVyNormal;
  OdSmartPtr<OdDb2dPolyline> old = open2d(polyline, OdDb::kForWrite);
  if (!old)
    return kVyNormal;
  // Segment i covers the parameters i to i + 1. The quarter points are sampled along with the
  // middle, because each half needs a point of its own between its ends to find its bulge. All of
  // this is read before the polyline changes.
  const double i = tracker.GetCurrent();
  OdGePoint3d p0, q1, m, q2, p2;
  if (!pointAt(old.get(), i, p0) || !pointAt(old.get(), i + 0.25, q1) || !pointAt(old.get(), i + 0.5, m) ||
      !pointAt(old.get(), i + 0.75, q2) || !pointAt(old.get(), i + 1.0, p2))
    return kVyNormal;
  OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::cast(tracker.GetCurrentVertex().openObject(OdDb::kForWrite).get());
  if (!v)
    return kVyNormal;
  OdSmartPtr<OdDb2dVertex> w = OdDb2dVertex::createObject();
  w->setDatabaseDefaults(old->database(), true);
  w->setPosition(inPlane(old.get(), m));
  const double s = v->startWidth(), e = v->endWidth();
  // The taper is cut at its middle so both halves meet at one width: 2 to 6 becomes 2 to 4 on the
  // old vertex and 4 to 6 on the new one.
  if (s != e)
  {
    v->setEndWidth(s + (e - s) * 0.5);
    w->setStartWidth(s + (e - s) * 0.5);
  }
  else
    w->setStartWidth(s);
  w->setEndWidth(e);
  if (v->bulge() != 0.0)
  {
    // Each half of an arc turns through half the angle and needs a smaller bulge: a semicircle of
    // bulge 1 becomes two quarter circles of about 0.414. Both values are found before either is
    // stored.
    double b1 = 0.0, b2 = 0.0;
    if (VyPlineArcs::ThreePointBulge(p0, q1, m, old->normal(), b1) &&
        VyPlineArcs::ThreePointBulge(m, q2, p2, old->normal(), b2))
    {
      v->setBulge(b1);
      w->setBulge(b2);
    }
  }
  old->insertVertexAfter(v.get(), w.get());
  // Ends the write access held here before the tracker takes in the new vertex.
  v.release();
  old.release();
  tracker.OnInsert();
  return kVyNormal;
}

// Bends the segment after the current vertex through a picked point. The ends stay where they are
// and only the bulge of the starting vertex changes.
int CVyCommandPEdit::OnEditConvertToArc(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  if (!validateVertex(io, polyline, tracker, tr("PolyLine does not have next segment to convert to Arc.")))
    return kVyNormal;
  const OdGePoint3d p0 = currentPosition(tracker);
  OdGePoint3d p1;
  OdGeVector3d normal;
  {
    // The block closes the polyline again before the user is asked for a point; only the end point
    // and the normal are kept from it.
    OdSmartPtr<OdDb2dPolyline> old = open2d(polyline);
    if (!old || !pointAt(old.get(), tracker.GetCurrent() + 1.0, p1))
      return kVyNormal;
    normal = old->normal();
  }
  CVyElasticPlineArcBuldgeTracker preview(nullptr, context->getDocument(), polyline, tracker.GetCurrent(), p0, p1);
  io->beginInput(0);
  OdGePoint3d picked;
  const int result = io->GetPoint(io->FormatPrompt(tr("Specify point on arc segment")), nullptr, &p1, picked,
                                  &preview, tr("Invalid 2D point."));
  if (result != kVyNormal)
    return result;
  // The point goes into the segment's plane, at the height of its end.
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  // The pick may lie off the plane, and three points at different heights would describe a tilted
  // arc. With normal (0,0,1) and an end at height 2, a pick at height 7 is brought to height 2.
  OdGePoint3d p = toPlane * picked;
  p.z = (toPlane * p1).z;
  p.transformBy(OdGeMatrix3d::planeToWorld(normal));
  double bulge = 0.0;
  // A pick on either end fixes no arc, so the segment stays as it was.
  if (p.isEqualTo(p0) || p.isEqualTo(p1) || !VyPlineArcs::ThreePointBulge(p0, p, p1, normal, bulge))
    return kVyNormal;
  if (OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::cast(tracker.GetCurrentVertex().openObject(OdDb::kForWrite).get()))
    v->setBulge(bulge);
  return kVyNormal;
}

int CVyCommandPEdit::OnEditConvertToLine(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  if (validateVertex(io, polyline, tracker, tr("PolyLine does not have next segment to convert to Line.")))
    if (OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::cast(tracker.GetCurrentVertex().openObject(OdDb::kForWrite).get()))
      v->setBulge(0.0);
  return kVyNormal;
}

// Places a new vertex after the current one, at a picked point, in a 3D or 2D polyline. If the
// polyline or the vertex cannot be opened as the expected class, it returns with nothing recorded
// and the tracker unchanged.
int CVyCommandPEdit::OnEditInsert(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  const OdGePoint3d base = currentPosition(tracker);
  std::vector<CVyTracker*> deferred{&tracker};
  io->beginInput(0);
  OdGePoint3d point;
  const int result = io->GetPoint(io->FormatPrompt(tr("Specify position for new vertex")), nullptr, &base, point,
                                  nullptr, CVyString(), 0, &deferred);
  if (result != kVyNormal)
    return result;
  const OdDbObjectId current = tracker.GetCurrentVertex();
  if (m_type == PT::k3dPolyline)
  {
    OdSmartPtr<OdDb3dPolyline> poly3d = OdDb3dPolyline::cast(polyline.openObject(OdDb::kForWrite).get());
    OdSmartPtr<OdDb3dPolylineVertex> after = OdDb3dPolylineVertex::cast(current.openObject().get());
    if (!poly3d || !after)
      return result;
    OdSmartPtr<OdDb3dPolylineVertex> vertex = OdDb3dPolylineVertex::createObject();
    vertex->setDatabaseDefaults(poly3d->database(), true);
    vertex->setPosition(point);
    poly3d->insertVertexAfter(after.get(), vertex.get());
  }
  else
  {
    OdSmartPtr<OdDb2dPolyline> old = open2d(polyline, OdDb::kForWrite);
    OdSmartPtr<OdDb2dVertex> after = OdDb2dVertex::cast(current.openObject().get());
    if (!old || !after)
      return result;
    OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::createObject();
    vertex->setDatabaseDefaults(old->database(), true);
    vertex->setPosition(inPlane(old.get(), point));
    // The new vertex starts a segment of even width that continues from the one before: after a
    // vertex with widths 2 to 6, it gets 6 and 6.
    vertex->setStartWidth(after->endWidth());
    vertex->setEndWidth(after->endWidth());
    old->insertVertexAfter(after.get(), vertex.get());
  }
  // Built before OnInsert, so the recorded index is that of the vertex the new one follows. The
  // write pointers went out of scope with the blocks above, and stepValues can open the polyline
  // for itself.
  std::vector<CVyCustomActionData> values =
      stepValues(m_type == PT::k3dPolyline ? L"_INSERT3D" : L"_INSERT", polyline, tracker.GetCurrent());
  values.emplace_back(point);
  RecordVertexStep(values);
  tracker.OnInsert();
  // A spline curve is computed from its control frame. Straightening and fitting again makes it
  // follow the changed frame.
  if (isSplinedPline(polyline))
    updateSplinedPline(polyline, true, true);
  return result;
}

int CVyCommandPEdit::OnEditMove(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  const OdGePoint3d base = currentPosition(tracker);
  std::vector<CVyTracker*> deferred{&tracker};
  io->beginInput(0);
  OdGePoint3d point;
  const int result = io->GetPoint(io->FormatPrompt(tr("Specify new position")), nullptr, &base, point, nullptr,
                                  CVyString(), 0, &deferred);
  if (result != kVyNormal)
    return result;
  OdDbObjectPtr vertex = tracker.GetCurrentVertex().openObject(OdDb::kForWrite);
  // The class of the vertex decides the coordinates: mesh and 3D vertices take the world point as
  // picked, a 2D vertex needs it in the plane of its polyline.
  if (OdSmartPtr<OdDbPolygonMeshVertex> v = OdDbPolygonMeshVertex::cast(vertex.get()))
    v->setPosition(point);
  else if (OdSmartPtr<OdDb3dPolylineVertex> v = OdDb3dPolylineVertex::cast(vertex.get()))
    v->setPosition(point);
  else if (OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::cast(vertex.get()))
  {
    if (OdSmartPtr<OdDb2dPolyline> old = open2d(polyline))
      v->setPosition(inPlane(old.get(), point));
  }
  // The vertex is let go before stepValues, the tracker and the spline update work on the same
  // polyline.
  vertex.release();
  // Mesh vertices are recorded under _MOVE as well; _MOVE3D is for 3D polylines.
  std::vector<CVyCustomActionData> values =
      stepValues(m_type == PT::k3dPolyline ? L"_MOVE3D" : L"_MOVE", polyline, tracker.GetCurrent());
  values.emplace_back(point);
  RecordVertexStep(values);
  tracker.Update();
  if (isSplinedPline(polyline))
    updateSplinedPline(polyline, true, true);
  return result;
}

int CVyCommandPEdit::OnEditTangent(CVyCommandContext* context, OdDbObjectId, CVyPEditTracker& tracker)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  const OdGePoint3d base = currentPosition(tracker);
  io->beginInput(0);
  double angle = 0.0;
  const int result =
      io->GetDirectionAngle(io->FormatAnglePrompt(tr("Specify new tangency direction"), nullptr), nullptr, &base, angle);
  if (result != kVyNormal)
    return result;
  if (OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::cast(tracker.GetCurrentVertex().openObject(OdDb::kForWrite).get()))
  {
    // Storing the direction is not enough: useTangent marks it as in force for the vertex.
    v->setTangent(angle);
    v->useTangent();
  }
  return result;
}

int CVyCommandPEdit::OnEditWidth(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  const OdGePoint3d base = currentPosition(tracker);
  // Both widths are asked for before the vertex is opened, so a cancel at the second prompt does
  // not leave it with only a new starting width.
  double start = 0.0, end = 0.0;
  // A width is not negative.
  io->beginInput(kVyInputNoNegative);
  int result = io->GetDistance(io->FormatPrompt(tr("Specify new segment starting width")), nullptr, &base, start);
  if (result != kVyNormal)
    return result;
  io->beginInput(kVyInputNoNegative);
  result = io->GetDistance(io->FormatPrompt(tr("Specify new segment ending width")), nullptr, &base, end);
  if (result != kVyNormal)
    return result;
  if (OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::cast(tracker.GetCurrentVertex().openObject(OdDb::kForWrite).get()))
  {
    v->setStartWidth(start);
    v->setEndWidth(end);
  }
  std::vector<CVyCustomActionData> values = stepValues(L"_WIDTH", polyline, tracker.GetCurrent());
  values.emplace_back(start);
  values.emplace_back(end);
  RecordVertexStep(values);
  return kVyNormal;
}
