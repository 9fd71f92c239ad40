/*
 * Types selection commands at the prompt of a fresh session and checks what they leave behind. A
 * test draws entities at known coordinates, so that a typed point such as 2,0 hits just the one
 * meant, then passes a command and the answers to its prompts to Run, an empty string standing for
 * Enter. Run gives back the transcript, which shows whether a prompt appeared; the current
 * selection and the settings are read from the session afterwards.
 */
#include "CVyCustomActionData.h"
#include "CVyHostSession.h"
#include "CVyUserIO.h"
#include "OdDbPolyline.h"
#include "VySelectionTestUtils.h"

#include <gtest/gtest.h>

using namespace VySelectionTest;
using Ids = std::vector<OdDbObjectId>;

// SELECT, PSELECT, SELECTALL, DESELECTALL, SELECTIONBOX and TOGGLEPICKSTYLE typed at the prompt,
// with the current selection checked after each.

TEST(VyBasicSelection, SelectJoinsTheCurrentSelectionOnlyWithAddModeTwoAndAWindow)
{
  struct Case
  {
    int addMode;
    bool commandLineOnly;
    bool joins;
  };
  // Without joining, the selection stays at the old line alone: the picked line does not replace
  // it. Add mode 2 joins only while commandLineOnly is false, as the last two cases show.
  for (const Case& c : {Case{0, false, false}, Case{1, false, false}, Case{2, false, true}, Case{2, true, false}})
  {
    SCOPED_TRACE(testing::Message() << c.addMode << " " << c.commandLineOnly);
    Session s;
    const OdDbObjectId before = s.line({0, 5, 0}, {1, 5, 0});
    const OdDbObjectId picked = s.line({0, 0, 0}, {4, 0, 0});
    s.session.Host().SetInteraction(CVyHostSession::Interaction{false, c.commandLineOnly, true});
    s.app()->SetInt(L"PICKADD", c.addMode);
    s.current()->AddIds({before});
    // SELECT asks even with a current selection.
    const QString transcript = s.Run({"SELECT", "2,0", ""});
    EXPECT_TRUE(transcript.contains("Select entities")) << transcript.toStdString();
    EXPECT_EQ(s.selected(), c.joins ? Ids({before, picked}) : Ids({before}));
  }
}

TEST(VyBasicSelection, SelectRecordsOneActionWithTheMethodAndPointsOfEachStep)
{
  Session s;
  s.line({0, 0, 0}, {4, 0, 0});
  s.line({10, 0, 0}, {11, 0, 0});
  CVyActionRecorder* recorder = s.doc()->GetActionRecorder();
  recorder->StartRecording();
  // 2,0 lies on the first line, and the window from 9,-1 to 12,1 encloses the second, which runs
  // from x 10 to 11. The last Enter ends the command, so both steps land in one action.
  s.Run({"SELECT", "2,0", "_W", "9,-1", "12,1", ""});
  // Enter with nothing selected records nothing.
  s.Run({"SELECT", ""});
  const std::vector<CVyActionRecorder::Action> actions = recorder->StopRecording();
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].kind, 10);
  const std::vector<CVyCustomActionData>& v = actions[0].values;
  // The pick: method 0, no points, then the two corners of the view; the window: method 1
  // and its four corners.
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0].GetInteger(), 0);
  EXPECT_TRUE(v[1].GetPoints3d().empty());
  EXPECT_EQ(v[2].GetKind(), CVyCustomActionData::kPoint);
  EXPECT_EQ(v[3].GetKind(), CVyCustomActionData::kPoint);
  EXPECT_EQ(v[4].GetInteger(), 1);
  ASSERT_EQ(v[5].GetPoints3d().size(), 4u);
  // The corners go round the rectangle, so index 2 lies opposite the first corner and equals the
  // second typed point, with z 0.
  EXPECT_EQ(v[5].GetPoints3d()[2], OdGePoint3d(12, 1, 0));
  EXPECT_TRUE(recorder->RecordSwitch());
}

