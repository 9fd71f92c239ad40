/*
 * Runs COPY on one known line and checks where the copies land, which prompts appear and what is
 * remembered afterwards. CopySession answers the selection prompts itself, so a test lists only
 * the answers from the first point on, and copies() reads the result back as start points. Because
 * the source line starts at the origin, a copy's start point equals its displacement. Some state
 * outlasts a session, namely COPYMODE and the active-layer switch, and the tests that change it
 * put it back.
 */
#include "CVyApplicationServices.h"
#include "CVyAssignToActiveLayer.h"
#include "CVyCommandReset.h"
#include "CVyCustomActionData.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbLayerTable.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace VyModifyTest;

namespace
{
// A session with a line from (0,0) to (1,0); COPY selects it with ALL.
struct CopySession
{
  VyTestSession session;
  OdDbObjectId line;
  CopySession()
  {
    // No decimals, so that displacements print as <3,4>.
    db()->setLUPREC(0);
    line = addLine(session.Document(), {0, 0, 0}, {1, 0, 0});
  }
  CVyDatabase* db() { return session.Document()->GetDatabase(); }
  QString Copy(const QStringList& answers)
  {
    // ALL takes every entity and the empty answer ends the selection.
    QStringList lines{"COPY", "ALL", ""};
    lines << answers;
    return session.Run(lines);
  }
  // The start points of the copies, in drawing order.
  std::vector<OdGePoint3d> copies()
  {
    std::vector<OdGePoint3d> found;
    // The source is left out by its id. The cast expects everything else in the drawing to be a
    // line.
    for (const OdDbEntityPtr& e : entitiesIn(session.Document()))
      if (e->objectId() != line)
        found.push_back(OdDbLine::cast(e.get())->startPoint());
    return found;
  }
};

::testing::AssertionResult copiesAt(const std::vector<OdGePoint3d>& actual, const std::vector<OdGePoint3d>& expected)
{
  // Sizes are compared first, since the loop below indexes both lists by the length of one.
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << actual.size() << " copies, " << expected.size() << " expected";
  for (size_t i = 0; i < actual.size(); ++i)
    if (!samePoint(expected[i], actual[i], 1e-9))
      return samePoint(expected[i], actual[i], 1e-9) << " (copy " << i << ")";
  return ::testing::AssertionSuccess();
}

TEST(VyCommandCopyTest, PlacementsCopyByTheirVectors)
{
  struct Case
  {
    const char* name;
    QStringList answers;
    std::vector<OdGePoint3d> copies;
    // Text that must appear in the transcript, or null when the case has none to check.
    const char* shown;
  };
  // A pattern count includes the source, so 5 elements give 4 copies. Normally the point is the
  // step: 10,0 gives 10, 20, 30 and 40. With F it is the place of the last element, so the step is
  // 10 / (5 - 1) = 2.5. A pattern holds for one placement, after which a point makes a single copy
  // again. Enter with nothing placed uses the first point as the displacement, also when U has
  // taken everything back: first point 1,2 gives a copy at (1,2).
  const Case cases[] = {
    {"several second points", {"0,0", "0,5", "0,10", ""}, {{0, 5, 0}, {0, 10, 0}}, nullptr},
    {"Displacement", {"D", "3,4"}, {{3, 4, 0}}, nullptr},
    {"Relative point", {"R", "3,4"}, {{3, 4, 0}}, nullptr},
    {"Enter at the first second point", {"2,3", ""}, {{2, 3, 0}}, "(Enter to use first point as displacement)"},
    {"pattern of 2", {"0,0", "P", "2", "10,0", ""}, {{10, 0, 0}}, nullptr},
    {"pattern of 5", {"0,0", "P", "", "10,0", ""}, {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}},
     "Specify number of elements to pattern <5>"},
    {"fitted pattern", {"0,0", "P", "5", "F", "10,0", ""}, {{2.5, 0, 0}, {5, 0, 0}, {7.5, 0, 0}, {10, 0, 0}}, nullptr},
    {"single again after a pattern", {"0,0", "P", "3", "10,0", "0,5", ""}, {{10, 0, 0}, {20, 0, 0}, {0, 5, 0}},
     "Specify second point [Pattern/Exit/Undo] <Pattern>"},
    {"undo of a pattern to nothing, then Enter", {"1,2", "P", "3", "11,2", "U", ""}, {{1, 2, 0}},
     "Command has been completely undone."},
    {"one Undo takes back only the last placement", {"0,0", "0,5", "0,10", "U", ""}, {{0, 5, 0}}, nullptr},
    {"two Undos take back both placements", {"0,0", "0,5", "0,10", "U", "U", "*Cancel*"}, {},
     "Command has been completely undone."},
    {"cancel after two placements keeps them", {"0,0", "0,5", "0,10", "*Cancel*"}, {{0, 5, 0}, {0, 10, 0}}, nullptr},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CopySession s;
    const QString transcript = s.Copy(c.answers);
    // Cases that end in Cancel also expect the normal result.
    EXPECT_EQ(kVyNormal, lastResult(L"_COPY")) << qPrintable(transcript);
    EXPECT_TRUE(copiesAt(s.copies(), c.copies)) << qPrintable(transcript);
    if (c.shown)
      EXPECT_TRUE(transcript.contains(c.shown)) << qPrintable(transcript);
    EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {1, 0, 0}));
    // The undo block has to be closed on each way out, whether by Enter, U or Cancel, for the
    // single undo below to cover the whole command.
    EXPECT_FALSE(s.db()->isUndoBlockStarted());
    s.db()->undo();
    EXPECT_TRUE(s.copies().empty()) << "one undo takes the whole command back";
  }
}

