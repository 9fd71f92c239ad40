/*
 * Works through block references from insertion to undo: how position, scale and rotation combine
 * with the block's origin, how attributes travel with their reference, and what exploding,
 * measuring, drawing, saving and cloning give. Most tests build a BlockFixture, whose constructor
 * fills a database with one block and whose insert() puts a reference to it into model space;
 * attributesOf() then reads the attributes back. Expected points are worked out from that
 * fixture's geometry, so moving one of its entities changes numbers in many tests. Some tests drop
 * or scope a pointer on purpose, so that an object is let go before it is undone or opened again.
 * Counts are compared with referenceCounts() where that returns a non-empty map.
 */
#include "EntityTestSupport.h"
#include "OdDbArc.h"
#include "OdDbAttribute.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbIdMapping.h"
#include "OdDbLayerTable.h"
#include "OdDbLine.h"
#include "OdDbMInsertBlock.h"
#include "OdGeExtents3d.h"
#include "OdGePlane.h"
#include "OdGiRecordingDraw.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace EntityTest;

namespace
{
// A drawing with block "B" (origin (1, 0)): a line (0,0)-(2,0) on layer 0 by block, a circle of
// radius 1 at (1, 1) in red, and an attribute definition TAG at (0, -1).
struct BlockFixture
{
  OdDbDatabasePtr db = new OdDbDatabase();
  // Ids are kept instead of pointers, so a test can open the block for reading or for writing as
  // it needs.
  OdDbObjectId block, layerA;

  // The record stays open for writing after it joins the table, so that the entities can be
  // appended to it. They go in as line, circle, attribute definition, and explode() hands its
  // parts out in that order; the tests index parts by it.
  BlockFixture()
  {
    OdDbLayerTableRecordPtr la = OdDbLayerTableRecord::createObject();
    la->setName(L"A");
    layerA = OdDbSymbolTablePtr(db->getLayerTableId().safeOpenObject(OdDb::kForWrite))->add(la);
    OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
    btr->setName(L"B");
    btr->setOrigin(OdGePoint3d(1, 0, 0));
    block = OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(btr);
    OdDbLinePtr l = OdDbLine::createObject();
    l->setDatabaseDefaults(db.get());
    // By-block colour: once exploded, the line must take the colour 5 that insert() gives the
    // reference.
    l->setColorIndex(0);
    l->setStartPoint(OdGePoint3d(0, 0, 0));
    l->setEndPoint(OdGePoint3d(2, 0, 0));
    btr->appendOdDbEntity(l);
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setDatabaseDefaults(db.get());
    // An explicit colour, which must survive the explode unchanged, in contrast to the line above.
    c->setColorIndex(1);
    c->setCenter(OdGePoint3d(1, 1, 0));
    c->setRadius(1);
    btr->appendOdDbEntity(c);
    OdDbAttributeDefinitionPtr d = OdDbAttributeDefinition::createObject();
    d->setDatabaseDefaults(db.get());
    d->setTag(L"TAG");
    d->setPrompt(L"Value?");
    // The attribute made from this definition starts with this text. Its length matters: seven
    // characters decide the right edge in the extents test.
    d->setTextString(L"default");
    d->setPosition(OdGePoint3d(0, -1, 0));
    d->setHeight(0.5);
    btr->appendOdDbEntity(d);
  }

  // Places a reference to the block in model space and returns it still held, so the caller can
  // change it directly. Passing an array turns that object into the inserted reference; its rows
  // and columns are set by the caller beforehand.
  OdDbBlockReferencePtr insert(const OdGePoint3d& at, const OdGeScale3d& scale, double rotation,
                               OdDbMInsertBlockPtr array = OdDbMInsertBlockPtr())
  {
    // Both branches must have the same pointer type, hence the explicit conversion. A null array,
    // the default, gives a plain reference.
    OdDbBlockReferencePtr r = array ? OdDbBlockReferencePtr(array) : OdDbBlockReference::createObject();
    r->setDatabaseDefaults(db.get());
    r->setLayer(layerA);
    r->setColorIndex(5);
    r->setBlockTableRecord(block);
    r->setPosition(at);
    r->setScaleFactors(scale);
    r->setRotation(rotation);
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    ms->appendOdDbEntity(r);
    // Comes last, when the reference has its final transform and lies in model space. The
    // attribute is placed through that transform: with the reference at (5, 0), TAG at (0, -1)
    // less the origin (1, 0) lands at (4, -1).
    r->setAttributesFromBlock();
    return r;
  }
};

// Gives the attributes in the iterator's order. The returned pointers keep the attributes held as
// long as the vector lives, so a test that erases the reference clears it first. An entry that is
// no attribute would show up as a null pointer, not be left out.
std::vector<OdDbAttributePtr> attributesOf(const OdDbBlockReference* r)
{
  std::vector<OdDbAttributePtr> out;
  for (OdDbObjectIteratorPtr it = r->attributeIterator(); !it->done(); it->step())
    out.push_back(OdDbAttribute::cast(it->entity().get()));
  return out;
}

// The tolerance is absolute. It absorbs the rounding of turns such as M_PI / 2, whose cosine is
// not exactly zero in floating point.
bool samePoint(const OdGePoint3d& a, const OdGePoint3d& b) { return a.isEqualTo(b, OdGeTol(1e-9)); }
} // namespace

