#pragma once
#include "OdGeArrays.h"

#include <cstddef>

// The knots of a spline: non-decreasing values, compared with a tolerance (1e-9 by default)
// when grouping equal knots.
class OdGeKnotVector
{
public:
  static constexpr double kDefaultTolerance = 1.0e-9;

  explicit OdGeKnotVector(double tol = kDefaultTolerance) : m_tol(tol) {}
  OdGeKnotVector(const OdGeDoubleArray& knots, double tol = kDefaultTolerance) : m_knots(knots), m_tol(tol) {}
  OdGeKnotVector(int size, const double* knots, double tol = kDefaultTolerance);

  double operator[](int i) const { return m_knots[static_cast<std::size_t>(i)]; }
  double& operator[](int i) { return m_knots[static_cast<std::size_t>(i)]; }
  int length() const { return static_cast<int>(m_knots.size()); }
  bool isEmpty() const { return m_knots.empty(); }
  const double* getPtr() const { return m_knots.data(); }
  const OdGeDoubleArray& getArray() const { return m_knots; }
  double startParam() const { return m_knots.empty() ? 0.0 : m_knots.front(); }
  double endParam() const { return m_knots.empty() ? 0.0 : m_knots.back(); }
  double tolerance() const { return m_tol; }
  OdGeKnotVector& setTolerance(double tol);

  OdGeKnotVector& append(double knot);
  OdGeKnotVector& insertAt(int index, double knot, int multiplicity = 1);
  OdGeKnotVector& removeAt(int index);
  OdGeKnotVector& setLogicalLength(int size);
  OdGeKnotVector& reverse();

  // How many knots equal the one at index within the tolerance.
  int multiplicityAt(int index) const;
  int multiplicityAt(double param) const;
  // The distinct values and, when wanted, how often each occurs.
  void getDistinctKnots(OdGeDoubleArray& knots, OdGeIntArray* multiplicities = nullptr) const;
  int numIntervals() const;
  // Non-decreasing and finite.
  bool isValid() const;
  bool contains(double param) const;
  bool isOn(double knot) const;

  bool isEqualTo(const OdGeKnotVector& other) const;

private:
  OdGeDoubleArray m_knots;
  double m_tol;
};
