/*
 * Runs SCALE with scripted answers on a line from (1,0) to (3,0) and reads the factor back from
 * where its ends land. The base point is the origin in every run, so the start shows the factor
 * directly. The tests also follow what the command remembers between runs, what it previews and
 * what it records. The order of runs inside a test matters, since each one scales the result of
 * the one before and may change the defaults.
 */
#include "CVyCustomActionData.h"
#include "CVyUserIO.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

using namespace VyModifyTest;

namespace
{
// A session with one line from (1,0) to (3,0), selected with ALL; SCALE's base point is the
// origin, so a factor f gives (f,0)-(3f,0).
struct ScaleSession
{
  VyTestSession session;
  OdDbObjectId line;
  ScaleSession()
  {
    // Zero decimals make the defaults print as whole numbers, such as <2>, which the prompt checks
    // look for.
    db()->setLUPREC(0);
    line = addLine(session.Document(), {1, 0, 0}, {3, 0, 0});
  }
  CVyDatabase* db() { return session.Document()->GetDatabase(); }
  QString Scale(const QStringList& answers)
  {
    QStringList lines{"SCALE", "ALL", "", "0,0"};
    lines << answers;
    return session.Run(lines);
  }
  ::testing::AssertionResult scaledBy(double factor) { return lineIs(line, {factor, 0, 0}, {3 * factor, 0, 0}); }
};

TEST(VyCommandScaleTest, FactorsAndLengthsScaleAboutTheBasePoint)
{
  struct Case
  {
    const char* name;
    QStringList answers;
    double factor;
    int result;
    int refusals;
  };
  // The factor is the new length over the reference length: 3 over 2 is 1.5, and the 2 units from
  // (1,1) to (1,3) over 4 give 0.5. The lower limit holds for typed factors but not for lengths,
  // so 1e-11 is refused as a factor while 2e-12 over 1e-12 is accepted and gives 2. Coinciding
  // points are refused with the same message, which is why that case counts one refusal.
  const Case cases[] = {
    {"factor", {"2"}, 2, kVyNormal, 0},
    {"zero, negative and tiny factors refused", {"0", "-1", "1e-11", "2"}, 2, kVyNormal, 3},
    {"reference 2 to 3", {"R", "2", "3"}, 1.5, kVyNormal, 0},
    {"tiny reference length accepted", {"R", "1e-12", "2e-12"}, 2, kVyNormal, 0},
    {"reference 4 by two points", {"R", "4", "P", "1,1", "1,3"}, 0.5, kVyNormal, 0},
    {"coinciding points ask the end point again", {"R", "4", "P", "1,1", "1,1", "1,3"}, 0.5, kVyNormal, 1},
    {"Enter at the start point", {"R", "4", "P", ""}, 1, kVyCancel, 0},
    {"cancel at the factor", {"*Cancel*"}, 1, kVyCancel, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ScaleSession s;
    const QString transcript = s.Scale(c.answers);
    EXPECT_EQ(c.result, lastResult(L"_SCALE")) << qPrintable(transcript);
    EXPECT_TRUE(s.scaledBy(c.factor));
    EXPECT_EQ(c.refusals, transcript.count("Value must be positive and nonzero.")) << qPrintable(transcript);
    // The switch has to be on again however the command ended, cancelled runs included.
    EXPECT_TRUE(s.session.Document()->GetActionRecorder()->RecordSwitch());
    // A cancelled run has left the line as it was, so there is no scaling to take back.
    if (c.result == kVyNormal)
    {
      s.db()->undo();
      EXPECT_TRUE(s.scaledBy(1));
    }
  }
}

TEST(VyCommandScaleTest, FactorIsRememberedForEveryDrawingAndLengthsPerDrawing)
{
  ScaleSession s;
  s.Scale({"2"});
  s.Scale({"R", "2", "3"});
  // The two runs multiply: 2 times 3/2 is 3.
  EXPECT_TRUE(s.scaledBy(3));
  // The reference lengths just accepted are the defaults; the default factor stays 2.
  const QString again = s.Scale({"R", "", "*Cancel*"});
  EXPECT_TRUE(again.contains("Specify scale factor [Reference] <2>")) << qPrintable(again);
  EXPECT_TRUE(again.contains("Specify reference length <2>")) << qPrintable(again);
  EXPECT_TRUE(again.contains("Specify new length [Points] <3>")) << qPrintable(again);
  // Points measures the new length it remembers.
  s.Scale({"R", "4", "P", "1,1", "1,3"});
  // The distance from (1,1) to (1,3) is 2, and that replaces the 3 offered before.
  EXPECT_TRUE(s.Scale({"R", "4", "*Cancel*"}).contains("Specify new length [Points] <2>"));

  // From here on s.Scale works in the new drawing, so the checks use its line and not s.line.
  CVyDocument* other = s.session.Host().NewDocument();
  other->GetDatabase()->setLUPREC(0);
  const OdDbObjectId line = addLine(other, {1, 0, 0}, {3, 0, 0});
  // Enter accepts the factor 2 typed in the first drawing, while the lengths below start from 1
  // again.
  const QString byDefault = s.Scale({""});
  EXPECT_TRUE(byDefault.contains("Specify scale factor [Reference] <2>")) << qPrintable(byDefault);
  EXPECT_TRUE(lineIs(line, {2, 0, 0}, {6, 0, 0}));
  const QString fresh = s.Scale({"R", "", "*Cancel*"});
  EXPECT_TRUE(fresh.contains("Specify reference length <1>")) << qPrintable(fresh);
  EXPECT_TRUE(fresh.contains("Specify new length [Points] <1>")) << qPrintable(fresh);
}

TEST(VyCommandScaleTest, PreviewAtTheCursorIsTheScaledSelection)
{
  ScaleSession s;
  s.session.CommandLine().Type({"SCALE", "ALL", "", "0,0"});
  // The cursor is 3 away from the base point, which makes the factor 3; the pick at the same place
  // lets the preview be compared with the result.
  s.session.CommandLine().MoveCursor({0, 3, 0});
  s.session.CommandLine().Pick({0, 3, 0});
  s.session.Run({});
  EXPECT_TRUE(s.scaledBy(3));
  EXPECT_TRUE(previewShows(s.session.Document()->getUserIO()->Preview(), {OdDbEntity::cast(s.line.openObject().get())}));
}

TEST(VyCommandScaleTest, RecordingGivesOneActionWithBasePointAndTheFactorApplied)
{
  ScaleSession s;
  CVyActionRecorder* recorder = s.session.Document()->GetActionRecorder();
  recorder->StartRecording();
  s.Scale({"R", "2", "3"});
  s.Scale({"*Cancel*"});
  const auto actions = recorder->StopRecording();
  ASSERT_EQ(1u, actions.size());
  EXPECT_EQ(5, actions[0].kind);
  ASSERT_EQ(4u, actions[0].values.size());
  EXPECT_EQ(CVyCustomActionData::kPoint, actions[0].values[2].GetKind());
  // The recorded value is the quotient of the two lengths, not the lengths themselves.
  EXPECT_DOUBLE_EQ(1.5, actions[0].values[3].GetReal());
  EXPECT_TRUE(recorder->RecordSwitch());
}
} // namespace