TEST(DbBlockReference, BlockTransformMapsTheBlockOriginToThePosition)
{
  BlockFixture f;
  struct Case
  {
    const char* name;
    OdGePoint3d at;
    OdGeScale3d scale;
    double rotation;
    OdGePoint3d blockPoint, world;
  };
  // The world point is position + rotation * scale * (block point - origin). "scaled": (2, 1) less
  // (1, 0) is (1, 1), times (2, 3) is (2, 3). "turned": (2, 0) gives (1, 0), and a quarter turn
  // makes it (0, 1). "mirrored": (1, 1) becomes (-1, 1).
  const Case cases[] = {
    {"origin", OdGePoint3d(5, 5, 0), OdGeScale3d(1, 1, 1), 0, OdGePoint3d(1, 0, 0), OdGePoint3d(5, 5, 0)},
    {"shifted", OdGePoint3d(5, 5, 0), OdGeScale3d(1, 1, 1), 0, OdGePoint3d(2, 1, 0), OdGePoint3d(6, 6, 0)},
    {"scaled", OdGePoint3d(0, 0, 0), OdGeScale3d(2, 3, 1), 0, OdGePoint3d(2, 1, 0), OdGePoint3d(2, 3, 0)},
    {"turned", OdGePoint3d(0, 0, 0), OdGeScale3d(1, 1, 1), M_PI / 2, OdGePoint3d(2, 0, 0), OdGePoint3d(0, 1, 0)},
    {"mirrored", OdGePoint3d(0, 0, 0), OdGeScale3d(-1, 1, 1), 0, OdGePoint3d(2, 1, 0), OdGePoint3d(-1, 1, 0)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The references pile up in one fixture, which does no harm here because the test counts
    // nothing.
    OdDbBlockReferencePtr r = f.insert(c.at, c.scale, c.rotation);
    EXPECT_TRUE(samePoint(r->blockTransform() * c.blockPoint, c.world));
  }
  OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
  // A zero factor would make the transform impossible to invert, so the setter throws. The
  // reference is in no drawing, which shows that the check needs no database.
  EXPECT_THROW(r->setScaleFactors(OdGeScale3d(0, 1, 1)), OdError);
}

// Moving a reference must give the same result as applying the matrix after its old block
// transform, for the block and for the attribute alike. A refused matrix must leave both as they
// were.
TEST(DbBlockReference, TransformComposesWithTheBlockTransform)
{
  struct Case
  {
    const char* name;
    OdGeMatrix3d xform;
    OdResult result;
  };
  OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(3, -2, 1)), turn, scale, mirror, squash, tilt;
  turn.setToRotation(0.7, OdGeVector3d::kZAxis, OdGePoint3d(1, 1, 0));
  scale.setToScaling(2.5, OdGePoint3d(4, 0, 0));
  mirror.setToMirroring(OdGePlane(OdGePoint3d(2, 0, 0), OdGeVector3d(1, 1, 0)));
  // Doubling y on a reference turned by 0.3 shears it: the images of its x and y axes have the dot
  // product 3 * sin(0.3) * cos(0.3), about 0.85, so they are no longer perpendicular. Position,
  // scale factors and rotation cannot express that.
  squash.setToScaling(OdGeScale3d(1, 2, 1));
  tilt.setToRotation(0.4, OdGeVector3d::kXAxis);
  const Case cases[] = {{"move", move, eOk},           {"turn", turn, eOk},   {"scale", scale, eOk},
                        {"mirror", mirror, eOk},        {"tilt out of the plane", tilt, eOk},
                        {"non-uniform on a turned reference", squash, eCannotScaleNonUniformly}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A new fixture for each case, because transformBy() changes the reference and the next case
    // must start from the same state.
    BlockFixture f;
    // The turn of 0.3 is what makes the non-uniform case impossible; with rotation 0 the same
    // scaling would keep the axes perpendicular.
    OdDbBlockReferencePtr r = f.insert(OdGePoint3d(2, 3, 0), OdGeScale3d(1, 1, 1), 0.3);
    const OdGeMatrix3d before = r->blockTransform();
    OdGePoint3dArray attBefore, attAfter;
    attributesOf(r.get()).at(0)->getBoundingPoints(attBefore);
    ASSERT_EQ(r->transformBy(c.xform), c.result);
    // The new matrix stands on the left because it acts in world space, after the block has been
    // placed. On refusal the old transform must still hold.
    const OdGeMatrix3d expected = c.result == eOk ? c.xform * before : before;
    // The last point lies off the block's plane, so an error in the direction of the normal shows
    // up as well, which matters for the tilt.
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(3, 1, 0), OdGePoint3d(-1, 2, 5)})
      EXPECT_TRUE(samePoint(r->blockTransform() * p, expected * p));
    // The attributes move with the reference: their boxes cover the transformed box (a mirrored
    // one reads as before, so its corners trade places).
    attributesOf(r.get()).at(0)->getBoundingPoints(attAfter);
    for (const OdGePoint3d& p : attBefore)
    {
      // In the refused case the attribute's box must not have moved either, which catches a
      // transform that shifts the attributes before it finds that the reference cannot follow.
      const OdGePoint3d want = c.result == eOk ? c.xform * p : p;
      EXPECT_TRUE(std::any_of(attAfter.begin(), attAfter.end(), [&](const OdGePoint3d& q) { return samePoint(q, want); }));
    }
  }
}

