/*
 * Exercises the -LAYER command as typed: how a run ends, the prompt, the listing, and the options
 * Make, Set, New, ON, OFF, Freeze, Thaw, LOck and Unlock. Replies are consumed in order, so each
 * list ends with the empty reply or cancel that closes the command, and the tests then look at the
 * layer table, the active layer, messages and prompts. The last tests cover undo and the stored
 * layer states, which are kept per document.
 */
#include "CVyApplicationServices.h"
#include "CVyCommandLineMarkup.h"
#include "CVyCommandState.h"
#include "CVyLayErpHandler.h"
#include "CVySystemServices.h"
#include "VyLayerTestSession.h"

#include <gtest/gtest.h>

// -LAYER typed at the command prompt: the frame, the listing and the options that create,
// activate and switch layers.
namespace
{
struct LayerFixture : ::testing::Test
{
  VyLayerTestSession s;
  // Together with layer 0 this makes six layers, a number the tests below rely on. The names
  // overlap on purpose to exercise the patterns.
  void SetUp() override
  {
    for (const wchar_t* name : {L"A", L"B", L"AB", L"WALL-1", L"Wall"})
      s.add(name);
  }
  bool off(const wchar_t* name) { return s.layer(name)->isOff(); }
  bool frozen(const wchar_t* name) { return s.layer(name)->isFrozen(); }
  bool locked(const wchar_t* name) { return s.layer(name)->isLocked(); }
};

// True when some line contains the text as a substring, with case respected.
bool contains(const QStringList& lines, const QString& text)
{
  return lines.filter(text).size() > 0;
}

// Does nothing when run. Only its global name matters, as it makes the command state look as if a
// layer preview were active.
struct FakeCommand : OdEdCommand
{
  OdString globalName() const override { return L"_LAYERPREVIEW"; }
  OdString groupName() const override { return L"TEST"; }
  void execute(OdEdCommandContext*) override {}
};
} // namespace

TEST_F(LayerFixture, EnterAtTheFirstPromptEndsNormallyAndRecordsTheLayers)
{
  CVyDocument* document = s.session.Document();
  // Compared with a count taken beforehand, since only the growth by one state matters here.
  const size_t before = CVyLayErpHandler::States(document).size();
  s.Run({"-LAYER", ""});
  EXPECT_EQ(s.LastResult(), kVyNormal);
  EXPECT_EQ(CVyLayErpHandler::States(document).size(), before + 1);
  EXPECT_EQ(CVyLayErpHandler::States(document).back().layers.size(), 6u);
}

TEST_F(LayerFixture, EnterAfterAnOptionIsANormalEndAndCancelIsACancel)
{
  s.Run({"-LAYER", "ON", "A", ""});
  EXPECT_EQ(s.LastResult(), kVyNormal);
  s.Run({"-LAYER", "ON", "*Cancel*"});
  EXPECT_EQ(s.LastResult(), kVyCancel);
}

TEST_F(LayerFixture, ThePromptOffersPrintStylesOnlyWhenTheyAreNamed)
{
  for (bool named : {false, true})
  {
    // Named plot styles go with PSTYLEMODE off, hence the negation.
    s.db()->setPSTYLEMODE(!named);
    s.session.CommandLine().ClearTranscript();
    s.Run({"-LAYER", ""});
    // value(0) gives an empty string when no prompt matches, so the checks fail cleanly instead of
    // reading past the list.
    const QString prompt = s.Prompts().filter("Freeze").value(0);
    EXPECT_EQ(prompt.contains("Printable/PStyle/Thaw"), named) << prompt.toStdString();
    EXPECT_TRUE(prompt.startsWith("[? to list/Freeze/LColor/")) << prompt.toStdString();
    // Set works when typed, as other tests show, but the prompt does not offer it.
    EXPECT_FALSE(prompt.contains("Set")) << prompt.toStdString();
  }
}

TEST_F(LayerFixture, TheHistoryLinesLimitIsGivenBackHoweverTheRunEnds)
{
  CVySystemServices* services = GetVySystemServices();
  services->SetCommandHistoryLines(321);
  // One run ends normally and the other is cancelled inside an option. The limit must be 321 again
  // after both.
  for (const QStringList& lines : {QStringList{"-LAYER", ""}, QStringList{"-LAYER", "New", "*Cancel*"}})
  {
    s.Run(lines);
    EXPECT_EQ(services->GetCommandHistoryLines(), 321);
  }
}

