/*
 * Reads the active viewport's coordinate system and elevation once at construction, then decides
 * which plane input will use. Apply writes that plane to the viewport, and Restore writes back the
 * values read at construction. Both go through SetView, which opens the viewport anew on each
 * call.
 */
#include "VyGripWorkingPlane.h"

#include "CVyDatabase.h"
#include "OdAbstractViewPE.h"
#include "OdDbEntity.h"
#include "OdDbOtherTables.h"
#include "OdError.h"
#include "OdGePlane.h"

namespace
{
OdAbstractViewPEPtr viewExtension(const OdDbObject* view)
{
  if (!view)
    return OdAbstractViewPEPtr();
  return OdAbstractViewPEPtr(view->x(OdAbstractViewPE::desc()));
}
} // namespace

CVyGripWorkingPlane::CVyGripWorkingPlane(CVyDatabase* database, const CVyGripPointExArray& grips,
                                         const OdGePoint3d& gripPoint)
  : m_database(database)
{
  OdDbObjectPtr view = database->GetActiveViewportId().openObject();
  if (OdAbstractViewPEPtr pe = viewExtension(view.get()))
  {
    pe->getUcs(view.get(), m_savedOrigin, m_savedX, m_savedY);
    m_savedElevation = pe->elevation(view.get());
  }
  // Must follow getUcs, because the choice compares the entity's plane with the saved axes.
  ChooseEntityPlane(grips);
  if (!m_entityPlane)
    m_gripElevation = (database->GetWorldToUcs() * gripPoint).z;
}

void CVyGripWorkingPlane::ChooseEntityPlane(const CVyGripPointExArray& grips)
{
  if (grips.size() != 1 || grips.front()->IsGroupGrip())
    return;
  OdDbEntityPtr entity = OdDbEntity::cast(grips.front()->GetOwnerId().openObject().get());
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  // A line reports kLinear, since many planes contain it, and so keeps the view's plane.
  if (!entity || entity->getPlane(plane, planarity) != eOk || planarity != OdDb::kPlanar)
    return;
  const OdGeVector3d viewNormal = m_savedX.crossProduct(m_savedY);
  const OdGeVector3d normal = plane.normal();
  if (normal.isParallelTo(viewNormal))
    return;
  OdGeVector3d u, v;
  plane.getCoordSystem(m_origin, u, v);
  if (m_savedX.isParallelTo(u))
  {
    m_x = u;
    m_y = v;
  }
  else
  {
    // Y is the view normal laid into the entity's plane, turned to v's side. With view normal
    // (0,0,1), plane normal (1,0,0) and v (0,0,1), Y is (0,0,1) and X, as Y x normal, is (0,1,0).
    m_y = viewNormal.orthoProject(normal);
    if (m_y.dotProduct(v) <= 0)
      m_y = -m_y;
    m_x = m_y.crossProduct(normal);
  }
  m_entityPlane = !m_x.isZeroLength() && !m_y.isZeroLength();
}

void CVyGripWorkingPlane::Apply()
{
  if (m_entityPlane)
    SetView(m_origin, m_x, m_y, 0.0, true);
  else
    SetView(m_savedOrigin, m_savedX, m_savedY, m_gripElevation, false);
}

void CVyGripWorkingPlane::Restore()
{
  // The coordinate system is written back only if Apply replaced it. An OdError must not escape,
  // as Scope's destructor calls this.
  try
  {
    SetView(m_savedOrigin, m_savedX, m_savedY, m_savedElevation, m_entityPlane);
  }
  catch (const OdError&)
  {
    // The viewport went with its drawing: there is nothing to give back.
  }
}

void CVyGripWorkingPlane::SetView(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                                  double elevation, bool withUcs)
{
  const OdDbObjectId viewId = m_database->GetActiveViewportId();
  OdDbObjectPtr view = viewId.openObject(OdDb::kForWrite);
  OdAbstractViewPEPtr pe = viewExtension(view.get());
  if (!pe)
    return;
  // A projected axis can be shorter than 1, so both are normalised here.
  if (withUcs)
    pe->setUcs(view.get(), origin, xAxis.normal(), yAxis.normal());
  pe->setElevation(view.get(), elevation);
  if (!withUcs || !m_database->IsModelLayoutActive())
    return;
  OdDbViewportTableRecordPtr tile = OdDbViewportTableRecord::cast(view.get());
  if (tile && tile->ucsFollowMode())
    tile->zoomExtents();
}
