/*
 * Runs the wildcard matcher over a table of names, patterns and expected answers, ignoring case
 * throughout. Each row pins one rule of the syntax, often paired with a near miss that must fail.
 */
#include "OdString.h"
#include "OdWildcard.h"

#include <gtest/gtest.h>

namespace
{
struct WildcardCase
{
  const wchar_t* name;
  const wchar_t* pattern;
  bool matches;
};

// By these rows # takes a digit, @ a letter, a leading ~ turns the answer round, a comma separates
// alternatives and a backquote makes the next character plain. The long row near the end has many
// stars and a final "c" that the name lacks, so a matcher that retries every star would take very
// long.
const WildcardCase kCases[] = {
  {L"Walls", L"walls", true},
  {L"Walls", L"wall", false},
  {L"", L"", true},
  {L"", L"*", true},
  {L"Walls-2", L"*", true},
  {L"Walls-2", L"W*2", true},
  {L"Walls-2", L"W*3", false},
  {L"Doors", L"*O*O*", true},
  {L"ab", L"*a*b*c", false},
  {L"A1", L"?#", true},
  {L"AB", L"?#", false},
  {L"x9", L"@#", true},
  {L"99", L"@#", false},
  {L"A-B", L"A.B", true},
  {L"AxB", L"A.B", false},
  {L"Level3", L"Level[1-4]", true},
  {L"Level5", L"Level[1-4]", false},
  {L"Level5", L"Level[~1-4]", true},
  {L"levelc", L"LEVEL[abc]", true},
  {L"Walls", L"~Doors", true},
  {L"Doors", L"~Doors", false},
  {L"Doors", L"Walls,Doors", true},
  {L"Roofs", L"Walls,Doors", false},
  {L"A*B", L"A`*B", true},
  {L"AxB", L"A`*B", false},
  {L"A,B", L"A`,B", true},
  {L"[x", L"[x", true}, // an unclosed bracket is a plain character
  {L"Rüben", L"RÜBEN", true},
  {L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", L"*a*a*a*a*a*a*a*a*c", false},
};
} // namespace

TEST(OdWildcard, MatchesTheFieldsPatternSyntaxIgnoringCase)
{
  for (const WildcardCase& c : kCases)
    EXPECT_EQ(odutWcMatchNoCase(OdString(c.name), OdString(c.pattern)), c.matches)
        << OdString(c.name).toUtf8() << " against " << OdString(c.pattern).toUtf8();
}
