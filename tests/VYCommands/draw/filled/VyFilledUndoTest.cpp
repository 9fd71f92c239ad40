/*
 * Checks that a single undo takes back a whole run of a filled-shape command, including the
 * erasure of a polyline turned into a mask. Each run gets its own session, so what is left in the
 * drawing comes from that run alone.
 */
#include "OdDbEntity.h"
#include "../lines/VyDrawTestUtils.h"
#include "VyTestSession.h"

namespace
{
TEST(VyFilledUndoTest, UndoTakesBackWholeRuns)
{
  const QStringList runs[] = {
    {"RING", "1", "2", "0,0", "5,0", ""},
    {"TRACE", "1", "0,0", "5,0", "5,5", ""},
    {"TRAPEZOID", "0,0", "0", "10", "4", "2"},
    {"MASK", "0,0", "4,0", "4,3", "C"},
  };
  for (const QStringList& run : runs)
  {
    VyTestSession session;
    CVyDatabase* db = session.Document()->GetDatabase();
    session.Run(run);
    // Without this check a command that drew nothing would pass the test below, since the drawing
    // would be empty before the undo too.
    ASSERT_FALSE(entitiesIn<OdDbEntity>(session.Document()).empty()) << qPrintable(run.join(' '));
    ASSERT_TRUE(db->hasUndo());
    db->undo();
    EXPECT_TRUE(entitiesIn<OdDbEntity>(session.Document()).empty()) << qPrintable(run.join(' '));
  }
}
} // namespace

#include "OdDbPolyline.h"
#include "OdDbWipeout.h"

namespace
{
TEST(VyFilledUndoTest, UndoOfAMaskFromAPolylineBringsThePolylineBack)
{
  VyTestSession session;
  OdDbPolylinePtr square = OdDbPolyline::createObject();
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 4)})
    square->addVertexAt(square->numVerts(), p);
  square->setClosed(true);
  // Added before the command starts, so the one undo must stop short of it: the mask goes, the
  // erased polyline returns, and its creation is not taken back.
  addEntity(session.Document(), square);
  session.Run({"MASK", "", "2,0", "N"});
  ASSERT_TRUE(square->isErased());
  session.Document()->GetDatabase()->undo();
  EXPECT_FALSE(square->isErased());
  EXPECT_TRUE(entitiesIn<OdDbWipeout>(session.Document()).empty());
}
} // namespace