TEST_F(LayerFixture, TheLayerPreviewBelowRefusesTheCommand)
{
  FakeCommand preview;
  CVyCommandState* state = s.session.Document()->GetCommandState();
  // Puts the preview beneath the -LAYER run. EndCommand has to follow while the local command
  // object still exists.
  state->BeginCommand(&preview);
  s.Run({"-LAYER", "New", "C", ""});
  state->EndCommand();
  // The refusal counts as a normal end, so only the message and the missing layer C reveal it.
  EXPECT_EQ(s.LastResult(), kVyNormal);
  EXPECT_TRUE(contains(s.Messages(), "-LAYER command not allowed during layer preview."));
  EXPECT_FALSE(s.has(L"C"));
}

TEST_F(LayerFixture, TheListingShowsEveryMatchAsATableRow)
{
  s.layer(L"A")->setIsFrozen(true);
  s.layer(L"A")->setIsOff(true);
  s.layer(L"B")->setIsOff(true);
  // Held in a variable for two changes, then released so that the record is closed before the
  // command reads it.
  OdDbLayerTableRecordPtr ab = s.layer(L"AB");
  ab->setIsLocked(true);
  ab->setIsPlottable(false);
  ab.release();
  s.layer(L"Wall")->setIsHidden(true);
  // An empty pattern lists everything. "A?,?B" matches AB by both of its parts.
  s.Run({"-LAYER", "?", "", "?", "A?,?B", ""});
  const QStringList tables = s.Messages().filter("<table border=\"1\">");
  ASSERT_EQ(tables.size(), 2);
  const QString all = tables[0];
  EXPECT_TRUE(all.startsWith("<table border=\"1\"><tr><th>Layer</th><th>State</th><th>LineColor</th>"));
  // Six layers less the hidden one. The heading row uses th cells and is not counted.
  EXPECT_EQ(all.count("<tr><td>"), 5); // Wall is hidden
  EXPECT_TRUE(all.contains("<td>\"0\"</td><td>SHOW   -P  </td><td>white</td><td>\"Continuous\"</td>"));
  // A is both frozen and off, and the frozen state is the one shown.
  EXPECT_TRUE(all.contains("<td>\"A\"</td><td>FROZEN -P  </td>"));
  EXPECT_TRUE(all.contains("<td>\"B\"</td><td>HIDE   -P  </td>"));
  // AB is locked and not plottable, so its row shows an L and no P.
  EXPECT_TRUE(all.contains("<td>\"AB\"</td><td>SHOW   -L  </td>"));
  EXPECT_LT(all.indexOf("\"0\""), all.indexOf("\"WALL-1\""));
  // A layer matched by two patterns of the list appears twice.
  EXPECT_EQ(tables[1].count("\"AB\""), 2);
  EXPECT_TRUE(contains(s.Messages(), "Active Layer: \"0\""));
}

TEST_F(LayerFixture, TheTerminalShowsTheListingAsAlignedText)
{
  s.Run({"-LAYER", "?", "A*", ""});
  const QString shown = CVyCommandLineMarkup::ToPlainText(s.Messages().filter("<table").value(0));
  EXPECT_FALSE(shown.contains("<td>"));
  const QStringList lines = shown.split('\n').filter("\"A");
  ASSERT_EQ(lines.size(), 2);
  // The names "A" and "AB" differ in length, so equal positions show that the column is padded.
  EXPECT_EQ(lines[0].indexOf("SHOW"), lines[1].indexOf("SHOW"));
}

TEST_F(LayerFixture, MakeActivatesOrCreatesWhateverTheLayerState)
{
  s.layer(L"A")->setIsFrozen(true);
  s.Run({"-LAYER", "Make", "A", ""});
  EXPECT_EQ(s.active(), "A");
  // Enter at the second Make leaves the layer just made active.
  s.Run({"-LAYER", "Make", "Fresh", "Make", "", ""});
  EXPECT_EQ(s.active(), "Fresh");
  EXPECT_EQ(s.layer(L"Fresh")->color().colorIndex(), 7);
  s.Run({"-LAYER", "Make", "Bad|Name", "*Cancel*"});
  EXPECT_TRUE(contains(s.Messages(), "Invalid Layer name."));
  EXPECT_FALSE(s.has(L"Bad|Name"));
}

