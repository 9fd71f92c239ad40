#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

// The points of a uniform B-spline of the given degree on a frame of points: clamped to the
// ends of an open frame, periodic round a closed one (whose last point is then not repeated).
// With segs > 0 segs points a span, else `count` points evenly in parameter. The frame must
// hold more points than the degree.
template <class P>
std::vector<P> odDbFrameSplinePoints(const std::vector<P>& frame, int degree, bool closed, int segs, int count = 0)
{
  std::vector<P> q = frame;
  std::vector<double> u;
  const int n = int(frame.size()), d = degree;
  double t0, t1;
  if (closed)
  {
    for (int i = 0; i < d; ++i)
      q.push_back(q[size_t(i)]);
    for (int i = 0; i < int(q.size()) + d + 1; ++i)
      u.push_back(i);
    t0 = d;
    t1 = double(q.size());
  }
  else
  {
    u.assign(size_t(d + 1), 0.0);
    for (int i = 1; i < n - d; ++i)
      u.push_back(i);
    u.insert(u.end(), size_t(d + 1), double(n - d));
    t0 = 0;
    t1 = n - d;
  }
  // de Boor's evaluation at t.
  auto at = [&](double t) {
    const int m = int(q.size());
    int k = d;
    while (k + 1 < m && u[size_t(k + 1)] <= t)
      ++k;
    std::vector<P> p(q.begin() + (k - d), q.begin() + k + 1);
    for (int r = 1; r <= d; ++r)
      for (int j = d; j >= r; --j)
      {
        const int i = k - d + j;
        const double den = u[size_t(i + d - r + 1)] - u[size_t(i)];
        const double a = den > 0 ? (t - u[size_t(i)]) / den : 0;
        p[size_t(j)] = p[size_t(j - 1)] + (p[size_t(j)] - p[size_t(j - 1)]) * a;
      }
    return p[size_t(d)];
  };
  const int steps = segs > 0 ? int(std::lround(t1 - t0)) * segs : std::max(1, closed ? count : count - 1);
  std::vector<P> out;
  for (int k = 0; k < steps; ++k)
    out.push_back(at(t0 + (t1 - t0) * k / steps));
  if (!closed)
    out.push_back(frame.back());
  return out;
}
