/*
 * Checks dimensions from two sides: the value measured from their definition points, and the
 * anonymous block of lines, arrows and text that draws them. append() and horizontal() put
 * dimensions into model space, and blockOf() sorts the contents of a dimension's block so that
 * tests can compare counts, text and line ends. The block is derived from the points and has to
 * follow them after an edit, so several tests change a dimension and then look at both. Where a
 * changed dimension's block matters, the pointer is let go first and the dimension opened again by
 * id. Tests on sample drawings are skipped when testDataPath() returns an empty path.
 */
#include "EntityTestSupport.h"
#include "OdDbAlignedDimension.h"
#include "OdDbBlockTable.h"
#include "OdDbGenericDimension.h"
#include "OdDbIdMapping.h"
#include "OdDbLine.h"
#include "OdDbMText.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbRotatedDimension.h"
#include "OdDbSolid.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace EntityTest;

namespace
{
// The caller keeps its own pointer and has to let it go before the dimension counts as closed.
OdDbObjectId append(OdDbDatabase* db, OdDbEntity* e)
{
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  e->setDatabaseDefaults(db);
  return ms->appendOdDbEntity(e);
}

// The rotation is left at its default, so the distance along x is measured whatever the heights of
// the two points. Of the dimension line point just y matters here. The dimension is let go on
// return, and whoever opens it by the id finds its block built.
OdDbObjectId horizontal(OdDbDatabase* db, const OdGePoint3d& a, const OdGePoint3d& b, double lineY)
{
  OdDbRotatedDimensionPtr d = OdDbRotatedDimension::createObject();
  d->setXLine1Point(a);
  d->setXLine2Point(b);
  d->setDimLinePoint(OdGePoint3d(0, lineY, 0));
  return append(db, d);
}

// A tally of what a dimension's block holds. If there were several texts, the last one's contents
// would stay in text; the pointers in lineList keep the lines available for hasLine().
struct BlockKinds
{
  int lines = 0, arrows = 0, texts = 0;
  OdString text;
  std::vector<OdDbLinePtr> lineList;
};

BlockKinds blockOf(const OdDbDimension* d)
{
  BlockKinds k;
  // Opened without the throwing variant: a missing block fails the expectation and gives an empty
  // tally, and the calling test goes on.
  OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(d->dimBlockId().openObject().get());
  EXPECT_TRUE(btr);
  if (!btr)
    return k;
  for (OdDbObjectIteratorPtr it = btr->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr e = it->entity();
    if (OdDbLinePtr l = OdDbLine::cast(e.get()))
    {
      ++k.lines;
      k.lineList.push_back(l);
    }
    // Arrowheads are drawn as filled solids, so counting solids counts arrows.
    k.arrows += OdDbSolid::cast(e.get()) ? 1 : 0;
    if (OdDbMTextPtr t = OdDbMText::cast(e.get()))
    {
      ++k.texts;
      k.text = t->contents();
    }
  }
  return k;
}

// Accepts a line in either direction, as the order in which its ends were drawn does not matter.
bool hasLine(const BlockKinds& k, const OdGePoint3d& a, const OdGePoint3d& b)
{
  for (const OdDbLinePtr& l : k.lineList)
    if ((l->startPoint().isEqualTo(a) && l->endPoint().isEqualTo(b)) ||
        (l->startPoint().isEqualTo(b) && l->endPoint().isEqualTo(a)))
      return true;
  return false;
}
} // namespace

