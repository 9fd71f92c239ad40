#pragma once
#include "OdGePoint2d.h"

#include <vector>

class OdGeExtents3d;

// An axis-aligned rectangle. A new one is invalid (min above max) until a point is added.
class OdGeExtents2d
{
public:
  constexpr OdGeExtents2d() : m_min(1.0e20, 1.0e20), m_max(-1.0e20, -1.0e20) {}
  constexpr OdGeExtents2d(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint)
      : m_min(minPoint), m_max(maxPoint)
  {
  }

  static const OdGeExtents2d kInvalid;

  const OdGePoint2d& minPoint() const { return m_min; }
  const OdGePoint2d& maxPoint() const { return m_max; }
  OdGePoint2d center() const;
  OdGeVector2d diagonal() const { return m_max - m_min; }

  OdGeExtents2d& set(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint);
  OdGeExtents2d& comparingSet(const OdGePoint2d& p1, const OdGePoint2d& p2);
  OdGeExtents2d& addPoint(const OdGePoint2d& p);
  OdGeExtents2d& addPoints(const std::vector<OdGePoint2d>& points);
  OdGeExtents2d& addExt(const OdGeExtents2d& ext);
  OdGeExtents2d& expandBy(const OdGeVector2d& v);
  void transformBy(const OdGeMatrix2d& m);
  void translate(const OdGeVector2d& v);

  bool isValidExtents() const;
  bool contains(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const;
  bool contains(const OdGeExtents2d& ext, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isDisjoint(const OdGeExtents2d& ext, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isEqualTo(const OdGeExtents2d& ext, const OdGeTol& tol = OdGeContext::gTol) const;
  // The box in the XY plane at z = 0 (an invalid rectangle gives an invalid box).
  OdGeExtents3d convert3d() const;

private:
  OdGePoint2d m_min;
  OdGePoint2d m_max;
};

inline const OdGeExtents2d OdGeExtents2d::kInvalid;
