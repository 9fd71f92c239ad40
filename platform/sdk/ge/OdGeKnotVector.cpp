/*
 * Stores a spline's knots and edits, groups and checks them. The editing methods do not enforce
 * non-decreasing order; isValid reports whether it holds, while contains relies on it by reading
 * only the first and last knot. Equality of knots means within m_tol, which drives multiplicities,
 * distinct values and interval counts.
 */
#include "OdGeKnotVector.h"

#include <algorithm>
#include <cmath>

OdGeKnotVector::OdGeKnotVector(int size, const double* knots, double tol) : m_tol(tol)
{
  if (knots && size > 0)
  {
    m_knots.assign(knots, knots + size);
  }
}

OdGeKnotVector& OdGeKnotVector::setTolerance(double tol)
{
  m_tol = tol;
  return *this;
}

OdGeKnotVector& OdGeKnotVector::append(double knot)
{
  m_knots.push_back(knot);
  return *this;
}

OdGeKnotVector& OdGeKnotVector::insertAt(int index, double knot, int multiplicity)
{
  // The index is clamped, so one past the end appends and a negative one inserts at the front; a
  // multiplicity of zero or less inserts nothing.
  index = std::clamp(index, 0, length());
  m_knots.insert(m_knots.begin() + index, static_cast<size_t>(std::max(multiplicity, 0)), knot);
  return *this;
}

OdGeKnotVector& OdGeKnotVector::removeAt(int index)
{
  if (index >= 0 && index < length())
  {
    m_knots.erase(m_knots.begin() + index);
  }
  return *this;
}

OdGeKnotVector& OdGeKnotVector::setLogicalLength(int size)
{
  // Growing repeats the last knot, which keeps the order non-decreasing; an empty vector is filled
  // with zeros.
  m_knots.resize(static_cast<size_t>(std::max(size, 0)), m_knots.empty() ? 0.0 : m_knots.back());
  return *this;
}

OdGeKnotVector& OdGeKnotVector::reverse()
{
  // The mirror image keeps the range: k -> first + last - k.
  if (!m_knots.empty())
  {
    const double sum = m_knots.front() + m_knots.back();
    // Reversal alone would leave the values falling; subtracting from the sum makes them rise
    // again. Knots 0, 0, 1, 4 become 0, 3, 4, 4.
    std::reverse(m_knots.begin(), m_knots.end());
    for (double& k : m_knots)
    {
      k = sum - k;
    }
  }
  return *this;
}

int OdGeKnotVector::multiplicityAt(int index) const
{
  if (index < 0 || index >= length())
  {
    return 0;
  }
  return multiplicityAt(m_knots[static_cast<size_t>(index)]);
}

// The argument type picks the overload: an int is an index, a double a knot value.
int OdGeKnotVector::multiplicityAt(double param) const
{
  return static_cast<int>(
      std::count_if(m_knots.begin(), m_knots.end(), [&](double k) { return std::fabs(k - param) <= m_tol; }));
}

void OdGeKnotVector::getDistinctKnots(OdGeDoubleArray& knots, OdGeIntArray* multiplicities) const
{
  knots.clear();
  if (multiplicities)
  {
    multiplicities->clear();
  }
  for (double k : m_knots)
  {
    // Each knot is compared with the first of its group, not its neighbour, so close knots cannot
    // chain: with tolerance 0.1, the knots 0, 0.06, 0.12 give the two values 0 and 0.12.
    if (!knots.empty() && std::fabs(k - knots.back()) <= m_tol)
    {
      if (multiplicities)
      {
        ++multiplicities->back();
      }
      continue;
    }
    knots.push_back(k);
    if (multiplicities)
    {
      multiplicities->push_back(1);
    }
  }
}

int OdGeKnotVector::numIntervals() const
{
  OdGeDoubleArray distinct;
  getDistinctKnots(distinct);
  // Knots 0, 0, 1, 2, 2 have three distinct values and so two intervals; an empty vector gives 0,
  // not -1.
  return std::max(0, static_cast<int>(distinct.size()) - 1);
}

bool OdGeKnotVector::isValid() const
{
  for (size_t i = 0; i < m_knots.size(); ++i)
  {
    // A drop of up to the tolerance passes, and an empty vector is valid.
    if (!std::isfinite(m_knots[i]) || (i > 0 && m_knots[i] < m_knots[i - 1] - m_tol))
    {
      return false;
    }
  }
  return true;
}

bool OdGeKnotVector::contains(double param) const
{
  return !m_knots.empty() && param >= m_knots.front() - m_tol && param <= m_knots.back() + m_tol;
}

bool OdGeKnotVector::isOn(double knot) const
{
  return multiplicityAt(knot) > 0;
}

bool OdGeKnotVector::isEqualTo(const OdGeKnotVector& other) const
{
  if (other.length() != length())
  {
    return false;
  }
  for (size_t i = 0; i < m_knots.size(); ++i)
  {
    if (std::fabs(m_knots[i] - other.m_knots[i]) > m_tol)
    {
      return false;
    }
  }
  return true;
}