TEST(DbDimension, MeasurementAndItsText)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  struct Case
  {
    double value;
    const wchar_t* dimText;
    const wchar_t* shown;
  };
  // An empty text shows the value, "<>" stands for the value inside other text, and text without
  // "<>" replaces it. Values are rounded to four places and lose trailing zeros: pi gives 3.1416,
  // 2.5 stays 2.5. The tiny negative value rounds to zero and must not show as "-0".
  const Case cases[] = {{10, L"", L"10"},          {M_PI, L"", L"3.1416"},       {2.5, L"", L"2.5"},
                        {2.5, L"<> mm", L"2.5 mm"}, {2.5, L"fixed", L"fixed"}, {-0.00001, L"", L"0"}};
  OdDbAlignedDimensionPtr d = OdDbAlignedDimension::createObject();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(OdString(c.shown).toUtf8());
    EXPECT_EQ(d->formatMeasurement(c.value, c.dimText), OdString(c.shown));
  }
  d->setXLine1Point(OdGePoint3d(0, 0, 0));
  d->setXLine2Point(OdGePoint3d(3, 4, 0));
  // The aligned kind measures straight between the points: the root of 3 * 3 + 4 * 4 is 5.
  EXPECT_NEAR(d->measurement(), 5, 1e-12);
  OdDbRotatedDimensionPtr r = OdDbRotatedDimension::createObject();
  r->setXLine1Point(OdGePoint3d(0, 0, 0));
  r->setXLine2Point(OdGePoint3d(3, 4, 0));
  // The rotated kind measures along its own direction: 3 along x at first, and 4 along y after the
  // quarter turn below.
  EXPECT_NEAR(r->measurement(), 3, 1e-12);
  r->setRotation(M_PI / 2);
  EXPECT_NEAR(r->measurement(), 4, 1e-12);
  OdDbOrdinateDimensionPtr o = OdDbOrdinateDimension::createObject();
  o->setOrigin(OdGePoint3d(1, 1, 0));
  o->setDefiningPoint(OdGePoint3d(8, 4, 0));
  o->setLeaderEndPoint(OdGePoint3d(8, 12, 0));
  // Measured from the origin along one axis: 8 - 1 = 7 in x, and after useYAxis() 4 - 1 = 3 in y.
  // The leader's end at y = 12 enters neither value.
  EXPECT_NEAR(o->measurement(), 7, 1e-12);
  o->useYAxis();
  EXPECT_NEAR(o->measurement(), 3, 1e-12);
}

TEST(DbDimension, BlockHoldsLinesArrowsAndText)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  // The two points lie at different heights on purpose: the extension lines then start at
  // different places while the measurement stays 10.
  const OdDbObjectId id = horizontal(db.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 5, 0), 8);
  OdDbRotatedDimensionPtr d = id.safeOpenObject();
  ASSERT_FALSE(d->dimBlockId().isNull());
  OdDbBlockTableRecordPtr btr = d->dimBlockId().safeOpenObject();
  EXPECT_TRUE(btr->isAnonymous());
  const BlockKinds k = blockOf(d.get());
  // One dimension line and two extension lines.
  EXPECT_EQ(k.lines, 3);
  EXPECT_EQ(k.arrows, 2);
  EXPECT_EQ(k.texts, 1);
  EXPECT_EQ(k.text, OdString(L"10"));
  // The dimension line, and extension lines that leave a gap at the points and run on past it.
  EXPECT_TRUE(hasLine(k, OdGePoint3d(0, 8, 0), OdGePoint3d(10, 8, 0)));
  EXPECT_TRUE(hasLine(k, OdGePoint3d(0, 0.625, 0), OdGePoint3d(0, 9.25, 0)));
  EXPECT_TRUE(hasLine(k, OdGePoint3d(10, 5.625, 0), OdGePoint3d(10, 9.25, 0)));
  // Text above the middle of the dimension line.
  EXPECT_TRUE(d->textPosition().isEqualTo(OdGePoint3d(5, 8 + 1.25 + 0.625, 0)));
  // The dimension counts as a reference to its block, although it is no block reference object.
  const std::vector<OdDbObjectId> refs = btr->getBlockReferenceIds();
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(refs[0], id);

  // Moving a definition point by its grip measures anew.
  d->upgradeOpen();
  // Grip 1 is the second definition point: moved from x = 10 to 15 it gives 15, where moving the
  // first would have given 5.
  ASSERT_EQ(d->moveGripPointsAt({1}, OdGeVector3d(5, 0, 0)), eOk);
  EXPECT_NEAR(d->measurement(), 15, 1e-12);
  // After a grip edit the block already shows the new text while the dimension is still open.
  EXPECT_EQ(blockOf(d.get()).text, OdString(L"15"));
  // A changed point is drawn at once, and the block follows when the dimension is let go.
  d->setXLine2Point(OdGePoint3d(20, 0, 0));
  OdRxObjectPtrArray parts;
  ASSERT_EQ(d->explode(parts), eOk);
  // Three lines, two arrows and one text.
  EXPECT_EQ(parts.size(), 6u);
  // Letting the pointer go closes the dimension, and this is the moment its block is rebuilt with
  // the new value.
  d = nullptr;
  OdDbRotatedDimensionPtr again = id.safeOpenObject();
  EXPECT_EQ(blockOf(again.get()).text, OdString(L"20"));
}

