// DISPLAYORDER and its four fixed forms on lines of model space, the order read back from a
// saved file.
#include "OdDbSortentsTable.h"
#include "VyOutsideReader.h"
#include "VyPropertiesTestUtils.h"
#include "../modify/VyModifyTestUtils.h"

#include <QTemporaryDir>

using namespace VyPropertiesTest;
using VyModifyTest::lastResult;

namespace
{
// Gives the point halfway up a line of OrderSession: pick(3) is "30,5", on the line from (30,0) to
// (30,10).
QString pick(int number)
{
  return QStringLiteral("%1,5").arg(10 * number);
}

// Five vertical lines at x = 0, 10, ..., 40; a pick at "x,5" selects one.
struct OrderSession : Session
{
  // The lines are stored in the order they are created, so a line's index in the vector is its
  // number and ten times that is its x. Both pick() and order() rely on this.
  OrderSession()
  {
    for (int i = 0; i < 5; ++i)
      lines.push_back(line(OdGePoint3d(10.0 * i, 0, 0), OdGePoint3d(10.0 * i, 10, 0)));
  }
  // The lines' numbers in draw order.
  std::vector<int> order() const
  {
    // Each id is translated to its index in the vector. An id that is not found yields 5, the
    // vector's size, so a foreign entity shows up as a mismatch instead of being skipped.
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject();
    std::vector<int> numbers;
    for (OdDbObjectId id : odDbDrawOrder(space.get()))
      numbers.push_back(int(std::find(lines.begin(), lines.end(), id) - lines.begin()));
    return numbers;
  }

  std::vector<OdDbObjectId> lines;
};
} // namespace

TEST(VyDisplayOrderTest, EachChoiceMovesTheSelectedLines)
{
  typedef std::vector<int> Order;
  const struct
  {
    const char* name;
    QStringList lines;
    Order order;
  } cases[] = {
    {"the default is Back", {"DISPLAYORDER", pick(3), "", ""}, {3, 0, 1, 2, 4}},
    {"Front", {"DISPLAYORDER", pick(1), pick(0), "", "F"}, {2, 3, 4, 0, 1}},
    {"Above several references goes above the top one",
     {"DISPLAYORDER", pick(0), "", "A", pick(1), pick(3), ""}, {1, 2, 3, 0, 4}},
    {"Under several references goes under the bottom one",
     {"DISPLAYORDER", pick(4), "", "U", pick(3), pick(1), ""}, {0, 4, 1, 2, 3}},
    {"the hidden ABove", {"DISPLAYORDER", pick(0), "", "AB", pick(2), ""}, {1, 2, 0, 3, 4}},
    {"the hidden UNder", {"DISPLAYORDER", pick(4), "", "UN", pick(2), ""}, {0, 1, 4, 2, 3}},
    {"FRONT asks no option", {"DISPLAYORDER_FRONT", pick(0), ""}, {1, 2, 3, 4, 0}},
    {"BACK asks no option", {"DISPLAYORDER_BACK", pick(4), ""}, {4, 0, 1, 2, 3}},
    {"ABOVE", {"DISPLAYORDER_ABOVE", pick(4), "", pick(0), ""}, {0, 4, 1, 2, 3}},
    {"UNDER", {"DISPLAYORDER_UNDER", pick(0), "", pick(4), ""}, {1, 2, 3, 0, 4}},
    {"no reference changes nothing", {"DISPLAYORDER_ABOVE", pick(0), "", ""}, {0, 1, 2, 3, 4}},
    {"nothing selected ends at once", {"DISPLAYORDER", "", "F"}, {0, 1, 2, 3, 4}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A new session per case restores the starting order 0 to 4 that every expected order is
    // worked out from.
    OrderSession s;
    const QString transcript = s.Run(c.lines);
    EXPECT_EQ(c.order, s.order()) << qPrintable(transcript);
    EXPECT_EQ(0, transcript.count("Enter an option")) << qPrintable(transcript);
  }
}

TEST(VyDisplayOrderTest, PromptsAndRefusals)
{
  OrderSession s;
  QString transcript = s.Run({"DISPLAYORDER", pick(2), "", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("[Above entities/in Back/in Front/Under entities] <in Back>")) << qPrintable(transcript);
  EXPECT_FALSE(transcript.contains("ABove objects"));
  EXPECT_EQ(kVyCancel, lastResult(L"_DISPLAYORDER"));
  // DISPLAYORDER_FRONT never asks for the option.
  transcript = s.Run({"DISPLAYORDER_FRONT", pick(2), ""});
  EXPECT_FALSE(transcript.contains("in Back")) << qPrintable(transcript);

  transcript = s.Run({"DISPLAYORDER_ABOVE", pick(0), "", pick(0), "", pick(1), ""});
  EXPECT_TRUE(transcript.contains("Cannot use same entities")) << qPrintable(transcript);
  EXPECT_EQ(kVyNormal, lastResult(L"_DISPLAYORDER_ABOVE"));
  EXPECT_EQ((std::vector<int>{1, 0, 3, 4, 2}), s.order());
}

TEST(VyDisplayOrderTest, TheOrderIsSavedAndReadBack)
{
  OrderSession s;
  {
    OdDbBlockTableRecordPtr space = s.db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // The argument false asks for the table without creating it, so a null result shows that a new
    // drawing has no stored order before the command runs. The block closes the space before that
    // run.
    EXPECT_TRUE(space->getSortentsTable(false).isNull());
  }
  s.Run({"DISPLAYORDER_BACK", pick(4), pick(2), ""});
  const std::vector<int> order = s.order();
  // The coordinates expected after reading back are derived from this order, so the test stops
  // here if it is wrong.
  ASSERT_EQ((std::vector<int>{2, 4, 0, 1, 3}), order);
  QTemporaryDir dir;
  const QString path = dir.filePath("order.dxf");
  s.db()->writeFile(OdString(path));
  EXPECT_EQ(QString(), VyOutsideReaderVerdict(path));

  OdDbDatabasePtr back = OdDbDatabase::createObject();
  back->readFile(OdString(path));
  OdDbBlockTableRecordPtr space = back->getModelSpaceId().safeOpenObject();
  std::vector<double> xs;
  // The lines have other objects in the new database, so they are recognised by their start x
  // instead of by id: 2, 4, 0, 1, 3 becomes 20, 40, 0, 10, 30.
  for (OdDbObjectId id : odDbDrawOrder(space.get()))
    xs.push_back(OdDbLine::cast(id.openObject().get())->startPoint().x);
  EXPECT_EQ((std::vector<double>{20, 40, 0, 10, 30}), xs);
}