TEST(VyCommandCopyTest, DisplacementAndCountAreRememberedPerDocument)
{
  CopySession s;
  // Two runs leave a displacement of 3,4 and a count of 3 behind for the prompts checked next.
  s.Copy({"D", "3,4"});
  s.Copy({"0,0", "P", "3", "1,0", ""});
  const QString again = s.Copy({"D", "", });
  EXPECT_TRUE(again.contains("Specify displacement <3,4>")) << qPrintable(again);
  // Cancel at the count prompt is enough, as only the offered default matters.
  EXPECT_TRUE(s.Copy({"0,0", "P", "*Cancel*"}).contains("Specify number of elements to pattern <3>"));

  // The new document gets its own precision and a line for ALL to find. Nothing is remembered for
  // it, so the prompts offer 0,0 and 5 again.
  CVyDocument* other = s.session.Host().NewDocument();
  other->GetDatabase()->setLUPREC(0);
  addLine(other, {0, 0, 0}, {1, 0, 0});
  EXPECT_TRUE(s.Copy({"D", "*Cancel*"}).contains("Specify displacement <0,0>"));
  EXPECT_TRUE(s.Copy({"0,0", "P", "*Cancel*"}).contains("Specify number of elements to pattern <5>"));
}

TEST(VyCommandCopyTest, SingleCopiesFromTheSettingAndFromScripts)
{
  for (int source : {0, 1})
  {
    SCOPED_TRACE(source ? "a script" : "the copy setting");
    CopySession s;
    CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
    // The setting belongs to the application, so the old value is kept and put back before the
    // checks.
    const int saved = app->GetInt(L"COPYMODE");
    if (source)
    {
      CVyHostSession::Interaction interaction = s.session.Host().GetInteraction();
      // The script run leaves COPYMODE alone: being run from a script must be enough to get a
      // single copy.
      interaction.script = true;
      s.session.Host().SetInteraction(interaction);
    }
    else
      app->SetInt(L"COPYMODE", 1);
    // One point more than a single copy needs. If the command went on, 0,10 would give a second
    // copy and the comparison would fail.
    const QString transcript = s.Copy({"0,0", "0,5", "0,10"});
    app->SetInt(L"COPYMODE", saved);
    EXPECT_TRUE(copiesAt(s.copies(), {{0, 5, 0}})) << qPrintable(transcript);
    EXPECT_TRUE(transcript.contains("[Displacement/active Layer/Multiple]")) << qPrintable(transcript);
  }
}