TEST(DbDimension, TransformMovesPointsAndKeepsTextReadable)
{
  struct Case
  {
    const char* name;
    OdGeMatrix3d xform;
    double measurement;
  };
  OdGeMatrix3d turn, scale, mirror;
  turn.setToRotation(M_PI / 2, OdGeVector3d::kZAxis);
  scale.setToScaling(2);
  // Flips x at the origin, which puts the second point at (-10, 0); the measurement must stay a
  // positive 10.
  mirror.setToMirroring(OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis));
  const Case cases[] = {{"turn", turn, 10}, {"scale", scale, 20}, {"mirror", mirror, 10}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbDatabasePtr db = new OdDbDatabase();
    const OdDbObjectId id = horizontal(db.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), 5);
    OdDbRotatedDimensionPtr d = id.safeOpenObject(OdDb::kForWrite);
    const OdGePoint3d p2 = d->xLine2Point();
    ASSERT_EQ(d->transformBy(c.xform), eOk);
    // The points follow the matrix exactly; how the text is turned is checked apart from that.
    EXPECT_TRUE(d->xLine2Point().isEqualTo(c.xform * p2));
    // In the "turn" case the second point goes to (0, 10). Had the dimension's own direction not
    // turned along, the distance along x would be 0 instead of 10.
    EXPECT_NEAR(d->measurement(), c.measurement, 1e-9);
    OdDbBlockTableRecordPtr btr = d->dimBlockId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = btr->newIterator(); !it->done(); it->step())
      if (OdDbMTextPtr t = OdDbMText::cast(it->entity().get()))
      {
        // Left to right, or bottom to top when upright.
        EXPECT_TRUE(t->direction().x > 1e-9 || (std::fabs(t->direction().x) < 1e-9 && t->direction().y > 0));
        // The text must show the new value, so the scaled dimension reads 20 and not the old 10.
        EXPECT_EQ(t->contents(), OdDbDimension::cast(d.get())->formatMeasurement(c.measurement));
      }
  }
}

TEST(DbDimension, CopiesGetTheirOwnBlock)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  const OdDbObjectId id = horizontal(db.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), 5);
  OdDbIdMapping mapping;
  db->deepCloneObjects({id}, db->getModelSpaceId(), mapping);
  const OdDbObjectId copyId = mapping.lookup(id);
  ASSERT_FALSE(copyId.isNull());
  {
    // The scope ends the write access, so the copy's block is finished before both dimensions are
    // opened for comparison.
    OdDbRotatedDimensionPtr copy = copyId.safeOpenObject(OdDb::kForWrite);
    copy->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 20, 0)));
  }
  OdDbRotatedDimensionPtr a = id.safeOpenObject(), b = copyId.safeOpenObject();
  // With a shared block, moving the copy would move the picture of the original too.
  EXPECT_NE(a->dimBlockId(), b->dimBlockId());
  OdGeExtents3d ea, eb;
  ASSERT_EQ(a->getGeomExtents(ea), eOk);
  ASSERT_EQ(b->getGeomExtents(eb), eOk);
  // The difference in height shows that the copy's picture moved by 20 and the original's stayed
  // behind.
  EXPECT_NEAR(eb.minPoint().y - ea.minPoint().y, 20, 1e-9);
}

