/*
 * Checks picking an entity that sits inside nested block references. The fixture builds a
 * two-level nesting and one plain line, then lets typed points drive the nested pick through a
 * queued command line. A pick leaves its result in the fixture's set, matrix and container list,
 * which the tests compare with the known geometry.
 */
#include "CVyEntityIndex.h"
#include "CVyInputPointManager.h"
#include "CVyQueuedCommandLine.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "VyTestShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// A line (0,0)-(1,0) in block INNER; OUTER holds INNER turned a quarter; model space holds OUTER
// at (100,0) and a line (0,5)-(10,5) of its own.
class NestedPick : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db = new OdDbDatabase();
    const OdDbObjectId inner = block(L"INNER");
    OdDbBlockTableRecordPtr innerBlock = inner.safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<OdDbLine> l = OdDbLine::createObject();
    l->setEndPoint(OdGePoint3d(1, 0, 0));
    nested = innerBlock->appendOdDbEntity(l);
    // Dropping the pointer closes INNER, open for write until here, before a reference to it is
    // made.
    innerBlock = nullptr;
    const OdDbObjectId outer = block(L"OUTER");
    innerRef = reference(outer, inner, OdGePoint3d(), M_PI / 2);
    outerRef = reference(db->getModelSpaceId(), outer, OdGePoint3d(100, 0, 0), 0.0);
    plain = vyAddLine(db.get(), OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0));
    index = std::make_unique<CVyEntityIndex>(db.get());
    io.SetDatabase(db.get());
    io.SetEntityIndex(index.get());
    io.GetInputPointManager()->SetUnitsPerPixel(0.1); // pick box 0.3
  }

  OdDbObjectId block(const wchar_t* name)
  {
    OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
    btr->setName(name);
    return OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(btr);
  }

  OdDbObjectId reference(OdDbObjectId owner, OdDbObjectId block, const OdGePoint3d& at, double rotation)
  {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(block);
    ref->setPosition(at);
    ref->setRotation(rotation);
    return OdDbBlockTableRecordPtr(owner.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(ref);
  }

  int pick(const char* typed)
  {
    line.Type(QStringList{QString(typed)});
    OdGePoint3d at;
    return io.GetNestedEntity(CVyString(L"Specify entity: "), &set, at, xform, containers);
  }

  // io is given the addresses of line and the index, and the index is built on db, so this order
  // lets destruction take io down before them and db after them.
  OdDbDatabasePtr db;
  OdDbObjectId nested, innerRef, outerRef, plain;
  std::unique_ptr<CVyEntityIndex> index;
  CVyQueuedCommandLine line;
  CVyUserIO io{&line};
  CVySelectionSet set;
  OdGeMatrix3d xform;
  std::vector<OdDbObjectId> containers;
};
} // namespace

TEST_F(NestedPick, APickLooksThroughEveryReferenceDownToTheEntity)
{
  // The quarter turn stands INNER's line upright and the shift moves it to (100,0)-(100,1), so
  // this point is its middle.
  ASSERT_EQ(pick("100,0.5"), kVyNormal);
  ASSERT_EQ(set.Count(), 1);
  EXPECT_EQ(set.FirstId(), outerRef);
  EXPECT_EQ(containers, (std::vector<OdDbObjectId>{outerRef, innerRef}));
  // The containers stop at the innermost reference; the path goes one further and ends with the
  // entity itself.
  EXPECT_EQ(set.SelectionPath(outerRef), (std::vector<OdDbObjectId>{outerRef, innerRef, nested}));
  // (1,0) of the inner block is shown at (100,1).
  EXPECT_TRUE((xform * OdGePoint3d(1, 0, 0)).isEqualTo(OdGePoint3d(100, 1, 0), OdGeTol(1e-9)));
}

TEST_F(NestedPick, APlainPickHasOnlyItself)
{
  // The point lies 0.1 above the line, inside the 0.3 pick box.
  ASSERT_EQ(pick("5,5.1"), kVyNormal);
  EXPECT_EQ(set.FirstId(), plain);
  EXPECT_TRUE(containers.empty());
  EXPECT_EQ(set.SelectionPath(plain), std::vector<OdDbObjectId>{plain});
  EXPECT_TRUE(xform == OdGeMatrix3d::kIdentity);
  // Nothing under the point, and Enter.
  EXPECT_EQ(pick("50,50"), kVyNormal);
  // A miss still returns kVyNormal, so a caller has to look at the set to know whether something
  // was picked.
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_EQ(pick(""), kVyError);
}
