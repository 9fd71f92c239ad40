/*
 * Helpers for the spline tests: they read a spline's data back out of the drawing and compare it.
 * A test collects its splines with splinesIn, takes knots or fit points from one of them, and
 * hands the points to samePoints, whose result goes straight into an EXPECT or ASSERT. The fixture
 * serves tests that change the application's spline settings, which are not tied to one document.
 */
#pragma once
#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "OdDbBlockTable.h"
#include "OdDbSpline.h"
#include "OdGeKnotVector.h"

#include <gtest/gtest.h>

#include <vector>

// The splines of model space, in drawing order.
inline std::vector<OdDbSplinePtr> splinesIn(CVyDocument* document)
{
  std::vector<OdDbSplinePtr> found;
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbSplinePtr spline = OdDbSpline::cast(it->entity()))
      found.push_back(spline);
  return found;
}

inline std::vector<double> knotsOf(const OdDbSpline* spline)
{
  int degree;
  bool rational, closed, periodic;
  OdGePoint3dArray points;
  OdGeKnotVector knots;
  OdGeDoubleArray weights;
  double tolerance;
  spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, tolerance);
  return knots.getArray();
}

inline OdGePoint3dArray fitPointsOf(const OdDbSpline* spline)
{
  OdGePoint3dArray points;
  for (int i = 0; i < spline->numFitPoints(); ++i)
  {
    OdGePoint3d p;
    spline->getFitPointAt(i, p);
    points.push_back(p);
  }
  return points;
}

// The sizes are compared first, so the index below is valid in both arrays. Points may differ by
// up to 1e-9 in distance, z included, though the message prints only x and y of the first
// mismatch.
inline ::testing::AssertionResult samePoints(const OdGePoint3dArray& expected, const OdGePoint3dArray& actual)
{
  if (expected.size() != actual.size())
    return ::testing::AssertionFailure() << expected.size() << " points expected, " << actual.size() << " given";
  for (size_t i = 0; i < expected.size(); ++i)
    if (expected[i].distanceTo(actual[i]) > 1e-9)
      return ::testing::AssertionFailure() << "point " << i << ": (" << actual[i].x << ", " << actual[i].y << ")";
  return ::testing::AssertionSuccess();
}

// The spline settings of the application back to their defaults around each test.
class SplineSettingsTest : public ::testing::Test
{
protected:
  // Resetting beforehand as well keeps a test independent of what ran earlier in the same process.
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static CVyApplicationServices* app() { return GetVySystemServices()->GetApplicationServices(); }

private:
  static void reset()
  {
    app()->ResetSetting(L"SPLINEMETHOD");
    app()->ResetSetting(L"SPLINEKNOTS");
  }
};
