// The named and scaled properties of the property editing loop: layer, linestyle, scale,
// lineweight, material, transparency and print style.
#include "CVyMainWindow.h"
#include "CVySystemServices.h"
#include "OdDbDictionary.h"
#include "OdDbLayerTable.h"
#include "OdDbMaterial.h"
#include "VyOutsideReader.h"
#include "VyPropertiesTestUtils.h"
#include "../modify/VyModifyTestUtils.h"

#include <QTemporaryDir>

using namespace VyPropertiesTest;
using VyModifyTest::lastResult;

namespace
{
// The name is set before the add, since a symbol table finds its records by name.
OdDbObjectId addLayer(Session& s, const wchar_t* name)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  OdDbSymbolTablePtr table = s.db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  return table->add(layer);
}

// Passing true creates the dictionary when the drawing has none yet. A named plot style is an
// entry there with a placeholder object behind its name.
OdDbObjectId addPlotStyle(Session& s, const wchar_t* name)
{
  OdDbDictionaryPtr names = s.db()->getPlotStyleNameDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  return names->setAt(name, OdDbPlaceHolder::createObject());
}

// The empty string ends the selection, so the answers start at the command's main prompt. Callers
// close the loop themselves with an empty answer, a cancel or a print style.
QStringList edit(Session& s, const QStringList& answers)
{
  return QStringList{"MODIFYPROPERTIES", "ALL", ""} + answers;
}
} // namespace

TEST(VyPropertyHandlersTest, EveryHandlerWritesItsPropertyAndUndoGivesTheDrawingBack)
{
  Session s;
  const OdDbObjectId a = s.line({0, 0, 0}, {1, 0, 0});
  const OdDbObjectId b = s.circle({5, 0, 0}, 1);
  const OdDbObjectId layer = addLayer(s, L"Walls");
  // False means named plot styles, which the print style answer at the end of the run needs.
  s.db()->setPSTYLEMODE(false);
  const OdDbObjectId style = addPlotStyle(s, L"Thick");
  // Taken after the layer and the plot style were added, so the single U below has to take back
  // the eight writes of the command and nothing of the setup.
  const std::string before = s.drawing();
  // Keywords and values alternate and there is no closing empty answer, because the print style is
  // last and ends the loop itself. Two entities of different classes are selected, which shows
  // that each answer reaches the whole selection.
  s.Run(edit(s, {"LA", "Walls", "ST", "Continuous", "SC", "2.5", "W", "0.35", "M", "Global", "TR", "50", "T", "2", "P",
                 "Thick"}));
  EXPECT_EQ(kVyNormal, lastResult(L"_MODIFYPROPERTIES")) << "a print style ends the loop";
  for (OdDbObjectId id : {a, b})
  {
    OdDbEntityPtr e = entity(id);
    EXPECT_EQ(layer, e->layerId());
    EXPECT_EQ(s.db()->getLinetypeContinuousId(), e->linetypeId());
    EXPECT_DOUBLE_EQ(2.5, e->linetypeScale());
    // Lineweights are stored in hundredths of a millimetre, so 0.35 becomes 35.
    EXPECT_EQ(35, e->lineWeight());
    EXPECT_EQ(s.db()->globalMaterial(), e->materialId());
    // 50 percent transparent leaves half of 255 as alpha: 127.5, cut to 127.
    EXPECT_EQ(127, e->transparency().alpha());
    OdDbObjectId styleId;
    // The return value tells a style of its own from ByLayer and ByBlock, and the id comes back
    // through the argument.
    EXPECT_EQ(OdDb::kPlotStyleNameById, e->getPlotStyleNameId(styleId));
    EXPECT_EQ(style, styleId);
    EXPECT_EQ(OdString(L"Thick"), e->plotStyleName());
  }
  s.Run({"U"});
  EXPECT_EQ(before, s.drawing());
}

TEST(VyPropertyHandlersTest, LayerNamesNotFoundAreAskedAgainAndReferenceLayersRefused)
{
  Session s;
  const OdDbObjectId a = s.line({0, 0, 0}, {1, 0, 0});
  const OdDbObjectId walls = addLayer(s, L"Walls");
  // This layer exists in the table, so its refusal can't come from a failed lookup. The bar in the
  // name is the mark of a layer that belongs to an external reference.
  addLayer(s, L"plan|Walls");
  {
    // The inner block closes the entity before the command has to open it.
    OdDbEntityPtr e = a.safeOpenObject(OdDb::kForWrite);
    e->setLayer(walls);
  }
  // Added on layer 0 while the first line is on Walls, so the prompt has no common value to offer
  // and shows varies. The two different layers must both survive the run.
  const OdDbObjectId b = s.line({0, 5, 0}, {1, 5, 0});
  const QString transcript = s.Run(edit(s, {"LA", "Nowhere", "plan|Walls", "LA", "*Cancel*"}));
  EXPECT_TRUE(transcript.contains("Specify layer <varies>")) << qPrintable(transcript);
  EXPECT_TRUE(s.Messages().contains("Cannot find layer \"Nowhere\".")) << qPrintable(transcript);
  EXPECT_TRUE(s.Messages().contains("Invalid layer name.")) << qPrintable(transcript);
  EXPECT_EQ(walls, entity(a)->layerId());
  EXPECT_EQ(s.db()->getLayerZeroId(), entity(b)->layerId());
  EXPECT_EQ(kVyCancel, lastResult(L"_MODIFYPROPERTIES"));
}