TEST(DbBlockReference, ExplodeGivesTransformedCopiesWithTheReferencesProperties)
{
  BlockFixture f;
  OdDbBlockReferencePtr r = f.insert(OdGePoint3d(10, 0, 0), OdGeScale3d(2, 2, 2), M_PI / 2);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(r->explode(parts), eOk);
  // The attribute definition comes out as a part too, still as a definition, so the count is
  // three.
  ASSERT_EQ(parts.size(), 3u);
  const OdDbLinePtr line = OdDbLine::cast(parts[0].get());
  const OdDbCirclePtr circle = OdDbCircle::cast(parts[1].get());
  ASSERT_TRUE(line && circle);
  EXPECT_TRUE(OdDbAttributeDefinition::cast(parts[2].get()));
  // Block (0,0) is 1 left of the origin: turned a quarter and doubled it lies 2 below (10, 0).
  EXPECT_TRUE(samePoint(line->startPoint(), OdGePoint3d(10, -2, 0)));
  EXPECT_TRUE(samePoint(line->endPoint(), OdGePoint3d(10, 2, 0)));
  // Centre (1, 1) less the origin is (0, 1), doubled (0, 2), turned a quarter (-2, 0), and moved
  // by 10 gives (8, 0).
  EXPECT_TRUE(samePoint(circle->center(), OdGePoint3d(8, 0, 0)));
  // Even scaling leaves a circle a circle; its radius of 1 is just multiplied by 2.
  EXPECT_NEAR(circle->radius(), 2, 1e-12);
  // Layer 0 and by-block colour come from the reference; the circle keeps its red.
  EXPECT_EQ(line->layerId(), f.layerA);
  // The 5 is the colour that insert() sets on the reference.
  EXPECT_EQ(line->colorIndex(), 5);
  EXPECT_EQ(circle->layerId(), f.layerA);
  EXPECT_EQ(circle->colorIndex(), 1);

  // Stretched unevenly the circle becomes an ellipse through the stretched circle's points.
  OdDbBlockReferencePtr squashed = f.insert(OdGePoint3d(0, 0, 0), OdGeScale3d(1, 3, 1), 0.5);
  OdRxObjectPtrArray stretched;
  ASSERT_EQ(squashed->explode(stretched), eOk);
  ASSERT_EQ(stretched.size(), 3u);
  const OdDbEllipsePtr ellipse = OdDbEllipse::cast(stretched[1].get());
  ASSERT_TRUE(ellipse);
  // Takes points of the block's circle, centre (1, 1) and radius 1, sends them through the block
  // transform and asks the ellipse for its nearest point. A distance of nearly zero means that the
  // point lies on the ellipse, whatever axes or start angle it was given.
  for (double a : {0.0, 1.0, 2.5, 4.0})
  {
    const OdGePoint3d onCircle = squashed->blockTransform() * OdGePoint3d(1 + std::cos(a), 1 + std::sin(a), 0);
    OdGePoint3d closest;
    ASSERT_EQ(ellipse->getClosestPointTo(onCircle, closest), eOk);
    EXPECT_LT(closest.distanceTo(onCircle), 1e-9) << a;
  }
  // A transform that flattens the block is refused whole.
  OdGeMatrix3d flat;
  flat.setToScaling(OdGeScale3d(1, 0, 1));
  // The y factor of 0 collapses the block onto a line. Just the refusal is required, not a
  // particular result code.
  EXPECT_NE(squashed->transformBy(flat), eOk);

  std::vector<OdDbObjectId> ids;
  // The exploded parts now join the reference's own owner, model space, instead of being handed
  // back loose. The first explode() left the reference usable, so it can be exploded again.
  ASSERT_EQ(r->explodeToOwnerSpace(&ids), eOk);
  ASSERT_EQ(ids.size(), 3u);
  for (OdDbObjectId id : ids)
    EXPECT_EQ(OdDbEntityPtr(id.safeOpenObject())->ownerId(), f.db->getModelSpaceId());
}

