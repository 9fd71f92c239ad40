/*
 * Implements a parameter range whose two sides can each be bounded or open. The flags decide which
 * stored bound counts; the number kept for an open side carries no meaning. Comparisons widen by
 * the range's own tolerance, while an intersection or merge takes the larger of the two.
 * isDisjoint and subtract both rest on intersectWith, so ranges that merely touch count as
 * meeting.
 */
#include "OdGeInterval.h"

#include <algorithm>
#include <cmath>
#include <limits>

OdGeInterval::OdGeInterval(double lower, double upper, double tol) : m_tol(tol)
{
  set(lower, upper);
}

OdGeInterval::OdGeInterval(bool boundedAbove, double bound, double tol) : m_tol(tol)
{
  set(boundedAbove, bound);
}

// A representative value: the midpoint of 2..6 is 4, a half-open range gives its one bound, an
// unbounded one 0.
double OdGeInterval::element() const
{
  if (isBounded())
  {
    return (m_lower + m_upper) / 2.0;
  }
  return m_boundedBelow ? m_lower : (m_boundedAbove ? m_upper : 0.0);
}

void OdGeInterval::getBounds(double& lower, double& upper) const
{
  lower = m_lower;
  upper = m_upper;
}

double OdGeInterval::length() const
{
  return isBounded() ? m_upper - m_lower : std::numeric_limits<double>::infinity();
}

OdGeInterval& OdGeInterval::set(double lower, double upper)
{
  m_lower = std::min(lower, upper);
  m_upper = std::max(lower, upper);
  m_boundedBelow = m_boundedAbove = true;
  return *this;
}

// The bound is stored on both sides, so lowerBound() and upperBound() return it alike; check the
// flags before using either.
OdGeInterval& OdGeInterval::set(bool boundedAbove, double bound)
{
  m_boundedAbove = boundedAbove;
  m_boundedBelow = !boundedAbove;
  m_lower = m_upper = bound;
  return *this;
}

OdGeInterval& OdGeInterval::set()
{
  m_boundedAbove = m_boundedBelow = false;
  m_lower = m_upper = 0.0;
  return *this;
}

// Unlike set(lower, upper), this and setLower do not reorder the bounds; the caller keeps lower at
// or below upper.
OdGeInterval& OdGeInterval::setUpper(double upper)
{
  m_upper = upper;
  m_boundedAbove = true;
  return *this;
}

OdGeInterval& OdGeInterval::setLower(double lower)
{
  m_lower = lower;
  m_boundedBelow = true;
  return *this;
}

OdGeInterval& OdGeInterval::setTolerance(double tol)
{
  m_tol = tol;
  return *this;
}

bool OdGeInterval::isSingleton() const
{
  return isBounded() && m_upper - m_lower <= m_tol;
}

bool OdGeInterval::contains(double value) const
{
  return (!m_boundedBelow || value >= m_lower - m_tol) && (!m_boundedAbove || value <= m_upper + m_tol);
}

bool OdGeInterval::contains(const OdGeInterval& other) const
{
  if (m_boundedBelow && (!other.m_boundedBelow || other.m_lower < m_lower - m_tol))
  {
    return false;
  }
  return !m_boundedAbove || (other.m_boundedAbove && other.m_upper <= m_upper + m_tol);
}

bool OdGeInterval::isDisjoint(const OdGeInterval& other) const
{
  OdGeInterval common;
  return !intersectWith(other, common);
}

bool OdGeInterval::isEqualAtUpper(double value) const
{
  return m_boundedAbove && std::fabs(m_upper - value) <= m_tol;
}

bool OdGeInterval::isEqualAtLower(double value) const
{
  return m_boundedBelow && std::fabs(m_lower - value) <= m_tol;
}

bool OdGeInterval::isPeriodicallyOn(double period, double& value) const
{
  if (!(period > 0.0) || !m_boundedBelow)
  {
    return contains(value);
  }
  // Shifts value by whole periods to just above the lower bound. For the range 10..12 and period
  // 5, 26 becomes 10 + 1 = 11. fmod keeps the sign of its first argument, so 1 gives 10 - 4 = 6,
  // and the added period makes it 11. value is rewritten only on success.
  double v = m_lower + std::fmod(value - m_lower, period);
  if (v < m_lower - m_tol)
  {
    v += period;
  }
  if (contains(v))
  {
    value = v;
    return true;
  }
  return false;
}