TEST(DbDimension, DrawingWithDimensionsReadsBack)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  horizontal(db.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), 5);
  OdDbAlignedDimensionPtr al = OdDbAlignedDimension::createObject();
  al->setXLine1Point(OdGePoint3d(0, 0, 0));
  al->setXLine2Point(OdGePoint3d(3, 4, 0));
  // The vector (-4, 3) is perpendicular to (3, 4), so the dimension line lies straight beside the
  // first point, 5 units away.
  al->setDimLinePoint(OdGePoint3d(-4, 3, 0));
  al->setDimensionText(L"<> long");
  append(db.get(), al);
  OdDbOrdinateDimensionPtr o = OdDbOrdinateDimension::createObject();
  o->setOrigin(OdGePoint3d(0, 0, 0));
  o->setDefiningPoint(OdGePoint3d(7, 3, 0));
  o->setLeaderEndPoint(OdGePoint3d(7, 10, 0));
  o->useXAxis();
  append(db.get(), o);
  // Both are let go before writing, so that the file receives them closed and with their blocks
  // complete.
  al = nullptr;
  o = nullptr;
  QTemporaryDir dir;
  const std::string path = dir.filePath("dims.dxf").toStdString();
  db->writeFile(OdString::fromUtf8(path));
  const std::map<std::string, int> expected = referenceCounts(path);
  if (!expected.empty())
  {
    EXPECT_EQ(expected, modelCounts(db.get()));
  }
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(OdString::fromUtf8(path));
  std::vector<OdDbDimensionPtr> dims;
  OdDbBlockTableRecordPtr ms = back->getModelSpaceId().safeOpenObject();
  // The order of appending is kept, so dims[0] is the rotated, dims[1] the aligned and dims[2] the
  // ordinate dimension.
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    if (OdDbDimensionPtr d = OdDbDimension::cast(it->entity().get()))
      dims.push_back(d);
  ASSERT_EQ(dims.size(), 3u);
  ASSERT_TRUE(OdDbRotatedDimension::cast(dims[0].get()));
  const OdDbAlignedDimensionPtr alBack = OdDbAlignedDimension::cast(dims[1].get());
  ASSERT_TRUE(alBack);
  EXPECT_TRUE(alBack->xLine2Point().isEqualTo(OdGePoint3d(3, 4, 0)));
  EXPECT_EQ(alBack->dimensionText(), OdString(L"<> long"));
  // The stored text keeps its "<>", while the block shows it filled in: the distance 5 gives "5
  // long".
  EXPECT_EQ(blockOf(alBack.get()).text, OdString(L"5 long"));
  const OdDbOrdinateDimensionPtr oBack = OdDbOrdinateDimension::cast(dims[2].get());
  ASSERT_TRUE(oBack);
  EXPECT_TRUE(oBack->isUsingXAxis());
  EXPECT_TRUE(oBack->leaderEndPoint().isEqualTo(OdGePoint3d(7, 10, 0)));
  EXPECT_NEAR(oBack->measurement(), 7, 1e-12);
  // Reading made no blocks of its own: the three of the file are all there are.
  int anonymous = 0;
  OdDbBlockTablePtr blocks = back->getBlockTableId().safeOpenObject();
  // Goes through the whole block table, not just the blocks in use, so a leftover or doubled block
  // would raise the count.
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
    anonymous += OdDbBlockTableRecordPtr(it->getRecord())->isAnonymous() ? 1 : 0;
  EXPECT_EQ(anonymous, 3);
}