TEST(DbBlockReference, ExtentsDrawingAndReferenceLookup)
{
  BlockFixture f;
  OdDbBlockReferencePtr r = f.insert(OdGePoint3d(0, 0, 0), OdGeScale3d(1, 1, 1), 0);
  OdGeExtents3d ext;
  ASSERT_EQ(r->getGeomExtents(ext), eOk);
  // Line from (-1, 0) to (1, 0), circle of radius 1 at (0, 1), the attribute "default" below
  // from (-1, -1), seven characters of 0.5.
  EXPECT_NEAR(ext.maxPoint().y, 2, 1e-9);
  // The text runs from x = -1 over 7 * 0.5 = 3.5 units to 2.5. Line and circle both end at x = 1,
  // so this fails if the attribute is left out of the box.
  EXPECT_NEAR(ext.maxPoint().x, 2.5, 1e-9);
  EXPECT_NEAR(ext.minPoint().x, -1, 1e-9);
  // A loose bound: line and circle go no lower than y = 0, so a lower edge under -0.5 can come
  // only from the attribute, placed at y = -1.
  EXPECT_LT(ext.minPoint().y, -0.5);

  OdGiRecordingDraw draw;
  draw.drawDrawable(r.get());
  // Exact counts catch a primitive that is missing as well as one drawn twice.
  int circles = 0, texts = 0;
  for (const OdGiRecordedPrimitive& p : draw.primitives())
  {
    circles += p.kind == OdGiRecordedPrimitive::kCircle;
    texts += p.kind == OdGiRecordedPrimitive::kText;
    if (p.kind == OdGiRecordedPrimitive::kCircle)
    {
      EXPECT_TRUE(samePoint(p.center, OdGePoint3d(0, 1, 0)));
    }
  }
  EXPECT_EQ(circles, 1);
  EXPECT_EQ(texts, 1); // the attribute, not its definition

  OdDbBlockTableRecordPtr btr = f.block.safeOpenObject();
  // Asked before the self reference below is added, since that one refers to the same block.
  const std::vector<OdDbObjectId> refs = btr->getBlockReferenceIds();
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(refs[0], r->objectId());

  // A block that shows itself is measured and drawn without running away.
  OdDbBlockReferencePtr self = OdDbBlockReference::createObject();
  // The reference is about to be appended to the very block it shows, so following it without a
  // stop would never end. What box comes out is left open; the calls have to return without
  // throwing.
  self->setBlockTableRecord(f.block);
  OdDbBlockTableRecordPtr(f.block.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(self);
  OdGeExtents3d selfExt;
  EXPECT_NO_THROW(r->getGeomExtents(selfExt));
  OdGiRecordingDraw again;
  EXPECT_NO_THROW(again.drawDrawable(r.get()));
}

TEST(DbBlockReference, AttributesFollowTheReference)
{
  BlockFixture f;
  OdDbBlockReferencePtr r = f.insert(OdGePoint3d(5, 0, 0), OdGeScale3d(1, 1, 1), 0);
  std::vector<OdDbAttributePtr> atts = attributesOf(r.get());
  ASSERT_EQ(atts.size(), 1u);
  EXPECT_EQ(atts[0]->tag(), OdString(L"TAG"));
  EXPECT_EQ(atts[0]->textString(), OdString(L"default"));
  EXPECT_EQ(atts[0]->ownerId(), r->objectId());
  EXPECT_TRUE(samePoint(atts[0]->position(), OdGePoint3d(4, -1, 0)));
  // The attribute can also be reached from its reference by id, not just through the iterator.
  EXPECT_TRUE(r->openAttribute(atts[0]->objectId()));
  // The id outlives the pointers. They are dropped next, so that nobody holds the attribute while
  // the reference erases it and brings it back.
  const OdDbObjectId attId = atts[0]->objectId();
  atts.clear();

  // Erased and restored together.
  r->erase();
  // Erasing was asked of the reference alone; the attribute must have followed.
  EXPECT_TRUE(attId.isErased());
  r->erase(false);
  EXPECT_FALSE(attId.isErased());

  // A copy has its own attributes.
  OdDbBlockReferencePtr copy = OdDbBlockReference::cast(r->clone().get());
  ASSERT_EQ(attributesOf(copy.get()).size(), 1u);
  // clone() makes an object outside any drawing, so its attribute has no database either.
  EXPECT_FALSE(attributesOf(copy.get())[0]->database());

  // So does a clone in the drawing.
  OdDbIdMapping mapping;
  f.db->deepCloneObjects({r->objectId()}, f.db->getModelSpaceId(), mapping);
  // The mapping leads from the source id to the id of its clone.
  OdDbBlockReferencePtr deep = OdDbBlockReference::cast(mapping.lookup(r->objectId()).safeOpenObject().get());
  ASSERT_TRUE(deep);
  const std::vector<OdDbAttributePtr> deepAtts = attributesOf(deep.get());
  ASSERT_EQ(deepAtts.size(), 1u);
  // The clone's attribute must be a new object owned by the clone. Sharing the original's, or
  // keeping the original as owner, would tie the two references together.
  EXPECT_NE(deepAtts[0]->objectId(), attId);
  EXPECT_EQ(deepAtts[0]->ownerId(), deep->objectId());

  // A tag may neither contain a space nor be empty; the attribute is tried with the first, its
  // definition with the second.
  EXPECT_THROW(OdDbAttribute::createObject()->setTag(L"two words"), OdError);
  EXPECT_THROW(OdDbAttributeDefinition::createObject()->setTag(L""), OdError);
}

TEST(DbBlockReference, DrawingWithReferencesAndAttributesReadsBack)
{
  BlockFixture f;
  // A mirrored, uneven scale together with a turn, so that a lost sign or mixed-up factors change
  // the transform that is read back.
  OdDbBlockReferencePtr r = f.insert(OdGePoint3d(5, 1, 0), OdGeScale3d(-1, 2, 1), 0.25);
  attributesOf(r.get())[0]->upgradeOpen();
  OdDbMInsertBlockPtr grid = OdDbMInsertBlock::createObject();
  grid->setColumns(3);
  grid->setRows(2);
  grid->setColumnSpacing(10);
  grid->setRowSpacing(5);
  // Inserted second, so it is expected second in model space after reading.
  f.insert(OdGePoint3d(0, 20, 0), OdGeScale3d(1, 1, 1), 0, grid);
  // The directory is deleted when this object goes out of scope, so it has to live until the file
  // has been read.
  QTemporaryDir dir;
  const std::string path = dir.filePath("refs.dxf").toStdString();
  f.db->writeFile(OdString::fromUtf8(path));
  const std::map<std::string, int> expected = referenceCounts(path);
  // An empty map means that there are no counts to compare with; the rest of the test still runs.
  if (!expected.empty())
  {
    EXPECT_EQ(expected, modelCounts(f.db.get()));
  }
  // Reading into a new database ensures that what is found below came from the file and not from
  // the fixture.
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(OdString::fromUtf8(path));
  std::vector<OdDbBlockReferencePtr> refs;
  OdDbBlockTableRecordPtr ms = back->getModelSpaceId().safeOpenObject();
  // The cast accepts the grid too, because it is a kind of block reference. The order of model
  // space is kept: refs[0] is the plain reference, refs[1] the grid.
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    if (OdDbBlockReferencePtr b = OdDbBlockReference::cast(it->entity().get()))
      refs.push_back(b);
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_FALSE(OdDbMInsertBlock::cast(refs[0].get()));
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 3)})
    EXPECT_TRUE(samePoint(refs[0]->blockTransform() * p, r->blockTransform() * p));
  const std::vector<OdDbAttributePtr> atts = attributesOf(refs[0].get());
  ASSERT_EQ(atts.size(), 1u);
  EXPECT_EQ(atts[0]->tag(), OdString(L"TAG"));
  EXPECT_TRUE(samePoint(atts[0]->position(), attributesOf(r.get())[0]->position()));
  const OdDbMInsertBlockPtr gridBack = OdDbMInsertBlock::cast(refs[1].get());
  ASSERT_TRUE(gridBack);
  EXPECT_EQ(gridBack->columns(), 3);
  EXPECT_EQ(gridBack->rows(), 2);
  EXPECT_NEAR(gridBack->rowSpacing(), 5, 1e-12);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(gridBack->explode(parts), eOk);
  // Three entities in each of 3 * 2 cells, listed cell by cell, so parts[15] is the line of the
  // sixth cell. Its start is 0 - 1 + 2 * 10 = 19 in x and 20 + 1 * 5 = 25 in y.
  EXPECT_EQ(parts.size(), 3u * 6u);
  // The last cell: two rows up, two columns right.
  EXPECT_TRUE(samePoint(OdDbLinePtr(parts[15])->startPoint(), OdGePoint3d(19, 25, 0)));
  // The block definition keeps its attribute definition's prompt.
  OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(refs[0]->blockTableRecord().safeOpenObject().get());
  // Without this flag the test would pass on a block that had lost its definition, as the loop
  // would then compare nothing.
  bool found = false;
  for (OdDbObjectIteratorPtr it = b->newIterator(); !it->done(); it->step())
    if (OdDbAttributeDefinitionPtr d = OdDbAttributeDefinition::cast(it->entity().get()))
    {
      found = true;
      EXPECT_EQ(d->prompt(), OdString(L"Value?"));
      EXPECT_EQ(d->tag(), OdString(L"TAG"));
    }
  EXPECT_TRUE(found);
}

