/*
 * Runs the SOLID command from typed coordinates and compares the corners of the solids in model
 * space with the expected ones, in the order they were entered. The tests also check what the
 * command leaves for later commands, namely the previous point and direction, and what it takes
 * from them.
 */
#include "OdDbSolid.h"
#include "VyDrawTestUtils.h"
#include "VyPreviousPointHandler.h"
#include "VyTestSession.h"

namespace
{
typedef std::vector<OdSmartPtr<OdDbSolid>> Solids;

void expectCorners(const OdDbSolid* solid, const std::vector<OdGePoint3d>& corners)
{
  // A solid has four corners even when it looks three-sided, so callers must pass four points or
  // more.
  for (int i = 0; i < 4; ++i)
  {
    OdGePoint3d p;
    solid->getPointAt(i, p);
    EXPECT_TRUE(samePoint(corners[size_t(i)], p)) << "vertex " << i;
  }
}

TEST(VyCommandSolidTest, StripOfSolidsFromTheLastTwoCorners)
{
  VyTestSession session;
  session.Document()->GetDatabase()->setTHICKNESS(2.5);
  session.Run({"SOLID", "0,0", "1,0", "0,1", "1,1", "0,2", "1,2", ""});
  const Solids solids = entitiesIn<OdDbSolid>(session.Document());
  ASSERT_EQ(2u, solids.size());
  expectCorners(solids[0], {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  // The second solid starts from the last two corners of the first, (0, 1) and (1, 1), so only two
  // more points were typed for it.
  expectCorners(solids[1], {{0, 1, 0}, {1, 1, 0}, {0, 2, 0}, {1, 2, 0}});
  EXPECT_EQ(2.5, solids[1]->thickness());
  EXPECT_TRUE(samePoint({1, 2, 0}, CVyPreviousPointHandler::GetPreviousPoint(session.Document())));
  EXPECT_TRUE(CVyPreviousPointHandler::GetPreviousDirection(session.Document()).isEqualTo({1, 0, 0}));
}

TEST(VyCommandSolidTest, EnterOrExitAtTheFourthMakesAThreeSidedSolid)
{
  for (const char* end : {"", "E"})
  {
    VyTestSession session;
    const QString transcript = session.Run({"SOLID", "0,0", "4,0", "2,3", end});
    const Solids solids = entitiesIn<OdDbSolid>(session.Document());
    ASSERT_EQ(1u, solids.size());
    // A three-sided solid repeats its third corner as the fourth.
    expectCorners(solids[0], {{0, 0, 0}, {4, 0, 0}, {2, 3, 0}, {2, 3, 0}});
    EXPECT_TRUE(transcript.contains("Enter to create three-sided solid")) << qPrintable(transcript);
  }
}

TEST(VyCommandSolidTest, CancelAtTheFourthDiscardsOnlyThePendingSolid)
{
  VyTestSession session;
  session.Run({"SOLID", "0,0", "1,0", "0,1", "1,1", "5,5", "*Cancel*"});
  EXPECT_EQ(1u, entitiesIn<OdDbSolid>(session.Document()).size());
  // The unfinished solid is dropped, but its only point, (5, 5), still counts as the previous
  // point.
  EXPECT_TRUE(samePoint({5, 5, 0}, CVyPreviousPointHandler::GetPreviousPoint(session.Document())));
}

TEST(VyCommandSolidTest, EnterAtTheFirstContinuesFromTheLastPointOrEnds)
{
  VyTestSession session;
  session.Run({"SOLID", ""});
  EXPECT_TRUE(entitiesIn<OdDbSolid>(session.Document()).empty());
  // The first run had no last point to continue from and ended. This line leaves (3, 0) as the
  // last point, which Enter then takes as the first corner, so the order of the runs matters.
  session.Run({"LINE", "0,0", "3,0", ""});
  session.Run({"SOLID", "", "3,1", "4,0", ""});
  const Solids solids = entitiesIn<OdDbSolid>(session.Document());
  ASSERT_EQ(1u, solids.size());
  expectCorners(solids[0], {{3, 0, 0}, {3, 1, 0}, {4, 0, 0}, {4, 0, 0}});
}

TEST(VyCommandSolidTest, CornersGoOntoThePlaneOfTheFirst)
{
  VyTestSession session;
  session.Run({"SOLID", "0,0,5", "1,0,0", "0,1,9", "1,1,-3", ""});
  const Solids solids = entitiesIn<OdDbSolid>(session.Document());
  ASSERT_EQ(1u, solids.size());
  // The first corner's height of 5 replaces the typed heights 0, 9 and -3.
  expectCorners(solids[0], {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}, {1, 1, 5}});
  EXPECT_TRUE(solids[0]->normal().isEqualTo(OdGeVector3d::kZAxis));
}
} // namespace
