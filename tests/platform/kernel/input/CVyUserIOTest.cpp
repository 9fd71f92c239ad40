#include "CVyKeywordArray.h"
#include "CVyQueuedCommandLine.h"
#include "CVyUserIO.h"

#include <gtest/gtest.h>

TEST(CVyKeywordArray, FindsKeywordsByWordAbbreviationOrGlobalName)
{
  const CVyKeywordArray keywords{L"_3Point", L"3Point,3P", L"_Ttr", L"Ttr", L"_Diameter", L"Diameter"};
  struct Case
  {
    const wchar_t* typed;
    int index;
  };
  const Case cases[] = {
    {L"3point", 0}, {L"3P", 0}, {L"_3Point", 0}, {L"ttr", 1}, {L"T", 1},    {L"d", 2},
    {L"Diam", -1},  {L"_3P", -1}, {L"", -1},     {L"x", -1},  {L"_diameter", 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keywords.Find(c.typed), c.index) << OdString(c.typed).toUtf8();
  EXPECT_EQ(CVyKeywordArray::ReportedWord(keywords.At(0)), L"3Point");
  EXPECT_EQ(CVyKeywordArray::DisplayWord(keywords.At(0)), L"3Point");
}

class UserInput : public ::testing::Test
{
protected:
  CVyQueuedCommandLine line;
  CVyUserIO io{&line};
};

TEST_F(UserInput, PointsAreParsedAndBadRepliesAskAgain)
{
  line.Type({"abc", "1,2,3,4", "3.5,-2"});
  OdGePoint3d p;
  EXPECT_EQ(io.GetPoint(io.FormatPrompt(L"Specify point"), nullptr, p), kVyNormal);
  EXPECT_DOUBLE_EQ(p.x, 3.5);
  EXPECT_DOUBLE_EQ(p.y, -2.0);
  EXPECT_EQ(line.Messages(), QStringList({"Invalid point.", "Invalid point."}));
  EXPECT_EQ(line.Prompts().size(), 3);

  const OdGePoint3d base(10, 10, 1);
  line.Type("@1,-1");
  EXPECT_EQ(io.GetPoint(L"Next: ", &base, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(11, 9, 1)));
}

TEST_F(UserInput, KeywordsEnterAndCancelGiveTheirResultCodes)
{
  const CVyKeywordArray keywords{L"_Diameter", L"Diameter"};
  OdGePoint3d p;

  io.SetInputFlagsAndKeywords(0, keywords);
  EXPECT_EQ(io.FormatPrompt(L"Specify radius"), L"Specify radius [Diameter]: ");
  line.Type("d");
  EXPECT_EQ(io.GetPoint(L"Specify radius: ", nullptr, p), kVyKeyword);
  EXPECT_EQ(io.GetInputKeyword(), L"Diameter");

  line.Type("");
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyNone);
  line.Type("*Cancel*");
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyCancel);
  // Keywords hold for one request: "d" is no longer a keyword.
  line.Type({"d", "*Cancel*"});
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyCancel);
  // End of input cancels.
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyCancel);
}

TEST_F(UserInput, IntegersRealsAndStrings)
{
  int n = 0;
  line.Type({"2.5", "99999999999", "12"});
  EXPECT_EQ(io.GetInteger(L"n: ", n), kVyNormal);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(line.Messages().size(), 2);

  double r = 0;
  line.Type({"nan", "inf", "1e3"});
  EXPECT_EQ(io.GetReal(L"r: ", r), kVyNormal);
  EXPECT_DOUBLE_EQ(r, 1000.0);

  CVyString s;
  line.Type("  two words ");
  EXPECT_EQ(io.GetString(L"s: ", false, s), kVyNormal);
  EXPECT_EQ(s, L"two");
  line.Type("two words");
  EXPECT_EQ(io.GetString(L"s: ", true, s), kVyNormal);
  EXPECT_EQ(s, L"two words");
}
