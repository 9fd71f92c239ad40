/*
 * Runs RAY in scripted sessions and checks the rays left in model space, then drives the preview
 * tracker directly without a command. raysIn collects the rays in iteration order, which the tests
 * rely on when they index the result.
 */
#include "CVyDocument.h"
#include "OdDbBlockTable.h"
#include "OdDbRay.h"
#include "VyRayTracker.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<OdSmartPtr<OdDbRay>> raysIn(CVyDocument* document)
{
  std::vector<OdSmartPtr<OdDbRay>> rays;
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    OdSmartPtr<OdDbRay> ray = OdDbRay::cast(it->entity());
    // The cast gives null for an entity of another kind, which is skipped.
    if (ray)
      rays.push_back(ray);
  }
  return rays;
}

TEST(VyCommandRayTest, RaysFromOneStartPointUntilEnter)
{
  VyTestSession session;
  // 5,1 and 1,4 give unit directions +X and +Y from 1,1. The repeated 1,1 has no direction and is
  // refused, and Enter ends the run.
  const QString transcript = session.Run({"RAY", "1,1", "5,1", "1,4", "1,1", ""});
  const auto rays = raysIn(session.Document());
  ASSERT_EQ(2u, rays.size());
  EXPECT_TRUE(rays[0]->basePoint().isEqualTo({1, 1, 0}));
  EXPECT_TRUE(rays[0]->unitDir().isEqualTo({1, 0, 0}));
  EXPECT_TRUE(rays[1]->basePoint().isEqualTo({1, 1, 0}));
  EXPECT_TRUE(rays[1]->unitDir().isEqualTo({0, 1, 0}));
  EXPECT_TRUE(transcript.contains("Specify through point")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Invalid point.")) << "a through point on the start point draws nothing";
}

TEST(VyCommandRayTest, EnterAtTheStartDrawsNothing)
{
  VyTestSession session;
  session.Run({"RAY", ""});
  EXPECT_TRUE(raysIn(session.Document()).empty());
}

TEST(VyCommandRayTest, PreviewKeepsItsDirectionOnTheBasePoint)
{
  CVyRayTracker tracker(nullptr, {2, 2, 0}, OdDbDatabasePtr());
  tracker.setValue({2, 5, 0});
  EXPECT_TRUE(tracker.Ray()->unitDir().isEqualTo({0, 1, 0}));
  // The cursor is now on the base point, where no direction can be worked out, so the last one
  // must stay.
  tracker.setValue({2, 2, 0});
  EXPECT_TRUE(tracker.Ray()->unitDir().isEqualTo({0, 1, 0}));
}
} // namespace
