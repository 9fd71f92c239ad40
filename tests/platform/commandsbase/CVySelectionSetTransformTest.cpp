// The selection-set transform services: the matrices the trackers compute for a cursor, the
// copies they show, the transform in place and the copies made into a space.
#include "CVyCopyCommands.h"
#include "CVyHighlightArray.h"
#include "CVySelectionSetRotateTracker.h"
#include "CVySelectionSetScaleTracker.h"
#include "CVySelectionSetTranslateTracker.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbDatabase.h"
#include "OdDbLayerTable.h"
#include "OdDbLine.h"
#include "OdError.h"
#include "VySelectionSetTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// Each test gets a new database with a line from (0, 0, 0) to (10, 0, 0) and a circle of radius 2
// about (5, 5, 0). The circle is there because it refuses a non-uniform scaling, which the line
// accepts.
class Transforms : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db = new OdDbDatabase();
    line = add(makeLine({0, 0, 0}, {10, 0, 0}));
    OdSmartPtr<OdDbCircle> c = OdDbCircle::createObject();
    c->setCenter({5, 5, 0});
    c->setRadius(2);
    circle = add(c.get());
  }
  // Appends through db, so SetUp has to create the database before the first call.
  OdDbObjectId add(OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    entity->setDatabaseDefaults(db.get());
    return space->appendOdDbEntity(entity);
  }
  static OdSmartPtr<OdDbLine> makeLine(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdSmartPtr<OdDbLine> l = OdDbLine::createObject();
    l->setStartPoint(a);
    l->setEndPoint(b);
    return l;
  }
  // Opens for read only. The cast gives null for an entity that is no line, so the callers pass
  // ids of lines.
  OdSmartPtr<OdDbLine> lineOf(OdDbObjectId id) { return OdDbLine::cast(id.openObject().get()); }

  OdDbDatabasePtr db;
  OdDbObjectId line, circle;
};

TEST_F(Transforms, TrackersComputeTheMatrixOfTheCursor)
{
  const std::vector<OdDbObjectId> ids{line};
  struct Case
  {
    const char* name;
    CVySelectionSetTransformTracker* tracker;
    OdGePoint3d cursor;
    int index;
    OdGeMatrix3d expected;
  };
  // Both make three copies from the base (1, 1, 0). Repeated, copy i lies at (i + 1) times the
  // cursor's offset: (3, 4, 0) puts index 2 at (9, 12, 0). Fitted, the offset is shared out among
  // the copies: (3, 3, 0) puts index 0 at (1, 1, 0) and index 2 at the cursor itself.
  CVySelectionSetTranslateTracker repeated(nullptr, ids, {1, 1, 0}, 3, true);
  CVySelectionSetTranslateTracker fitted(nullptr, ids, {1, 1, 0}, 3, false);
  // The angle given is added to that of the cursor: (1, 3, 0) is a quarter turn from the x axis
  // about (1, 1, 0), and less a quarter turn that leaves the identity.
  CVySelectionSetRotateTracker rotate(nullptr, ids, {1, 1, 0}, -kPi / 2, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis,
                                      false);
  // The angle is measured from the reference direction, so from the y axis a cursor at (-1, 0, 0)
  // is a quarter turn.
  CVySelectionSetRotateTracker fromY(nullptr, ids, {0, 0, 0}, 0.0, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, true);
  CVySelectionSetRotateTracker downAxis(nullptr, ids, {0, 0, 0}, 0.0, OdGeVector3d::kXAxis, -OdGeVector3d::kZAxis,
                                        false);
  // The reference length is 2 and the cursor (4, 1, 0) is 3 away from the base, so the factor is
  // 1.5.
  CVySelectionSetScaleTracker scale(nullptr, ids, {1, 1, 0}, 2.0);
  const Case cases[] = {
    {"third repeated copy", &repeated, {4, 5, 0}, 2, OdGeMatrix3d::translation({9, 12, 0})},
    {"first fitted copy", &fitted, {4, 4, 0}, 0, OdGeMatrix3d::translation({1, 1, 0})},
    {"last fitted copy at the cursor", &fitted, {4, 4, 0}, 2, OdGeMatrix3d::translation({3, 3, 0})},
    {"north less a quarter turn is no turn", &rotate, {1, 3, 0}, 0, OdGeMatrix3d()},
    {"from the y axis", &fromY, {-1, 0, 0}, 0, OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis)},
    // Whatever the axis' sense, the turn brings the reference direction onto the cursor.
    {"about an axis pointing down", &downAxis, {0, 1, 0}, 0,
     OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis)},
    {"distance over the reference", &scale, {4, 1, 0}, 0, OdGeMatrix3d::scaling(1.5, {1, 1, 0})},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The matrix depends on the last cursor, so the value is set anew in each case, also for the
    // tracker that two cases share.
    c.tracker->setValue(c.cursor);
    EXPECT_TRUE(c.tracker->GetTransformMatrix(c.index).isEqualTo(c.expected));
  }
  EXPECT_TRUE(fromY.IsDrawInAllViewports());
  // A cursor on the base point keeps the last scaling instead of collapsing the entities.
  scale.setValue({1, 1, 0});
  EXPECT_TRUE(scale.GetTransformMatrix(0).isEqualTo(OdGeMatrix3d::scaling(1.5, {1, 1, 0})));
}

