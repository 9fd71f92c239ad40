/*
 * Feeds typed answers to MARKDIVISIONS and MARKLENGTHS and checks the points or block references
 * they leave on a curve. Each test fills the document of a MarksSession with curves or block
 * definitions, runs the command, then scans the document for what was made. Expected marks are
 * compared by index, so their order along the curve is part of the check.
 */
#include "CVyDatabase.h"
#include "OdDbArc.h"
#include "OdDbBlockReference.h"
#include "OdDbCircle.h"
#include "OdDbPoint.h"
#include "OdDbPolyline.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>

using namespace VyModifyTest;

// MARKDIVISIONS and MARKLENGTHS typed at the prompt.
namespace
{
struct MarksSession
{
  VyTestSession session;
  CVyDocument* doc() const { return session.Document(); }
  QString Run(const QStringList& lines) { return session.Run(lines); }

  OdDbObjectId circle(double radius)
  {
    OdSmartPtr<OdDbCircle> c = OdDbCircle::createObject();
    c->setRadius(radius);
    return addEntity(doc(), c.get());
  }

  OdDbObjectId block(const wchar_t* name)
  {
    OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
    btr->setName(name);
    OdDbSymbolTablePtr table = doc()->GetDatabase()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = table->add(btr);
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    btr->appendOdDbEntity(line);
    return id;
  }

  // Takes in each point entity of the document, so one added by the test itself counts along with
  // the marks.
  std::vector<OdGePoint3d> points() const
  {
    std::vector<OdGePoint3d> found;
    for (const OdDbEntityPtr& e : entitiesIn(doc()))
      if (OdSmartPtr<OdDbPoint> p = OdDbPoint::cast(e.get()))
        found.push_back(p->position());
    return found;
  }

  std::vector<OdDbBlockReferencePtr> references() const
  {
    std::vector<OdDbBlockReferencePtr> found;
    for (const OdDbEntityPtr& e : entitiesIn(doc()))
      if (OdDbBlockReferencePtr r = OdDbBlockReference::cast(e.get()))
        found.push_back(r);
    return found;
  }
};

::testing::AssertionResult samePoints(const std::vector<OdGePoint3d>& expected, const std::vector<OdGePoint3d>& actual)
{
  if (expected.size() != actual.size())
    return ::testing::AssertionFailure() << expected.size() << " points expected, " << actual.size() << " made";
  for (size_t i = 0; i < expected.size(); ++i)
    if (!samePoint(expected[i], actual[i], 1e-9))
      return samePoint(expected[i], actual[i], 1e-9) << " at mark " << i;
  return ::testing::AssertionSuccess();
}
} // namespace

TEST(VyCommandMarksTest, DivisionsMarkTheInnerPointsOrEveryPointOfAPeriodicCurve)
{
  {
    MarksSession s;
    addLine(s.doc(), {0, 0, 0}, {10, 0, 0});
    s.Run({"MARKDIVISIONS", "5,0", "5"});
    EXPECT_TRUE(samePoints({{2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}}, s.points()));
    s.Run({"U"});
    EXPECT_TRUE(s.points().empty());
  }
  {
    MarksSession s;
    s.circle(1.0);
    // A circle has no ends, so four parts give four marks, the first on the start point at angle
    // 0.
    s.Run({"MARKDIVISIONS", "0,1", "4"});
    EXPECT_TRUE(samePoints({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, s.points()));
  }
  {
    MarksSession s;
    OdSmartPtr<OdDbPolyline> square = OdDbPolyline::createObject();
    for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 4), OdGePoint2d(0, 4)})
      square->addVertexAt(square->numVerts(), p);
    square->setClosed(true);
    addEntity(s.doc(), square.get());
    // The square is 16 around, so the marks fall at 4, 8 and 12, on the later corners. Its start
    // vertex stays unmarked, unlike the start of the circle.
    s.Run({"MARKDIVISIONS", "2,0", "4"});
    EXPECT_TRUE(samePoints({{4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, s.points()));
  }
}

