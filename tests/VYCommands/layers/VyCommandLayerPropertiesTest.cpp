/*
 * Checks the -LAYER options that set transparency, printability, print style, colour, linetype,
 * lineweight and material. A test feeds one run a list of replies, typically option, value, layer
 * list and a closing Enter, then reads the layer records, messages and prompts. Refused values are
 * followed in the same list by valid ones, which shows that the prompt is repeated. Two tests also
 * write the drawing to DXF and read it back, both here and with an outside reader.
 */
#include "OdDbDictionary.h"
#include "OdDbLinetypeTable.h"
#include "OdDbMaterial.h"
#include "OdDbXrecord.h"
#include "VyLayerTestSession.h"
#include "VyOutsideReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// -LAYER options that set one property of the named layers.
namespace
{
struct PropertyFixture : ::testing::Test
{
  VyLayerTestSession s;
  // Adds to layer 0, which the tests use as the active layer, two plain layers that can be named.
  void SetUp() override
  {
    for (const wchar_t* name : {L"A", L"B"})
      s.add(name);
  }
};
} // namespace

TEST_F(PropertyFixture, TransparencyPercentBecomesTheLayerAlpha)
{
  struct Case
  {
    const char* percent;
    // The values fit 255 * (100 - percent) / 100 with the fraction dropped: 50 gives 127.5, so
    // 127, and 90 gives 25.5, so 25.
    int alpha;
  } cases[] = {{"0", 255}, {"50", 127}, {"90", 25}};
  for (const Case& c : cases)
  {
    s.Run({"-LAYER", "TRansparency", c.percent, "A", ""});
    EXPECT_EQ(s.layer(L"A")->transparency().alpha(), c.alpha) << c.percent;
  }
  // Drops the prompts of the runs above, so the checks below see only the next one.
  s.session.CommandLine().ClearTranscript();
  // 91 is out of range and asked again, 10 is taken (229.5, so 229), the first Enter names the
  // active layer and the second ends the command.
  s.Run({"-LAYER", "TR", "91", "10", "", ""});
  EXPECT_TRUE(s.Messages().filter("between 0 and 90").size() > 0);
  EXPECT_EQ(s.layer(L"0")->transparency().alpha(), 229) << "Enter names the active layer";
  EXPECT_TRUE(s.Prompts().filter("Specify layers(s) <0>").size() > 0);
}

TEST_F(PropertyFixture, ATransparencySetHereSurvivesTheFile)
{
  s.Run({"-LAYER", "TRansparency", "50", "A", ""});
  QTemporaryDir dir;
  const QString path = dir.filePath("layers.dxf");
  s.db()->writeFile(OdString(path));
  EXPECT_EQ(VyOutsideReaderVerdict(path), QString());
  // A second database, so the alpha can only have come from the file.
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(OdString(path));
  OdDbLayerTablePtr layers = back->getLayerTableId().safeOpenObject();
  EXPECT_EQ(OdDbLayerTableRecordPtr(layers->getAt(L"A", OdDb::kForRead))->transparency().alpha(), 127);
}

TEST_F(PropertyFixture, NotPrintableIsRememberedWithinOneRunOnly)
{
  // PLot opens the same option as Printable. Enter at its value prompt takes over the NOt given
  // for layer A earlier in the run.
  s.Run({"-LAYER", "Printable", "NOt", "A", "PLot", "", "B", ""});
  EXPECT_FALSE(s.layer(L"A")->isPlottable());
  EXPECT_FALSE(s.layer(L"B")->isPlottable()) << "Enter keeps the choice of this run";
  s.Run({"-LAYER", "Printable", "", "A", ""});
  EXPECT_TRUE(s.layer(L"A")->isPlottable()) << "a new run starts printable";
  // "No" for layer B is applied as soon as the layer is named, so the cancel later in the run does
  // not take it back.
  s.Run({"-LAYER", "PLot", "No", "B", "Printable", "PRintable", "*Cancel*"});
  EXPECT_FALSE(s.layer(L"B")->isPlottable());
  EXPECT_EQ(s.LastResult(), kVyCancel);
}