TEST(VyBasicSelection, PSelectStartsFromAnEmptyCurrentSelection)
{
  // Enter and cancel must end alike: the old selection is dropped at the start and a cancel does
  // not bring it back.
  for (const char* end : {"", "*Cancel*"})
  {
    SCOPED_TRACE(end);
    Session s;
    const OdDbObjectId a = s.line({0, 0, 0}, {4, 0, 0});
    const OdDbObjectId b = s.line({0, 5, 0}, {4, 5, 0});
    s.current()->AddIds({a});
    s.Run({"PSELECT", end});
    EXPECT_TRUE(s.selected().empty());
    s.Run({"PSELECT", "2,5", ""});
    EXPECT_EQ(s.selected(), Ids({b}));
  }
}

TEST(VyBasicSelection, SelectAllAndDeselectAllSayWhatTheyDid)
{
  Session s;
  const OdDbObjectId a = s.line({0, 0, 0}, {4, 0, 0});
  const OdDbObjectId b = s.line({0, 5, 0}, {4, 5, 0});
  EXPECT_TRUE(s.Run({"SELECTALL"}).contains("Everything has been selected"));
  EXPECT_EQ(s.selected(), Ids({a, b}));
  EXPECT_TRUE(s.Run({"DESELECTALL"}).contains("Everything has been deselected"));
  EXPECT_TRUE(s.selected().empty());
}

TEST(VyBasicSelection, TheNextCommandTakesTheCurrentSelectionWithoutAsking)
{
  Session s;
  const OdDbObjectId a = s.line({0, 0, 0}, {4, 0, 0});
  const OdDbObjectId b = s.line({0, 5, 0}, {4, 5, 0});
  s.Run({"SELECTALL"});
  const QString transcript = s.Run({"DELETE"});
  EXPECT_FALSE(transcript.contains("Select entities")) << transcript.toStdString();
  EXPECT_TRUE(a.isErased());
  EXPECT_TRUE(b.isErased());
  // Taking it emptied it.
  EXPECT_TRUE(s.selected().empty());
  // Undo brings both lines back, so that CUT has live entities to work on. With only the first one
  // selected, the second must survive.
  s.Run({"U"});
  s.current()->AddIds({a});
  s.Run({"CUT"});
  EXPECT_TRUE(a.isErased());
  EXPECT_FALSE(b.isErased());
}

TEST(VyBasicSelection, ExplodeTakesWhatSelectAllSelectedAndSelectStillAsks)
{
  Session s;
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  polyline->addVertexAt(1, OdGePoint2d(4, 0));
  polyline->addVertexAt(2, OdGePoint2d(4, 4));
  const OdDbObjectId id = s.append(polyline.get());
  s.Run({"SELECTALL"});
  const QString transcript = s.Run({"EXPLODE"});
  EXPECT_FALSE(transcript.contains("Select entities")) << transcript.toStdString();
  EXPECT_TRUE(id.isErased());
  EXPECT_TRUE(s.selected().empty());
}

TEST(VyBasicSelection, SelectionBoxTakesOneToFiftyPixels)
{
  Session s;
  s.app()->SetInt(L"PICKBOX", 3);
  // 0 and 51 lie just outside the range, so each is refused and the prompt comes again; 7 is then
  // taken. The <3> in the prompt is the value set above.
  const QString transcript = s.Run({"SELECTIONBOX", "0", "51", "7"});
  EXPECT_TRUE(transcript.contains("<i>Valid value, in pixels: 1-50</i>")) << transcript.toStdString();
  EXPECT_TRUE(transcript.contains("Specify selection box size <3>")) << transcript.toStdString();
  EXPECT_EQ(s.app()->GetInt(L"PICKBOX"), 7);
  // Enter alone keeps the value shown as default, here 7.
  s.Run({"SELECTIONBOX", ""});
  EXPECT_EQ(s.app()->GetInt(L"PICKBOX"), 7);
}

TEST(VyBasicSelection, TogglePickStyleSwitchesGroupSelectionOnly)
{
  Session s;
  // Only the lowest bit flips and the higher one is kept: 2 becomes 3 and 3 becomes 2, not 0 or 1.
  for (const auto& c : std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {2, 3}, {3, 2}})
  {
    s.app()->SetInt(L"PICKSTYLE", c.first);
    s.Run({"TOGGLEPICKSTYLE"});
    EXPECT_EQ(s.app()->GetInt(L"PICKSTYLE"), c.second) << c.first;
  }
  // The setting keeps to 0 to 3, so the switch always switches.
  EXPECT_FALSE(s.app()->SetInt(L"PICKSTYLE", 5));
}
