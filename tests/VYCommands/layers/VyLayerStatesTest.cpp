/*
 * Feeds scripted answers to the stAte option of -LAYER and compares the printed messages with the
 * layer states then found in the drawing or in a written file. The fixture gives a new session
 * with layers A and B beside layer 0, and a temporary folder for files. An empty string stands for
 * Enter and "*Cancel*" for a cancel, so one answer too many or too few shifts those that follow.
 * States saved directly through OdDbLayerState skip the prompts and prepare the case under test.
 */
#include "OdDbLayerState.h"
#include "OdDbLinetypeTable.h"
#include "OdDbDictionary.h"
#include "OdDbXrecord.h"
#include "CVyProfileStore.h"
#include "CVySystemServices.h"
#include "VyLayerTestSession.h"
#include "VyOutsideReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The stAte option of -LAYER over the drawing's named layer states.
namespace
{
struct StateFixture : ::testing::Test
{
  VyLayerTestSession s;
  QTemporaryDir dir;
  void SetUp() override
  {
    for (const wchar_t* name : {L"A", L"B"})
      s.add(name);
  }
  int mask(const wchar_t* name) { return OdDbLayerState::mask(s.db(), name); }
  bool has(const wchar_t* name) { return OdDbLayerState::has(s.db(), name); }
  // The lines printed after the last "Layer state" heading.
  QStringList listed()
  {
    // The heading and the dashes under it are two messages, so with the heading at 4 the names
    // start at 6. They run to the end of the transcript, so the listing must be the last thing
    // printed.
    const QStringList messages = s.Messages();
    const int at = messages.lastIndexOf("Layer state");
    return at < 0 ? QStringList() : messages.mid(at + 2);
  }
  static QString shared(const char* file)
  {
    return VySharedDir().isEmpty() ? QString() : VySharedDir() + "/testdata/dxf/" + file;
  }
};
} // namespace

TEST_F(StateFixture, TheListingShowsVisibleStatesAndHidesTheHostsOwn)
{
  s.Run({"-LAYER", "stAte", "?", "", ""});
  EXPECT_EQ(s.LastResult(), kVyNormal);
  const QStringList messages = s.Messages();
  const int at = messages.lastIndexOf("Layer state");
  ASSERT_GE(at, 0);
  EXPECT_EQ(messages.value(at + 1), QString(29, '-'));
  for (const wchar_t* name : {L"Plan", L"xTARVO_LAYERP_1", L"Secret"})
    ASSERT_EQ(OdDbLayerState::save(s.db(), name, 0x7FF), eOk);
  // The bit 0x8000 keeps a state out of the listing. setMask replaces the whole mask, so the lower
  // bits are given again.
  OdDbLayerState::setMask(s.db(), L"Secret", 0x7FF | 0x8000);
  s.Run({"-LAYER", "A", "?", "", ""});
  EXPECT_EQ(listed(), QStringList{"Plan"});
  EXPECT_EQ(mask(L"xTARVO_LAYERP_1"), 0x7FF | 0x8000) << "the host's state is hidden once met";
  EXPECT_EQ(mask(L"Secret"), 0x7FF | 0x8000);
}

TEST_F(StateFixture, SaveListsTheMaskAndTogglesItsBits)
{
  // Typing a property name flips its bit in a mask that starts as 0x7FF. COlor is 0x20, which
  // leaves 0x7DF.
  s.Run({"-LAYER", "stAte", "Save", "Plan", "COlor", "", "", ""});
  ASSERT_TRUE(has(L"Plan"));
  EXPECT_EQ(mask(L"Plan"), 0x7DF);
  QStringList states = s.Messages().filter(QRegExp("^(On|Frozen|Lock|Print|NewvpSuppress|Line|Transparency)"));
  // The ten matching lines are printed once before the toggle and once after it, so index 15 is
  // the sixth line of the second listing.
  ASSERT_EQ(states.size(), 20);
  EXPECT_EQ(states.mid(0, 10).filter("Yes").size(), 10);
  EXPECT_EQ(states[0], QString("On").leftJustified(20) + "Yes");
  EXPECT_EQ(states[15], QString("LineColor").leftJustified(20) + "No");
  // Edit starts from 0x7DF: lineColor sets 0x20 again and gives 0x7FF, then lineType clears 0x40
  // and leaves 0x7BF.
  s.Run({"-LAYER", "A", "E", "Plan", "lineColor", "lineType", "", "", ""});
  EXPECT_EQ(mask(L"Plan"), 0x7BF) << "Edit reads the stored mask; lineType toggles the linestyle";
  EXPECT_TRUE(s.Messages().filter(QString("Show").leftJustified(20) + "Yes").size() > 0);
  s.session.CommandLine().ClearTranscript();
  // The name plan clashes with Plan in spite of its case, so the next answer, Other, names the
  // state. PLot clears 0x08 from 0x7FF.
  s.Run({"-LAYER", "A", "S", "plan", "Other", "PLot", "", "", ""});
  EXPECT_TRUE(s.Messages().filter("Layer state exists already.").size() == 1);
  EXPECT_EQ(mask(L"Other"), 0x7F7);
}

