/*
 * Checks how a typed layer list is split into pieces and which lists pass as layer names, without
 * running a command.
 */
#include "VyCommandLayer.h"

#include <gtest/gtest.h>

// Layer lists as typed: split at commas, checked as layer names.
TEST(VyLayerNameListTest, ListsSplitAtCommasAndDropATrailingStar)
{
  struct Case
  {
    const char* text;
    QStringList pieces;
  } cases[] = {
    {"", {""}}, {"*", {"*"}}, {"A,*", {"A"}}, {"*,A", {"*", "A"}}, {"A,", {"A", ""}}, {"A,,B", {"A", "", "B"}},
    {" A", {" A"}},
  };
  for (const Case& c : cases)
  {
    // The entry already present shows that the pieces are appended and the vector is not cleared,
    // so the comparison starts at index 1.
    std::vector<CVyString> list{CVyString(L"kept")};
    CreateStringList(CVyString(c.text), list);
    QStringList got;
    for (size_t i = 1; i < list.size(); ++i)
      got << list[i].toQString();
    EXPECT_EQ(got, c.pieces) << c.text;
  }
}

TEST(VyLayerNameListTest, TheCheckTakesStarsAndRefusesBadNames)
{
  for (const char* good : {"", "A*,B*", "*", "A,,B", "Wall 1"})
    EXPECT_TRUE(CheckStringList(CVyString(good))) << good;
  for (const char* bad : {"A?", "A,B|C", "A<B"})
    EXPECT_FALSE(CheckStringList(CVyString(bad))) << bad;
}