TEST(DbBlockReference, DrawingsOfOtherProgramsReadWithTheirInserts)
{
  for (const char* file : {"multi_insert_with_attribs.dxf", "dimension_in_block.dxf"})
  {
    SCOPED_TRACE(file);
    const std::string path = testDataPath(file);
    // Skipping returns from the whole test, so the part after the loop is not reached when a
    // drawing is absent.
    if (path.empty())
      GTEST_SKIP() << "the shared test drawings are not here";
    OdDbDatabasePtr db = new OdDbDatabase();
    ASSERT_NO_THROW(db->readFile(OdString::fromUtf8(path)));
    std::map<std::string, int> expected = referenceCounts(path);
    if (expected.empty())
      continue;
    std::map<std::string, int> counts = modelCounts(db.get());
    // The maps are not const because operator[] adds a missing kind with the count 0. A kind
    // absent from both therefore compares as equal.
    for (const char* kind : {"INSERT", "LINE"})
      EXPECT_EQ(counts[kind], expected[kind]) << kind;
  }
  OdDbDatabasePtr db = new OdDbDatabase();
  db->readFile(OdString::fromUtf8(testDataPath("multi_insert_with_attribs.dxf")));
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  OdDbObjectIteratorPtr it = ms->newIterator();
  // The grid must be the first entity of model space; the checks below look at no other.
  ASSERT_FALSE(it->done());
  OdDbMInsertBlockPtr grid = OdDbMInsertBlock::cast(it->entity().get());
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->columns(), 5);
  EXPECT_EQ(grid->rows(), 5);
  EXPECT_NEAR(grid->columnSpacing(), 10, 1e-12);
  // Rotations are held in radians, so 15 degrees must come back as about 0.2618.
  EXPECT_NEAR(grid->rotation(), 15 * M_PI / 180, 1e-12);
  const std::vector<OdDbAttributePtr> atts = attributesOf(grid.get());
  ASSERT_FALSE(atts.empty());
  EXPECT_EQ(atts[0]->tag(), OdString(L"NAME"));
  EXPECT_EQ(atts[0]->textString(), OdString(L"Flag"));
}