TEST_F(StateFixture, RestoreBringsBackTheMaskedPropertiesOnly)
{
  s.Run({"-LAYER", "stAte", "Save", "Plan", "lineWeight", "", "", ""});
  s.Run({"-LAYER", "Freeze", "A", "LColor", "red", "B", "LWeight", "0.5", "B", ""});
  // An unknown name and ? both lead back to the same prompt, so Plan is the third answer to one
  // Restore.
  s.Run({"-LAYER", "stAte", "Restore", "Nothing", "?", "Plan", "", ""});
  EXPECT_TRUE(s.Messages().filter("No matching Layer state name found.").size() == 1);
  EXPECT_FALSE(s.layer(L"A")->isFrozen());
  EXPECT_EQ(s.layer(L"B")->color().colorIndex(), 7);
  EXPECT_EQ(s.layer(L"B")->lineWeight(), OdDb::kLnWt050) << "the lineweight was left out of the mask";
  EXPECT_EQ(listed().value(0), "Plan") << "? lists the states and asks again";
}

TEST_F(StateFixture, RenameEditAndDeleteCheckTheirNames)
{
  for (const wchar_t* name : {L"Plan", L"Other"})
    OdDbLayerState::save(s.db(), name, 0x7FF);
  // None leaves Edit asking, so a cancel is needed to get back to the options. The taken name
  // Other ends the first Name option, which is chosen again for Kept. Delete refuses Gone and asks
  // again.
  s.Run({"-LAYER", "stAte", "Edit", "None", "*Cancel*", "Name", "Plan", "Other", "Name", "Plan", "Kept", "Delete",
         "Gone", "Other", "", ""});
  // The two messages about an unmatched name differ in the case of one letter. filter is case
  // sensitive, so each count sees its own message alone.
  EXPECT_TRUE(s.Messages().filter("No matching layer state name found.").size() == 1);
  EXPECT_TRUE(s.Messages().filter("Layer state name exists.").size() == 1);
  EXPECT_TRUE(s.Messages().filter("No matching Layer state name found.").size() == 1);
  EXPECT_TRUE(has(L"Kept"));
  EXPECT_FALSE(has(L"Plan"));
  EXPECT_FALSE(has(L"Other"));
  s.Run({"U"});
  EXPECT_TRUE(has(L"Plan"));
  EXPECT_TRUE(has(L"Other"));
  EXPECT_FALSE(has(L"Kept"));
}

TEST_F(StateFixture, StatesSurviveTheFileWhereOtherReadersLookForThem)
{
  s.Run({"-LAYER", "LColor", "5", "A", "stAte", "Save", "Plan", "", "", ""});
  const QString path = dir.filePath("states.dxf");
  s.db()->writeFile(OdString(path));
  EXPECT_EQ(VyOutsideReaderVerdict(path), QString());
  // Prints the record type, the mask under group code 91 and the number of 330 references. For
  // layers 0, A and B with a full mask of 0x7FF that is XRECORD, 2047 and 3.
  const QString seen = VyOutsideReaderQuery(
    path, "x = doc.layers.head.get_extension_dict()['ACAD_LAYERSTATES']['Plan']\n"
          "print(x.dxftype(), [v for c, v in x.tags if c == 91][0], len([1 for c, v in x.tags if c == 330]))\n");
  if (!seen.isNull())
    EXPECT_EQ(seen, "XRECORD 2047 3");
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(OdString(path));
  const auto layers = vyGetLayerStateProperties(back.get(), L"Plan");
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers.at(L"a").color.colorIndex(), 5);
}

