/*
 * Checks MIRROR and FLIP from typed answers to the changed drawing, along with the hatch transform
 * and the preview tracker behind them. Most geometry is mirrored about x = 5, which turns x into
 * 10 - x, so expected coordinates can be worked out by hand. The command tests put entities into a
 * session's document, run the command and read the entities back by id. For dimensions and hatches
 * the reference value comes from a twin object that gets the plain transform, so the tests show
 * where the command departs from it.
 */
#include "CVyCustomActionData.h"
#include "CVyUserIO.h"
#include "OdDbAlignedDimension.h"
#include "OdDbBlockReference.h"
#include "OdDbDictionary.h"
#include "OdDbGroup.h"
#include "OdDbHatch.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbPolyline.h"
#include "OdDbRasterImage.h"
#include "OdDbRegAppTable.h"
#include "OdDbRotatedDimension.h"
#include "OdResBuf.h"
#include "VyHatchTransform.h"
#include "VyModifyTestUtils.h"
#include "VyPictureNote.h"
#include "VySelectionSetMirrorTracker.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VyModifyTest;

namespace
{
const double kPi = 3.14159265358979323846;
// The mirror line of these tests: x = 5.
const QStringList kLine{"5,0", "5,10"};

struct MirrorSession
{
  VyTestSession session;
  OdDbObjectId line;
  // Mirrored about x = 5 this line runs from (10,1) to (6,1), so its direction shows whether start
  // and end were mapped one by one.
  MirrorSession() { line = addLine(session.Document(), {0, 1, 0}, {4, 1, 0}); }
  CVyDatabase* db() { return session.Document()->GetDatabase(); }
  // Selects the whole drawing and closes the selection with an empty answer, so the answers passed
  // in start at the first point of the mirror line. Tests that must pick a single entity go
  // through the session directly.
  QString Run(const char* command, const QStringList& answers)
  {
    QStringList lines{command, "ALL", ""};
    lines << answers;
    return session.Run(lines);
  }
  // Finds what a command added by leaving out the known source; an empty result means that no copy
  // was made.
  std::vector<OdDbEntityPtr> others(OdDbObjectId except)
  {
    std::vector<OdDbEntityPtr> found;
    for (const OdDbEntityPtr& e : entitiesIn(session.Document()))
      if (e->objectId() != except)
        found.push_back(e);
    return found;
  }
};

TEST(VyCommandMirrorTest, CopiesOrInPlaceAboutTheLineInTheWorkingPlane)
{
  struct Case
  {
    const char* name;
    const char* command;
    QStringList answers;
    // True when the source itself is expected to move and no copy may appear.
    bool inPlace;
    // True when the question about deleting the sources must show in the transcript; FLIP goes in
    // place without it.
    bool asked;
  };
  // An empty answer takes the default, No, and so makes a copy. In the last case the points lie at
  // z = 3 and z = -2, yet the line stays at z = 0, because only their direction within the working
  // plane counts.
  const Case cases[] = {
    {"copies by default", "MIRROR", {"5,0", "5,10", ""}, false, true},
    {"No", "MIRROR", {"5,0", "5,10", "N"}, false, true},
    {"Yes", "MIRROR", {"5,0", "5,10", "Y"}, true, true},
    {"FLIP asks nothing", "FLIP", {"5,0", "5,10"}, true, false},
    {"points at different elevations", "MIRROR", {"5,0,3", "5,10,-2", "Y"}, true, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    MirrorSession s;
    const QString transcript = s.Run(c.command, c.answers);
    EXPECT_EQ(c.asked, transcript.contains("Delete source entities? [Yes/No] <No>")) << qPrintable(transcript);
    const auto others = s.others(s.line);
    if (c.inPlace)
    {
      EXPECT_TRUE(others.empty());
      EXPECT_TRUE(lineIs(s.line, {10, 1, 0}, {6, 1, 0}));
    }
    else
    {
      ASSERT_EQ(1u, others.size());
      EXPECT_TRUE(lineIs(others[0]->objectId(), {10, 1, 0}, {6, 1, 0}));
      EXPECT_TRUE(lineIs(s.line, {0, 1, 0}, {4, 1, 0}));
    }
    // One undo must take back the whole command, whether it added a copy or changed the source.
    s.db()->undo();
    EXPECT_TRUE(s.others(s.line).empty());
    EXPECT_TRUE(lineIs(s.line, {0, 1, 0}, {4, 1, 0}));
  }
}

TEST(VyCommandMirrorTest, PointsWithoutADirectionInThePlaneAreRefused)
{
  // The second pair differs in z only, so seen in the working plane both points coincide and give
  // no mirror line, just like the equal pair.
  for (const QStringList& points : {QStringList{"5,0", "5,0"}, QStringList{"5,0,0", "5,0,4"}})
  {
    MirrorSession s;
    const QString transcript = s.Run("MIRROR", points);
    EXPECT_TRUE(transcript.contains("The start point have to be distinct from the end point.")) << qPrintable(transcript);
    // The refusal must come before the question, so that no answer can still start a mirror with a
    // line that has no direction.
    EXPECT_FALSE(transcript.contains("Delete source entities?"));
    EXPECT_TRUE(lineIs(s.line, {0, 1, 0}, {4, 1, 0}));
  }
}

TEST(VyCommandMirrorTest, FilletedRectangleKeepsItsNormalWithBulgesTurned)
{
  MirrorSession s;
  OdSmartPtr<OdDbPolyline> shape = OdDbPolyline::createObject();
  // The bulges 0.4 and -0.2 have different signs and sizes, so a lost sign change or a mixed-up
  // vertex order would show.
  shape->addVertexAt(0, {0, 3}, 0.4);
  shape->addVertexAt(1, {2, 3});
  shape->addVertexAt(2, {2, 5}, -0.2);
  shape->setClosed(true);
  const OdDbObjectId id = addEntity(s.session.Document(), shape.get());
  // The test lets go of its own pointer before the command changes the entity, and opens it again
  // by id for the checks.
  shape = nullptr;
  // The pick at 2,4 lies on the straight side from (2,3) to (2,5) and away from the session's
  // line, so only the polyline is flipped.
  s.session.Run({"FLIP", "2,4", "", "5,0", "5,10"});
  OdSmartPtr<OdDbPolyline> flipped = OdDbPolyline::cast(id.openObject().get());
  EXPECT_TRUE(flipped->normal().isEqualTo(OdGeVector3d::kZAxis));
  // A mirror reverses the sense of the arcs. As the normal stays on +Z, the change has to appear
  // in the bulges: 0.4 becomes -0.4 and -0.2 becomes 0.2.
  EXPECT_DOUBLE_EQ(-0.4, flipped->getBulgeAt(0));
  EXPECT_DOUBLE_EQ(0.2, flipped->getBulgeAt(2));
  OdGePoint3d p;
  flipped->getPointAt(1, p);
  // Vertex 1 was at (2,3), and 10 - 2 = 8. It keeps its index, so the vertex order is not
  // reversed.
  EXPECT_TRUE(samePoint({8, 3, 0}, p));
}

// Dimensions after a mirror, by kind, mode and MEASUREMENT: the horizontal rotation kept or
// what the transform made of it.
TEST(VyCommandMirrorTest, DimensionsKeepTheirHorizontalRotationByTheRules)
{
  enum Kind
  {
    kRotated,
    kAligned,
    kOrdinate
  };
  struct Case
  {
    Kind kind;
    bool inPlace;
    int measurement;
    bool keeps; // keeps 0.5; otherwise 0 for ordinates, the transform's value for the others
  };
  // Copies of rotated and aligned dimensions keep the angle. In place, a rotated one takes the
  // transform's value under both settings, and an aligned one does so only with MEASUREMENT 1.
  // Ordinates end at 0 either way.
  const Case cases[] = {
    {kRotated, false, 0, true},  {kRotated, true, 0, false},  {kRotated, true, 1, false},
    {kAligned, false, 1, true},  {kAligned, true, 0, true},   {kAligned, true, 1, false},
    {kOrdinate, false, 0, false}, {kOrdinate, true, 1, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.inPlace ? " in place" : " copied") << " MEASUREMENT "
                                    << c.measurement);
    VyTestSession session;
    session.Document()->GetDatabase()->setMEASUREMENT(c.measurement);
    OdSmartPtr<OdDbDimension> dimension;
    if (c.kind == kRotated)
    {
      OdSmartPtr<OdDbRotatedDimension> d = OdDbRotatedDimension::createObject();
      d->setXLine1Point({0, 0, 0});
      d->setXLine2Point({4, 0, 0});
      d->setDimLinePoint({2, 2, 0});
      dimension = d;
    }
    else if (c.kind == kAligned)
    {
      OdSmartPtr<OdDbAlignedDimension> d = OdDbAlignedDimension::createObject();
      d->setXLine1Point({0, 0, 0});
      d->setXLine2Point({4, 0, 0});
      d->setDimLinePoint({2, 2, 0});
      dimension = d;
    }
    else
    {
      OdSmartPtr<OdDbOrdinateDimension> d = OdDbOrdinateDimension::createObject();
      d->setOrigin({0, 0, 0});
      d->setDefiningPoint({2, 0, 0});
      d->setLeaderEndPoint({2, 3, 0});
      dimension = d;
    }
    // A value other than 0 is needed to tell a kept angle from the 0 that ordinates end with.
    dimension->setHorizontalRotation(0.5);
    // The clone is taken before the command runs and gets the bare matrix, so it shows what the
    // transform alone does to the angle.
    OdDbEntityPtr expected = OdDbEntity::cast(dimension->clone().get());
    OdGeMatrix3d mirror;
    CVySelectionSetMirrorTracker::MirrorMatrix(OdGePlane(), {5, 0, 0}, {5, 10, 0}, mirror);
    expected->transformBy(mirror);
    const OdDbObjectId id = addEntity(session.Document(), dimension.get());
    dimension = nullptr;
    session.Run({"MIRROR", "ALL", "", "5,0", "5,10", c.inPlace ? "Y" : "N"});
    // In place the result is the source itself. For a copy the loop looks for the other entity,
    // and the assertion after it fails if there is none.
    OdDbObjectId result = id;
    for (const OdDbEntityPtr& e : entitiesIn(session.Document()))
      if (!c.inPlace && e->objectId() != id)
        result = e->objectId();
    ASSERT_NE(c.inPlace, result != id);
    const double rotation = OdDbDimension::cast(result.openObject().get())->horizontalRotation();
    const double wanted = c.keeps ? 0.5
                                  : (c.kind == kOrdinate ? 0.0 : OdDbDimension::cast(expected.get())->horizontalRotation());
    EXPECT_NEAR(wanted, rotation, 1e-12);
  }
}

OdSmartPtr<OdDbHatch> squareHatch()
{
  OdSmartPtr<OdDbHatch> hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kPreDefined, L"ANSI31");
  // One closed loop of four corners, with a bulge of 0 for each so that all sides are straight.
  hatch->appendLoop(OdDbHatch::kPolyline, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {0, 0, 0, 0});
  return hatch;
}