TEST_F(Transforms, PreviewShowsEachCopyTransformedAndLeavesTheDrawing)
{
  CVySelectionSetTranslateTracker tracker(nullptr, {line, circle}, {0, 0, 0}, 2, true);
  tracker.setValue({1, 2, 0});
  const std::vector<OdDbEntityPtr> shown = tracker.PreviewEntities();
  // Two entities times two copies. The previews come copy by copy, so index 2 is the line of the
  // second copy, moved by twice (1, 2, 0). Grouped by entity, that place would hold a circle and
  // the cast below would give null.
  ASSERT_EQ(4u, shown.size());
  OdSmartPtr<OdDbLine> second = OdDbLine::cast(shown[2].get());
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->startPoint().isEqualTo({2, 4, 0}));
  EXPECT_TRUE(lineOf(line)->startPoint().isEqualTo({0, 0, 0}));
}

TEST_F(Transforms, TransformInPlaceSkipsOnlyWhenAsked)
{
  const OdGeMatrix3d stretch = OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1));
  // A circle cannot take a non-uniform scaling.
  EXPECT_THROW(TransformSelectionSet(db.get(), {circle, line}, stretch, false), OdError);
  // Returns the number of entities transformed: the circle is skipped and the line counts. The
  // line's end at x = 20 also shows that the call that threw had not scaled it, or it would now be
  // at 40.
  EXPECT_EQ(1, TransformSelectionSet(db.get(), {circle, line}, stretch, true));
  EXPECT_TRUE(lineOf(line)->endPoint().isEqualTo({20, 0, 0}));
  EXPECT_EQ(2.0, OdDbCircle::cast(circle.openObject().get())->radius());
}

TEST_F(Transforms, CopiesGoToTheSpaceTransformedAndOntoTheActiveLayerWhenAsked)
{
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"Copies");
  const OdDbObjectId layerId = layers->add(layer.get());
  // The line was made in SetUp, before this layer became current, so it is on layer zero. That
  // makes a copy that keeps its source's layer different from one put onto the active layer.
  db->setCLAYER(layerId);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  for (bool assign : {false, true})
  {
    SCOPED_TRACE(assign ? "assigned" : "kept");
    const std::vector<OdDbObjectId> copies =
      CVyCopyCommands::CopyEntities(db.get(), {line}, OdGeVector3d(0, 3, 0), space.get(), {}, OdGePlane(), assign);
    ASSERT_EQ(1u, copies.size());
    EXPECT_TRUE(lineOf(copies[0])->startPoint().isEqualTo({0, 3, 0}));
    EXPECT_EQ(assign ? layerId : db->getLayerZeroId(), lineOf(copies[0])->layerId());
  }
  EXPECT_TRUE(lineOf(line)->startPoint().isEqualTo({0, 0, 0}));
  // A copy that cannot take the matrix is not left behind.
  EXPECT_TRUE(CVyCopyCommands::CopyEntities(db.get(), {circle}, OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1)),
                                            space.get(), {}, OdGePlane(), false)
                .empty());
}

TEST_F(Transforms, HighlightLastsAsLongAsTheArray)
{
  // Held by pointer so that the test can pick the moment of destruction. The ids are filled in
  // before Highlight is called, as that works on the array's ids.
  auto array = std::make_unique<CVyHighlightIdArray>(nullptr);
  array->ids() = {line};
  array->highlighter()->Highlight(true);
  EXPECT_TRUE(CVyHighlighter::IsHighlighted(nullptr, line));
  EXPECT_FALSE(CVyHighlighter::IsHighlighted(nullptr, circle));
  array.reset();
  // IsHighlighted is static and asks by document and id, so it can still be called once the array
  // is gone.
  EXPECT_FALSE(CVyHighlighter::IsHighlighted(nullptr, line));
}
} // namespace
