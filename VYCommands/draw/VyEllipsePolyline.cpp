#include "VyEllipsePolyline.h"

#include "OdGe.h"
#include "OdGeInterval.h"
#include "OdGeMatrix3d.h"

#include <cmath>

namespace
{
constexpr double kParamEqual = 1.0e-10;
constexpr double kQuarter = 1.5707963267948966;

// The range walked: the start in [0, 2pi), the end above it by at most a full turn.
void normalizeRange(double& s, double& e)
{
  const double sweep = e - s;
  s = std::fmod(s, Oda2PI);
  if (s < 0.0)
    s += Oda2PI;
  double span = std::fmod(sweep, Oda2PI);
  if (span < 0.0)
    span += Oda2PI;
  // A whole turn stays whole; a sweep of nothing stays nothing.
  if (span <= kParamEqual && std::fabs(sweep) > kParamEqual)
    span = Oda2PI;
  e = s + span;
}
} // namespace

void VyEllipsePolyline::SamplePoints(const OdGeEllipArc3d& ellipse, double s, double e, OdGePoint3dArray& points)
{
  normalizeRange(s, e);
  if (std::fabs(s - e) <= kParamEqual)
    return;
  const double tolerance = (ellipse.majorRadius() + ellipse.minorRadius()) * 0.001;
  double c = s;
  do
  {
    const double q = c + kQuarter - std::fmod(c, kQuarter);
    const double t = e <= q + kParamEqual ? e : q;
    if (!points.empty())
      points.pop_back();
    ellipse.appendSamplePoints(c, t, tolerance, points);
    c = t;
  } while (std::fabs(c - e) > kParamEqual);
}

double VyEllipsePolyline::Bulge(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c)
{
  // Half the included angle is the angle between the chord a-b and the tangent at a, which is
  // pi minus the angle at b.
  const OdGeVector2d ba = a - b, bc = c - b;
  const double cross = ba.x * bc.y - ba.y * bc.x;
  const double dot = ba.x * bc.x + ba.y * bc.y;
  if (cross == 0.0 && dot == 0.0)
    return 0.0;
  const double atB = std::atan2(std::fabs(cross), dot);
  const double quarterIncluded = (OdaPI - atB) * 0.5;
  // Turning left from a-b to b-c is counter-clockwise.
  const double turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
  const double bulge = std::tan(quarterIncluded);
  return turn < 0.0 ? -bulge : bulge;
}

bool VyEllipsePolyline::Build(const OdGeEllipArc3d& ellipse, VyEllipsePolyline& result)
{
  OdGeInterval range;
  ellipse.getInterval(range);
  OdGePoint3dArray samples;
  SamplePoints(ellipse, range.lowerBound(), range.upperBound(), samples);
  const size_t n = samples.size();
  if (n < 3)
    return false;

  const bool closed = ellipse.isClosed();

  VyEllipsePolyline built;
  built.normal = ellipse.normal().normal();
  built.closed = closed;
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(built.normal);
  OdGePoint3dArray local(n);
  for (size_t i = 0; i < n; ++i)
    local[i] = toPlane * samples[i];
  built.elevation = local[0].z;
  auto flat = [&](size_t i) { return OdGePoint2d(local[i].x, local[i].y); };

  size_t k = 0;
  while (k < n)
  {
    if (k == n - 1)
    {
      // The last sample: it repeats the first on a closed ellipse, else it ends the polyline.
      if (!closed)
      {
        built.vertices.push_back(flat(k));
        built.bulges.push_back(0.0);
      }
      break;
    }
    // Four points left: one arc over three intervals, so no single interval is left over.
    const size_t middle = k + 1;
    const size_t next = (k + 4 == n) ? k + 3 : k + 2;
    built.vertices.push_back(flat(k));
    built.bulges.push_back(Bulge(flat(k), flat(middle), flat(next)));
    k = next;
  }
  result = built;
  return true;
}