TEST(VyCommandMirrorTest, HatchTransformKeepsThePatternAngleUnlessMirrored)
{
  OdGeMatrix3d mirror;
  CVySelectionSetMirrorTracker::MirrorMatrix(OdGePlane(), {5, 0, 0}, {5, 10, 0}, mirror);
  struct Case
  {
    const char* name;
    double angle;
    bool mirrorPattern;
    // Solid and gradient fills follow the plain transform even when the pattern is not to be
    // mirrored.
    int fill; // 0 pattern, 1 solid, 2 gradient
    bool keeps;
  };
  const Case cases[] = {
    {"pattern at 0 kept", 0.0, false, 0, true},
    {"pattern at 30 kept", kPi / 6, false, 0, true},
    {"pattern at 30 mirrored", kPi / 6, true, 0, false},
    {"solid fill only transformed", kPi / 6, false, 1, false},
    {"gradient only transformed", kPi / 6, false, 2, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Builds equal hatches on each call: one goes through ApplyHatchTransform, the other through
    // transformBy alone as the reference.
    auto make = [&c]() {
      OdSmartPtr<OdDbHatch> hatch = squareHatch();
      if (c.fill == 1)
        hatch->setPattern(OdDbHatch::kPreDefined, L"SOLID");
      if (c.fill == 2)
        hatch->setGradient(OdDbHatch::kPreDefinedGradient, L"LINEAR");
      // The angle is set last, after the fill has been chosen, so both hatches enter their
      // transform with the angle of the case.
      hatch->setPatternAngle(c.angle);
      return hatch;
    };
    OdSmartPtr<OdDbHatch> hatch = make();
    OdSmartPtr<OdDbHatch> plain = make();
    plain->transformBy(mirror);
    ApplyHatchTransform(hatch, mirror, c.mirrorPattern);
    EXPECT_NEAR(c.keeps ? c.angle : plain->patternAngle(), hatch->patternAngle(), 1e-12);
  }
  // A null hatch has to be accepted; getting past this call is the whole check.
  ApplyHatchTransform(OdSmartPtr<OdDbHatch>(), mirror, false);
}

TEST(VyCommandMirrorTest, MirrhatchDecidesTheHatchOfTheCommand)
{
  for (int mirrhatch : {0, 1})
  {
    VyTestSession session;
    session.Document()->GetDatabase()->setMIRRHATCH(mirrhatch);
    OdSmartPtr<OdDbHatch> hatch = squareHatch();
    hatch->setPatternAngle(kPi / 6);
    const OdDbObjectId id = addEntity(session.Document(), hatch.get());
    hatch = nullptr;
    session.Run({"FLIP", "ALL", "", "5,0", "5,10"});
    // Across a vertical line a direction of 30 degrees turns to 180 - 30 = 150, which is 5 * pi /
    // 6. With MIRRHATCH 0 the pattern stays at 30.
    EXPECT_NEAR(mirrhatch ? 5 * kPi / 6 : kPi / 6, OdDbHatch::cast(id.openObject().get())->patternAngle(), 1e-9);
  }
}

TEST(VyCommandMirrorTest, CopiesJoinTheGroupsOfTheirSources)
{
  MirrorSession s;
  OdDbDictionaryPtr groups = s.db()->getGroupDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  OdSmartPtr<OdDbGroup> group = OdDbGroup::createObject();
  const OdDbObjectId groupId = groups->setAt(L"PAIR", group.get());
  group->append(s.line);
  // Both pointers are dropped before the command runs, since it has to add the copy to this same
  // group.
  group = nullptr;
  groups = nullptr;
  s.Run("MIRROR", {"5,0", "5,10", "N"});
  const auto copies = s.others(s.line);
  ASSERT_EQ(1u, copies.size());
  OdSmartPtr<OdDbGroup> after = OdDbGroup::cast(groupId.openObject().get());
  EXPECT_TRUE(after->has(s.line));
  EXPECT_TRUE(after->has(copies[0]->objectId()));
}

TEST(VyCommandMirrorTest, PictureNoteImageFollowsItsBlockReference)
{
  MirrorSession s;
  // The session's line runs along y = 1 from 0 to 4 and would lie under the pick at 1.5,1, so it
  // is erased to leave the block reference alone there.
  OdDbObjectId(s.line).openObject(OdDb::kForWrite)->erase();
  OdSmartPtr<OdDbRasterImage> image = OdDbRasterImage::createObject();
  // The image lies far from the pick points, so it can follow only through its link with the
  // reference and not by being selected.
  image->setOrientation({20, 0, 0}, {2, 0, 0}, {0, 2, 0});
  const OdDbObjectId imageId = addEntity(s.session.Document(), image.get());
  image = nullptr;
  OdDbObjectId blockId;
  {
    OdDbBlockTablePtr blocks = s.db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"PN");
    blockId = blocks->add(block.get());
    OdSmartPtr<OdDbLine> mark = OdDbLine::createObject();
    mark->setEndPoint({1, 0, 0});
    block->appendOdDbEntity(mark.get());
  }
  OdSmartPtr<OdDbBlockReference> reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setPosition({1, 1, 0});
  const OdDbObjectId refId = addEntity(s.session.Document(), reference.get());
  reference = nullptr;
  // Extended data needs its application name registered in the database before it is attached.
  s.db()->registerApp(VyPictureNote::kApplication);
  {
    // The note on the reference consists of the application name, three strings and the handle of
    // the image. That handle is what ties the image to the reference.
    OdResBufPtr note = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString(VyPictureNote::kApplication));
    for (const wchar_t* text : {L"a", L"b", L"c"})
      note->insert(OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, OdString(text)));
    OdResBufPtr handle = OdResBuf::newRb(OdResBuf::kDxfXdHandle);
    handle->setHandle(imageId.getHandle());
    note->insert(handle.get());
    refId.openObject(OdDb::kForWrite)->setXData(note.get());
  }
  // Only the reference is selected; in place its image goes along.
  s.session.Run({"FLIP", "1.5,1", "", "5,0", "5,10"});
  OdGePoint3d origin;
  OdGeVector3d u, v;
  OdDbRasterImage::cast(imageId.openObject().get())->getOrientation(origin, u, v);
  // The image's origin at x = 20 goes to 10 - 20 = -10.
  EXPECT_TRUE(samePoint({-10, 0, 0}, origin));
  // A copy gets an image of its own.
  s.session.Run({"MIRROR", "8.5,1", "", "5,0", "5,10", "N"});
  int images = 0;
  for (const OdDbEntityPtr& e : entitiesIn(s.session.Document()))
    images += OdDbRasterImage::cast(e.get()) ? 1 : 0;
  EXPECT_EQ(2, images);
}

