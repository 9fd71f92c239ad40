#pragma once

// Tolerances of geometric comparisons: equalPoint for point coincidence, equalVector for
// directions (compared on unit vectors).
class OdGeTol
{
public:
  constexpr explicit OdGeTol(double t = 1.0e-10) : m_equalPoint(t), m_equalVector(t) {}
  constexpr OdGeTol(double point, double vector) : m_equalPoint(point), m_equalVector(vector) {}

  double equalPoint() const { return m_equalPoint; }
  double equalVector() const { return m_equalVector; }
  void setEqualPoint(double t) { m_equalPoint = t; }
  void setEqualVector(double t) { m_equalVector = t; }

private:
  double m_equalPoint;
  double m_equalVector;
};

struct OdGeContext
{
  static OdGeTol gTol;
  static OdGeTol gZeroTol;
};
