#include "OdDbDictionary.h"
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
    int alpha;
  } cases[] = {{"0", 255}, {"50", 127}, {"90", 25}};
  for (const Case& c : cases)
  {
    s.Run({"-LAYER", "TRansparency", c.percent, "A", ""});
    EXPECT_EQ(s.layer(L"A")->transparency().alpha(), c.alpha) << c.percent;
  }
  s.session.CommandLine().ClearTranscript();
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
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(OdString(path));
  OdDbLayerTablePtr layers = back->getLayerTableId().safeOpenObject();
  EXPECT_EQ(OdDbLayerTableRecordPtr(layers->getAt(L"A", OdDb::kForRead))->transparency().alpha(), 127);
}

TEST_F(PropertyFixture, NotPrintableIsRememberedWithinOneRunOnly)
{
  s.Run({"-LAYER", "Printable", "NOt", "A", "PLot", "", "B", ""});
  EXPECT_FALSE(s.layer(L"A")->isPlottable());
  EXPECT_FALSE(s.layer(L"B")->isPlottable()) << "Enter keeps the choice of this run";
  s.Run({"-LAYER", "Printable", "", "A", ""});
  EXPECT_TRUE(s.layer(L"A")->isPlottable()) << "a new run starts printable";
  s.Run({"-LAYER", "PLot", "No", "B", "Printable", "PRintable", "*Cancel*"});
  EXPECT_FALSE(s.layer(L"B")->isPlottable());
  EXPECT_EQ(s.LastResult(), kVyCancel);
}

TEST_F(PropertyFixture, APrintStyleMustBeInTheDictionary)
{
  s.db()->setPSTYLEMODE(false);
  {
    OdDbDictionaryPtr styles = s.db()->getPlotStyleNameDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    styles->setAt(L"Normal", OdDbXrecord::createObject().get());
    styles->setAt(L"Thick", OdDbXrecord::createObject().get());
  }
  s.Run({"-LAYER", "PStyle", "Nothing", "thick", "A", ""});
  EXPECT_EQ(s.layer(L"A")->plotStyleName(), OdString(L"thick"));
  EXPECT_EQ(s.Prompts().filter("Specify printstyle").size(), 2);
  s.Run({"-LAYER", "PStyle", "", "B", ""});
  EXPECT_EQ(s.layer(L"B")->plotStyleName(), OdString(L"Normal"));
}

TEST_F(PropertyFixture, CancellingALayerPromptChangesNothing)
{
  for (const char* option : {"TRansparency", "Printable"})
  {
    SCOPED_TRACE(option);
    QStringList lines{"-LAYER", option, ""};
    s.Run(lines << "*Cancel*");
    EXPECT_EQ(s.LastResult(), kVyCancel);
    EXPECT_TRUE(s.layer(L"0")->transparency().isByLayer());
    EXPECT_TRUE(s.layer(L"0")->isPlottable());
  }
}

TEST_F(PropertyFixture, ALayerListMatchingNothingReturnsToTheMainPrompt)
{
  s.Run({"-LAYER", "TRansparency", "20", "Q*", "ON", "A", ""});
  EXPECT_TRUE(s.Messages().filter("No matching Layer name(s) found.").size() == 1);
  EXPECT_EQ(s.LastResult(), kVyNormal);
}