TEST(VyPropertyHandlersTest, LinestyleNamesAreLookedUpInTheTable)
{
  const struct
  {
    const char* name;
    // Each case runs in a database of its own, so the table can't hold ids. It holds the getter,
    // which is called on the session's database once the command is done.
    OdDbObjectId (OdDbDatabase::*expected)() const;
  } cases[] = {{"ByBlock", &OdDbDatabase::getLinetypeByBlockId},
               {"continuous", &OdDbDatabase::getLinetypeContinuousId},
               {"ByLayer", &OdDbDatabase::getLinetypeByLayerId}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Session s;
    const OdDbObjectId line = s.line({0, 0, 0}, {1, 0, 0});
    {
      OdDbEntityPtr e = line.safeOpenObject(OdDb::kForWrite);
      e->setLinetype(s.db()->getLinetypeContinuousId());
    }
    // Dashes is refused and the same prompt comes back, so the name of the case needs no second ST
    // before it. The last empty answer leaves the loop.
    const QString transcript = s.Run(edit(s, {"ST", "Dashes", c.name, ""}));
    EXPECT_TRUE(transcript.contains("Specify style <Continuous>")) << qPrintable(transcript);
    EXPECT_TRUE(s.Messages().contains("Cannot find LineStyle \"Dashes\".")) << qPrintable(transcript);
    EXPECT_EQ((s.db()->*c.expected)(), entity(line)->linetypeId());
  }
}

TEST(VyPropertyHandlersTest, ScaleRefusesZeroAndNegativeValues)
{
  Session s;
  const OdDbObjectId line = s.line({0, 0, 0}, {1, 0, 0});
  // The prompt appears once at the start and once more after each of 0 and -2, which makes the
  // three counted below. The count looks for the start of the offered value, so the number of
  // decimals shown doesn't matter.
  const QString transcript = s.Run(edit(s, {"SC", "0", "-2", "3", ""}));
  EXPECT_EQ(3, transcript.count("Specify scale factor <1")) << qPrintable(transcript);
  EXPECT_DOUBLE_EQ(3.0, entity(line)->linetypeScale());
}

// A word is accepted when it is part of just one of ByBlock, ByLayer and Default, whatever its
// case: "k" occurs only in ByBlock, while "by" fits two of them and "l" all three. A number goes
// to the nearest valid weight, with a note if that changed it: 0.24 gives 25, and values beyond
// either end give 0 or 211. Halfway values don't share one direction: 0.025 goes up from 2.5 to 5,
// but 0.19 goes down from 19 to 18.
TEST(VyPropertyHandlersTest, LineweightReplies)
{
  const char* refused = "A weight in LineWeight UnitSystem is required.";
  const char* rounded = "LineWeight rounded to nearest valid value of ";
  const struct
  {
    const char* reply;
    // -9 can stand for a refusal because -1, -2 and -3 are real values: by layer, by block and
    // default.
    int weight;        // -9: refused
    const char* note;  // rounding note with the value, or none
  } cases[] = {
    {"k", -2, nullptr},      {"LAY", -1, nullptr},     {"ult", -3, nullptr},      {"by", -9, nullptr},
    {"l", -9, nullptr},      {"0.25", 25, nullptr},    {"0.24", 25, "0.25"},      {"0.025", 5, "0.05"},
    {"0.19", 18, "0.18"},    {"5", 211, "2.11"},       {"-1", 0, "0.00"},         {"0,25", -9, nullptr},
    {"nan", -9, nullptr},    {"inf", -9, nullptr},     {"Default", -3, nullptr},  {"ByLayer", -1, nullptr},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.reply);
    Session s;
    const OdDbObjectId line = s.line({0, 0, 0}, {1, 0, 0});
    {
      OdDbEntityPtr e = line.safeOpenObject(OdDb::kForWrite);
      e->setLineWeight(OdDb::kLnWt050);
    }
    // The 0.70 shows where the reply left the command. After a refusal it answers the repeated
    // prompt and the line ends at 70; after an accepted reply it reaches the main prompt and the
    // weight stays as the reply set it.
    const QString transcript = s.Run(edit(s, {"W", c.reply, "0.70", ""}));
    EXPECT_TRUE(transcript.contains("Specify lineweight <0.50>")) << qPrintable(transcript);
    EXPECT_EQ(c.weight == -9, s.Messages().contains(refused)) << qPrintable(transcript);
    EXPECT_EQ(c.weight == -9 ? 70 : c.weight, entity(line)->lineWeight());
    EXPECT_EQ(c.note != nullptr, s.Messages().contains(QString(rounded) + (c.note ? c.note : ""))) << qPrintable(transcript);
  }
  // Enter at "varies" names all three words: refused too.
  Session s;
  const OdDbObjectId thin = s.line({0, 0, 0}, {1, 0, 0});
  {
    // The second line gets a weight of its own while the first stays by layer, which makes the
    // prompt show varies.
    OdDbEntityPtr e = s.line({0, 1, 0}, {1, 1, 0}).safeOpenObject(OdDb::kForWrite);
    e->setLineWeight(OdDb::kLnWt100);
  }
  const QString transcript = s.Run(edit(s, {"W", "", "*Cancel*"}));
  EXPECT_TRUE(transcript.contains("Specify lineweight <varies>")) << qPrintable(transcript);
  EXPECT_TRUE(s.Messages().contains(refused)) << qPrintable(transcript);
  EXPECT_EQ(OdDb::kLnWtByLayer, entity(thin)->lineWeight());
}

