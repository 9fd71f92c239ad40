/*
 * Gives the spline tests a session and the means to draw splines, run command scripts and read the
 * outcome. Test input goes through run(), after which the message and prompt helpers search what
 * the command line showed. Geometry is read back from model space through ids or splines() and
 * compared with samePoints. All helpers work on the one session the fixture owns, so ids obtained
 * before fresh() must not be used after it.
 */
#pragma once
#include "CVyDocument.h"
#include "OdDbBlockTable.h"
#include "OdDbSpline.h"
#include "OdGeKnotVector.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A session of its own for each test, with helpers to put splines into its drawing and read
// them back.
class SplineEditTest : public ::testing::Test
{
protected:
  void SetUp() override { m_session = std::make_unique<VyTestSession>(); }
  void TearDown() override { m_session.reset(); }
  void fresh()
  {
    // Ends the old session before the next is built; assigning alone would have both alive for a
    // moment.
    m_session.reset();
    m_session = std::make_unique<VyTestSession>();
  }

  CVyDocument* document() const { return m_session->Document(); }
  VyTestSession& session() { return *m_session; }
  QString run(const QStringList& lines) { return m_session->Run(lines); }
  QString transcript() const { return m_session->CommandLine().Transcript(); }
  QStringList messages() const { return m_session->CommandLine().Messages(); }
  // Counts entries equal to the whole text; a message that merely contains it does not count.
  int countMessage(const char* text) const { return messages().count(text); }
  std::vector<std::string> prompts() const
  {
    std::vector<std::string> found;
    // Prompts starting with "Command" are left out, so index 0 is the first question the running
    // command asks.
    for (const QString& p : m_session->CommandLine().Prompts())
      if (!p.startsWith("Command"))
        found.push_back(p.toStdString());
    return found;
  }

  // Compares the full prompt, including a default such as <4>.
  int promptCount(const char* text) const
  {
    const std::vector<std::string> all = prompts();
    return int(std::count(all.begin(), all.end(), std::string(text)));
  }
  bool prompted(const char* text) const { return promptCount(text) > 0; }

  OdDbObjectId append(OdDbEntity* entity)
  {
    // Model space must be open for writing to take a new entity.
    OdDbBlockTableRecordPtr space = document()->GetDatabase()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    entity->setDatabaseDefaults(document()->GetDatabase(), true);
    return space->appendOdDbEntity(entity);
  }
  // A clamped spline of degree 3 (or less) on the control points, knots on 0 to 2.
  OdDbObjectId addControlSpline(const OdGePoint3dArray& points, const OdGeDoubleArray& weights = {})
  {
    OdDbSplinePtr spline = OdDbSpline::createObject();
    // n - 1 caps the degree for short lists: three points give degree 2. There must be at least
    // two points.
    const int n = int(points.size()), d = std::min(3, n - 1);
    OdGeDoubleArray knots(size_t(d + 1), 0.0);
    // Spreads the inner knots evenly between 0 and 2. Four points of degree 3 have none; five have
    // n - d = 2 spans and so one knot at 1 * 2 / 2 = 1.
    for (int i = 1; i < n - d; ++i)
      knots.push_back(i * 2.0 / (n - d));
    knots.insert(knots.end(), size_t(d + 1), 2.0);
    // Non-empty weights make the spline rational, and there must then be one for each point.
    spline->setNurbsData(d, !weights.empty(), false, false, points, knots, weights);
    return append(spline.get());
  }
  OdDbObjectId addFitSpline(const OdGePoint3dArray& points)
  {
    OdDbSplinePtr spline = OdDbSpline::createObject();
    // Zero vectors leave the end tangents unset, and with tolerance 0 the curve passes through its
    // points.
    spline->setFitData(points, 3, 0.0, OdGeVector3d(), OdGeVector3d());
    return append(spline.get());
  }
  // Opens for reading. Null if the object is not a spline, which callers do not check.
  static OdDbSplinePtr open(OdDbObjectId id) { return OdDbSpline::cast(id.openObject()); }
  std::vector<OdDbSplinePtr> splines() const
  {
    // Keeps the order of model space and skips everything that is not a spline.
    std::vector<OdDbSplinePtr> found;
    OdDbBlockTableRecordPtr space = document()->GetDatabase()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbSplinePtr s = OdDbSpline::cast(it->entity()))
        found.push_back(s);
    return found;
  }

  static OdGePoint3dArray controlPoints(const OdDbSpline* spline)
  {
    OdGePoint3dArray points;
    for (int i = 0; i < spline->numControlPoints(); ++i)
    {
      OdGePoint3d p;
      spline->getControlPointAt(i, p);
      points.push_back(p);
    }
    return points;
  }
  static OdGePoint3dArray fitPoints(const OdDbSpline* spline)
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
  static std::vector<double> knots(const OdDbSpline* spline)
  {
    int degree;
    bool rational, closed, periodic;
    OdGePoint3dArray points;
    OdGeKnotVector k;
    OdGeDoubleArray weights;
    double tolerance;
    // Returns the whole definition at once; only the knots are passed on.
    spline->getNurbsData(degree, rational, closed, periodic, points, k, weights, tolerance);
    return k.getArray();
  }
  static ::testing::AssertionResult samePoints(const OdGePoint3dArray& expected, const OdGePoint3dArray& actual)
  {
    // Comes first so that the loop can index both lists. The order of points matters, and each
    // pair may differ by up to 1e-8.
    if (expected.size() != actual.size())
      return ::testing::AssertionFailure() << expected.size() << " points expected, " << actual.size() << " given";
    for (size_t i = 0; i < expected.size(); ++i)
      if (expected[i].distanceTo(actual[i]) > 1e-8)
        return ::testing::AssertionFailure() << "point " << i << ": (" << actual[i].x << ", " << actual[i].y << ")";
    return ::testing::AssertionSuccess();
  }

  // A cubic on four control vertices from the origin round a square; its ends lie on its
  // first and last vertex.
  const OdGePoint3dArray kSquare{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  // A fit spline through four points, picked at one of them.
  const OdGePoint3dArray kWave{{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {30, 10, 0}};

private:
  // Set only between SetUp and TearDown; the helpers use it without a check.
  std::unique_ptr<VyTestSession> m_session;
};
