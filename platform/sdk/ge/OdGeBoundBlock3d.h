#pragma once
#include "OdGePoint3d.h"

class OdGeMatrix3d;

// An axis-aligned bounding block of an entity.
class OdGeBoundBlock3d
{
public:
  OdGeBoundBlock3d() = default;
  OdGeBoundBlock3d(const OdGePoint3d& p1, const OdGePoint3d& p2) { set(p1, p2); }

  // The block spanned by two opposite corners, in any order.
  OdGeBoundBlock3d& set(const OdGePoint3d& p1, const OdGePoint3d& p2);
  void getMinMaxPoints(OdGePoint3d& minPoint, OdGePoint3d& maxPoint) const;
  OdGePoint3d minPoint() const { return m_min; }
  OdGePoint3d maxPoint() const { return m_max; }
  OdGeBoundBlock3d& extend(const OdGePoint3d& p);
  OdGeBoundBlock3d& swell(double distance);
  bool contains(const OdGePoint3d& p) const;
  bool isDisjoint(const OdGeBoundBlock3d& block) const;
  // The block becomes the axis-aligned block about its eight transformed corners.
  OdGeBoundBlock3d& transformBy(const OdGeMatrix3d& xform);

private:
  OdGePoint3d m_min;
  OdGePoint3d m_max;
};