bool OdGeInterval::intersectWith(const OdGeInterval& other, OdGeInterval& result) const
{
  const double tol = std::max(m_tol, other.m_tol);
  const bool below = m_boundedBelow || other.m_boundedBelow;
  const bool above = m_boundedAbove || other.m_boundedAbove;
  double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
  if (m_boundedBelow)
  {
    lo = m_lower;
  }
  if (other.m_boundedBelow)
  {
    lo = std::max(lo, other.m_lower);
  }
  if (m_boundedAbove)
  {
    hi = m_upper;
  }
  if (other.m_boundedAbove)
  {
    hi = std::min(hi, other.m_upper);
  }
  // A gap no wider than the tolerance still counts as contact. On failure result is left
  // untouched.
  if (lo > hi + tol)
  {
    return false;
  }
  result = OdGeInterval(tol);
  if (below && above)
  {
    // When lo exceeds hi within the tolerance, the common range collapses to the point lo; set()
    // would otherwise swap the two into a small range.
    result.set(lo, std::max(lo, hi));
  }
  else if (below)
  {
    result.set(false, lo);
  }
  else if (above)
  {
    result.set(true, hi);
  }
  return true;
}

// A side stays bounded only if both ranges bound it, and a gap between them is filled: 0..1 and
// 3..4 give 0..4. result is reset first, so it must be a different object from both inputs.
void OdGeInterval::getMerge(const OdGeInterval& other, OdGeInterval& result) const
{
  result = OdGeInterval(std::max(m_tol, other.m_tol));
  if (m_boundedBelow && other.m_boundedBelow)
  {
    result.setLower(std::min(m_lower, other.m_lower));
  }
  if (m_boundedAbove && other.m_boundedAbove)
  {
    result.setUpper(std::max(m_upper, other.m_upper));
  }
}

// Taking 3..5 from 0..10 returns 2, with 0..3 in lhs and 5..10 in rhs. A single piece goes to lhs
// even if it is the upper one, and outputs beyond the returned count are not written. Leftovers no
// wider than the tolerance are dropped.
int OdGeInterval::subtract(const OdGeInterval& other, OdGeInterval& lhs, OdGeInterval& rhs) const
{
  OdGeInterval common;
  if (!intersectWith(other, common))
  {
    lhs = *this;
    return 1;
  }
  int count = 0;
  OdGeInterval* out[2] = {&lhs, &rhs};
  // The part below the common range.
  if (common.m_boundedBelow && (!m_boundedBelow || m_lower < common.m_lower - m_tol))
  {
    OdGeInterval piece(m_tol);
    if (m_boundedBelow)
    {
      piece.set(m_lower, common.m_lower);
    }
    else
    {
      piece.set(true, common.m_lower);
    }
    *out[count++] = piece;
  }
  if (common.m_boundedAbove && (!m_boundedAbove || m_upper > common.m_upper + m_tol))
  {
    OdGeInterval piece(m_tol);
    if (m_boundedAbove)
    {
      piece.set(common.m_upper, m_upper);
    }
    else
    {
      piece.set(false, common.m_upper);
    }
    *out[count++] = piece;
  }
  return count;
}

// No tolerance here: a value that contains() accepts just outside a bound is still moved onto it.
double OdGeInterval::clamp(double value) const
{
  if (m_boundedBelow && value < m_lower)
  {
    return m_lower;
  }
  if (m_boundedAbove && value > m_upper)
  {
    return m_upper;
  }
  return value;
}

// Bounds are compared only on bounded sides and with this range's tolerance; the tolerances
// themselves are not compared.
bool OdGeInterval::operator==(const OdGeInterval& other) const
{
  return m_boundedBelow == other.m_boundedBelow && m_boundedAbove == other.m_boundedAbove &&
         (!m_boundedBelow || std::fabs(m_lower - other.m_lower) <= m_tol) &&
         (!m_boundedAbove || std::fabs(m_upper - other.m_upper) <= m_tol);
}
