#include "CVyDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbGroup.h"
#include "OdError.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VyModifyTest;

// A line that fails to go far to the right, as a broken class does.
class ThrowingShape : public OdDbLine
{
public:
  VYRX_DECLARE_MEMBERS(ThrowingShape);
  OdResult subTransformBy(const OdGeMatrix3d& xform) override
  {
    if (xform.translation().x > 2.0)
      throw OdError(eNotImplemented);
    return OdDbLine::subTransformBy(xform);
  }
};
VYRX_DEFINE_MEMBERS(ThrowingShape, OdDbLine);

// QUICKMODIFY typed at the prompt on a line (0,0)-(10,0), selected with Last, base point 0,0.
namespace
{
struct QuickSession
{
  VyTestSession session;
  OdDbObjectId line;

  QuickSession() { line = addLine(session.Document(), {0, 0, 0}, {10, 0, 0}); }
  QString Run(QStringList answers)
  {
    answers.prepend("0,0");
    answers.prepend("");
    answers.prepend("L");
    answers.prepend("QUICKMODIFY");
    return session.Run(answers);
  }
  std::vector<OdDbEntityPtr> lines() const { return entitiesIn(session.Document()); }
};
} // namespace

TEST(VyCommandQuickModifyTest, MainPromptEndsAndUndoesWholeOperations)
{
  const struct
  {
    const char* name;
    QStringList answers;
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> lines; // afterwards, in drawing order
    const char* message;
  } cases[] = {
    {"Enter is eXit", {""}, {{{0, 0, 0}, {10, 0, 0}}}, nullptr},
    {"Undo first", {"U", "X"}, {{{0, 0, 0}, {10, 0, 0}}}, "Command has been completely undone."},
    {"Move", {"M", "", "5,5", "X"}, {{{5, 5, 0}, {15, 5, 0}}}, "Invalid point."},
    // The base point came back too: the second move starts from 0,0.
    {"Move, Undo, Move", {"M", "5,5", "U", "M", "1,0", "X"}, {{{1, 0, 0}, {11, 0, 0}}}, nullptr},
    // After a move the base point is the destination.
    {"Move twice", {"M", "5,0", "M", "6,0", "X"}, {{{6, 0, 0}, {16, 0, 0}}}, nullptr},
    {"Rotate", {"R", "90", "X"}, {{{0, 0, 0}, {0, 10, 0}}}, nullptr},
    {"Rotate refuses text", {"R", "nonsense", "90", "X"}, {{{0, 0, 0}, {0, 10, 0}}},
     "Specify rotation angle: 90"},
    {"Scale", {"S", "2", "X"}, {{{0, 0, 0}, {20, 0, 0}}}, nullptr},
    {"Scale by a point", {"S", "3,4", "X"}, {{{0, 0, 0}, {50, 0, 0}}}, nullptr},
    {"Scale refuses 0 and -1", {"S", "0", "-1", "2", "X"}, {{{0, 0, 0}, {20, 0, 0}}},
     "Requires a valid numeric distance or a second point."},
    {"Base then Undo", {"B", "10,0", "U", "M", "0,1", "X"}, {{{0, 1, 0}, {10, 1, 0}}}, nullptr},
    {"Cancel keeps what was done", {"M", "0,3", "*Cancel*"}, {{{0, 3, 0}, {10, 3, 0}}}, nullptr},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    QuickSession s;
    const QString out = s.Run(c.answers);
    const auto found = s.lines();
    ASSERT_EQ(found.size(), c.lines.size()) << out.toStdString();
    for (size_t i = 0; i < found.size(); ++i)
      EXPECT_TRUE(lineIs(found[i]->objectId(), c.lines[i].first, c.lines[i].second)) << i;
    if (c.message)
      EXPECT_TRUE(out.contains(c.message)) << out.toStdString();
    // One U gives back the drawing as it was.
    s.session.Run({"U"});
    ASSERT_EQ(s.lines().size(), 1u);
    EXPECT_TRUE(lineIs(s.line, {0, 0, 0}, {10, 0, 0}));
  }
}