TEST_F(StateFixture, ImportFromADrawingAsksBeforeReplacing)
{
  const QString sample = shared("sample_AC1027_ascii.dxf");
  if (sample.isEmpty())
    GTEST_SKIP() << "the shared test drawings (VY_SHARED_DIR) are missing";
  s.Run({"-LAYER", "stAte", "Import", sample, "?", "Nothing", "*", "", ""});
  EXPECT_TRUE(s.Messages().filter("Invalid name.").size() == 1);
  EXPECT_TRUE(has(L"ACAD_VIEWS_view_custom")) << "a hidden state of the source is imported";
  EXPECT_EQ(mask(L"ACAD_VIEWS_view_custom"), 0x8200);
  // A mask unlike the file's 0x8200 shows whether the next import replaced the state.
  OdDbLayerState::setMask(s.db(), L"ACAD_VIEWS_view_custom", 0x1);
  s.Run({"-LAYER", "stAte", "Import", sample, "", "No", "", ""});
  EXPECT_EQ(mask(L"ACAD_VIEWS_view_custom"), 0x1) << "No keeps the drawing's state";
  s.Run({"-LAYER", "stAte", "Import", sample, "", "Yes", "", ""});
  EXPECT_EQ(mask(L"ACAD_VIEWS_view_custom"), 0x8200);
}

TEST_F(StateFixture, ExportAndImportALayerStateFile)
{
  s.Run({"-LAYER", "LColor", "3", "A", "stAte", "Save", "Plan", "", "", ""});
  const QString file = dir.filePath("plan.las");
  const QString other = dir.filePath("other.LAS");
  s.Run({"-LAYER", "stAte", "EXport", "Missing", "Plan", file, "EXport", "Plan", other, "", ""});
  EXPECT_TRUE(s.Messages().filter("Unknown Layer state name.").size() == 1);
  ASSERT_TRUE(QFile::exists(file));
  ASSERT_TRUE(QFile::exists(other));
  // Emptied so that a rewrite would show as a size above 0. The empty file also serves the failing
  // import at the end.
  QFile::resize(other, 0);
  s.Run({"-LAYER", "stAte", "EXport", "Plan", other, "No", "", ""});
  EXPECT_EQ(QFileInfo(other).size(), 0) << "No keeps the file";
  s.Run({"-LAYER", "stAte", "EXport", "Plan", dir.filePath("none/x.las"), "", ""});
  EXPECT_TRUE(s.Messages().filter("Could not export layer state.").size() == 1);

  // A is recoloured and the state deleted first, so colour 3 can come back from the file alone.
  // Chopping four characters takes off ".las", which the import adds again.
  s.Run({"-LAYER", "LColor", "1", "A", "stAte", "Delete", "Plan", "Import", file.chopped(4), "Restore", "Plan", "", ""});
  EXPECT_EQ(s.layer(L"A")->color().colorIndex(), 3) << "the file's state came back under its name";
  s.Run({"-LAYER", "stAte", "Import", other, "", ""});
  EXPECT_TRUE(s.Messages().filter("Could not import Layer states from file provided.").size() == 1)
    << "an empty file holds no state";
  EXPECT_TRUE(has(L"Plan"));
}

TEST_F(StateFixture, AStateFileWhoseLinestyleIsMissingSaysSo)
{
  const QString file = dir.filePath("dashed.las");
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // Pairs of lines, a group code and its value: state Dashes with mask 2047 holds layer A with
  // colour 4 (code 62) and linestyle DASHED (code 6), which the new drawing lacks.
  out.write("0\nLAYERSTATEDICT\n0\nLAYERSTATE\n1\nDashes\n91\n2047\n8\nA\n90\n8\n62\n4\n370\n-3\n6\nDASHED\n2\n"
            "Normal\n440\n0\n0\nEOF\n");
  out.close();
  s.Run({"-LAYER", "stAte", "Import", file, "Restore", "Dashes", "", ""});
  EXPECT_TRUE(s.Messages().filter("Not all LineStyles could be imported.").size() == 1);
  EXPECT_EQ(s.layer(L"A")->color().colorIndex(), 4);
  EXPECT_FALSE(CVyCommandLayer::isAllLineStylesLoaded(CVyString(L"Dashes"), CVyDatabasePtr(s.db())));
}

