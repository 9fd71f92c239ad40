/*
 * Follows documents through creation, activation and closing, and checks the views that belong to
 * them. A reactor writes every notification into a list of strings, so one comparison covers both
 * which events came and in what order. Most tests use a manager of their own; one goes through the
 * system services to show that the global active document comes from the manager held there. The
 * view tests check the conversion between pixels and drawing units, and how a command context
 * leads to its document's view.
 */
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyDocumentManagerReactor.h"
#include "CVySystemServices.h"
#include "CVyView.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{
// Turns each notification into a line of text, with the document's title where there is one to
// ask.
struct Log : CVyDocumentManagerReactor
{
  QStringList events;
  void note(const char* what, CVyDocument* d) { events << QString(what) + " " + d->GetTitle().toQString(); }
  void DocumentCreated(CVyDocument* d) override { note("created", d); }
  void DocumentToBeActivated(CVyDocument* d) override { note("toBeActivated", d); }
  void DocumentActivated(CVyDocument* d) override { note("activated", d); }
  void DocumentToBeDeactivated(CVyDocument* d) override { note("toBeDeactivated", d); }
  void DocumentToBeDestroyed(CVyDocument* d) override { note("toBeDestroyed", d); }
  // The title is not read here, because the document is already gone; the fixed word marks the
  // event's place in the order.
  void DocumentDestroyed(CVyDocument*, const CVyString& file) override { events << "destroyed"; }
};
} // namespace

TEST(DocumentManager, TellsReactorsAboutEveryDocumentInOrder)
{
  CVyDocumentManager manager;
  OdStaticRxObject<Log> log;
  manager.addReactor(&log);
  // Adding the same reactor twice must not double its events; the list below has each one once.
  manager.addReactor(&log);
  CVyDocument* first = manager.NewDocument();
  CVyDocument* second = manager.NewDocument();
  EXPECT_EQ(first->GetTitle(), L"Drawing1");
  EXPECT_EQ(manager.GetActiveDocument(), second);
  // Makes the first document active again, so that closing it also has to choose a successor.
  EXPECT_TRUE(manager.ActivateDocument(first));
  EXPECT_TRUE(manager.CloseDocument(first));
  EXPECT_EQ(manager.GetActiveDocument(), second);
  // A new document is announced before the old one is deactivated. Closing the active one runs the
  // other way: it is deactivated and destroyed first, and only then does Drawing2 become active,
  // so no other document is active while it goes.
  EXPECT_EQ(log.events, QStringList({
    "created Drawing1", "toBeActivated Drawing1", "activated Drawing1",
    "created Drawing2", "toBeDeactivated Drawing1", "toBeActivated Drawing2", "activated Drawing2",
    "toBeDeactivated Drawing2", "toBeActivated Drawing1", "activated Drawing1",
    "toBeDeactivated Drawing1", "toBeDestroyed Drawing1", "destroyed",
    "toBeActivated Drawing2", "activated Drawing2"}));

  log.events.clear();
  // The pointer is stale here, so the manager must recognise it by comparing addresses and not by
  // reading the document.
  EXPECT_FALSE(manager.CloseDocument(first)); // already gone
  EXPECT_FALSE(manager.ActivateDocument(nullptr));
  EXPECT_TRUE(log.events.isEmpty());
  manager.CloseAllDocuments();
  EXPECT_EQ(manager.GetActiveDocument(), nullptr);
  EXPECT_EQ(manager.GetDocumentCount(), 0);
  // The log is declared after the manager and so is destroyed before it; it has to leave the list
  // first.
  manager.removeReactor(&log);
}

TEST(DocumentManager, ActiveDocumentIsTheSystemServicesOne)
{
  // This manager is shared by the whole process, so the test closes its document again and leaves
  // none active for others.
  CVyDocumentManager* manager = GetVySystemServices()->GetDocumentManager();
  EXPECT_EQ(ACTIVE_DOCUMENT(), nullptr);
  CVyDocument* document = manager->NewDocument();
  EXPECT_EQ(ACTIVE_DOCUMENT(), document);
  manager->CloseDocument(document);
  EXPECT_EQ(ACTIVE_DOCUMENT(), nullptr);
}

TEST(View, PixelsAndDrawingUnits)
{
  CVyView view;
  view.SetPixelSize(200, 100);
  view.SetHeight(50.0);
  view.SetCenter(OdGePoint3d(10, 20, 0));
  view.SetHeight(-1.0); // refused
  view.SetPixelSize(0, 10); // refused
  // The refused calls changed nothing, so 50 units still span 100 pixels: 0.5 units a pixel, and 3
  // pixels make 1.5.
  EXPECT_DOUBLE_EQ(view.PixelsToUnits(3), 1.5);
  // Pixel (0,0) is the upper left corner. From the centre (10,20) it lies 100 pixels left and 50
  // up, so x = 10 - 50 = -40 and y = 20 + 25 = 45.
  const OdGePoint3d corner = view.PixelToWorld(0, 0);
  EXPECT_DOUBLE_EQ(corner.x, -40.0);
  EXPECT_DOUBLE_EQ(corner.y, 45.0);
  const OdGePoint3d back = view.WorldToPixel(corner);
  EXPECT_NEAR(back.x, 0.0, 1e-12);
  EXPECT_NEAR(back.y, 0.0, 1e-12);
}

TEST(View, TheActiveViewIsTheContextDocumentsOne)
{
  CVyDocumentManager manager;
  CVyDocument* document = manager.NewDocument();
  CVyCommandContext withDocument(nullptr, document);
  // A context without a document and a null context both give a null view, so callers have to
  // check.
  CVyCommandContext without(nullptr);
  EXPECT_EQ(GetActiveVyView(&withDocument), document->GetActiveView());
  EXPECT_EQ(GetActiveVyView(&without), nullptr);
  EXPECT_EQ(GetActiveVyView(nullptr), nullptr);
}

TEST(DocumentManager, NumbersDocumentsInOrderAndNeverTwice)
{
  CVyDocumentManager manager;
  CVyDocument* first = manager.NewDocument();
  CVyDocument* second = manager.NewDocument();
  EXPECT_EQ(second->GetDocNumber(), first->GetDocNumber() + 1);
  const unsigned int secondNumber = second->GetDocNumber();
  manager.CloseDocument(second);
  // A closed document's number is not given out again: after n and n + 1, closing the second still
  // makes the next one n + 2.
  EXPECT_EQ(manager.NewDocument()->GetDocNumber(), secondNumber + 1);
  EXPECT_TRUE(first->GetDatabase()->GetFileData()->GetAutoName());
  EXPECT_EQ(first->GetTitle(), first->GetDatabase()->GetFileData()->GetDisplayName());
}