TEST_F(LayerFixture, SetRefusesFrozenAndHiddenLayersAndEchoesTheReply)
{
  s.layer(L"A")->setIsFrozen(true);
  s.layer(L"B")->setIsOff(true);
  s.layer(L"Wall")->setIsHidden(true);
  struct Case
  {
    const char* reply;
    const char* active;
    // Null when the command must say nothing about a layer, as for the hidden one.
    const char* message;
  } cases[] = {
    {"A", "0", "Layer \"A\" cannot be current layer as it is frozen."},
    {"b", "B", "Layer \"b\" has been made active."},
    {"Wall", "B", nullptr},
    {"Nothing", "B", "No matching Layer name found."},
  };
  // The cases build on each other: the second makes B active, and the refused replies after it
  // must leave B in place.
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.reply);
    s.session.CommandLine().ClearTranscript();
    s.Run({"-LAYER", "Set", c.reply, ""});
    EXPECT_EQ(s.active(), c.active);
    if (c.message)
      EXPECT_TRUE(contains(s.Messages(), c.message));
    else
      EXPECT_TRUE(s.Messages().filter("Layer").isEmpty()) << s.Messages().join('|').toStdString();
  }
}

TEST_F(LayerFixture, EnterAtTheNamePromptPicksAnEntity)
{
  s.line(0, L"A");
  s.line(20, L"B");
  s.line(40, L"AB");
  s.line(60, L"Wall");
  s.layer(L"Wall")->setIsLocked(true);
  // Enter at a name prompt asks for a pick. Each point lies on one of the lines drawn above, and
  // the option acts on the layer of that line.
  s.Run({"-LAYER", "Set", "", "5,0", "OFF", "", "5,20", "Freeze", "", "5,40", "LOck", "", "5,0",
         "Unlock", "", "5,60", ""});
  EXPECT_EQ(s.active(), "A");
  EXPECT_TRUE(off(L"B"));
  EXPECT_TRUE(frozen(L"AB"));
  EXPECT_TRUE(locked(L"A"));
  EXPECT_FALSE(locked(L"Wall"));
  EXPECT_EQ(s.LastResult(), kVyNormal);
}

TEST_F(LayerFixture, NewCreatesTheMissingLayersOfTheList)
{
  // The list splits into "A", an empty piece and "C". The first two are reported as existing, and
  // C is still created.
  s.Run({"-LAYER", "New", "A,,C", ""});
  EXPECT_TRUE(s.has(L"C"));
  EXPECT_TRUE(contains(s.Messages(), "Layer \"A\" already exists."));
  EXPECT_TRUE(contains(s.Messages(), "Layer \"\" already exists."));
  EXPECT_EQ(s.active(), "0");
  EXPECT_EQ(s.layer(L"C")->color().colorIndex(), 7);
  // A star passes the list check but is no name: refused before anything is created.
  s.Run({"-LAYER", "New", "D,E*", "F", ""});
  EXPECT_TRUE(contains(s.Messages(), "Invalid Layer name(s)."));
  EXPECT_FALSE(s.has(L"D"));
  // "F" answers the repeated name prompt. At the main prompt it would not have created a layer.
  EXPECT_TRUE(s.has(L"F"));
  EXPECT_EQ(s.LastResult(), kVyNormal);
}

TEST_F(LayerFixture, OnAndOffSwitchTheMatchingLayers)
{
  s.layer(L"A")->setIsOff(true);
  s.Run({"-LAYER", "ON", "A", "OFF", "B,AB", ""});
  EXPECT_FALSE(off(L"A"));
  EXPECT_TRUE(off(L"B"));
  EXPECT_TRUE(off(L"AB"));
  // Enter at the ON prompt counts as a list that matches nothing, so the message comes twice.
  s.Run({"-LAYER", "ON", "Q*", "ON", "", ""});
  EXPECT_EQ(s.Messages().filter("No matching Layer name(s) found.").size(), 2);
}

TEST_F(LayerFixture, OffOfTheActiveLayerAsksUnlessTheSettingSaysNot)
{
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  struct Case
  {
    int setting;
    // Empty is Enter, which declines. Null means that no question is expected, and then no reply
    // may be queued, as the main prompt would consume it.
    const char* answer;
    bool asked;
    bool off;
  } cases[] = {{0, "", true, false}, {0, "Yes", true, true}, {1, nullptr, false, true}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.setting);
    ASSERT_TRUE(app->SetInt(L"SKIPCONFIRM", c.setting));
    ASSERT_EQ(app->GetInt(L"SKIPCONFIRM"), c.setting);
    // An earlier case may have left the layer off, which would hide the result of this one.
    s.layer(L"0")->setIsOff(false);
    s.session.CommandLine().ClearTranscript();
    QStringList lines{"-LAYER", "OFF", "0"};
    if (c.answer)
      lines << c.answer;
    s.Run(lines << "");
    EXPECT_EQ(contains(s.Prompts(), "Hide active Layer \"0\"?"), c.asked);
    EXPECT_EQ(off(L"0"), c.off);
  }
  // The setting belongs to the application and not to this session, so it is put back for later
  // tests.
  app->SetInt(L"SKIPCONFIRM", 0);
}

