/*
 * Works out where the copies of a pattern go, in a grid, round a centre or along a curve, as
 * transformations of the original item. For a path, PathLength and StartsAtStart settle the length
 * and the end to begin from, PathPointAt gives point and tangent at a distance, and PathItem turns
 * these into a matrix. Nothing is kept between calls; the item limit is read anew from the
 * profile.
 */
#include "VyPatternPlacement.h"

#include "CVyProfileStore.h"
#include "CVySystemServices.h"
#include "OdDbCurve.h"
#include "OdGePlane.h"

namespace
{
constexpr int kDefaultMaxItems = 100000;
constexpr double kDistanceTolerance = 1e-10;
const char* const kMaxItemsKey = "Patterns/MaxItems";
} // namespace

int VyPatternPlacement::MaxItemCount()
{
  CVySystemServices* services = GetVySystemServices();
  CVyProfileStore* profile = services ? services->GetProfileStore() : nullptr;
  if (!profile)
    return kDefaultMaxItems;
  bool ok = false;
  // A setting that is no number, or is zero or negative, falls back to the default.
  const int value = profile->Value(kMaxItemsKey, kDefaultMaxItems).toInt(&ok);
  return ok && value > 0 ? value : kDefaultMaxItems;
}

// Columns run fastest, then rows, then levels, and the first item is the original place. With 2
// rows and 3 columns, item 4 is row 1, column 1, counted from 0. A count of zero or less gives an
// empty list.
std::vector<OdGeMatrix3d> VyPatternPlacement::Grid(int rows, int columns, int levels, double rowSpacing,
                                                   double columnSpacing, double levelSpacing,
                                                   const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                                                   const OdGeVector3d& zAxis)
{
  std::vector<OdGeMatrix3d> items;
  for (int l = 0; l < levels; ++l)
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        items.push_back(
          OdGeMatrix3d::translation(xAxis * (c * columnSpacing) + yAxis * (r * rowSpacing) + zAxis * (l * levelSpacing)));
  return items;
}

OdGeMatrix3d VyPatternPlacement::PolarItem(const OdGePoint3d& centre, const OdGePoint3d& basePoint, double angle,
                                           bool rotateItems, const OdGeVector3d& normal)
{
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(angle, normal, centre);
  // Unrotated items only follow the path of the base point: a quarter turn about +z round the
  // origin takes (1,0,0) to (0,1,0), so the item moves by (-1,1,0).
  return rotateItems ? turn : OdGeMatrix3d::translation(turn * basePoint - basePoint);
}

// On failure the length is 0 and closed keeps the caller's value, so it should be set beforehand.
// A curve whose ends meet counts as closed even without the flag.
double VyPatternPlacement::PathLength(const OdDbCurve* curve, bool& closed)
{
  double endParam = 0.0, length = 0.0;
  if (curve->getEndParam(endParam) != eOk || curve->getDistAtParam(endParam, length) != eOk)
    return 0.0;
  OdGePoint3d start, end;
  curve->getStartPoint(start);
  curve->getEndPoint(end);
  closed = curve->isClosed() || start.isEqualTo(end);
  return length;
}

bool VyPatternPlacement::StartsAtStart(const OdDbCurve* curve, const OdGePoint3d& pick)
{
  bool closed = false;
  const double length = PathLength(curve, closed);
  OdGePoint3d closest;
  double dist = 0.0;
  if (curve->getClosestPointTo(pick, closest) != eOk || curve->getDistAtPoint(closest, dist) != eOk)
    return true;
  // A pick at exactly half the length counts as the start, as does one that cannot be measured.
  return dist <= length / 2.0;
}

OdGeVector3d VyPatternPlacement::PathNormal(const OdDbCurve* curve, const OdGeVector3d& tangent,
                                            const OdGeVector3d& planeNormal)
{
  OdGePlane plane;
  OdDb::Planarity planarity;
  // A straight path lies in many planes, so only a truly planar one decides the normal. Others
  // take planeNormal, unless the path runs along it and it could not span a plane with the
  // tangent.
  if (curve->getPlane(plane, planarity) == eOk && planarity == OdDb::kPlanar)
    return plane.normal().normal();
  if (!tangent.isParallelTo(planeNormal))
    return planeNormal;
  return tangent.perpVector().normal();
}

OdGeVector3d VyPatternPlacement::RowDirection(const OdGeVector3d& tangent, const OdGeVector3d& normal)
{
  // The rows go to the left of the path: a tangent of +x with normal +z gives +y.
  return normal.crossProduct(tangent).normal();
}

bool VyPatternPlacement::PathPointAt(const OdDbCurve* curve, double distance, double length, OdGePoint3d& point,
                                     OdGeVector3d& tangent)
{
  double startParam = 0.0, endParam = 0.0, u = 0.0;
  if (curve->getStartParam(startParam) != eOk || curve->getEndParam(endParam) != eOk)
    return false;
  // Rounding can put the last item slightly past the end, where the lookup may fail; it then takes
  // the end parameter, and other failures take the start.
  if (curve->getParamAtDist(distance, u) != eOk)
    u = distance >= length - kDistanceTolerance ? endParam : startParam;
  if (curve->getPointAtParam(u, point) != eOk)
    return false;
  return curve->getFirstDeriv(u, tangent) == eOk && !tangent.isZeroLength();
}

OdGeMatrix3d VyPatternPlacement::PathItem(const OdGePoint3d& pathStart, const OdGeVector3d& startTangent,
                                          const OdGePoint3d& pathPoint, const OdGeVector3d& tangent, bool align,
                                          const OdGeVector3d& normal)
{
  const OdGeMatrix3d move = OdGeMatrix3d::translation(pathPoint - pathStart);
  if (!align)
    return move;
  // The move is applied first. The rotation about pathPoint then leaves the moved path start in
  // place and turns the item by the change of tangent, for instance 90 degrees from +x to +y about
  // +z.
  return OdGeMatrix3d::rotation(startTangent.angleTo(tangent, normal), normal, pathPoint) * move;
}
