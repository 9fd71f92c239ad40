// COPYNESTED typed at the Command prompt: the picks, the settings, the placements, and one
// undo after the command giving the drawing back.
#include "../../draw/lines/VyDrawTestUtils.h"
#include "CVyProfileStore.h"
#include "CVySystemServices.h"
#include "OdDbBlockReference.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbLayerTable.h"
#include "OdDbLine.h"
#include "OdResBuf.h"
#include "VyTestSession.h"

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// Each test has its own session and drawing, while the setting of the command is kept in the
// profile, outside the drawing. The members are built before the constructor body and destroyed
// after the destructor body, so the profile is reached only while the session exists.
struct NestedCopy : ::testing::Test
{
  // Clearing on both sides keeps a setting left by an earlier test out of this one, and the
  // setting of this one out of the next. A test that expects "Insert" without choosing it depends
  // on this.
  NestedCopy() { profile()->Remove("ncopy_data/ncopy_data"); }
  ~NestedCopy() override { profile()->Remove("ncopy_data/ncopy_data"); }
  static CVyProfileStore* profile() { return GetVySystemServices()->GetProfileStore(); }
  OdDbDatabase* db() { return session.Document()->GetDatabase(); }
  OdDbObjectId block(const wchar_t* name)
  {
    OdDbBlockTablePtr blocks = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(name);
    return blocks->add(record);
  }
  // The entity has no drawing of its own until it is appended, so the defaults are taken from the
  // test drawing by name. The owner can be a block, model space or paper space.
  OdDbObjectId append(OdDbObjectId owner, OdDbEntity* entity)
  {
    entity->setDatabaseDefaults(db(), true);
    OdDbBlockTableRecordPtr space = owner.safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(entity);
  }
  OdDbObjectId line(OdDbObjectId owner, const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(a);
    l->setEndPoint(b);
    return append(owner, l);
  }
  // The rotation is in radians. An uneven scale is what turns a nested circle into an ellipse.
  OdDbObjectId reference(OdDbObjectId owner, OdDbObjectId blockId, const OdGePoint3d& at, double rotation = 0,
                         OdGeScale3d scale = OdGeScale3d(1, 1, 1))
  {
    OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
    r->setBlockTableRecord(blockId);
    r->setPosition(at);
    r->setRotation(rotation);
    r->setScaleFactors(scale);
    return append(owner, r);
  }
  // The worked case: the inner block's line from (0,0) to (1,0), the inner reference turned
  // 90 degrees inside the outer block, the outer reference at (100,0,0).
  void nestedLine()
  {
    const OdDbObjectId inner = block(L"INNER");
    line(inner, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    const OdDbObjectId outer = block(L"OUTER");
    // The turn takes (1,0) to (0,1), and the outer reference then shifts that to (100,1). The line
    // is therefore shown from (100,0) to (100,1), and a pick at 100,0.5 hits its middle.
    reference(outer, inner, OdGePoint3d(0, 0, 0), kPi / 2);
    reference(db()->getModelSpaceId(), outer, OdGePoint3d(100, 0, 0));
  }
  // Lines inside block definitions are not among these, so a test with nested lines counts the
  // copies alone.
  std::vector<OdDbLinePtr> lines() { return entitiesIn<OdDbLine>(session.Document()); }
  VyTestSession session;
};

TEST_F(NestedCopy, APlainLineIsCopiedInPlaceThenMoved)
{
  const OdDbObjectId original = line(db()->getModelSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  // The empty answer ends the picking. The base point 0,0 and the second point 0,3 then move the
  // copy by (0,3), so its start goes from (0,0) to (0,3).
  const QString transcript = session.Run({"COPYNESTED", "5,0", "", "0,0", "0,3"});
  EXPECT_TRUE(transcript.contains("Active setting: Insert")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("1 found, 1 total")) << qPrintable(transcript);
  const auto all = lines();
  ASSERT_EQ(2u, all.size()) << qPrintable(transcript);
  EXPECT_EQ(original, all[0]->objectId());
  EXPECT_TRUE(samePoint(OdGePoint3d(0, 3, 0), all[1]->startPoint())) << "nothing left at the pick place";
  // One undo has to take back both the copying and the move. Were they separate steps, a second
  // line would still be there.
  session.Run({"U"});
  EXPECT_EQ(1u, lines().size());
}

TEST_F(NestedCopy, ALineTwoReferencesDeepIsCopiedWhereItIsShownThenDisplaced)
{
  nestedLine();
  // The first empty answer ends the picking, the second takes the displacement option in place of
  // a base point, and 10,0,0 is then the displacement itself.
  const QString transcript = session.Run({"COPYNESTED", "100,0.5", "", "", "10,0,0"});
  const auto all = lines();
  ASSERT_EQ(1u, all.size()) << qPrintable(transcript);
  EXPECT_TRUE(samePoint(OdGePoint3d(110, 0, 0), all[0]->startPoint())) << qPrintable(transcript);
  // The end point proves that both references were applied: (1,0) is turned to (0,1), shifted to
  // (100,1) and displaced to (110,1).
  EXPECT_TRUE(samePoint(OdGePoint3d(110, 1, 0), all[0]->endPoint()));
  // The displacement is remembered for the document.
  const QString next = session.Run({"COPYNESTED", "100,0.5", "", "", "*Cancel*"});
  EXPECT_TRUE(next.contains("Specify displacement <10.0000,0.0000>")) << qPrintable(next);
  EXPECT_EQ(1u, lines().size()) << "the cancelled run's copy is erased";
}

TEST_F(NestedCopy, ACircleInAnUnevenlyScaledReferenceBecomesAnEllipse)
{
  const OdDbObjectId b = block(L"ROUND");
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1);
  append(b, circle);
  // The circle of radius 1 is stretched to a half axis of 2 along X around (50,0), so it is shown
  // passing through (52,0), where the test picks it.
  reference(db()->getModelSpaceId(), b, OdGePoint3d(50, 0, 0), 0, OdGeScale3d(2, 1, 1));
  // A zero displacement leaves the copy where it is shown, so its centre can be compared with the
  // position of the reference.
  const QString transcript = session.Run({"COPYNESTED", "52,0", "", "", "0,0,0"});
  const auto ellipses = entitiesIn<OdDbEllipse>(session.Document());
  ASSERT_EQ(1u, ellipses.size()) << qPrintable(transcript);
  EXPECT_TRUE(samePoint(OdGePoint3d(50, 0, 0), ellipses[0]->center()));
  EXPECT_NEAR(2.0, ellipses[0]->majorAxis().length(), 1e-9);
}

TEST_F(NestedCopy, TheSettingIsKeptInTheProfile)
{
  line(db()->getModelSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  // A stored value other than 0 and 1: the 7 is taken as Bind, and after the run the profile gives
  // 1.
  profile()->SetResBuf("ncopy_data/", "ncopy_data", OdResBuf::newRb(5010, OdInt32(7)).get());
  const QString bind = session.Run({"COPYNESTED", ""});
  EXPECT_TRUE(bind.contains("Active setting: Bind")) << qPrintable(bind);
  EXPECT_EQ(1, profile()->GetResBuf("ncopy_data/", "ncopy_data", 1)->getInt32());
  // The empty answer after S chooses Insert although Bind is current, and the next one ends the
  // command without a pick. The new setting is stored all the same.
  const QString changed = session.Run({"COPYNESTED", "S", "", ""});
  EXPECT_TRUE(changed.contains("Setting changed to : Insert")) << "Enter chooses Insert: " << qPrintable(changed);
  EXPECT_EQ(0, profile()->GetResBuf("ncopy_data/", "ncopy_data", 1)->getInt32());
  // Cancel after three picks: the copies go and the profile keeps its value.
  const QString cancelled = session.Run({"COPYNESTED", "S", "B", "5,0", "5,0", "5,0", "*Cancel*"});
  // A repeated entity leaves the total as it was, so a total of 3 means that the three picks at
  // one point do not count as duplicates.
  EXPECT_TRUE(cancelled.contains("3 total")) << qPrintable(cancelled);
  EXPECT_EQ(1u, lines().size());
  // B was chosen in the cancelled run, yet the profile still holds the 0 of the run before.
  EXPECT_EQ(0, profile()->GetResBuf("ncopy_data/", "ncopy_data", 1)->getInt32());
}

TEST_F(NestedCopy, MultipleAndPatternPlaceNewCopies)
{
  line(db()->getModelSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0));
  struct Case
  {
    const char* name;
    QStringList placing;
    std::vector<double> xs; // where copies start, besides the original and the source
  };
  // The pattern count includes the source, so 4 items make 3 new copies. Without F the point gives
  // the step: 30, 60, 90. With F it gives the last item, so the step is 30 / (4 - 1) = 10. In the
  // last case a count of 3 gives 10 and 20, and the placing goes on from the same base point to
  // 50.
  const Case cases[] = {
    {"multiple", {"M", "0,0", "1,0", "2,0", "3,0", "E"}, {1, 2, 3}},
    {"pattern", {"0,0", "P", "4", "30,0", "E"}, {30, 60, 90}},
    {"pattern with fit", {"0,0", "P", "4", "F", "30,0", "E"}, {10, 20, 30}},
    {"pattern, then a single copy", {"0,0", "P", "3", "10,0", "50,0", "E"}, {10, 20, 50}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    QStringList input{"COPYNESTED", "0,0.5", ""};
    input << c.placing;
    const QString transcript = session.Run(input);
    std::vector<double> xs;
    for (const OdDbLinePtr& l : lines())
      xs.push_back(l->startPoint().x);
    // The two extra lines are the original and the copy made by the pick, both at X 0. The
    // assertion also guards the indexing below.
    ASSERT_EQ(c.xs.size() + 2, xs.size()) << qPrintable(transcript);
    EXPECT_DOUBLE_EQ(0, xs[0]);
    EXPECT_DOUBLE_EQ(0, xs[1]) << "the source stays";
    // Positions are compared in drawing order, so the copies must also be appended in the order in
    // which they were placed.
    for (size_t i = 0; i < c.xs.size(); ++i)
      EXPECT_NEAR(c.xs[i], xs[i + 2], 1e-9);
    // The session is shared by all cases, so each must leave only the original line for the next
    // one.
    session.Run({"U"});
    EXPECT_EQ(1u, lines().size());
  }
}

TEST_F(NestedCopy, UndoInsideThePlacementsAndTheCountPrompt)
{
  line(db()->getModelSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0));
  // The two U answers take back the copies at 6 and 5, and the message comes once for the pair. At
  // the count prompt 1 and 0 are refused and asked again, the empty answer takes the default, and
  // 7,0 is the step.
  const QString transcript =
    session.Run({"COPYNESTED", "0,0.5", "", "M", "0,0", "5,0", "6,0", "U", "U", "P", "1", "0", "", "7,0", "E"});
  EXPECT_EQ(1, transcript.count("Command has been completely undone.")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("<5>")) << "the count's default: " << qPrintable(transcript);
  std::vector<double> xs;
  for (const OdDbLinePtr& l : lines())
    xs.push_back(l->startPoint().x);
  // Enter at the count took 5: four copies to 7, 14, 21, 28.
  EXPECT_EQ((std::vector<double>{0, 0, 7, 14, 21, 28}), xs) << qPrintable(transcript);
}

TEST_F(NestedCopy, InALayoutTheCopiesGoToItsBlock)
{
  line(db()->getModelSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0));
  const OdDbObjectId paperLine = line(db()->getPaperSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0));
  // With TILEMODE off the layout is current. Both lines have the same coordinates, so the same
  // pick point now means the one in paper space.
  db()->setTILEMODE(false);
  session.Run({"COPYNESTED", "0,0.5", "", "0,0", "4,0"});
  db()->setTILEMODE(true);
  OdDbBlockTableRecordPtr paper = db()->getPaperSpaceId().safeOpenObject();
  int count = 0;
  // The paper space block is walked directly and other kinds of entities are skipped. The expected
  // 2 are the line drawn above and its copy.
  for (OdDbObjectIteratorPtr it = paper->newIterator(); !it->done(); it->step())
    if (OdDbLine::cast(it->entity()))
      ++count;
  EXPECT_EQ(2, count);
  (void)paperLine;
  EXPECT_EQ(1u, lines().size()) << "model space untouched";
}
} // namespace