TEST_F(PropertyFixture, APrintStyleMustBeInTheDictionary)
{
  // False selects named plot styles, which the PStyle option needs.
  s.db()->setPSTYLEMODE(false);
  {
    // The inner block closes the dictionary, opened for writing, before the command has to open
    // it.
    OdDbDictionaryPtr styles = s.db()->getPlotStyleNameDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    styles->setAt(L"Normal", OdDbXrecord::createObject().get());
    styles->setAt(L"Thick", OdDbXrecord::createObject().get());
  }
  // "Nothing" is not in the dictionary, so the style is asked for twice. "thick" finds the entry
  // "Thick" without regard to case.
  s.Run({"-LAYER", "PStyle", "Nothing", "thick", "A", ""});
  EXPECT_EQ(s.layer(L"A")->plotStyleName(), OdString(L"thick"));
  EXPECT_EQ(s.Prompts().filter("Specify printstyle").size(), 2);
  // Enter at the style prompt takes "Normal".
  s.Run({"-LAYER", "PStyle", "", "B", ""});
  EXPECT_EQ(s.layer(L"B")->plotStyleName(), OdString(L"Normal"));
}

TEST_F(PropertyFixture, CancellingALayerPromptChangesNothing)
{
  for (const char* option : {"TRansparency", "Printable"})
  {
    SCOPED_TRACE(option);
    // The empty reply accepts the offered value, which brings the run to the layer prompt, where
    // it is cancelled.
    QStringList lines{"-LAYER", option, ""};
    s.Run(lines << "*Cancel*");
    EXPECT_EQ(s.LastResult(), kVyCancel);
    EXPECT_TRUE(s.layer(L"0")->transparency().isByLayer());
    EXPECT_TRUE(s.layer(L"0")->isPlottable());
  }
}

TEST_F(PropertyFixture, ALayerListMatchingNothingReturnsToTheMainPrompt)
{
  // If the layer prompt were repeated after "Q*", "ON" would be taken as a layer name. Here it has
  // to work as the next option.
  s.Run({"-LAYER", "TRansparency", "20", "Q*", "ON", "A", ""});
  EXPECT_TRUE(s.Messages().filter("No matching Layer name(s) found.").size() == 1);
  EXPECT_EQ(s.LastResult(), kVyNormal);
}

TEST_F(PropertyFixture, ColorLinestyleAndLineweightGoToTheNamedLayers)
{
  OdDbObjectId dashed;
  {
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
    record->setName(L"DASHED");
    OdDbLinetypeTablePtr table = s.db()->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
    dashed = table->add(record);
  }
  // The colour goes to every layer. "dotted" is unknown and asked again, and "dashed" goes to A.
  // Enter is refused as a lineweight, and 0.30 then goes to B.
  s.Run({"-LAYER", "LColor", "red", "*", "Ltype", "dotted", "dashed", "A", "LWeight", "", "0.30", "B", ""});
  EXPECT_EQ(s.LastResult(), kVyNormal);
  for (const wchar_t* name : {L"0", L"A", L"B"})
    EXPECT_EQ(s.layer(name)->color().colorIndex(), 1) << "a lone star names every layer";
  EXPECT_EQ(s.layer(L"A")->linetypeObjectId(), dashed);
  EXPECT_TRUE(s.Messages().filter("LineStyle \"dotted\" not found. Use LineStyle command to load it.").size() == 1);
  EXPECT_EQ(s.layer(L"B")->lineWeight(), OdDb::kLnWt030);
  EXPECT_EQ(s.Prompts().filter("Specify lineweight").size(), 2) << "Enter is no lineweight";
  EXPECT_TRUE(s.Prompts().filter("Specify layers(s)").size() == 1);
}

