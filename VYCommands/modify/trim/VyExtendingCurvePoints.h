#pragma once
#include "OdGeArrays.h"
#include "OdGePoint3d.h"
#include "OdGeTol.h"
#include "OdSmartPtr.h"

#include <limits>

class OdDbCurve;

// The nearest boundary points beyond each end of one picked curve. The curves that continue it
// beyond its start and its end are built at the first call of insertPoints and kept for the
// further boundaries; a best parameter still at kNone means nothing was found at that end.
class CVyExtendingCurvePoints
{
public:
  static constexpr double kNone = std::numeric_limits<double>::max();

  // Keeps, of the points that one boundary gives, the nearest beyond each end: points at the
  // curve's own ends and points on neither continuation do not count; ties keep the earlier.
  void insertPoints(const OdDbCurve* curve, const OdGePoint3dArray& points, const OdGeTol& tol);

  bool hasStart() const { return m_startParam != kNone; }
  bool hasEnd() const { return m_endParam != kNone; }
  const OdGePoint3d& startCandidate() const { return m_startCandidate; }
  const OdGePoint3d& endCandidate() const { return m_endCandidate; }
  double startParam() const { return m_startParam; }
  double endParam() const { return m_endParam; }

private:
  void build(const OdDbCurve* curve, const OdGeTol& tol);
  static void consider(const OdDbCurve* extension, const OdGePoint3d& p, const OdGeTol& tol, double& best,
                       OdGePoint3d& candidate);

  OdSmartPtr<OdDbCurve> m_startExtension;
  OdSmartPtr<OdDbCurve> m_endExtension;
  OdGePoint3d m_startPoint;
  OdGePoint3d m_endPoint;
  double m_startParam = kNone;
  OdGePoint3d m_startCandidate;
  double m_endParam = kNone;
  OdGePoint3d m_endCandidate;
  bool m_ray = false;
};