TEST(DbDimension, DrawingsOfOtherProgramsReadWithTheirDimensions)
{
  const std::string path = testDataPath("dimension_in_block.dxf");
  if (path.empty())
    GTEST_SKIP() << "the shared test drawings are not here";
  OdDbDatabasePtr db = new OdDbDatabase();
  ASSERT_NO_THROW(db->readFile(OdString::fromUtf8(path)));
  std::map<std::string, int> expected = referenceCounts(path);
  if (!expected.empty())
  {
    // operator[] yields 0 for a missing kind, so a drawing without dimensions on both sides still
    // compares as equal.
    EXPECT_EQ(modelCounts(db.get())["DIMENSION"], expected["DIMENSION"]);
  }
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    if (OdDbAlignedDimensionPtr d = OdDbAlignedDimension::cast(it->entity().get()))
    {
      EXPECT_NEAR(d->measurement(), 10, 1e-9);
      EXPECT_TRUE(d->xLine2Point().isEqualTo(OdGePoint3d(10, 0, 0)));
      OdGeExtents3d ext;
      EXPECT_EQ(d->getGeomExtents(ext), eOk);
    }
}

// Kinds not computed here (angular, radial...) are kept whole: written back with their block,
// and moved with it.
TEST(DbDimension, OtherKindsAreKeptAndMoveWithTheirBlock)
{
  const std::string path = testDataPath("sample_AC1027_ascii.dxf");
  if (path.empty())
    GTEST_SKIP() << "the shared test drawings are not here";
  OdDbDatabasePtr db = new OdDbDatabase();
  db->readFile(OdString::fromUtf8(path));
  // Ids are collected first, and the dimension is opened for writing after the iteration is over.
  std::vector<OdDbObjectId> kept;
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    if (OdDbGenericDimension::cast(it->entity().get()))
      kept.push_back(it->objectId());
  ms = nullptr;
  ASSERT_FALSE(kept.empty());
  {
    OdDbGenericDimensionPtr d = kept[0].safeOpenObject(OdDb::kForWrite);
    // In DXF kind 0 is the rotated dimension, which has its own class and should not end up here.
    EXPECT_NE(d->dimensionKind(), 0);
    OdGeExtents3d before, after;
    ASSERT_EQ(d->getGeomExtents(before), eOk);
    // The lambda is called on the spot, so that the grips from before the move can be held in a
    // constant.
    const OdGePoint3dArray gripsBefore = [&] {
      OdGePoint3dArray g;
      d->getGripPoints(g);
      return g;
    }();
    ASSERT_EQ(d->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 50, 0))), eOk);
    ASSERT_EQ(d->getGeomExtents(after), eOk);
    // The box comes from the block's picture and the grips from the dimension itself; both must
    // shift by the same (100, 50), or picture and points would part.
    EXPECT_TRUE(after.minPoint().isEqualTo(before.minPoint() + OdGeVector3d(100, 50, 0), OdGeTol(1e-6)));
    OdGePoint3dArray gripsAfter;
    d->getGripPoints(gripsAfter);
    ASSERT_EQ(gripsAfter.size(), gripsBefore.size());
    EXPECT_TRUE(gripsAfter[0].isEqualTo(gripsBefore[0] + OdGeVector3d(100, 50, 0), OdGeTol(1e-6)));
  }
  QTemporaryDir dir;
  const std::string out = dir.filePath("kept.dxf").toStdString();
  db->writeFile(OdString::fromUtf8(out));
  // The source and the rewritten file are counted by the same function, so the comparison does not
  // depend on this library's own reading.
  std::map<std::string, int> expected = referenceCounts(path), again = referenceCounts(out);
  if (!expected.empty() && !again.empty())
  {
    // The map must have no such entry at all; then the number of dimensions is compared with the
    // source.
    EXPECT_EQ(again.count("(not read)"), 0u);
    EXPECT_EQ(again["DIMENSION"], expected["DIMENSION"]);
  }
}