TEST(VyPropertyHandlersTest, MaterialsThatDoNotExistChangeNothing)
{
  Session s;
  const OdDbObjectId line = s.line({0, 0, 0}, {1, 0, 0});
  // An unknown material goes back to the main prompt instead of asking again, so the second M
  // opens the material prompt anew and the cancel is given there.
  QString transcript = s.Run(edit(s, {"M", "Brick", "M", "*Cancel*"}));
  EXPECT_TRUE(transcript.contains("Specify material <ByLayer>")) << qPrintable(transcript);
  EXPECT_TRUE(s.Messages().contains("Cannot find Material \"Brick\".")) << qPrintable(transcript);
  // Had the prompt been repeated after Brick, the M would have been looked up as a name and a
  // second message printed. The filter minds case, so the lower-case "material" of the prompts
  // isn't counted.
  EXPECT_EQ(1, s.Messages().filter("Material").size()) << "a cancel prints nothing";
  EXPECT_EQ(s.db()->byLayerMaterial(), entity(line)->materialId());
  EXPECT_EQ(kVyCancel, lastResult(L"_MODIFYPROPERTIES"));
  s.Run(edit(s, {"M", "ByBlock", ""}));
  EXPECT_EQ(s.db()->byBlockMaterial(), entity(line)->materialId());
}

// In the expected words the top byte is the method, 2 for a value of its own, 1 for by block and 0
// for by layer, and the low byte is the alpha. A percentage p becomes 255 * (100 - p) / 100, cut
// to a whole number: 90 gives 25.5, so 0x19.
TEST(VyPropertyHandlersTest, TransparencyPercentagesKeywordsAndOfferedValues)
{
  const struct
  {
    // The offered percentage is worked back from this: 127 shows as 50 and 25 as 90. Alpha 0 shows
    // as 100, which is above the 90 that can be typed, yet Enter still keeps it.
    int alpha;           // the entity's alpha, or -1 by layer, -2 by block
    const char* offered; // in the prompt
    const char* reply;
    OdUInt32 word;       // afterwards
  } cases[] = {
    {-1, "<byLayer>", "0", 0x020000FF},     {-1, "<byLayer>", "50", 0x0200007F},  {-1, "<byLayer>", "90", 0x02000019},
    {127, "<50>", "", 0x0200007F},          {25, "<90>", "byBlock", 0x01000000},  {-2, "<byBlock>", "byLayer", 0},
    {0, "<100>", "", 0x02000000},           {-1, "<byLayer>", "", 0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << c.alpha << " " << c.reply);
    Session s;
    const OdDbObjectId line = s.line({0, 0, 0}, {1, 0, 0});
    {
      OdDbEntityPtr e = line.safeOpenObject(OdDb::kForWrite);
      OdCmTransparency t;
      // Negative numbers in the table are codes for a method, so they must not reach setAlpha.
      if (c.alpha >= 0)
        t.setAlpha(OdUInt8(c.alpha));
      else
        t.setMethod(c.alpha == -1 ? OdCmTransparency::kByLayer : OdCmTransparency::kByBlock);
      e->setTransparency(t);
    }
    // In the cases with an empty reply the first empty string answers the transparency prompt and
    // the second leaves the loop.
    const QString transcript = s.Run(edit(s, {"TR", c.reply, ""}));
    EXPECT_TRUE(transcript.contains(QString("Specify transparency [byLayer/byBlock] ") + c.offered)) << qPrintable(transcript);
    EXPECT_EQ(1, transcript.count("Specify transparency")) << "Enter is an answer: " << qPrintable(transcript);
    EXPECT_EQ(c.word, entity(line)->transparency().serializeOut());
  }
  Session s;
  const OdDbObjectId line = s.line({0, 0, 0}, {1, 0, 0});
  // 91 and -1 lie just outside the range of 0 to 90 and are asked again, so 10 answers the third
  // prompt: 229.5, cut to 229 or 0xE5.
  const QString transcript = s.Run(edit(s, {"TR", "91", "-1", "10", ""}));
  EXPECT_EQ(3, transcript.count("Specify transparency")) << qPrintable(transcript);
  EXPECT_EQ(0x020000E5u, entity(line)->transparency().serializeOut());
}