TEST(VyCommandMirrorTest, RecordingHandsOverFiveRecordsAfterACompletedRun)
{
  MirrorSession s;
  CVyActionRecorder* recorder = s.session.Document()->GetActionRecorder();
  recorder->StartRecording();
  s.Run("MIRROR", {"5,0", "5,10", "Y"});
  // This run and the next are cancelled, at the second point and at the question, and neither may
  // leave an action behind.
  s.Run("MIRROR", {"5,0", "*Cancel*"});
  s.Run("MIRROR", {"5,0", "5,10", "*Cancel*"});
  const auto actions = recorder->StopRecording();
  ASSERT_EQ(1u, actions.size());
  EXPECT_EQ(0, actions[0].kind);
  ASSERT_EQ(5u, actions[0].values.size());
  // Values 2 and 3 hold the points of the mirror line, and value 4 holds the answer to the
  // question, true for Y.
  EXPECT_TRUE(samePoint({5, 0, 0}, actions[0].values[2].GetPoint()));
  EXPECT_TRUE(samePoint({5, 10, 0}, actions[0].values[3].GetPoint()));
  EXPECT_TRUE(actions[0].values[4].GetBool());
  // The switch has to be on at the end even though the last runs were cancelled.
  EXPECT_TRUE(recorder->RecordSwitch());
}

