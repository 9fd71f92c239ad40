/*
 * Scripted runs of OFFSET are checked against the entities they leave in model space and the text
 * they print. An OffsetSession supplies the drawing. Its constructor runs OFFSET once to set
 * Delete source to No, Layer to Source and Gap type to Natural, then sets OFFSETDIST to -1, so an
 * empty answer at the distance prompt means a through point. The answers go to Run as a list, in
 * the order the prompts appear, and the copies are then read back with others(source). A changed
 * prompt order therefore shifts the answers that follow it.
 */
#include "CVyCommandReset.h"
#include "CVyView.h"
#include "OdDbLayerTable.h"
#include "OdDbPoint.h"
#include "OdEdCommandStack.h"
#include "VyOffsetTestUtils.h"

#include <gtest/gtest.h>

using namespace VyOffsetTest;

namespace
{
// The line lies on the X axis from 0 to 10, so the pick "5,0" hits its middle and the Y of a copy
// equals its signed offset.
OdDbObjectId addLine(OffsetSession& s) { return VyModifyTest::addLine(s.document(), {0, 0, 0}, {10, 0, 0}); }

// The Y of every line copy, in drawing order.
std::vector<double> copyHeights(OffsetSession& s, OdDbObjectId source)
{
  std::vector<double> ys;
  // Entities other than lines are skipped by the cast. The order is kept because the expected
  // lists are compared element by element: {-2, 2} means the copy below was added first.
  for (const OdDbEntityPtr& e : s.others(source))
    if (OdSmartPtr<OdDbLine> l = OdDbLine::cast(e.get()))
      ys.push_back(l->startPoint().y);
  return ys;
}

bool sourceErased(OdDbObjectId id)
{
  // The second argument lets an erased object be opened. Without it the open would give null for
  // an erased source, and the function would answer false.
  OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
  return object && object->isErased();
}
} // namespace

// The source line stays at Y 0, so the expected heights are the offsets themselves. Each case gets
// a new session, which also clears a Delete source=Yes left by the case before.
TEST(VyOffsetOptionsTest, SidesMultiplesUndoAndDeleteSourceMakeTheirCopies)
{
  struct Case
  {
    const char* name;
    QStringList answers;
    std::vector<double> heights;
    bool erased;
    const char* printed;
  };
  // With a counter per side, distance 1 and the sides +, +, -, + give 1, 2, -1, 3: the third +
  // continues from 2 although a - came between. B at a fixed distance adds the negative side
  // first, while B with a through point adds the side of the point first, hence {3, -3}. E at the
  // distance prompt leads to the Delete source question just as D does, but after M it ends the
  // copying. Delete source=Yes leaves the source in place once M is used.
  const Case cases[] = {
    {"one side", {"2", "5,0", "5,1", ""}, {2}, false, nullptr},
    {"other side", {"2", "5,0", "5,-1", ""}, {-2}, false, nullptr},
    {"both sides at once", {"2", "5,0", "B", ""}, {-2, 2}, false, nullptr},
    {"multiple with a counter per side", {"1", "5,0", "M", "5,1", "5,1", "5,-1", "5,1", "E"}, {1, 2, -1, 3}, false,
     nullptr},
    {"undo takes the copies back", {"2", "5,0", "M", "5,1", "5,1", "U", "5,0", "U", "U", ""}, {}, false,
     "Nothing to undo."},
    {"delete source after one copy", {"D", "Y", "2", "5,0", "5,1", ""}, {2}, true, nullptr},
    {"delete source after both sides", {"E", "Y", "2", "5,0", "B", ""}, {-2, 2}, true, nullptr},
    {"no delete in multiple", {"D", "Y", "2", "5,0", "M", "5,1", "E"}, {2}, false, nullptr},
    {"through point", {"T", "5,0", "5,3", ""}, {3}, false, nullptr},
    {"through point on both sides", {"", "5,0", "B", "5,3", ""}, {3, -3}, false, nullptr},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OffsetSession s;
    const OdDbObjectId source = addLine(s);
    QStringList lines{"OFFSET"};
    lines << c.answers;
    const QString transcript = s.Run(lines);
    EXPECT_EQ(c.heights, copyHeights(s, source)) << qPrintable(transcript);
    EXPECT_EQ(c.erased, sourceErased(source)) << qPrintable(transcript);
    if (c.printed)
      EXPECT_TRUE(transcript.contains(c.printed)) << qPrintable(transcript);
    // One undo after the command gives the drawing back.
    s.document()->GetDatabase()->undo();
    // The undo has to cover the copies and the erased source together, but must stop short of the
    // source line's own creation.
    EXPECT_TRUE(copyHeights(s, source).empty());
    EXPECT_FALSE(sourceErased(source));
  }
}