TEST(VyPropertyHandlersTest, PrintStylesAreListedAndOnlyNamedOnesOffered)
{
  Session s;
  s.db()->setPSTYLEMODE(false);
  // Added in reverse order, so the listing below shows that the names are sorted.
  addPlotStyle(s, L"Zeta");
  addPlotStyle(s, L"Alpha");
  const OdDbObjectId line = s.line({0, 0, 0}, {1, 0, 0});
  // A cancel at the print style prompt returns to the main prompt, so the last P is still read as
  // a keyword. ByBlock then ends the loop without a closing empty answer.
  const QString transcript = s.Run(edit(s, {"P", "?", "Nothing", "P", "*Cancel*", "P", "ByBlock"}));
  const QStringList m = s.Messages();
  const int at = m.indexOf("PrintStyles:");
  ASSERT_GE(at, 0) << qPrintable(transcript);
  // ByBlock and ByLayer come first as fixed entries, and the drawing's own styles follow by name.
  EXPECT_EQ((QStringList{"PrintStyles:", "=================", "ByBlock", "ByLayer", "Alpha", "Zeta"}), m.mid(at, 6));
  EXPECT_TRUE(m.contains("Cannot find Print Style \"Nothing\".")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Specify Print Style [? to list] <ByLayer>")) << qPrintable(transcript);
  EXPECT_EQ(kVyNormal, lastResult(L"_MODIFYPROPERTIES")) << "a cancel there goes back to the main prompt";
  OdDbObjectId none;
  EXPECT_EQ(OdDb::kPlotStyleNameByBlock, entity(line)->getPlotStyleNameId(none));
  // The listing has to leave the command history visible, or the user would not see the names.
  EXPECT_TRUE(GetVySystemServices()->GetMainWindow()->IsCommandHistoryShown());
}

TEST(VyPropertyHandlersTest, TheWrittenPropertiesOpenInTheOutsideReader)
{
  if (!VyOutsideReaderAvailable())
    GTEST_SKIP() << "the outside reader is not available";
  Session s;
  const OdDbObjectId line = s.line({0, 0, 0}, {1, 0, 0});
  // Values that differ from the defaults, so the reopened file can't match by chance.
  s.Run(edit(s, {"C", "10,20,30", "W", "0.50", "TR", "40", "M", "Global", ""}));
  QTemporaryDir dir;
  const QString path = dir.filePath("properties.dxf");
  s.db()->writeFile(OdString(path));
  EXPECT_EQ("", VyOutsideReaderVerdict(path).toStdString());

  CVyString error;
  CVyDatabasePtr reopened = CVyDatabase::LoadFile(CVyString(path), nullptr, CVyString(), &error);
  ASSERT_TRUE(reopened) << qPrintable(error.toQString());
  OdDbBlockTableRecordPtr space = reopened->getModelSpaceId().safeOpenObject();
  OdDbObjectIteratorPtr it = space->newIterator();
  // An iterator at its end has no entity to give, so the test stops here if the line was lost.
  ASSERT_FALSE(it->done());
  OdDbEntityPtr e = it->entity();
  // The mask drops the top byte, which holds the colour method. 10, 20, 30 is 0x0A, 0x14, 0x1E.
  EXPECT_EQ(0x0A141Eu, e->color().color() & 0xFFFFFF);
  EXPECT_EQ(50, e->lineWeight());
  EXPECT_EQ(entity(line)->transparency(), e->transparency());
  // An id belongs to one database, so the material is compared with the reopened drawing's own
  // global material and not with that of the session.
  EXPECT_EQ(reopened->globalMaterial(), e->materialId());
}