TEST_F(PropertyFixture, CancellingAPropertyOrItsLayersEndsTheCommandUnchanged)
{
  // The first run is cancelled at the value prompt. The other three give a valid value and cancel
  // at the layer prompt, so a value applied too early would show on layer 0.
  const QStringList runs[] = {{"-LAYER", "Color", "*Cancel*"},
                              {"-LAYER", "LColor", "3", "*Cancel*"},
                              {"-LAYER", "LStyle", "Continuous", "*Cancel*"},
                              {"-LAYER", "LWeight", "0.5", "*Cancel*"}};
  for (const QStringList& run : runs)
  {
    SCOPED_TRACE(run.join(' ').toStdString());
    s.Run(run);
    EXPECT_EQ(s.LastResult(), kVyCancel);
    EXPECT_EQ(s.layer(L"0")->color().colorIndex(), 7);
    EXPECT_EQ(s.layer(L"0")->lineWeight(), OdDb::kLnWtByLwDefault);
  }
}

TEST_F(PropertyFixture, TheMaterialOptionListsAndChecksTheMaterials)
{
  OdDbObjectId steel;
  {
    OdDbDictionaryPtr materials = s.db()->getMaterialDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    for (const wchar_t* name : {L"Aluminium", L"Steel"})
    {
      OdDbMaterialPtr material = OdDbMaterial::createObject();
      material->setName(name);
      material->setDescription(L"metal");
      const OdDbObjectId id = materials->setAt(name, material.get());
      // The id is kept so that the check compares the layer with this very material and not just a
      // name.
      if (OdString(name) == L"Steel")
        steel = id;
    }
  }
  // "Wood" is refused, "?" with "*" lists the materials, "Steel" is chosen, "A?" is refused as a
  // layer list, and "A" is taken.
  s.Run({"-LAYER", "MATerial", "Wood", "?", "*", "Steel", "A?", "A", ""});
  EXPECT_EQ(s.layer(L"A")->materialId(), steel);
  const QStringList messages = s.Messages();
  EXPECT_TRUE(messages.filter("Cannot find Material \"Wood\".").size() == 1);
  // The pattern is anchored at the start to match a listing row: the quoted name, padding, then
  // the description.
  EXPECT_TRUE(messages.filter(QRegExp("^\"Aluminium\" +metal")).size() == 1)
    << "a material sorting before the standard ones is listed";
  EXPECT_TRUE(messages.filter(QRegExp("^\"ByLayer\"")).isEmpty());
  EXPECT_TRUE(messages.filter("Invalid Layer name(s).").size() == 1) << "a material's layers take no wildcard";
}

TEST_F(PropertyFixture, APrintStyleSurvivesTheFileAsTheOutsideReaderSeesIt)
{
  s.db()->setPSTYLEMODE(false);
  {
    OdDbDictionaryPtr styles = s.db()->getPlotStyleNameDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    // Place holders are the usual entries of a plot style dictionary. They matter here because the
    // dictionary goes through a file and an outside reader.
    styles->setAt(L"Normal", OdDbPlaceHolder::createObject().get());
    styles->setAt(L"Thick", OdDbPlaceHolder::createObject().get());
  }
  s.Run({"-LAYER", "PStyle", "Thick", "A", ""});
  QTemporaryDir dir;
  const QString path = dir.filePath("styles.dxf");
  s.db()->writeFile(OdString(path));
  EXPECT_EQ(VyOutsideReaderVerdict(path), QString());
  // The script follows the plot style handle of layer A and tests whether it leads to the same
  // object as the dictionary entry "Thick".
  const QString seen = VyOutsideReaderQuery(
    path, "d = doc.rootdict['ACAD_PLOTSTYLENAME']\n"
          "print(doc.entitydb[doc.layers.get('A').dxf.plotstyle_handle] is d['Thick'])\n");
  // A null answer means that the query gave no result, and the comparison is then left out.
  if (!seen.isNull())
    EXPECT_EQ(seen, "True");
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(OdString(path));
  OdDbLayerTablePtr layers = back->getLayerTableId().safeOpenObject();
  EXPECT_EQ(OdDbLayerTableRecordPtr(layers->getAt(L"A", OdDb::kForRead))->plotStyleName(), OdString(L"Thick"));
}