TEST(VyCommandCopyTest, CopiesGoOntoTheActiveLayerWhenAsked)
{
  CopySession s;
  OdDbLayerTablePtr layers = s.db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"Copies");
  const OdDbObjectId layerId = layers->add(layer.get());
  // Releases the layer table, open for writing until here, before the command runs.
  layers = nullptr;
  s.db()->setCLAYER(layerId);
  // Enter at the first point prompt leads to the active-layer question, and Y switches it on for
  // this run and later ones.
  const QString transcript = s.Copy({"", "Y", "0,0", "0,5", ""});
  EXPECT_TRUE(transcript.contains("Active settings: Copy on active layer = Off")) << qPrintable(transcript);
  const QString next = s.Copy({"*Cancel*"});
  EXPECT_TRUE(next.contains("Active settings: Copy on active layer = On")) << qPrintable(next);
  std::vector<OdDbEntityPtr> all = entitiesIn(s.session.Document());
  // Drawing order puts the source first and its copy second; only the copy may change layer.
  ASSERT_EQ(2u, all.size());
  EXPECT_EQ(layerId, all[1]->layerId());
  EXPECT_EQ(s.db()->getLayerZeroId(), all[0]->layerId());
  // The switch lives in the registered command object, which outlasts the session. Without this
  // reset a later COPY would start with it on.
  OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(L"_COPY");
  dynamic_cast<CVyCommandReset*>(command.get())->ResetToDefaults(nullptr);
  EXPECT_FALSE(dynamic_cast<CVyAssignToActiveLayer*>(command.get())->GetAssignToActiveLayer());
}

TEST(VyCommandCopyTest, PreviewAtTheCursorIsThePlacement)
{
  CopySession s;
  // Leaves the command waiting for the second point of a three-element pattern, so the cursor can
  // be moved before the pick.
  s.session.CommandLine().Type({"COPY", "ALL", "", "0,0", "P", "3"});
  s.session.CommandLine().MoveCursor({0, 4, 0});
  s.session.CommandLine().Pick({0, 4, 0});
  // Enter ends the command, which goes on asking for points after the placement.
  s.session.Run({""});
  const std::vector<OdGePoint3d> copies = s.copies();
  EXPECT_TRUE(copiesAt(copies, {{0, 4, 0}, {0, 8, 0}}));
  // Only the new lines are collected, because the preview is compared with the copies and not with
  // the source.
  std::vector<OdDbEntityPtr> made;
  for (const OdDbEntityPtr& e : entitiesIn(s.session.Document()))
    if (e->objectId() != s.line)
      made.push_back(e);
  // The preview of the pick was the last one drawn.
  EXPECT_TRUE(previewShows(s.session.Document()->getUserIO()->Preview(), made));
}

TEST(VyCommandCopyTest, RecordingGivesOneActionOfKindTwoWithEachOffset)
{
  CopySession s;
  CVyActionRecorder* recorder = s.session.Document()->GetActionRecorder();
  recorder->StartRecording();
  // Cancel comes after the pattern is placed, so the copies stay and must still be recorded.
  s.Copy({"0,0", "P", "3", "10,0", "*Cancel*"});
  const auto actions = recorder->StopRecording();
  ASSERT_EQ(1u, actions.size());
  EXPECT_EQ(2, actions[0].kind);
  // The offsets close the list: index 3 holds that of the second copy, twice the step of 10, so
  // (20,0,0).
  ASSERT_EQ(4u, actions[0].values.size());
  EXPECT_TRUE(samePoint({20, 0, 0}, actions[0].values[3].GetPoint()));
  EXPECT_TRUE(recorder->RecordSwitch());
}
} // namespace
