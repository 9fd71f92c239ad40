// The names of child dimension styles and the comparison of two styles.
#include "CVyDlgDimStyleCompare.h"
#include "CVyUtils.h"
#include "OdDbDatabase.h"
#include "OdDbOtherTables.h"

#include <gtest/gtest.h>

namespace
{
// Creates a style holding nothing but its name and returns its id. The table is opened for writing
// because adding a record changes it.
OdDbObjectId addStyle(OdDbDatabase* db, const wchar_t* name)
{
  OdDbSymbolTablePtr styles = db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName(name);
  return styles->add(style);
}
} // namespace

TEST(CVyDimStyleNamesTest, ChildStylesShowTheirKindAfterTheParent)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  addStyle(db.get(), L"Standard$4");
  // No style named Orphan is added, which makes this a child without a parent. Standard is not
  // added either: the checks rely on a new database having it.
  addStyle(db.get(), L"Orphan$2");
  // A child name is a parent, a dollar sign and one digit that stands for a kind. The name is
  // shown unchanged when the digit has no kind ($1), the last character is no digit ($,), the
  // parent is missing ($4 alone), or two digits follow ($44).
  const struct
  {
    const wchar_t* name;
    const char* shown;
  } cases[] = {
    {L"Standard$4", "Standard: Radius"}, {L"Standard$0", "Standard: Linear"}, {L"Standard$7", "Standard: Leader"},
    {L"Standard$1", "Standard$1"},       {L"Standard$,", "Standard$,"},       {L"$4", "$4"},
    {L"Standard$44", "Standard$44"},     {L"Arch", "Arch"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QString::fromLatin1(c.shown), CVyUtils::DimStyleDisplayName(CVyString(c.name)).toQString())
      << QString::fromWCharArray(c.name).toStdString();
  // Given a database, the function also looks for the parent there; without one, as in the loop
  // above, the name alone decides.
  EXPECT_EQ(QStringLiteral("Orphan$2"), CVyUtils::DimStyleDisplayName(CVyString(L"Orphan$2"), db.get()).toQString())
    << "a child without its parent keeps its name";
  EXPECT_EQ(QStringLiteral("Standard: Radius"),
            CVyUtils::DimStyleDisplayName(CVyString(L"Standard$4"), db.get()).toQString());
  EXPECT_EQ(QStringLiteral("Arch$6"), CVyUtils::DimStyleChildName(CVyString(L"Arch"), 6).toQString());
  CVyString parent;
  // The last dollar sign separates the digit, so a parent may contain one itself: A$b$3 splits
  // into A$b and 3.
  EXPECT_EQ(3, CVyUtils::DimStyleChildDigit(CVyString(L"A$b$3"), &parent));
  EXPECT_EQ(QStringLiteral("A$b"), parent.toQString());
}

TEST(CVyDimStyleNamesTest, TheComparisonListsTheVariablesThatDiffer)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbDimStyleTableRecordPtr standard = db->getDimStyleStandardId().safeOpenObject();
  OdDbDimStyleTableRecordPtr current = OdDbDimStyleTableRecord::createObject();
  // Fills a free-standing record with the database's current dimension values, which in a new
  // drawing equal those of the standard style. Changing it later leaves the database alone.
  db->getDimstyleData(current.get());
  // The last argument chooses the list: false gives just the variables that differ, true gives
  // them all.
  EXPECT_TRUE(CVyDlgDimStyleCompare::compareDimStyleRecords(standard, current, false).empty());
  const size_t all = CVyDlgDimStyleCompare::compareDimStyleRecords(standard, current, true).size();
  // A variable added to or dropped from the comparison changes this total, so the number has to be
  // kept in step.
  EXPECT_EQ(78u, all) << "every variable, arrows included";

  current->setDimtxsty(OdDbObjectId());
  EXPECT_TRUE(CVyDlgDimStyleCompare::compareDimStyleRecords(standard, current, false).empty())
    << "no text style is the standard one";
  // Two changes must give exactly two rows, in the order DIMASZ, DIMPOST. The values are shown as
  // text without trailing zeros: 2.5 against 4.
  current->setDimasz(4);
  current->setDimpost(L"mm");
  const auto differences = CVyDlgDimStyleCompare::compareDimStyleRecords(standard, current, false);
  ASSERT_EQ(2u, differences.size());
  EXPECT_EQ(QStringLiteral("DIMASZ"), differences[0].variable.toQString());
  EXPECT_EQ(QStringLiteral("2.5"), differences[0].first.toQString());
  EXPECT_EQ(QStringLiteral("4"), differences[0].second.toQString());
  EXPECT_EQ(QStringLiteral("DIMPOST"), differences[1].variable.toQString());
  // A null record gives an empty list, the same result as two equal styles.
  EXPECT_TRUE(CVyDlgDimStyleCompare::compareDimStyleRecords(standard, OdDbDimStyleTableRecordPtr(), false).empty());
}
