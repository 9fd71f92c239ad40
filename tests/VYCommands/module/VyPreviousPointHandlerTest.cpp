/*
 * Checks the store that remembers, for each document, the last point, direction and whether the
 * last object was an arc. The store is static and keyed by document, so it outlives single tests
 * and must drop an entry when its document closes. Reading must not create entries, which the
 * entry count reveals.
 */
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"
#include "VyPreviousPointHandler.h"

#include <gtest/gtest.h>

using H = CVyPreviousPointHandler;

class PreviousPoint : public ::testing::Test
{
protected:
  // Documents and entries are both shared beyond the test, so each test leaves them empty for the
  // next.
  ~PreviousPoint() override
  {
    manager->CloseAllDocuments();
    H::Clear();
  }
  CVyDocumentManager* manager = GetVySystemServices()->GetDocumentManager();
};

TEST_F(PreviousPoint, ADocumentWithoutEntryGivesDefaultsAndMakesNone)
{
  CVyDocument* doc = manager->NewDocument();
  EXPECT_FALSE(H::IsValidPreviousData(doc));
  EXPECT_EQ(H::GetPreviousPoint(doc), OdGePoint3d::kOrigin);
  EXPECT_TRUE(H::GetPreviousDirection(doc).isZeroLength());
  EXPECT_FALSE(H::IsPreviousObjArc(doc));
  // The getters above must answer with defaults without adding an entry.
  EXPECT_EQ(H::EntryCount(), 0);
}

TEST_F(PreviousPoint, EachStoreReplacesAllThreeValuesPerDocument)
{
  CVyDocument* a = manager->NewDocument();
  CVyDocument* b = manager->NewDocument();
  H::SetPreviousData(a, OdGePoint3d(1, 2, 0), OdGeVector3d(0, 1, 0), true);
  // The second store overwrites the arc's direction with zero too, so no stale tangent survives.
  H::SetPreviousData(a, OdGePoint3d(5, 5, 0), OdGeVector3d(), false); // a line after an arc
  H::SetPreviousData(b, OdGePoint3d(9, 9, 9), OdGeVector3d(1, 0, 0), true);
  EXPECT_EQ(H::GetPreviousPoint(a), OdGePoint3d(5, 5, 0));
  EXPECT_FALSE(H::IsPreviousObjArc(a));
  EXPECT_TRUE(H::GetPreviousDirection(a).isZeroLength()); // a zero direction comes back as stored
  EXPECT_EQ(H::GetPreviousPoint(b), OdGePoint3d(9, 9, 9));
  EXPECT_TRUE(H::IsPreviousObjArc(b));
  EXPECT_EQ(H::EntryCount(), 2);
}

TEST_F(PreviousPoint, AClosedDocumentsPointIsNotInheritedByTheNextOne)
{
  CVyDocument* closed = manager->NewDocument();
  H::SetPreviousData(closed, OdGePoint3d(3, 4, 0), OdGeVector3d(1, 0, 0), true);
  manager->CloseDocument(closed);
  EXPECT_EQ(H::EntryCount(), 0);
  // Whatever address the allocator hands the next document, it starts without a point.
  for (int i = 0; i < 8; ++i)
  {
    // A new document may reuse the address of a closed one; an entry left under that address would
    // then look valid.
    CVyDocument* next = manager->NewDocument();
    EXPECT_FALSE(H::IsValidPreviousData(next));
    manager->CloseDocument(next);
  }
}