TEST(VyCommandQuickModifyTest, CopiesBecomeTheSelectionAndUndoGivesTheOriginalsBack)
{
  QuickSession s;
  // Three copies, a move of the third batch, then Undo twice: the copies are gone and the
  // originals are the selection again, with the base point 0,0.
  const QString out = s.Run({"C", "0,1", "0,2", "0,3", "", "M", "0,10", "U", "U", "M", "0,-1", "X"});
  const auto found = s.lines();
  ASSERT_EQ(found.size(), 1u) << out.toStdString();
  EXPECT_TRUE(lineIs(found[0]->objectId(), {0, -1, 0}, {10, -1, 0}));

  QuickSession t;
  t.Run({"C", "0,1", "0,2", "0,3", "", "M", "@1,0", "X"});
  const auto moved = t.lines();
  ASSERT_EQ(moved.size(), 4u);
  EXPECT_TRUE(lineIs(moved[0]->objectId(), {0, 0, 0}, {10, 0, 0}));
  EXPECT_TRUE(lineIs(moved[1]->objectId(), {0, 1, 0}, {10, 1, 0}));
  EXPECT_TRUE(lineIs(moved[2]->objectId(), {0, 2, 0}, {10, 2, 0}));
  // The third batch moved from its base point 0,3.
  EXPECT_TRUE(lineIs(moved[3]->objectId(), {1, 3, 0}, {11, 3, 0}));
}

TEST(VyCommandQuickModifyTest, InsideACopy)
{
  const struct
  {
    const char* name;
    QStringList answers;
    std::vector<OdGePoint3d> starts; // start points of the lines afterwards
  } cases[] = {
    // Nothing copied: the originals stay the selection from 0,0.
    {"eXit at once", {"C", "X", "M", "0,7", "X"}, {{0, 7, 0}}},
    // Undo inside takes the second copy; the selection is the first batch, from 0,1.
    {"two copies, Undo", {"C", "0,1", "0,2", "U", "X", "M", "0,5", "X"}, {{0, 0, 0}, {0, 5, 0}}},
    // Base inside, then Undo: the base point is back, no copy removed.
    {"Base, Undo", {"C", "0,1", "B", "5,5", "U", "X", "M", "@0,1", "X"}, {{0, 0, 0}, {0, 2, 0}}},
    // A copy from 0,0 to 0,1, then Base 4,0: the base point is 4,0 moved by (0,1).
    {"Base after a copy", {"C", "0,1", "B", "4,0", "X", "M", "4,2", "X"}, {{0, 0, 0}, {0, 2, 0}}},
    {"Esc keeps the copies", {"C", "0,1", "*Cancel*", "X"}, {{0, 0, 0}, {0, 1, 0}}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    QuickSession s;
    const QString out = s.Run(c.answers);
    const auto found = s.lines();
    ASSERT_EQ(found.size(), c.starts.size()) << out.toStdString();
    for (size_t i = 0; i < found.size(); ++i)
      EXPECT_TRUE(samePoint(c.starts[i], lineOf(found[i]->objectId())->startPoint())) << i;
  }
}

TEST(VyCommandQuickModifyTest, ANewRunNeverUndoesTheOldOne)
{
  QuickSession s;
  s.Run({"M", "0,4", "*Cancel*"});
  s.session.Run({"QUICKMODIFY", "L", "", "0,0", "U", "U", "X"});
  EXPECT_TRUE(lineIs(s.line, {0, 4, 0}, {10, 4, 0}));
}

TEST(VyCommandQuickModifyTest, ACopyThatFailsIsTakenBackAloneByUndo)
{
  ThrowingShape::rxInit();
  VyTestSession session;
  OdSmartPtr<ThrowingShape> shape = ThrowingShape::createObject();
  shape->setEndPoint(OdGePoint3d(1, 0, 0));
  const OdDbObjectId id = addEntity(session.Document(), shape.get());
  shape = nullptr;
  const OdDbObjectId line = addLine(session.Document(), {0, 5, 0}, {10, 5, 0});
  // A move, then a copy that fails half way (the shape's copy refuses to go), then Undo.
  const QString out = session.Run({"QUICKMODIFY", "ALL", "", "0,0", "M", "0,1", "C", "3,0", "", "U", "X"});
  EXPECT_TRUE(lineIs(line, {0, 6, 0}, {10, 6, 0})) << "the earlier move stays";
  EXPECT_TRUE(lineIs(id, {0, 1, 0}, {1, 1, 0}));
  EXPECT_EQ(entitiesIn(session.Document()).size(), 2u) << out.toStdString();
}

TEST(VyCommandQuickModifyTest, CopiesJoinTheGroupsOfTheirSources)
{
  QuickSession s;
  CVyDatabase* db = s.session.Document()->GetDatabase();
  OdDbDictionaryPtr groups = db->getGroupDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  OdSmartPtr<OdDbGroup> group = OdDbGroup::createObject();
  const OdDbObjectId groupId = groups->setAt(L"G", group.get());
  group->append(s.line);
  group = nullptr;
  groups = nullptr;
  s.Run({"C", "0,1", "0,2", "", "X"});
  EXPECT_EQ(OdSmartPtr<OdDbGroup>(groupId.safeOpenObject())->numEntities(), 3);
}
