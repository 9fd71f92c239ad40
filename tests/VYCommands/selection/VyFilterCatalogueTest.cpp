/*
 * Checks the static table of filter types that the dialog's lists and chain conversion draw on.
 * The table is shared by the whole class and has to be filled by initFilterTypeItems before a
 * lookup. An entry's place equals its number, and a failed lookup returns an entry marked null
 * rather than raising an error, which the tests write as -1.
 */
#include "VyDlgFilter.h"

#include <gtest/gtest.h>

// The catalogue of selection filter types and its lookups.
using F = CVyDlgFilter;

TEST(VyFilterCatalogue, BuildsSixtySixEntriesInTheirPlacesWithoutTheCentremarkModule)
{
  // Starts from three blank entries, so the count of 66 proves that filling replaces the old
  // content instead of adding to it.
  F::s_FilterTypeItems.assign(3, F::FilterTypeItem());
  F::initFilterTypeItems();
  ASSERT_EQ(F::s_FilterTypeItems.size(), 66u);
  int entityTypes = 0, entityProperties = 0, general = 0;
  for (int i = 0; i < 66; ++i)
  {
    const F::FilterTypeItem& item = F::s_FilterTypeItems[size_t(i)];
    if (i == 64)
    {
      EXPECT_TRUE(item.isNull) << "no centre-mark module is loaded";
      continue;
    }
    ASSERT_FALSE(item.isNull) << i;
    EXPECT_EQ(item.widgetId, i);
    // Code 0 marks an entity type. The others are properties of one entity type or general ones,
    // and 33 + 22 + 10 make up the 65 entries that are not null.
    if (item.dxfCodeId == 0)
      ++entityTypes;
    else if (item.isProperty)
      ++entityProperties;
    else
      ++general;
  }
  EXPECT_EQ(entityTypes, 33);
  EXPECT_EQ(entityProperties, 22);
  EXPECT_EQ(general, 10);
  // Lists and the colour say their kind themselves; every other entry takes its code's kind.
  EXPECT_EQ(F::s_FilterTypeItems[14].dxfCode, F::DxfCode::Color);
  EXPECT_EQ(F::s_FilterTypeItems[7].dxfCode, F::DxfCode::SelectList);
  EXPECT_EQ(F::s_FilterTypeItems[9].dxfCode, F::DxfCode::Angle);
  EXPECT_EQ(F::s_FilterTypeItems[35].dxfCode, F::DxfCode::Point);
  EXPECT_EQ(F::s_FilterTypeItems[43].dxfCode, F::DxfCode::String);
}

TEST(VyFilterCatalogue, LookupsFindTheEntriesOfTheirTables)
{
  F::initFilterTypeItems();
  // With code 0 the name is the DXF type name; with another code it is the entry's display name.
  // So "Line" with 10 finds 30 and "LINE" with 10 finds nothing. An empty name takes the code
  // alone.
  struct ByName
  {
    const wchar_t* name;
    int code;
    int expected; // -1: nothing
  };
  for (const ByName& c : std::vector<ByName>{{L"LWPOLYLINE", 0, 39},
                                             {L"ARC", 0, 0},
                                             {L"arc", 0, -1},
                                             {L"MTEXT", 0, 49},
                                             {L"Line", 10, 30},
                                             {L"Line", 11, 29},
                                             {L"LINE", 10, -1},
                                             {L"Circle", 10, 12},
                                             {L"Text", 50, 52},
                                             {L"", 0, -1},
                                             {L"", 62, 14},
                                             {L"", 10, 1},
                                             {L"CENTERMARK", 0, -1}})
  {
    const F::FilterTypeItem found = F::findFilterItemBy(CVyString(c.name), c.code);
    EXPECT_EQ(found.isNull ? -1 : found.widgetId, c.expected) << CVyString(c.name).toQString().toStdString() << " " << c.code;
  }
  // Several entries can share a code, and the lowest number wins: 10 gives 1, although 12 and 30
  // also use it.
  const std::vector<std::pair<int, int>> byCode = {{0, 0},   {1, 54},  {2, 5},   {3, 16},  {6, 31},  {7, 53},
                                                   {8, 26},  {10, 1},  {11, 29}, {38, 17}, {39, 55}, {40, 2},
                                                   {48, 32}, {50, 9},  {62, 14}, {210, 35}, {99, -1}};
  for (const auto& c : byCode)
  {
    const F::FilterTypeItem found = F::findFilterItemBy(c.first);
    EXPECT_EQ(found.isNull ? -1 : found.widgetId, c.second) << c.first;
  }
  // Entity properties lead to their entity type, as Arc Center (1) does to Arc (0). General
  // entries and entity types have no parent.
  const std::vector<std::pair<int, int>> parents = {{1, 0}, {7, 6}, {50, 49}, {59, 58}, {26, -1}, {0, 0}};
  for (const auto& c : parents)
  {
    const F::FilterTypeItem parent = F::getParentWidget(F::s_FilterTypeItems[size_t(c.first)]);
    EXPECT_EQ(parent.isNull ? -1 : parent.widgetId, c.second) << c.first;
  }
  // The kind by code alone can differ from the entry's own: 62 gives Int16 here, while the Color
  // entry says Color.
  const std::vector<std::pair<int, F::DxfCode::Type>> kinds = {
    {62, F::DxfCode::Int16}, {0, F::DxfCode::NoValue}, {5, F::DxfCode::NoValue}, {210, F::DxfCode::Point},
    {50, F::DxfCode::Angle}, {48, F::DxfCode::Double}, {7, F::DxfCode::String},  {-4, F::DxfCode::NoValue}};
  for (const auto& c : kinds)
    EXPECT_EQ(F::dxfValue(c.first), c.second) << c.first;
}
