/*
 * Looks up drawing commands by global name in the registered command stack and checks that each
 * listed one reports its expected help topic, without running any of them.
 */
#include "CVyCommand.h"
#include "OdEdCommandStack.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
TEST(VyDrawHelpTopicsTest, EachDrawingCommandHasItsOwnTopic)
{
  VyTestSession session;
  struct Case
  {
    const wchar_t* globalName;
    int topic;
  };
  const Case cases[] = {{L"_LINE", 1101},    {L"_POINT", 1102},         {L"_RECTANGLE", 1107},
                        {L"_SIMPLEPOLYGON", 1108}, {L"_POLYLINE", 1109}, {L"_SOLID", 1110}, {L"_SKETCH", 1134},
                        {L"_INFINITELINE", 1136}, {L"_RAY", 1139},     {L"_POLYGON", 1140},
                        {L"_RING", 1113}, {L"_MASK", 1137}, {L"_TRAPEZOID", 1138}, {L"_TRACE", 1146},
                        {L"_-CLOUD", 1172}, {L"_CLOUD", 1168}, {L"_INSERTSHAPE", 1159}};
  // Collects the topics met so far. Inserting one a second time fails, so two listed commands
  // can't share a topic even if the table itself repeats a number.
  std::set<int> seen;
  for (const Case& c : cases)
  {
    // This smart pointer holds the command while the raw pointer from the cast is in use.
    OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(OdString(c.globalName));
    ASSERT_TRUE(command) << OdString(c.globalName).c_str();
    const CVyCommand* vy = dynamic_cast<const CVyCommand*>(command.get());
    ASSERT_TRUE(vy);
    EXPECT_EQ(c.topic, vy->GetHelpId());
    EXPECT_TRUE(seen.insert(vy->GetHelpId()).second);
  }
}
} // namespace