TEST(VyCommandMirrorTest, PreviewWithAndWithoutADraggingPreview)
{
  MirrorSession s;
  const OdDbObjectId gone = addLine(s.session.Document(), {0, 3, 0}, {1, 3, 0});
  gone.openObject(OdDb::kForWrite)->erase();
  for (bool service : {false, true})
  {
    SCOPED_TRACE(service ? "with the service" : "own copies");
    // The list names an erased entity on purpose; the tracker has to leave it out instead of
    // failing on it.
    CVySelectionSetMirrorTracker tracker(s.session.Document(), {s.line, gone}, {5, 0, 0});
    if (service)
      tracker.SetEntityDraggingPreview(CVyEntityDraggingPreview::Create());
    // With the cursor still on the base point there is no mirror line yet, so the matrix stays the
    // identity and nothing is shown.
    tracker.setValue({5, 0, 0});
    EXPECT_TRUE(tracker.GetTransformMatrix(0).isEqualTo(OdGeMatrix3d()));
    EXPECT_TRUE(tracker.PreviewEntities().empty());
    tracker.setValue({5, 10, 0});
    const std::vector<OdDbEntityPtr> shown =
      service ? tracker.GetEntityDraggingPreview()->GetEntities() : tracker.PreviewEntities();
    ASSERT_EQ(1u, shown.size()) << "the erased entity is left out";
    EXPECT_TRUE(samePoint({10, 1, 0}, OdDbLine::cast(shown[0].get())->startPoint()));
    // The preview works on copies, so the line in the database must not have moved.
    EXPECT_TRUE(lineIs(s.line, {0, 1, 0}, {4, 1, 0}));
    OdGiRecordingDraw drawn;
    drawn.drawDrawable(&tracker);
    EXPECT_TRUE(previewShows(drawn, shown));
  }
}
} // namespace
