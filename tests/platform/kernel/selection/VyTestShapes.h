#pragma once
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbEntity.h"

#include <vector>

// A small drawing's entities: an open chain of points (two points: a line) or a circle or arc,
// drawn through the drawing interface and measured by what they draw. They give no snap
// points of their own, so the kernel finds them from their geometry.
class VyTestShape : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(VyTestShape);

  void setPoints(const std::vector<OdGePoint3d>& points);
  void setCircle(const OdGePoint3d& center, double radius, double start = 0.0, double sweep = 0.0);

  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

private:
  std::vector<OdGePoint3d> m_points;
  OdGePoint3d m_center;
  double m_radius = 0.0;
  double m_start = 0.0;
  double m_sweep = 0.0; // 0: a full circle
};
typedef OdSmartPtr<VyTestShape> VyTestShapePtr;

OdDbObjectId vyAddLine(OdDbDatabase* db, const OdGePoint3d& a, const OdGePoint3d& b);
OdDbObjectId vyAddChain(OdDbDatabase* db, const std::vector<OdGePoint3d>& points);
OdDbObjectId vyAddCircle(OdDbDatabase* db, const OdGePoint3d& center, double radius,
                         double start = 0.0, double sweep = 0.0);
