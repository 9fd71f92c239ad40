/*
 * Implements a drawable test entity and the helpers that put it into a database's model space. The
 * radius decides what a shape is: above zero it is a circle or arc, otherwise a chain of points,
 * and the two setters keep these states apart. Drawing and extents both read that state. The vyAdd
 * functions register the class, create and fill a shape, then append it and return its id.
 */
#include "VyTestShapes.h"
#include "OdGeExtents3d.h"
#include "OdGiWorldDraw.h"

#include <cmath>

VYRX_DEFINE_MEMBERS(VyTestShape, OdDbEntity);

void VyTestShape::setPoints(const std::vector<OdGePoint3d>& points)
{
  assertWriteEnabled();
  m_points = points;
  // A zero radius turns a former circle back into a chain; centre, start and sweep may stay stale
  // because they are read only when the radius is positive.
  m_radius = 0.0;
}

void VyTestShape::setCircle(const OdGePoint3d& center, double radius, double start, double sweep)
{
  assertWriteEnabled();
  // Old points must go, because the extents code adds any points it finds even for a circle.
  m_points.clear();
  m_center = center;
  m_radius = radius;
  m_start = start;
  m_sweep = sweep;
}

bool VyTestShape::subWorldDraw(OdGiWorldDraw* wd) const
{
  // Comparing with exactly 0.0 works because the sweep is stored as given and never computed. For
  // an arc the start angle becomes a direction: pi/2 gives about (0,1,0).
  if (m_radius > 0.0 && m_sweep == 0.0)
    wd->geometry().circle(m_center, m_radius, OdGeVector3d::kZAxis);
  else if (m_radius > 0.0)
    wd->geometry().circularArc(m_center, m_radius, OdGeVector3d::kZAxis,
                               OdGeVector3d(std::cos(m_start), std::sin(m_start), 0), m_sweep);
  else
    wd->geometry().polyline(int(m_points.size()), m_points.data());
  return true;
}

OdResult VyTestShape::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  if (m_radius > 0.0)
  {
    // The whole circle's box: a little larger than an arc's, which picking allows.
    extents.addPoint(m_center - OdGeVector3d(m_radius, m_radius, 0));
    extents.addPoint(m_center + OdGeVector3d(m_radius, m_radius, 0));
  }
  for (const OdGePoint3d& p : m_points)
    extents.addPoint(p);
  // With neither a positive radius nor a point nothing was added to the box, so the caller gets
  // eInvalidExtents.
  return extents.isValidExtents() ? eOk : eInvalidExtents;
}

namespace
{
OdDbObjectId append(OdDbDatabase* db, VyTestShape* shape)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  return space->appendOdDbEntity(shape);
}
} // namespace

OdDbObjectId vyAddLine(OdDbDatabase* db, const OdGePoint3d& a, const OdGePoint3d& b)
{
  return vyAddChain(db, {a, b});
}

OdDbObjectId vyAddChain(OdDbDatabase* db, const std::vector<OdGePoint3d>& points)
{
  // Registration comes before createObject and is done in the helper, so a test needs no setup
  // step for the class.
  VyTestShape::rxInit();
  VyTestShapePtr shape = VyTestShape::createObject();
  shape->setPoints(points);
  return append(db, shape.get());
}

OdDbObjectId vyAddCircle(OdDbDatabase* db, const OdGePoint3d& center, double radius, double start, double sweep)
{
  VyTestShape::rxInit();
  VyTestShapePtr shape = VyTestShape::createObject();
  shape->setCircle(center, radius, start, sweep);
  return append(db, shape.get());
}
