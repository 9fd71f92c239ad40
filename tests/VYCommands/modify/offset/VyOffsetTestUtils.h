#pragma once
#include "../VyModifyTestUtils.h"
#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"
#include "VyTestSession.h"

#include <functional>

// A session with one drawing for OFFSET tests; Delete source and Layer are reset first, since
// they live as long as the module.
namespace VyOffsetTest
{
using namespace VyModifyTest;

struct OffsetSession
{
  VyTestSession session;
  OffsetSession()
  {
    session.Document()->GetDatabase()->setLUPREC(0);
    session.Run({"OFFSET", "D", "N", "L", "S", "G", "N", "*Cancel*"});
    session.Document()->GetDatabase()->setOFFSETDIST(-1);
  }
  CVyDocument* document() const { return session.Document(); }
  OdDbObjectId add(OdDbEntity* entity) { return addEntity(document(), entity); }
  QString Run(const QStringList& lines) { return session.Run(lines); }
  // The entities of model space except the given one.
  std::vector<OdDbEntityPtr> others(OdDbObjectId source) const
  {
    std::vector<OdDbEntityPtr> found;
    for (const OdDbEntityPtr& e : entitiesIn(document()))
      if (e->objectId() != source)
        found.push_back(e);
    return found;
  }
};

inline OdSmartPtr<OdDbPolyline> polyline(std::initializer_list<OdGePoint2d> points, bool closed = false)
{
  OdSmartPtr<OdDbPolyline> p = OdDbPolyline::createObject();
  for (const OdGePoint2d& q : points)
    p->addVertexAt(p->numVerts(), q);
  p->setClosed(closed);
  return p;
}

// The distance of the point from the curve.
inline double distanceFrom(const OdDbEntity* entity, const OdGePoint3d& point)
{
  const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity);
  OdGePoint3d closest;
  if (!curve || curve->getClosestPointTo(point, closest) != eOk)
    return -1;
  return closest.distanceTo(point);
}
} // namespace VyOffsetTest
