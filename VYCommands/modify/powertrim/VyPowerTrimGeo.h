#pragma once
#include "OdDb.h"
#include "OdDbCurve.h"
#include "OdGeArrays.h"
#include "OdGeTol.h"

#include <limits>
#include <vector>

class OdDbEntity;

// The entities that are to take the place of one source entity, in order.
typedef std::vector<OdDbEntityPtr> TrimResults;

// Receives intersection points one by one.
class IPointVisitor
{
public:
  virtual void add(const OdGePoint3d& point) = 0;
  // A point with its parameter on the curve being cut; by default the parameter is dropped.
  virtual void add(const OdGePoint3d& point, double) { add(point); }

protected:
  ~IPointVisitor() = default;
};

// The cut parameters around a reference parameter of one curve: the nearest and farthest seen
// before and after it. A value counts as set only inside +-half the largest double.
struct ParamCollector
{
  static constexpr double kBig = std::numeric_limits<double>::max();
  static bool isSet(double v) { return v > -kBig / 2 && v < kBig / 2; }

  explicit ParamCollector(double reference) : referenceParam(reference) {}
  // One or two cut parameters in rising order that bound the part around the reference:
  // on a closed curve with crossings on one side only, the part through the seam.
  bool getSplitParams(OdGeDoubleArray& params, const OdDbCurve* curve) const;

  double referenceParam;
  double closestBefore = -kBig;
  double closestAfter = kBig;
  double farthestBefore = kBig;
  double farthestAfter = -kBig;
};

// The curve operations of power trim. None changes the curve it is given; every result is a
// new entity outside any drawing.
namespace Geo
{
// An open line, arc, elliptical arc, ray, lightweight or 2D polyline (exact classes).
bool isExtensible(const OdDbCurve* curve);
// The start and end point of an open curve; none for a closed one.
OdGePoint3dArray getEndPoints(const OdDbCurve* curve);
// Every intersection of the curve with the entity under the mode goes to the visitor; whether
// there was one.
bool intersect(const OdDbCurve* curve, const OdDbEntity* other, IPointVisitor& visitor, OdDb::Intersect mode);
// The piece of the curve cut at the parameters that lies nearest the pick; the other pieces
// longer than 1e-8 go to others when given.
OdDbCurvePtr getTrimmedCurves(const OdDbCurve* curve, const OdGeDoubleArray& params, const OdGePoint3d& pick,
                              TrimResults* others);
// The continuation beyond the start or the end: a ray, or the rest of the circle or ellipse.
OdDbCurvePtr getExtension(const OdDbCurve* curve, bool atStart);
// A copy whose start or end lies at the target; without extendOnly a polyline with the target
// on it is cut there instead.
OdDbCurvePtr extendTo(const OdDbCurve* curve, const OdGePoint3d& target, bool atStart, bool extendOnly);
// The curve cut or lengthened to meet the corner, keeping the pick's side; the curve itself
// when the corner is one of its ends; null when it cannot reach the corner.
OdDbCurvePtr cornerTrim(const OdDbCurve* curve, const OdGePoint3d& pick, const OdGePoint3d& corner,
                        const OdGeTol& tol);
} // namespace Geo