TEST(DbBlockReference, UndoGivesBackTheReferenceAndItsAttributes)
{
  BlockFixture f;
  OdDbBlockReferencePtr r = f.insert(OdGePoint3d(5, 0, 0), OdGeScale3d(1, 1, 1), 0);
  const OdDbObjectId refId = r->objectId();
  const OdGeMatrix3d before = r->blockTransform();
  OdGePoint3d attBefore = attributesOf(r.get())[0]->position();
  // Let go before the undo record starts, so that the change is made entirely through the new
  // pointer opened inside the record.
  r = nullptr;
  f.db->startUndoRecord();
  {
    // The inner scope closes the reference again before undo() has to put it back.
    OdDbBlockReferencePtr w = refId.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(w->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 2, 0))), eOk);
  }
  f.db->undo();
  OdDbBlockReferencePtr back = refId.safeOpenObject();
  EXPECT_TRUE(back->blockTransform().isEqualTo(before));
  ASSERT_EQ(attributesOf(back.get()).size(), 1u);
  // The attribute was moved by way of its reference, without a call of its own, yet undo must
  // return it as well.
  EXPECT_TRUE(samePoint(attributesOf(back.get())[0]->position(), attBefore));
}

TEST(DbBlockReference, UnevenlyScaledArcsBecomeEllipticalArcs)
{
  struct Case
  {
    const char* name;
    OdGeScale3d scale;
    double rotation;
  };
  const Case cases[] = {{"wide", OdGeScale3d(3, 1, 1), 0}, {"tall and turned", OdGeScale3d(1, 2.5, 1), 0.8},
                        {"mirrored", OdGeScale3d(-2, 1, 1), 0.3}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(1, 1, 0));
    arc->setRadius(2);
    // A partial arc with two distinct ends, so that swapped ends can be told apart.
    arc->setStartAngle(0.3);
    arc->setEndAngle(2.0);
    OdGeMatrix3d scale, turn;
    scale.setToScaling(c.scale);
    turn.setToRotation(c.rotation, OdGeVector3d::kZAxis);
    // Scales first and turns afterwards, the order a block reference uses.
    const OdGeMatrix3d x = turn * scale;
    OdDbEntityPtr copy;
    // The source arc stays as it was, which the test relies on: its ends are read afterwards and
    // sent through x for comparison.
    ASSERT_EQ(arc->getTransformedCopy(x, copy), eOk);
    OdDbEllipsePtr e = OdDbEllipse::cast(copy.get());
    ASSERT_TRUE(e);
    OdGePoint3d s, t, arcStart, arcEnd;
    e->getStartPoint(s);
    e->getEndPoint(t);
    arc->getStartPoint(arcStart);
    arc->getEndPoint(arcEnd);
    // A mirror turns the arc round: its ends trade places.
    const bool mirrored = c.scale.sx < 0;
    EXPECT_LT(s.distanceTo(x * (mirrored ? arcEnd : arcStart)), 1e-9);
    EXPECT_LT(t.distanceTo(x * (mirrored ? arcStart : arcEnd)), 1e-9);
  }
}

