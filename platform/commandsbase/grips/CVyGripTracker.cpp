/*
 * Builds the live picture of a grip edit out of altered clones. setValue stores the cursor; a
 * redraw enters through subWorldDraw, and PreviewEntities then collects ids with EditedIds, clones
 * each entity and alters the clone, through the grip point set for a stretch or by the matrix of
 * TransformAt for the other modes. The static functions hold the geometry and take what they need
 * as arguments, so they also work without a tracker.
 */
#include "CVyGripTracker.h"

#include "CVyDocument.h"
#include "CVyGripPointSetEx.h"
#include "CVySelectionSet.h"
#include "OdDbDatabase.h"
#include "OdDbGroup.h"
#include "OdError.h"
#include "OdGePlane.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"

#include <algorithm>

CVyGripTracker::CVyGripTracker(CVyDocument* document, const CVyGripPointExArray& grips, const OdGePoint3d& gripPoint,
                               int mode, bool copy, const OdGeVector3d* vector, const OdGePoint3d* basePoint,
                               bool drawInAllViewports)
  : CVyEdInputTracker(document), m_grips(grips), m_gripPoint(gripPoint), m_mode(mode), m_copy(copy),
    m_base(basePoint ? *basePoint : gripPoint), m_drawInAllViewports(drawInAllViewports)
{
  if (vector)
    m_vector = *vector;
}

void CVyGripTracker::setValue(const OdGePoint3d& point)
{
  m_cursor = point;
  // Until the first cursor position arrives m_cursor means nothing, and PreviewEntities returns an
  // empty list while this flag is false.
  m_hasCursor = true;
}

bool CVyGripTracker::GetModeTransform(int mode, const OdGePoint3d& base, const OdGeVector3d& displacement,
                                      const OdGeVector3d& xAxis, OdGeMatrix3d& matrix, const OdGeVector3d& normal)
{
  if (mode == kMove)
  {
    matrix = OdGeMatrix3d::translation(displacement);
    return true;
  }
  if (mode != kMirror)
    return false;
  const OdGeVector3d n = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
  // Only the part of the displacement within the plane counts: with Z as the normal, (3, 0, 5)
  // gives the line direction (3, 0, 0).
  OdGeVector3d along = displacement.orthoProject(n);
  if (along.isZeroLength())
    along = xAxis.orthoProject(n);
  if (along.isZeroLength())
    return false;
  // The mirror plane contains both the line and n, so its own normal is their cross product. With
  // along (1, 0, 0) and n (0, 0, 1) that is (0, -1, 0), and for a base at the origin the point (3,
  // 2, 0) lands on (3, -2, 0).
  matrix = OdGeMatrix3d::mirroring(OdGePlane(base, along.crossProduct(n).normal()));
  return true;
}

OdGeVector3d CVyGripTracker::DrawingNormal(const OdDbDatabase* database)
{
  if (!database)
    return OdGeVector3d::kZAxis;
  const OdGePoint3d x = database->getUCSXDIR(), y = database->getUCSYDIR();
  const OdGeVector3d z = OdGeVector3d(x.x, x.y, x.z).crossProduct(OdGeVector3d(y.x, y.y, y.z));
  return z.isZeroLength() ? OdGeVector3d::kZAxis : z.normal();
}

OdGeMatrix3d CVyGripTracker::RotationTransform(const OdDbDatabase* database, const OdGePoint3d& centre, double angle)
{
  return OdGeMatrix3d::rotation(angle, DrawingNormal(database), centre);
}

double CVyGripTracker::AngleOfPoint(const OdDbDatabase* database, const OdGePoint3d& centre, const OdGePoint3d& point)
{
  const OdGeVector3d normal = DrawingNormal(database);
  OdGeVector3d xAxis = OdGeVector3d::kXAxis;
  if (database)
  {
    const OdGePoint3d x = database->getUCSXDIR();
    xAxis = OdGeVector3d(x.x, x.y, x.z);
  }
  // ANGBASE turns the X axis to where angles start. In the world plane with ANGBASE 0, a point
  // straight above the centre in Y gives pi/2; with ANGBASE pi/2 the same point gives 0.
  const OdGeVector3d reference = xAxis.rotateBy(database ? database->getANGBASE() : 0.0, normal).orthoProject(normal);
  const OdGeVector3d to = (point - centre).orthoProject(normal);
  // A point on the centre, or off it only along the normal, has no direction in the plane and
  // counts as no turn.
  if (to.isZeroLength() || reference.isZeroLength())
    return 0.0;
  return reference.angleTo(to, normal);
}