TEST_F(LayerFixture, FreezeRefusesTheActiveLayerOnceAndThawTakesAnyLayer)
{
  s.layer(L"Wall")->setIsHidden(true);
  // The star also covers the active layer, which is refused with one message while the others are
  // frozen. The hidden layer is not reached.
  s.Run({"-LAYER", "Freeze", "*", ""});
  EXPECT_EQ(s.Messages().filter("Cannot freeze Layer \"0\". It is the active Layer.").size(), 1);
  EXPECT_FALSE(frozen(L"0"));
  EXPECT_TRUE(frozen(L"A"));
  EXPECT_TRUE(frozen(L"WALL-1"));
  EXPECT_FALSE(frozen(L"Wall"));
  // Set on the record directly, because the command refuses to freeze the active layer.
  s.layer(L"0")->setIsFrozen(true);
  s.Run({"-LAYER", "Thaw", "0", ""});
  EXPECT_FALSE(frozen(L"0"));
}

TEST_F(LayerFixture, PatternsNameTheLayersTheyMatch)
{
  s.add(L"WALLS");
  s.add(L"WILL");
  s.layer(L"Wall")->setIsHidden(true);
  struct Case
  {
    const char* list;
    // A star at the end of a list is dropped, but one at the start counts. Case is ignored, a
    // leading space is kept and so matches nothing, and the hidden Wall is never among the
    // matches.
    std::vector<const wchar_t*> locked;
  } cases[] = {
    {"A,*", {L"A"}},
    {"*,A", {L"0", L"A", L"B", L"AB", L"WALL-1", L"WALLS", L"WILL"}},
    {"wall*", {L"WALL-1", L"WALLS"}},
    {"W?LL", {L"WILL"}},
    {" A", {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.list);
    // Unlocking everything first removes the locks of the previous case.
    s.Run({"-LAYER", "Unlock", "*", "LOck", c.list, ""});
    std::vector<const wchar_t*> found;
    for (const wchar_t* name : {L"0", L"A", L"B", L"AB", L"WALL-1", L"Wall", L"WALLS", L"WILL"})
      if (locked(name))
        found.push_back(name);
    EXPECT_EQ(found.size(), c.locked.size());
    // Bounded by both sizes, as the size check above does not stop the test when it fails.
    for (size_t i = 0; i < found.size() && i < c.locked.size(); ++i)
      EXPECT_STREQ(found[i], c.locked[i]);
  }
}

TEST_F(LayerFixture, UndoGivesTheLayerTableBack)
{
  s.Run({"-LAYER", "New", "C", "OFF", "A", "Make", "D", ""});
  ASSERT_TRUE(s.has(L"C"));
  // A single U takes back the whole run: the new layers, the OFF and the change of active layer.
  s.Run({"U"});
  EXPECT_FALSE(s.has(L"C"));
  EXPECT_FALSE(s.has(L"D"));
  EXPECT_FALSE(off(L"A"));
  EXPECT_EQ(s.active(), "0");
}

TEST_F(LayerFixture, TheLayerHistoryIsBoundedAndForgetsDeletedLayers)
{
  CVyDocument* document = s.session.Document();
  // Five more than the limit, so the history must have dropped states to stay at its maximum.
  for (size_t i = 0; i < CVyLayErpHandler::kMaxStates + 5; ++i)
    CVyLayErpHandler::SaveCurrentLayerState(document);
  EXPECT_EQ(CVyLayErpHandler::States(document).size(), CVyLayErpHandler::kMaxStates);
  // The name is given in lower case and still removes "Wall" from each stored state, leaving five
  // of six layers.
  CVyLayErpHandler::OnRemoveLayer(document, L"wall");
  for (const CVyLayErpHandler::State& state : CVyLayErpHandler::States(document))
    EXPECT_EQ(state.layers.size(), 5u);
  CVyLayErpHandler::OnDocumentClose(document);
  EXPECT_TRUE(CVyLayErpHandler::HasNoLayerStates(document));
}
