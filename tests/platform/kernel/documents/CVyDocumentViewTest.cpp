// A document's view and working plane, with or without a window.
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyEdInputTracker.h"
#include "CVySystemServices.h"
#include "CVyView.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "OdGeExtents3d.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CVyDocumentView, ADrawingOpenedWithoutAWindowIsShownWhole)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("plan.dxf");
  {
    // The drawing is written and released within this scope, before the document manager opens the
    // file.
    CVyDatabasePtr db(new CVyDatabase());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db.get());
    line->setStartPoint(OdGePoint3d(100, 100, 0));
    line->setEndPoint(OdGePoint3d(300, 200, 0));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    space->appendOdDbEntity(line.get());
    db->writeFile(CVyString(path));
  }
  CVyDocumentManager* documents = GetVySystemServices()->GetDocumentManager();
  CVyDocument* fresh = documents->NewDocument();
  CVyView* empty = fresh->GetActiveView();
  // An empty drawing has no extents to fit, so its view stays at the origin with a height of 10.
  EXPECT_TRUE(empty->GetCenter().isEqualTo(OdGePoint3d::kOrigin));
  EXPECT_DOUBLE_EQ(empty->GetHeight(), 10.0);

  CVyDocument* opened = documents->OpenDocument(CVyString(path));
  ASSERT_TRUE(opened);
  const CVyView* view = opened->GetActiveView();
  // The centre is the middle of the line's extents: (100+300)/2 = 200 and (100+200)/2 = 150.
  EXPECT_TRUE(view->GetCenter().isEqualTo(OdGePoint3d(200, 150, 0)));
  // 200 wide in 1024 by 768 pixels: the width decides, with a margin.
  EXPECT_NEAR(view->GetHeight(), 200.0 * 768 / 1024 * 1.1, 1e-9);
  EXPECT_GT(view->GetPixelWidth(), 0);
  // The scale follows from the fitted height: 165 units over 768 pixels, about 0.215 units for
  // each pixel.
  EXPECT_NEAR(view->GetUnitsPerPixel(), view->GetHeight() / view->GetPixelHeight(), 1e-12);
  // The manager belongs to the system services and not to this test, so both documents are closed
  // here and do not stay open for later tests.
  documents->CloseDocument(opened);
  documents->CloseDocument(fresh);
}

TEST(CVyDocumentView, TrackersMadeBeforeTheirRequestKnowTheWorkingPlane)
{
  CVyDocument document{CVyString()};
  document.GetDatabase()->SetUcs(OdGePoint3d(0, 0, 5), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
  CVyEdInputTracker tracker(&document);
  // The tracker has not been given to any request yet, so the plane can only come from its
  // document. X cross Z is -Y, and isParallelTo accepts either sense of the axis.
  const OdGePlane& plane = tracker.GetWorkingPlane();
  EXPECT_TRUE(plane.pointOnPlane().isEqualTo(OdGePoint3d(0, 0, 5)));
  EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d::kYAxis));

  // With no document to ask, the plane falls back to one facing world Z.
  CVyEdInputTracker withoutDocument;
  EXPECT_TRUE(withoutDocument.GetWorkingPlane().normal().isEqualTo(OdGeVector3d::kZAxis));
}