TEST(VyCommandMarksTest, BlocksTurnWithTheCurveAndTheLastBlockAnswerCounts)
{
  MarksSession s;
  const OdDbObjectId first = s.block(L"FIRST");
  const OdDbObjectId second = s.block(L"SECOND");
  OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
  arc->setRadius(10);
  arc->setStartAngle(0);
  arc->setEndAngle(M_PI / 2);
  addEntity(s.doc(), arc.get());
  // NOPE is refused and the name asked again. The second B replaces FIRST and its N by SECOND and
  // Y before the 2 makes a single mark.
  const QString out = s.Run({"MARKDIVISIONS", "10,0", "B", "NOPE", "FIRST", "N", "B", "SECOND", "Y", "2"});
  EXPECT_TRUE(out.contains("Cannot find block to insert: NOPE")) << out.toStdString();
  const auto refs = s.references();
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(refs[0]->blockTableRecord(), second);
  EXPECT_NE(refs[0]->blockTableRecord(), first);
  // The middle of the quarter arc lies at 45 degrees, so x and y are both about 7.07. The tangent
  // there points to 45 + 90 = 135 degrees, the rotation expected of the block.
  const double h = 10 * std::sqrt(0.5);
  EXPECT_TRUE(samePoint({h, h, 0}, refs[0]->position(), 1e-9));
  EXPECT_NEAR(refs[0]->rotation(), 3 * M_PI / 4, 1e-9);
  EXPECT_TRUE(s.points().empty());

  // An erased definition is no block to insert.
  OdDbBlockTableRecordPtr(second.safeOpenObject(OdDb::kForWrite))->erase(true);
  const QString erased = s.Run({"MARKDIVISIONS", "10,0", "B", "SECOND", "*Cancel*"});
  EXPECT_TRUE(erased.contains("Cannot find block to insert: SECOND")) << erased.toStdString();
}

TEST(VyCommandMarksTest, LengthsRunFromTheEndNearerThePick)
{
  const struct
  {
    const char* name;
    // With length 9 the third step of 3 lands exactly on the far end, and that mark is made too.
    double length;
    const char* pick;
    // In the order of making: picked at 9.5 on a length of 10, the marks are 10 - 3 = 7, then 4
    // and 1, with a rest of 1.
    std::vector<OdGePoint3d> marks;
  } cases[] = {
    {"near the end", 10, "9.5,0", {{7, 0, 0}, {4, 0, 0}, {1, 0, 0}}},
    {"near the start", 10, "0.5,0", {{3, 0, 0}, {6, 0, 0}, {9, 0, 0}}},
    {"ends on the end point", 9, "0.5,0", {{3, 0, 0}, {6, 0, 0}, {9, 0, 0}}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    MarksSession s;
    addLine(s.doc(), {0, 0, 0}, {c.length, 0, 0});
    s.Run({"MARKLENGTHS", c.pick, "3"});
    EXPECT_TRUE(samePoints(c.marks, s.points()));
  }
}

TEST(VyCommandMarksTest, ACircleGetsNoSecondMarkOnItsStart)
{
  MarksSession s;
  // This radius makes the circumference 12, so steps of 3 give marks at 3, 6 and 9, while one at
  // 12 would fall back on the start.
  s.circle(12 / (2 * M_PI));
  s.Run({"MARKLENGTHS", "0,1.9", "3"});
  EXPECT_EQ(s.points().size(), 3u);
  for (const OdGePoint3d& p : s.points())
    EXPECT_GT(p.distanceTo(OdGePoint3d(12 / (2 * M_PI), 0, 0)), 1e-6);
}

TEST(VyCommandMarksTest, LengthsThatDoNotFitAreRefused)
{
  MarksSession s;
  addLine(s.doc(), {0, 0, 0}, {10, 0, 0});
  QString out = s.Run({"MARKLENGTHS", "1,0", "11"});
  EXPECT_TRUE(out.contains("Entity is not that long.")) << out.toStdString();
  EXPECT_TRUE(s.points().empty());
  // Refused values are asked for again within the same run: 0.0001 would cut the line into 100000
  // pieces, and 0 is not positive. The final 5 still counts and marks 5 and the end point 10.
  out = s.Run({"MARKLENGTHS", "1,0", "0.0001", "0", "", "5"});
  EXPECT_TRUE(out.contains("Entity is too long.")) << out.toStdString();
  EXPECT_TRUE(out.contains("Value must be positive and nonzero.")) << out.toStdString();
  EXPECT_TRUE(samePoints({{5, 0, 0}, {10, 0, 0}}, s.points()));
}

TEST(VyCommandMarksTest, PicksThatFindNoCurve)
{
  MarksSession s;
  OdSmartPtr<OdDbPoint> point = OdDbPoint::createObject();
  point->setPosition(OdGePoint3d(50, 50, 0));
  addEntity(s.doc(), point.get());
  addLine(s.doc(), {0, 0, 0}, {10, 0, 0});
  // The miss at 30,30 leads to another pick, while the point entity at 50,50 ends the command, so
  // MARKLENGTHS is read as a new one.
  const QString out = s.Run({"MARKDIVISIONS", "30,30", "50,50", "MARKLENGTHS", "50,50"});
  EXPECT_TRUE(out.contains("No entity found.")) << out.toStdString();
  EXPECT_EQ(out.count("Cannot analyze that entity."), 2) << out.toStdString();
  // The one point left is the one the test added, so neither command made a mark.
  EXPECT_EQ(s.points().size(), 1u);
}
