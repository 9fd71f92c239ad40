#pragma once
#include "OdGeTol.h"

#include <cmath>

// A point in 3D world or plane coordinates. (Starter version: the geometry layer grows it.)
class OdGePoint3d
{
public:
  OdGePoint3d() = default;
  OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  double distanceTo(const OdGePoint3d& p) const
  {
    return std::sqrt((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y) + (z - p.z) * (z - p.z));
  }
  bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const
  {
    return distanceTo(p) <= tol.equalPoint();
  }
  bool operator==(const OdGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint3d& p) const { return !isEqualTo(p); }

  static const OdGePoint3d kOrigin;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline const OdGePoint3d OdGePoint3d::kOrigin(0.0, 0.0, 0.0);