// The circle of radius 10 sits at the origin and the through point 3,4 is sqrt(9 + 16) = 5 away
// from it, so the copy has radius 5. OFFSETDIST must still be -1 afterwards: the distance measured
// from the point is not stored as the new default.
TEST(VyOffsetOptionsTest, ThroughPointCopiesPassThroughThePoint)
{
  OffsetSession s;
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setRadius(10);
  const OdDbObjectId source = s.add(circle.get());
  const QString transcript = s.Run({"OFFSET", "", "10,0", "3,4", ""});
  const auto copies = s.others(source);
  ASSERT_EQ(1u, copies.size()) << qPrintable(transcript);
  EXPECT_NEAR(5.0, OdDbCircle::cast(copies[0].get())->radius(), 1e-9);
  EXPECT_EQ(-1.0, s.document()->GetDatabase()->getOFFSETDIST());
}

// Source and current layer are two different new layers, so the layer of the copy shows which one
// was used. A and C both give the current layer. Enter keeps the setting, which is Source because
// the session's constructor chose S.
TEST(VyOffsetOptionsTest, LayerSourceActiveAndCurrent)
{
  struct Case
  {
    const char* choice;
    bool current;
  };
  const Case cases[] = {{"S", false}, {"A", true}, {"C", true}, {"", false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.choice);
    OffsetSession s;
    OdDbDatabase* db = s.document()->GetDatabase();
    OdDbSymbolTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    auto layer = [&](const wchar_t* name) {
      OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
      record->setName(name);
      return layers->add(record);
    };
    const OdDbObjectId sourceLayer = layer(L"SOURCE"), currentLayer = layer(L"CURRENT");
    const OdDbObjectId source = addLine(s);
    // The line is moved to its layer explicitly, so the result does not depend on which layer was
    // current when it was added.
    OdDbEntityPtr(source.safeOpenObject(OdDb::kForWrite))->setLayer(sourceLayer);
    db->setCLAYER(currentLayer);
    const QString transcript = s.Run({"OFFSET", "L", c.choice, "2", "5,0", "5,1", ""});
    const auto copies = s.others(source);
    ASSERT_EQ(1u, copies.size()) << qPrintable(transcript);
    EXPECT_EQ(c.current ? currentLayer : sourceLayer, copies[0]->layerId()) << qPrintable(transcript);
  }
}

TEST(VyOffsetOptionsTest, RefusalsAndBadDistances)
{
  OffsetSession s;
  OdSmartPtr<OdDbPoint> point = OdDbPoint::createObject();
  point->setPosition({20, 20, 0});
  s.add(point.get());
  const OdDbObjectId line = addLine(s);
  // 0 and -3 are each refused and asked again, which gives the count of 2. The 2 is then taken as
  // the distance, and the pick at 20,20 finds the point entity, which has no offset.
  QString transcript = s.Run({"OFFSET", "0", "-3", "2", "20,20", ""});
  EXPECT_EQ(2, transcript.count("Value must be positive and nonzero.")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Cannot offset that entity.")) << qPrintable(transcript);

  // Seen along its own plane, a curve is refused.
  s.document()->GetActiveView()->SetViewDirection({0, -1, 0});
  transcript = s.Run({"OFFSET", "2", "5,0", ""});
  EXPECT_TRUE(transcript.contains("Cannot offset that entity.")) << qPrintable(transcript);
  EXPECT_TRUE(s.others(line).size() == 1u) << qPrintable(transcript); // only the point
}

TEST(VyOffsetOptionsTest, GapTypesJoinTheOutsideCornerOfAPolyline)
{
  // tan(22.5°), about 0.414, serves twice. It is the bulge of a quarter circle, as a bulge is the
  // tangent of a quarter of the arc's angle. It is also how far the chamfer's ends lie beyond the
  // corner's offset: the line from (10.414, -1) to (11, -0.414) is at distance 1 from the corner
  // (10, 0).
  const double t = std::tan(M_PI / 8);
  struct Case
  {
    const char* choice;
    const char* gapName;
    std::vector<OdGePoint2d> vertices;
    int arcAt; // the vertex whose segment is an arc, -1 for none
  };
  const Case cases[] = {
    {"N", "Natural", {{0, -1}, {11, -1}, {11, 10}}, -1},
    {"A", "Arc", {{0, -1}, {10, -1}, {11, 0}, {11, 10}}, 1},
    {"C", "Chamfer", {{0, -1}, {10 + t, -1}, {11, -t}, {11, 10}}, -1},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.choice);
    OffsetSession s;
    OdSmartPtr<OdDbPolyline> corner = polyline({{0, 0}, {10, 0}, {10, 10}});
    const OdDbObjectId source = s.add(corner.get());
    // The corner turns left at (10, 0), so 5,-1 is on its outside, where the offset segments no
    // longer meet and the gap type decides how they are joined.
    const QString transcript = s.Run({"OFFSET", "G", c.choice, "1", "5,0", "5,-1", ""});
    EXPECT_TRUE(transcript.contains(QString("Gap type=") + c.gapName))
      << qPrintable(transcript);
    const auto copies = s.others(source);
    ASSERT_EQ(1u, copies.size()) << qPrintable(transcript);
    OdSmartPtr<OdDbPolyline> copy = OdDbPolyline::cast(copies[0].get());
    // The count must match before the loop, which indexes the expected vertices with the copy's
    // own index.
    ASSERT_EQ(c.vertices.size(), copy->numVerts());
    for (unsigned i = 0; i < copy->numVerts(); ++i)
    {
      OdGePoint2d p;
      copy->getPointAt(i, p);
      EXPECT_NEAR(0.0, p.distanceTo(c.vertices[i]), 1e-9) << i;
      // The arc is the segment that starts at vertex 1 and runs counter-clockwise about (10, 0),
      // hence a positive bulge there and zero elsewhere.
      EXPECT_NEAR(int(i) == c.arcAt ? t : 0.0, copy->getBulgeAt(i), 1e-9) << i;
    }
  }
}

