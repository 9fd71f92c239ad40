/*
 * Runs the TRAPEZOID command through a scripted session and compares the polyline it leaves with
 * corners worked out by hand. A list of typed answers goes in, the drawing is searched for
 * polylines, and their vertices are compared in order, so the start vertex and the direction round
 * the outline count as well as the shape. Thickness, polyline type and working plane are set
 * before the run, because the command takes them up as it draws.
 */
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbBlockTable.h"
#include "OdDbPolyline.h"
#include "../lines/VyDrawTestUtils.h"
#include "VyTestSession.h"

namespace
{
typedef std::vector<OdGePoint3d> Corners;

Corners lightweightCorners(const OdDbPolyline* polyline)
{
  Corners corners;
  for (unsigned i = 0; i < polyline->numVerts(); ++i)
  {
    OdGePoint3d p;
    polyline->getPointAt(i, p);
    corners.push_back(p);
  }
  return corners;
}

// The size check guards the indexing below. A mismatch leaves this helper but not the calling
// test, which runs on.
void expectCorners(const Corners& expected, const Corners& actual)
{
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(samePoint(expected[i], actual[i], 1e-9)) << "vertex " << i;
}

TEST(VyCommandTrapezoidTest, WorkedFigures)
{
  struct Case
  {
    const char* name;
    QStringList input;
    Corners corners;
  };
  // With M at 0,0, angle 0, length 10 and heights 4 and 2, the corners sit half a height to either
  // side of the axis: (0,2), (0,-2), then (10,-1), (10,1). A negative length moves the far end to
  // x = -10 but does not swap the sides. A second height of 0 still gives four vertices, the last
  // two equal.
  const Case cases[] = {
    {"angle 0", {"TRAPEZOID", "0,0", "0", "10", "4", "2"}, {{0, 2, 0}, {0, -2, 0}, {10, -1, 0}, {10, 1, 0}}},
    {"angle 90", {"TRAPEZOID", "0,0", "90", "10", "4", "2"}, {{-2, 0, 0}, {2, 0, 0}, {1, 10, 0}, {-1, 10, 0}}},
    {"equal heights", {"TRAPEZOID", "1,1", "0", "5", "2", "2"}, {{1, 2, 0}, {1, 0, 0}, {6, 0, 0}, {6, 2, 0}}},
    {"second height 0", {"TRAPEZOID", "0,0", "0", "10", "4", "0"}, {{0, 2, 0}, {0, -2, 0}, {10, 0, 0}, {10, 0, 0}}},
    {"negative axis", {"TRAPEZOID", "0,0", "0", "-10", "4", "2"}, {{0, 2, 0}, {0, -2, 0}, {-10, -1, 0}, {-10, 1, 0}}},
    {"Enter takes M and angle defaults, asks the rest again",
     {"TRAPEZOID", "", "", "", "10", "", "4", "", "2"},
     {{0, 2, 0}, {0, -2, 0}, {10, -1, 0}, {10, 1, 0}}},
    {"picked axis length counts only its distance",
     {"TRAPEZOID", "0,0", "0", "0,10", "4", "2"},
     {{0, 2, 0}, {0, -2, 0}, {10, -1, 0}, {10, 1, 0}}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    session.Document()->GetDatabase()->setTHICKNESS(0.5);
    session.Run(c.input);
    const std::vector<OdSmartPtr<OdDbPolyline>> found = entitiesIn<OdDbPolyline>(session.Document());
    ASSERT_EQ(1u, found.size());
    EXPECT_TRUE(found[0]->isClosed());
    EXPECT_EQ(0.5, found[0]->thickness());
    expectCorners(c.corners, lightweightCorners(found[0]));
  }
}

TEST(VyCommandTrapezoidTest, OldPolylineWhenThePolylineTypeAsksForOne)
{
  VyTestSession session;
  OdDbHostAppServices* services = session.Document()->GetDatabase()->appServices();
  const auto saved = services->getPLINETYPE();
  // The polyline type is held by the host services, not by the drawing, so it is put back before
  // an assertion can leave the test early.
  services->setPLINETYPE(0);
  session.Run({"TRAPEZOID", "0,0,3", "0", "10", "4", "2"});
  services->setPLINETYPE(saved);
  EXPECT_TRUE(entitiesIn<OdDbPolyline>(session.Document()).empty());
  const std::vector<OdSmartPtr<OdDb2dPolyline>> found = entitiesIn<OdDb2dPolyline>(session.Document());
  ASSERT_EQ(1u, found.size());
  EXPECT_TRUE(found[0]->isClosed());
  Corners corners;
  for (OdDbObjectIteratorPtr it = found[0]->vertexIterator(); !it->done(); it->step())
    corners.push_back(found[0]->vertexPosition(*OdDb2dVertex::cast(it->entity().get())));
  expectCorners({{0, 2, 3}, {0, -2, 3}, {10, -1, 3}, {10, 1, 3}}, corners);
}

TEST(VyCommandTrapezoidTest, FigureLiesInATiltedWorkingPlaneAtTheHeightOfItsMidpoint)
{
  // Working plane x along world X, y along world Z.
  VyTestSession session;
  session.Document()->GetDatabase()->SetUcs({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
  session.Run({"TRAPEZOID", "0,0,2", "0", "10", "4", "2"}); // M at world (0, -2, 0)
  const std::vector<OdSmartPtr<OdDbPolyline>> found = entitiesIn<OdDbPolyline>(session.Document());
  ASSERT_EQ(1u, found.size());
  // The plane's normal is (1,0,0) x (0,0,1) = (0,-1,0), so the height 2 of M becomes world y = -2
  // and the trapezoid's heights run along world z.
  EXPECT_TRUE(found[0]->normal().isEqualTo({0, -1, 0}));
  expectCorners({{0, -2, 2}, {0, -2, -2}, {10, -2, -1}, {10, -2, 1}}, lightweightCorners(found[0]));
}

TEST(VyCommandTrapezoidTest, CancelAtTheLastPromptDrawsNothing)
{
  VyTestSession session;
  session.Run({"TRAPEZOID", "0,0", "0", "10", "4", "*Cancel*"});
  EXPECT_TRUE(entitiesIn<OdDbEntity>(session.Document()).empty());
}
} // namespace