namespace
{
// Sets no origin, so inserts of these blocks shift their contents by the insertion point alone.
// The record is let go on return and can be opened by its id.
OdDbObjectId addBlock(OdDbDatabase* db, const OdString& name)
{
  OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
  btr->setName(name);
  return OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(btr);
}

// Makes a bare reference without attributes. The temporary pointer to the owner ends with the
// statement, so the owner is closed again before anything is measured.
OdDbObjectId addInsert(OdDbObjectId into, OdDbObjectId block, const OdGePoint3d& at, double rotation = 0)
{
  OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
  r->setBlockTableRecord(block);
  r->setPosition(at);
  r->setRotation(rotation);
  return OdDbBlockTableRecordPtr(into.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(r);
}

// A failed call is recorded, but the box is returned all the same, since ASSERT_EQ cannot be used
// in a function that returns a value.
OdGeExtents3d extentsOf(OdDbObjectId id)
{
  OdGeExtents3d ext;
  EXPECT_EQ(OdDbEntityPtr(id.safeOpenObject())->getGeomExtents(ext), eOk);
  return ext;
}
} // namespace

// A definition is measured once and measured again when the drawing changes: a nested block
// whose line moves, undo, and a tree of ten references on each of eight levels (10^8 lines).
TEST(DbBlockReference, ExtentsOfDefinitionsFollowTheirChanges)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  const OdDbObjectId leaf = addBlock(db, L"Leaf");
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  const OdDbObjectId lineId = OdDbBlockTableRecordPtr(leaf.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(line);
  // Releases the line so that it can be opened for writing by id further down.
  line = nullptr;
  OdDbObjectId level = leaf;
  for (int k = 1; k <= 8; ++k)
  {
    const OdDbObjectId next = addBlock(db, OdString::format(L"Level%d", k));
    // Ten copies at x = 0 to 9 widen the box by 9 on each level. After eight levels the right edge
    // is 8 * 9 + 1 = 73. Measuring every path down to the leaf would take 10^8 steps, so the test
    // depends on each definition being measured once.
    for (int i = 0; i < 10; ++i)
      addInsert(next, level, OdGePoint3d(i, 0, 0));
    level = next;
  }
  const OdDbObjectId straight = addInsert(db->getModelSpaceId(), level, OdGePoint3d(0, 0, 0));
  // Turned a quarter, the box from (0, 0) to (73, 1) becomes (-1, 0) to (0, 73). The same
  // definition thus serves two references with different transforms.
  const OdDbObjectId turned = addInsert(db->getModelSpaceId(), level, OdGePoint3d(0, 0, 0), M_PI / 2);
  EXPECT_TRUE(extentsOf(straight).maxPoint().isEqualTo(OdGePoint3d(73, 1, 0)));
  EXPECT_TRUE(extentsOf(turned).minPoint().isEqualTo(OdGePoint3d(-1, 0, 0), OdGeTol(1e-9)));
  EXPECT_TRUE(extentsOf(turned).maxPoint().isEqualTo(OdGePoint3d(0, 73, 0), OdGeTol(1e-9)));

  db->startUndoRecord();
  OdDbLinePtr(lineId.safeOpenObject(OdDb::kForWrite))->setEndPoint(OdGePoint3d(2, 5, 0));
  // The change lies eight blocks down and must reach the top: 72 + 2 = 74 in x, and 5 in y.
  EXPECT_TRUE(extentsOf(straight).maxPoint().isEqualTo(OdGePoint3d(74, 5, 0)));
  db->undo();
  EXPECT_TRUE(extentsOf(straight).maxPoint().isEqualTo(OdGePoint3d(73, 1, 0)));
  // An erased reference inside a level takes its part of the box with it.
  const OdDbObjectId inLevel = OdDbBlockTableRecordPtr(level.safeOpenObject())->entityIds().back();
  OdDbEntityPtr(inLevel.safeOpenObject(OdDb::kForWrite))->erase();
  // The erased insert was the last one, at x = 9. The next stands at 8, so the edge is 8 + 7 * 9 +
  // 1 = 72.
  EXPECT_TRUE(extentsOf(straight).maxPoint().isEqualTo(OdGePoint3d(72, 1, 0)));
}

TEST(DbBlockReference, ExplodeToBlockAppendsThePartsWhereAsked)
{
  BlockFixture f;
  OdDbBlockReferencePtr r = f.insert(OdGePoint3d(10, 0, 0), OdGeScale3d(1, 1, 1), 0.0);
  OdDbBlockTableRecordPtr other = OdDbBlockTableRecord::createObject();
  other->setName(L"TARGET");
  const OdDbObjectId target = OdDbSymbolTablePtr(f.db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(other);
  std::vector<OdDbObjectId> ids;
  ASSERT_EQ(r->explodeToBlock(other.get(), &ids), eOk);
  ASSERT_EQ(ids.size(), 3u);
  for (OdDbObjectId id : ids)
    EXPECT_EQ(OdDbEntityPtr(id.safeOpenObject())->ownerId(), target);
  // Block point (0, 0) less the origin is (-1, 0), plus 10 gives (9, 0). The parts keep their
  // place in the drawing although they now belong to another block.
  EXPECT_TRUE(samePoint(OdDbLinePtr(ids[0].safeOpenObject())->startPoint(), OdGePoint3d(9, 0, 0)));
  EXPECT_FALSE(r->isErased()) << "the caller erases the source";

  // An entity without parts appends nothing.
  OdDbLinePtr line = OdDbLine::createObject();
  OdDbBlockTableRecordPtr(f.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(line);
  // Emptied so that the three ids of the first call cannot be taken for parts of the line.
  ids.clear();
  EXPECT_EQ(line->explodeToBlock(other.get(), &ids), eNotApplicable);
  EXPECT_TRUE(ids.empty());
}