// The settings line is printed again each time the main prompt returns, so one transcript holds
// the state after each change. Cancelling ends the command but keeps the changes made before it.
TEST(VyOffsetOptionsTest, SettingsLineFollowsEachChangeAndResetPutsThemBack)
{
  OffsetSession s;
  QString transcript = s.Run({"OFFSET", "D", "Y", "LA", "A", "G", "C", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Delete source=Yes Layer=Source Gap type=Natural")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Delete source=Yes Layer=Active Gap type=Natural")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Delete source=Yes Layer=Active Gap type=Chamfer")) << qPrintable(transcript);

  OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(L"_OFFSET");
  // The registered command object must also implement CVyCommandReset. The raw pointer refers to
  // the object held by command, so command has to outlive it.
  CVyCommandReset* reset = dynamic_cast<CVyCommandReset*>(command.get());
  ASSERT_TRUE(reset);
  reset->ResetToDefaults(nullptr);
  transcript = s.Run({"OFFSET", "*Cancel*"});
  // The gap type is an application setting and stays.
  EXPECT_TRUE(transcript.contains("Delete source=No Layer=Source Gap type=Chamfer")) << qPrintable(transcript);
  // The reset leaves the gap type alone, so it is set back to Natural here to keep Chamfer from
  // reaching later commands in the same process.
  s.Run({"OFFSET", "G", "N", "*Cancel*"});
}

// Each distance is measured from the source and not from the previous copy: radius 4 with 1, 2, 3,
// 4 gives 5, 6, 7, 8, where adding them up would give 5, 7, 10, 14. Inside the circle, 2 leaves
// radius 2 while 10 exceeds the radius and is counted as failed without stopping the other one.
// Copies appear only once Enter closes the list, so a cancel after a typed distance leaves none.
TEST(VyOffsetOptionsTest, SeveralDistancesInOneStep)
{
  struct Case
  {
    const char* name;
    QStringList answers;
    std::vector<double> radii;
    const char* printed;
    const char* notPrinted;
  };
  const Case cases[] = {
    {"outside", {"4,0", "9,0", "1", "2", "3", "4", ""}, {5, 6, 7, 8}, "4 Entities created.", "failed"},
    {"inside with one too far", {"4,0", "1,0", "2", "10", ""}, {2}, "1 Entities failed to offset.", nullptr},
    {"Enter at the first distance", {"4,0", "9,0", ""}, {}, nullptr, "Entities"},
    {"cancel while typing", {"4,0", "9,0", "1", "*Cancel*"}, {}, nullptr, "Entities"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OffsetSession s;
    OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
    circle->setRadius(4);
    const OdDbObjectId source = s.add(circle.get());
    QStringList lines{"OFFSET", "DI"};
    // The main prompt returns after the step, and the added *Cancel* leaves the command there.
    lines << c.answers << "*Cancel*";
    const QString transcript = s.Run(lines);
    std::vector<double> radii;
    for (const OdDbEntityPtr& e : s.others(source))
      radii.push_back(OdDbCircle::cast(e.get())->radius());
    // Sorting makes the comparison independent of the order in which the copies were added.
    std::sort(radii.begin(), radii.end());
    EXPECT_EQ(c.radii, radii) << qPrintable(transcript);
    if (c.printed)
      EXPECT_TRUE(transcript.contains(c.printed)) << qPrintable(transcript);
    if (c.notPrinted)
      EXPECT_FALSE(transcript.contains(c.notPrinted)) << qPrintable(transcript);
  }
  OffsetSession s;
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setRadius(4);
  s.add(circle.get());
  // M at the first prompt leads to the same list of distances as DI. Four distances and an Enter
  // at the fifth prompt cover both the spelled and the numbered ordinals.
  const QString transcript = s.Run({"OFFSET", "M", "4,0", "9,0", "1", "1", "1", "1", "", "*Cancel*"});
  for (const char* prompt : {"Specify first distance", "Specify second distance", "Specify third distance",
                             "Specify 4th distance", "Specify 5th distance"})
    EXPECT_TRUE(transcript.contains(prompt)) << prompt;
  // The main prompt comes back with the settings line.
  EXPECT_EQ(2, transcript.count("Active settings:")) << qPrintable(transcript);
}
