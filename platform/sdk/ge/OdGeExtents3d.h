#pragma once
#include "OdGePoint3d.h"

#include <vector>

class OdGeExtents2d;

// An axis-aligned box. A new box is invalid (min above max) until a point is added.
class OdGeExtents3d
{
public:
  enum IntersectionStatus
  {
    kIntersectUnknown = 0,
    kIntersectNot = 1,
    kIntersectOpIn = 2,  // the other box lies inside this one
    kIntersectOpOut = 3, // this box lies inside the other one
    kIntersectOk = 4     // they overlap partly
  };

  constexpr OdGeExtents3d() : m_min(1.0e20, 1.0e20, 1.0e20), m_max(-1.0e20, -1.0e20, -1.0e20) {}
  constexpr OdGeExtents3d(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint)
      : m_min(minPoint), m_max(maxPoint)
  {
  }

  static const OdGeExtents3d kInvalid;

  const OdGePoint3d& minPoint() const { return m_min; }
  const OdGePoint3d& maxPoint() const { return m_max; }
  OdGePoint3d center() const;
  OdGeVector3d diagonal() const { return m_max - m_min; }

  // Sets the corners as given (no ordering).
  OdGeExtents3d& set(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint);
  // Sets the box spanned by two arbitrary corners.
  OdGeExtents3d& comparingSet(const OdGePoint3d& p1, const OdGePoint3d& p2);
  OdGeExtents3d& addPoint(const OdGePoint3d& p);
  OdGeExtents3d& addPoints(const std::vector<OdGePoint3d>& points);
  OdGeExtents3d& addExt(const OdGeExtents3d& ext);
  // Grows each side by the vector's components (shrinks for negative ones).
  OdGeExtents3d& expandBy(const OdGeVector3d& v);
  // The box of the transformed corners.
  void transformBy(const OdGeMatrix3d& m);
  void translate(const OdGeVector3d& v);

  bool isValidExtents() const;
  bool contains(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const;
  bool contains(const OdGeExtents3d& ext, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isDisjoint(const OdGeExtents3d& ext, const OdGeTol& tol = OdGeContext::gTol) const;
  // How the other box lies against this one; the common box goes to result when given.
  IntersectionStatus intersectWith(const OdGeExtents3d& ext, OdGeExtents3d* result = nullptr) const;
  bool isEqualTo(const OdGeExtents3d& ext, const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeExtents2d convert2d() const;

private:
  OdGePoint3d m_min;
  OdGePoint3d m_max;
};

inline const OdGeExtents3d OdGeExtents3d::kInvalid;

// The box made symmetric about the origin: every coordinate of max is the larger absolute value
// of that coordinate of min and max, and min is its negation.
OdGeExtents3d geConvertToSymmetricExtents(const OdGeExtents3d& ext);
void geConvertToSymmetricExtents(const OdGeExtents3d& ext, OdGeExtents3d& result);