std::vector<OdDbObjectId> CVyGripTracker::EditedIds(CVyDocument* document, const CVyGripPointExArray& grips, int mode)
{
  std::vector<OdDbObjectId> ids;
  auto add = [&ids](OdDbObjectId id) {
    // The linear search keeps the order of first appearance. An entity with two hot grips is
    // listed once, so it is not cloned and drawn twice.
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  };
  if (mode != kStretch)
  {
    if (CVySelectionSet* selection = document ? document->GetCurrentSelection() : nullptr)
      for (OdDbObjectId id : selection->Ids())
        add(id);
    return ids;
  }
  for (const CVyGripPointExPtr& grip : grips)
  {
    if (!grip->IsGroupGrip())
    {
      add(grip->GetOwnerId());
      continue;
    }
    OdSmartPtr<OdDbGroup> group = OdDbGroup::cast(grip->GetOwnerId().openObject().get());
    if (group)
      for (OdDbObjectId id : group->allEntityIds())
        add(id);
  }
  return ids;
}

std::optional<OdGeMatrix3d> CVyGripTracker::TransformAt(const OdGePoint3d& point) const
{
  const OdDbDatabase* database = GetVyDocument() ? GetVyDocument()->GetDatabase() : nullptr;
  const OdGeVector3d displacement = m_vector ? *m_vector : point - m_base;
  OdGeMatrix3d matrix;
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  GetWorkingPlane().get(origin, xAxis, yAxis);
  switch (m_mode)
  {
  case kMove:
  case kMirror:
    if (GetModeTransform(m_mode, m_base, displacement, xAxis, matrix, DrawingNormal(database)))
      return matrix;
    return std::nullopt;
  case kRotate:
    return RotationTransform(database, m_gripPoint, AngleOfPoint(database, m_gripPoint, point));
  case kScale:
  {
    // The distance in drawing units is itself the factor: a cursor 2.5 units from the grip point
    // scales by 2.5. Close to zero the entities would collapse into a point, so no matrix is
    // given.
    const double factor = point.distanceTo(m_gripPoint);
    if (factor <= 1e-10)
      return std::nullopt;
    return OdGeMatrix3d::scaling(factor, m_gripPoint);
  }
  default:
    return std::nullopt;
  }
}

std::vector<OdDbEntityPtr> CVyGripTracker::PreviewEntities() const
{
  std::vector<OdDbEntityPtr> shown;
  if (!m_hasCursor)
    return shown;
  CVyGripPointSetEx* set = CVyGripPointSetEx::GetInstance(GetVyDocument());
  const std::optional<OdGeMatrix3d> matrix = m_mode == kStretch ? std::nullopt : TransformAt(m_cursor);
  // A stretch needs the document's grip set and the other modes need a matrix; lacking the one its
  // mode uses, the preview stays empty.
  if (m_mode == kStretch ? !set : !matrix)
    return shown;
  const OdGeVector3d offset = m_vector ? *m_vector : m_cursor - m_base;
  for (OdDbObjectId id : EditedIds(GetVyDocument(), m_grips, m_mode))
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity)
      continue;
    try
    {
      OdDbEntityPtr copy = OdDbEntity::cast(entity->clone().get());
      // The clone is not in the database and has no id of its own, so the original's id goes with
      // it to the grip set.
      const OdResult result = m_mode == kStretch ? set->MoveGripPointsAt(copy.get(), id, offset)
                                                 : copy->transformBy(*matrix);
      if (copy && result == eOk)
        shown.push_back(copy);
    }
    catch (const OdError&)
    {
      // An entity that refuses the edit is not shown.
    }
  }
  return shown;
}

bool CVyGripTracker::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (!IsPreviewEnabled())
    return true;
  for (const OdDbEntityPtr& entity : PreviewEntities())
    worldDraw->geometry().draw(entity.get());
  return true;
}
