#pragma once
#include "OdGe.h"

// A parameter range, bounded or unbounded on either side, compared with a tolerance.
class OdGeInterval
{
public:
  explicit OdGeInterval(double tol = 1.0e-12) : m_tol(tol) {}
  OdGeInterval(double lower, double upper, double tol = 1.0e-12);
  // Bounded on one side only: above when boundedAbove, else below.
  OdGeInterval(bool boundedAbove, double bound, double tol = 1.0e-12);

  double lowerBound() const { return m_lower; }
  double upperBound() const { return m_upper; }
  double element() const;
  void getBounds(double& lower, double& upper) const;
  double length() const;
  double tolerance() const { return m_tol; }

  OdGeInterval& set(double lower, double upper);
  OdGeInterval& set(bool boundedAbove, double bound);
  OdGeInterval& set();
  OdGeInterval& setUpper(double upper);
  OdGeInterval& setLower(double lower);
  OdGeInterval& setTolerance(double tol);

  bool isBounded() const { return m_boundedBelow && m_boundedAbove; }
  bool isBoundedAbove() const { return m_boundedAbove; }
  bool isBoundedBelow() const { return m_boundedBelow; }
  bool isUnBounded() const { return !m_boundedBelow && !m_boundedAbove; }
  bool isSingleton() const;

  bool contains(double value) const;
  bool contains(const OdGeInterval& other) const;
  bool isDisjoint(const OdGeInterval& other) const;
  bool isEqualAtUpper(double value) const;
  bool isEqualAtLower(double value) const;
  bool isPeriodicallyOn(double period, double& value) const;
  // The common range; false when there is none.
  bool intersectWith(const OdGeInterval& other, OdGeInterval& result) const;
  // The smallest range that holds both.
  void getMerge(const OdGeInterval& other, OdGeInterval& result) const;
  // What is left of this range after taking other away: 0, 1 or 2 pieces.
  int subtract(const OdGeInterval& other, OdGeInterval& lhs, OdGeInterval& rhs) const;
  // The value clamped into the range.
  double clamp(double value) const;

  bool operator==(const OdGeInterval& other) const;
  bool operator!=(const OdGeInterval& other) const { return !(*this == other); }

private:
  double m_lower = 0.0;
  double m_upper = 0.0;
  double m_tol = 1.0e-12;
  bool m_boundedBelow = false;
  bool m_boundedAbove = false;
};
