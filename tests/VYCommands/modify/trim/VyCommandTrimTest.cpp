#include "CVyDatabase.h"
#include "../VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

using namespace VyModifyTest;

TEST(VyCommandTrimTest, Smoke)
{
  VyTestSession session;
  CVyDocument* doc = session.Document();
  const OdDbObjectId line = addLine(doc, {0, 0, 0}, {10, 0, 0});
  addLine(doc, {3, -1, 0}, {3, 1, 0});
  addLine(doc, {7, -1, 0}, {7, 1, 0});
  const QString t = session.Run({"TRIM", "", "5,0", ""});
  printf("%s\n", qPrintable(t));
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {3, 0, 0}));
  EXPECT_EQ(4u, entitiesIn(doc).size());
}
