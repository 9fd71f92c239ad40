/*
 * Checks how typed text is matched to a command's keywords, which are given as pairs of a global
 * and a local name, and how keywords are sorted and reported. Find returns the index of a pair,
 * not of a string, or -1. The tables pin down which keyword wins when several could match, so a
 * change to the matching order shows up here.
 */
#include "CVyKeywordArray.h"

#include <gtest/gtest.h>

TEST(CVyKeywordArray, FindsKeywordsByFormAbbreviationOrGlobalName)
{
  const CVyKeywordArray keywords{L"_3Point",  L"3Point,3P", L"_Ttr",    L"Ttr",
                                 L"_Diameter", L"Diameter", L"_Bisect", L"angle Bisect,B",
                                 L"_BIsect",  L"BIsect,BI", L"_remove Boundaries", L"remove Boundaries"};
  struct Case
  {
    const wchar_t* typed;
    int index;
  };
  // An abbreviation must cover the capitals: 3 is too short for 3Point, while 3P and 3po will do.
  // B and BI are told apart by their capitals, but bisect spells both words in full and the
  // earlier pair wins. The word remove has no capitals, so it names nothing by itself.
  const Case cases[] = {
    {L"3point", 0},   {L"3P", 0},      {L"3po", 0},        {L"_3Point", 0}, {L"3", -1},
    {L"ttr", 1},      {L"T", 1},       {L"d", 2},          {L"Diam", 2},    {L"diameterx", -1},
    {L"_diameter", 2}, {L"_3P", 0},   {L"", -1},          {L"x", -1},      {L"B", 3},
    {L"bi", 4},       {L"bisect", 3},  {L"angle bisect", 3}, {L"_BISECT", 3}, {L"boundaries", 5},
    {L"bou", 5},      {L"remove boundaries", 5}, {L"_remove Boundaries", 5}, {L"_boundaries", 5},
    {L"remove", -1},  {L"\u00e9t\u00e9", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keywords.Find(c.typed), c.index) << OdString(c.typed).toUtf8();
}

// Scripts abbreviate global names as people abbreviate local ones, and capitals may stand
// anywhere in a word.
TEST(CVyKeywordArray, FindsCapitalsInsideWordsAndAbbreviatedGlobalNames)
{
  const CVyKeywordArray keywords{L"_Center", L"Mitte",   L"_eXit",   L"eXit",     L"_entitY", L"entitY",
                                 L"_seTtings", L"seTtings", L"_3Point", L"3Punkte", L"_Diameter", L"Durchmesser",
                                 L"_remove Boundaries", L"Grenzen entfernen"};
  struct Case
  {
    const wchar_t* typed;
    int index;
  };
  // A leading underscore limits the search to global names: _M fails although M finds Mitte. For
  // eXit the capital x or the whole word counts, but neither e nor xi. Text longer than the word,
  // as _Centers, does not match.
  const Case cases[] = {
    {L"_C", 0},  {L"_c", 0},     {L"_Cen", 0},  {L"_Center", 0}, {L"_Centers", -1}, {L"_M", -1},
    {L"M", 0},   {L"x", 1},      {L"exit", 1},  {L"e", -1},      {L"xi", -1},       {L"_X", 1},
    {L"y", 2},   {L"entity", 2}, {L"t", 3},     {L"_T", 3},      {L"se", -1},       {L"_3P", 4},
    {L"_3po", 4}, {L"_D", 5},    {L"d", 5},     {L"_B", 6},      {L"_boundaries", 6}, {L"_", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keywords.Find(c.typed), c.index) << OdString(c.typed).toUtf8();
}

// Typed capitals name the word that has them before the start of another word does.
TEST(CVyKeywordArray, CapitalsWinOverTheStartOfAnotherWord)
{
  const CVyKeywordArray keywords{L"_Decurve", L"Decurve", L"_DEsmooth", L"DEsmooth", L"_MOpen", L"MOpen",
                                 L"_Move", L"Move"};
  // DE also begins Decurve, but it is exactly the capitals of DEsmooth, and that decides. D is too
  // short for DEsmooth and so falls to Decurve; in the same way M goes to Move and MO to MOpen.
  EXPECT_EQ(keywords.Find(L"DE"), 1);
  EXPECT_EQ(keywords.Find(L"Dec"), 0);
  EXPECT_EQ(keywords.Find(L"D"), 0);
  EXPECT_EQ(keywords.Find(L"MO"), 2);
  EXPECT_EQ(keywords.Find(L"M"), 3);
}

// A word all in capitals is named by its capitals before another word typed in other case.
TEST(CVyKeywordArray, AWordAllInCapitalsWinsOverTheSameWordInOtherCase)
{
  const CVyKeywordArray keywords{L"_TE", L"closed TEe", L"_TEE", L"merged TEE", L"_CU", L"CUt single",
                                 L"_CUT", L"CUT all"};
  // TEe and TEE are the same word when case is ignored. The second wins because its capitals are
  // the whole input, even when typed as tee; the full phrase still reaches the first.
  EXPECT_EQ(keywords.Find(L"TEE"), 1);
  EXPECT_EQ(keywords.Find(L"tee"), 1);
  EXPECT_EQ(keywords.Find(L"TE"), 0);
  EXPECT_EQ(keywords.Find(L"CUT"), 3);
  EXPECT_EQ(keywords.Find(L"CU"), 2);
  EXPECT_EQ(keywords.Find(L"closed tee"), 0);
}

TEST(CVyKeywordArray, SortPutsTheDefaultLast)
{
  CVyKeywordArray keywords{L"_eXit", L"eXit", L"_Open", L"Open", L"_Undo", L"Undo"};
  // Six strings make three keywords. The default moves from the front to the end, and the other
  // two close up.
  keywords.sortit(L"_eXit");
  ASSERT_EQ(3, keywords.Count());
  EXPECT_EQ(CVyString(L"_Open"), keywords.At(0).global);
  EXPECT_EQ(CVyString(L"_Undo"), keywords.At(1).global);
  EXPECT_EQ(CVyString(L"_eXit"), keywords.At(2).global);
}

TEST(CVyKeywordArray, ReportsTheWordThatHoldsTheCapitals)
{
  struct Case
  {
    const wchar_t* global;
    const wchar_t* reported;
  };
  // The underscore is kept only if it stands on the reported word itself, so _remove Boundaries
  // gives Boundaries without one. A comma ends the word, and _? is reported whole though it has no
  // capitals.
  const Case cases[] = {
    {L"_3Point", L"_3Point"},         {L"_SElect objects", L"_SElect"},
    {L"_remove Boundaries", L"Boundaries"}, {L"recreate _Boundary", L"_Boundary"},
    {L"_Gaps", L"_Gaps"},             {L"_Side length", L"_Side"},
    {L"_Close,extra", L"_Close"},     {L"_?", L"_?"},
    {L"_draW boundary", L"_draW"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CVyKeywordArray::ReportedWord({c.global, L"x"}), CVyString(c.reported))
      << OdString(c.global).toUtf8();
  // The word shown to the user comes from the local name, without the alias after the comma.
  EXPECT_EQ(CVyKeywordArray::DisplayWord({L"_3Point", L"3Point,3P"}), L"3Point");
}

TEST(CVyString, ComparisonsCommandsMakeOnKeywordsAndTypedText)
{
  EXPECT_TRUE(CVyString(L"_Close").equalNoCase(L"_CLOSE"));
  EXPECT_FALSE(CVyString(L"_Close").equalNoCase(L"_CLOSED"));
  EXPECT_TRUE(CVyString(L"-5").startsWith(L"-"));
  EXPECT_TRUE(CVyString(L"Bisect").startsWith(L"bi", false));
  EXPECT_FALSE(CVyString(L"Bisect").startsWith(L"bi"));
  // A trailing separator yields a last, empty field: "1,2," splits into 1, 2 and nothing. Text
  // without a separator comes back as one field.
  EXPECT_EQ(CVyString(L"1,2,").SplitA(',').size(), 3u);
  EXPECT_EQ(CVyString(L"12").SplitA(',').size(), 1u);
}