TEST_F(StateFixture, ExportNamesAFileWithoutFolderInTheDefaultFolder)
{
  CVyProfileStore* profile = GetVySystemServices()->GetProfileStore();
  const QVariant kept = profile->Value("Files/Support File Search Path");
  profile->SetValue("Files/Support File Search Path", dir.path() + ";/nowhere");
  OdDbLayerState::save(s.db(), L"Plan", 0x7FF);
  // The exports land in the first folder of the search path. A bare name gets ".las" added, while
  // third.LAS keeps its ending because the extension is matched without regard to case.
  s.Run({"-LAYER", "stAte", "EXport", "Plan", "", "EXport", "Plan", "other", "EXport", "Plan", "third.LAS", "", ""});
  profile->SetValue("Files/Support File Search Path", kept);
  EXPECT_TRUE(QFile::exists(dir.filePath("Plan.las"))) << "Enter takes the state's name";
  EXPECT_TRUE(QFile::exists(dir.filePath("other.las")));
  EXPECT_TRUE(QFile::exists(dir.filePath("third.LAS")));
  EXPECT_FALSE(QFile::exists(dir.filePath("third.LAS.las")));
}

TEST_F(StateFixture, ADeletedLayerLeavesTheStates)
{
  OdDbLayerState::save(s.db(), L"Plan", 0x7FF);
  s.Run({"DELETELAYER", "Name", "B", "", "Yes"});
  ASSERT_FALSE(s.has(L"B"));
  EXPECT_EQ(vyGetLayerStateProperties(s.db(), L"Plan").size(), 2u);
  OdDbXrecordPtr record;
  {
    OdDbLayerTablePtr table = s.db()->getLayerTableId().safeOpenObject();
    OdDbDictionaryPtr ext = table->extensionDictionary().safeOpenObject();
    OdDbDictionaryPtr states = ext->getAt(L"ACAD_LAYERSTATES", OdDb::kForRead);
    record = states->getAt(L"Plan", OdDb::kForRead);
  }
  int references = 0;
  for (OdResBufPtr rb = record->rbChain(); rb; rb = rb->next())
    references += rb->restype() == 330;
  EXPECT_EQ(references, 2) << "no reference to the erased layer is kept";
  // Lets go of the open record before U has to bring back its old contents.
  record = nullptr;
  s.Run({"U"});
  EXPECT_TRUE(s.has(L"B"));
  EXPECT_EQ(vyGetLayerStateProperties(s.db(), L"Plan").size(), 3u);
}

TEST_F(StateFixture, CancelAtAClashStopsTheImportOfLaterNames)
{
  OdDbDatabasePtr source = new OdDbDatabase();
  // Four has no namesake in the drawing and would raise no question, so its absence shows that the
  // cancel ended the whole import. The results rest on One being met first and Two second.
  for (const wchar_t* name : {L"One", L"Two", L"Three", L"Four", L"xTARVO_LAYERP_9"})
    OdDbLayerState::save(source.get(), name, 0x7FF);
  const QString path = dir.filePath("source.dxf");
  source->writeFile(OdString(path));
  for (const wchar_t* name : {L"One", L"Two", L"Three"})
    OdDbLayerState::save(s.db(), name, 0x1);
  s.Run({"-LAYER", "stAte", "Import", path, "*", "Yes", "*Cancel*", "", ""});
  EXPECT_EQ(mask(L"One"), 0x7FF) << "Yes replaces";
  EXPECT_EQ(mask(L"Two"), 0x1) << "cancel keeps it";
  EXPECT_EQ(mask(L"Three"), 0x1);
  EXPECT_FALSE(has(L"Four")) << "no later name is imported";
  EXPECT_FALSE(has(L"xTARVO_LAYERP_9"));
  EXPECT_EQ(s.Prompts().filter("already exists, do you want to replace it?").size(), 2);
}
