// The mouse in the window driving the requests of a running command: the preview follows the
// cursor, a drag selects by window or crossing, and the view shows the drawing's entities.
#include "CVyCommand.h"
#include "VyOutsideReader.h"
#include "CVyCommandContext.h"
#include "CVyCommandLineWidget.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyDrawingView.h"
#include "CVyEscEnterKeyTracker.h"
#include "CVyHighlighter.h"
#include "CVyHostSession.h"
#include "CVyHostWindow.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyTracker.h"
#include "CVyTrackerContext.h"
#include "CVyUserIO.h"
#include "CVyWindowCommandLine.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdEdCommandStack.h"
#include "OdResBuf.h"
#include "OdRxDynamicLinker.h"
#include "VyTestSession.h"
#include "VyTestShapes.h"
#include "VyWindowTestUtils.h"

#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// An entity whose drawing fails half way, as a broken or unfinished class does.
class FailingShape : public OdDbEntity
{
public:
  VYRX_DECLARE_MEMBERS(FailingShape);
  bool subWorldDraw(OdGiWorldDraw* wd) const override
  {
    // Recorded before the exception, so that the test can check this half line is dropped. It lies
    // near the origin, well away from the extents given below.
    const OdGePoint3d half[2] = {{0, 0, 0}, {1, 1, 0}};
    wd->geometry().polyline(2, half);
    throw OdError(eNotImplemented);
  }
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override
  {
    // The box the view is expected to draw in place of the failed drawing, from (20, 20) to (60,
    // 40).
    extents = OdGeExtents3d(OdGePoint3d(20, 20, 0), OdGePoint3d(60, 40, 0));
    return eOk;
  }
};
VYRX_DEFINE_MEMBERS(FailingShape, OdDbEntity);

namespace
{
// Runs a request of the user-input service as a command, so that the session sets it up.
class RequestCommand : public CVyCommand
{
public:
  OdString globalName() const override { return L"_TESTREQUEST"; }
  OdString localName() const override { return L"TESTREQUEST"; }
  // A test must assign request before it runs the command, as calling an empty std::function
  // throws.
  int Execute(CVyCommandContext* context) override { return request(GetVyUserIO(context)); }
  // The lambdas stored here capture locals of the test by reference. That works because RunCommand
  // returns only after the request has finished.
  std::function<int(CVyUserIO*)> request;
};

class WindowInput : public ::testing::Test
{
protected:
  CVyHostWindow window;
  // Takes the window's command line, so the window must be declared before it.
  CVyHostSession session{window.CommandLine()};
  OdStaticRxObject<RequestCommand> command;
  CVyDatabase* database = nullptr;

  void SetUp() override
  {
    odedRegCmds()->addCommand(&command);
    window.Attach(session);
    window.MainWindow()->resize(800, 600);
    window.Show();
    database = session.NewDocument()->GetDatabase();
  }
  void TearDown() override { odedRegCmds()->removeCmd(command.groupName(), command.globalName()); }
  CVyDrawingView* View() { return window.View(); }
  // A hover without buttons. It is sent directly and handled before the call returns; a waiting
  // request gets its turn only once control is back in its loop.
  void MoveMouse(const QPoint& at)
  {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(View(), &move);
  }
  void Drag(const QPoint& from, const QPoint& to)
  {
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, from);
    // The left button is given as held during the move; without it the view would see a hover
    // between press and release.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(View(), &move);
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, to);
  }
};
} // namespace

TEST_F(WindowInput, TheViewShowsTheEntitiesOfTheActiveSpaceZoomedToTheirExtents)
{
  vyAddLine(database, OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0));
  vyAddCircle(database, OdGePoint3d(50, 50, 0), 20);
  window.ShowActiveDocument();
  const QImage image = View()->Render();
  const QColor white(255, 255, 255);
  // Antialiased edges are only partly lit: anything bright counts.
  const int bright = 300;
  EXPECT_GT(countNear(image, white, View()->ToPixel(OdGePoint3d(50, 0, 0)), 2, bright), 0);
  EXPECT_GT(countNear(image, white, View()->ToPixel(OdGePoint3d(70, 50, 0)), 2, bright), 0);
  EXPECT_EQ(countNear(image, white, View()->ToPixel(OdGePoint3d(50, 50, 0)), 4, bright), 0);
  // The line and the circle together reach from (0, 0) to (100, 70). The box is one unit larger on
  // each side, so both lie wholly inside.
  EXPECT_EQ(View()->Scene().DrawablesIn(OdGeExtents3d(OdGePoint3d(-1, -1, 0), OdGePoint3d(101, 71, 0)), true).size(), 2u);
}

TEST_F(WindowInput, ThePreviewFollowsTheCursorAndIsGoneWhenTheCommandEnds)
{
  window.ShowActiveDocument();
  View()->SetBackground(Qt::black);
  const OdGePoint3d base = View()->ToWorld(QPointF(100, 100));
  const QPoint cursor(500, 300);
  // Halfway between the base pixel (100, 100) and the cursor (500, 300), so a straight band must
  // pass through it.
  const QPointF middle(300, 200);
  // Both start with the wrong answer, so the test also fails if the timer's steps do not run.
  bool seen = false, seenBefore = true;
  command.request = [&](CVyUserIO* io) {
    OdGePoint3d point;
    return io->GetPoint(CVyString(L"Specify next point: "), &base, point);
  };
  QTimer::singleShot(0, [&] {
    seenBefore = countNear(View()->Render(), Qt::white, middle, 2, 300) > 0;
    MoveMouse(cursor);
    // The request takes the cursor once this returns to its loop.
    QTimer::singleShot(0, [&] {
      // The rubber band from the base point runs through the middle to the cursor.
      seen = countNear(View()->Render(), Qt::white, middle, 2, 300) > 0;
      // Ends the request; without it RunCommand would go on waiting.
      QTest::keyClick(View(), Qt::Key_Escape);
    });
  });
  ASSERT_TRUE(session.RunCommand(CVyString(L"TESTREQUEST")));
  EXPECT_FALSE(seenBefore);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(View()->Preview().IsEmpty());
  EXPECT_EQ(countNear(View()->Render(), Qt::white, middle, 2, 300), 0);
}

TEST_F(WindowInput, ADragAtASelectionPromptSelectsByWindowOrCrossing)
{
  // Against the dragged box from (5, 5) to (30, 30), this line lies inside, the next starts inside
  // and leaves at x = 30, and the one at y = 80 is outside and must be selected by neither drag.
  const OdDbObjectId inside = vyAddLine(database, OdGePoint3d(10, 10, 0), OdGePoint3d(20, 20, 0));
  const OdDbObjectId across = vyAddLine(database, OdGePoint3d(15, 15, 0), OdGePoint3d(90, 15, 0));
  vyAddLine(database, OdGePoint3d(0, 80, 0), OdGePoint3d(100, 80, 0));
  window.ShowActiveDocument();

  struct Case
  {
    bool crossing;
    std::vector<OdDbObjectId> selected;
  } cases[] = {{false, {inside}}, {true, {inside, across}}};
  for (const Case& c : cases)
  {
    CVySelectionSet set;
    command.request = [&](CVyUserIO* io) { return io->GetSelection(CVyString(L"Select entities: "), &set); };
    const QPoint a = View()->ToPixel(OdGePoint3d(5, 5, 0)).toPoint();
    const QPoint b = View()->ToPixel(OdGePoint3d(30, 30, 0)).toPoint();
    // The corner a is on the left and b on the right, so going from a to b selects by window and
    // from b to a by crossing.
    QTimer::singleShot(0, [&] {
      if (c.crossing)
        Drag(b, a);
      else
        Drag(a, b);
      // An empty line, like a bare Enter, ends the selection prompt. It is sent a turn later so
      // that the prompt has taken the drag first.
      QTimer::singleShot(0, [&] { window.CommandLine()->TypeLine(QString()); });
    });
    ASSERT_TRUE(session.RunCommand(CVyString(L"TESTREQUEST")));
    EXPECT_EQ(set.Count(), int(c.selected.size())) << (c.crossing ? "crossing" : "window");
    for (const OdDbObjectId& id : c.selected)
      EXPECT_TRUE(set.Contains(id));
  }
}

namespace
{
// What a tracking input's tracker is told: where the button was held, whether it was let go,
// and the keys; the release answers the input.
struct DragRecorder : CVyTracker
{
  std::vector<OdGePoint3d> held;
  bool released = false;
  std::vector<int> keys;
  void Update(CVyTrackerContext*, CVyHitTestInfo* hit) override
  {
    if (hit->IsKeyEvent())
      keys.push_back(hit->key);
    else if (hit->buttonHeld)
      held.push_back(hit->point);
    else if (hit->dragEnded && !released)
    {
      // The flag lets the release queue its answer once. A second answer would stay in the queue
      // and be taken by the next input.
      released = true;
      GetVySystemServices()->QueueTypedInput(0, OdResBuf::newRb(OdResBuf::kRtString, OdString()).get());
    }
  }
};
} // namespace

TEST_F(WindowInput, APressThatAnswersThePointStartsADragForTheTrackers)
{
  window.ShowActiveDocument();
  const QPoint from(100, 100), middle(200, 150), to(300, 160);
  OdGePoint3d point;
  DragRecorder recorder;
  CVyEscEnterKeyTracker keys;
  int tracked = 0;
  bool escape = false;
  command.request = [&](CVyUserIO* io) {
    // Makes the press itself answer the point request, which leaves the rest of the gesture, the
    // move and the release, for the tracking input that follows.
    io->SetPressPicks(true);
    if (io->GetPoint(CVyString(L"Point: "), nullptr, point) != kVyNormal)
      return kVyCancel;
    CVyString answer;
    // This input is answered by the empty string the recorder queues at the release, so it returns
    // kVyNormal.
    tracked = io->GetTrackingInput({&recorder, &keys}, answer);
    // A second one: Escape over the view goes to the trackers and cancels it.
    escape = io->GetTrackingInput({&recorder, &keys}, answer) == kVyCancel;
    return kVyNormal;
  };
  // Press, move and release all go out in one callback while GetPoint still waits. The command can
  // ask for tracking input only afterwards, so the drag has to be kept for it until then.
  QTimer::singleShot(0, [&] {
    QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(middle), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(View(), &move);
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, to);
    QTimer::singleShot(0, [&] { QTest::keyClick(View(), Qt::Key_Escape); });
  });
  ASSERT_TRUE(session.RunCommand(CVyString(L"TESTREQUEST")));
  EXPECT_TRUE(point.isEqualTo(View()->ToWorld(from), OdGeTol(1e-6))) << "the press is the point";
  EXPECT_EQ(tracked, kVyNormal);
  // Two held positions, the press at (100, 100) and the move to (200, 150). The release at (300,
  // 160) counts as the end of the drag and not as a third.
  ASSERT_EQ(recorder.held.size(), 2u);
  EXPECT_TRUE(recorder.held[0].isEqualTo(View()->ToWorld(from), OdGeTol(1e-6)));
  EXPECT_TRUE(recorder.held[1].isEqualTo(View()->ToWorld(middle), OdGeTol(1e-6)));
  EXPECT_TRUE(recorder.released);
  EXPECT_TRUE(escape);
  // Escape reaches the recorder as a key as well as cancelling the input, and it is seen once.
  EXPECT_EQ(recorder.keys, std::vector<int>{Qt::Key_Escape});
}

TEST_F(WindowInput, AClickOnAnEntityPicksItAtASelectionPrompt)
{
  const OdDbObjectId line = vyAddLine(database, OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0));
  vyAddLine(database, OdGePoint3d(0, 50, 0), OdGePoint3d(100, 50, 0));
  window.ShowActiveDocument();
  CVySelectionSet set;
  command.request = [&](CVyUserIO* io) { return io->GetSelection(CVyString(L"Select entities: "), &set); };
  QTimer::singleShot(0, [&] {
    // A point on the first line and 50 units from the second, so the pick can mean just one of
    // them.
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, View()->ToPixel(OdGePoint3d(40, 0, 0)).toPoint());
    QTimer::singleShot(0, [&] { window.CommandLine()->TypeLine(QString()); });
  });
  ASSERT_TRUE(session.RunCommand(CVyString(L"TESTREQUEST")));
  EXPECT_EQ(set.Count(), 1);
  EXPECT_TRUE(set.Contains(line));
}

TEST_F(WindowInput, ADrawingFromAnotherProgramAppearsWhereItsEntitiesAre)
{
  if (VySharedDir().isEmpty())
    GTEST_SKIP() << "the shared folder of other programs' drawings (VY_SHARED_DIR) is missing";
  for (const char* name : {"colors.dxf", "sample_AC1027_ascii.dxf", "1_polylines.dxf"})
  {
    SCOPED_TRACE(name);
    CVyString error;
    ASSERT_TRUE(session.OpenDrawing(CVyString(VySharedDir() + "/testdata/dxf/" + name), error))
      << error.toQString().toStdString();
    window.ShowActiveDocument();
    const QImage image = View()->Render();
    if (qEnvironmentVariableIsSet("VY_WINDOW_SNAPSHOTS"))
      image.save(QStringLiteral("/tmp/window-%1.png").arg(name));
    const QColor background = View()->Background();
    // More than one pixel in a hundred must differ clearly from the background: in an image of
    // 100,000 pixels, over 1,000.
    EXPECT_LT(countNear(image, background), image.width() * image.height() * 99 / 100) << "nearly blank";

    // Every entity with extents in view has something painted inside its box.
    CVyDatabase* db = session.ActiveDocument()->GetDatabase();
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->GetActiveBlockId().openObject().get());
    int checked = 0, missing = 0;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    {
      OdGeExtents3d box;
      OdDbEntityPtr entity = it->entity();
      // Entities without usable extents are left out, as there is no box in which to look for
      // their paint.
      if (!entity || entity->getGeomExtents(box) != eOk || !box.isValidExtents())
        continue;
      const QPointF a = View()->ToPixel(box.minPoint()), b = View()->ToPixel(box.maxPoint());
      // Pixel rows count downwards, so the two corners arrive upside down and are put in order
      // first. The two extra pixels give a horizontal or vertical line, whose box has no
      // thickness, an area to search. The result is cut to the image.
      const QRect pixels = QRectF(a, b).normalized().toAlignedRect().adjusted(-2, -2, 2, 2) & image.rect();
      if (pixels.isEmpty())
        continue;
      ++checked;
      bool painted = false;
      for (int y = pixels.top(); y <= pixels.bottom() && !painted; ++y)
        for (int x = pixels.left(); x <= pixels.right() && !painted; ++x)
          painted = image.pixelColor(x, y) != background;
      missing += painted ? 0 : 1;
    }
    // Without this check a drawing in which no entity was examined would pass with nothing
    // missing.
    EXPECT_GT(checked, 0);
    EXPECT_EQ(missing, 0) << "of " << checked;
  }
}

TEST_F(WindowInput, WhatACommandAddsShowsAtItsNextRequest)
{
  vyAddLine(database, OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 0));
  window.ShowActiveDocument();
  std::size_t before = 0, during = 0;
  command.request = [&](CVyUserIO* io) {
    // Added while the command is running, with no call to ShowActiveDocument. The view has to pick
    // it up by the time the request waits.
    vyAddLine(database, OdGePoint3d(0, 100, 0), OdGePoint3d(100, 0, 0));
    OdGePoint3d point;
    return io->GetPoint(CVyString(L"Specify point: "), nullptr, point);
  };
  // Counted before the command starts, when the scene holds just the first line; the timer counts
  // again while GetPoint waits.
  before = View()->Scene().Size();
  QTimer::singleShot(0, [&] {
    during = View()->Scene().Size();
    // Cancelling lets the command end, so that RunCommand returns.
    window.CommandLine()->Cancel();
  });
  ASSERT_TRUE(session.RunCommand(CVyString(L"TESTREQUEST")));
  EXPECT_EQ(before, 1u);
  EXPECT_EQ(during, 2u);
}

TEST_F(WindowInput, TheCursorNearAnEndpointShowsTheSnapAndAClickTakesIt)
{
  vyAddLine(database, OdGePoint3d(0, 0, 0), OdGePoint3d(100, 40, 0));
  window.ShowActiveDocument();
  database->setSysVarInt(L"OSMODE", 1); // endpoint
  OdGePoint3d picked;
  // Neither a snap mode nor the 0 that means no marker, so a callback that does not run cannot
  // pass for a result.
  int marker = -1;
  command.request = [&](CVyUserIO* io) { return io->GetPoint(CVyString(L"Specify point: "), nullptr, picked); };
  // Three pixels right and two down of the end point. A click there without a snap would miss the
  // strict 1e-9 comparison below.
  const QPoint near = (View()->ToPixel(OdGePoint3d(100, 40, 0)) + QPointF(3, 2)).toPoint();
  QTimer::singleShot(0, [&] {
    MoveMouse(near);
    // The snap is worked out when the request handles the move, so the marker is read one turn of
    // the loop later. The click then uses the same pixel.
    QTimer::singleShot(0, [&] {
      marker = View()->Marker().mode;
      QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, near);
    });
  });
  ASSERT_TRUE(session.RunCommand(CVyString(L"TESTREQUEST")));
  EXPECT_EQ(marker, 1);
  EXPECT_NEAR(picked.distanceTo(OdGePoint3d(100, 40, 0)), 0.0, 1e-9);
  EXPECT_EQ(View()->Marker().mode, 0) << "the marker goes with the request";
}

TEST_F(WindowInput, AnEntityThatFailsToDrawIsShownAsItsExtents)
{
  // The class must be registered before createObject can make an instance of it.
  FailingShape::rxInit();
  OdSmartPtr<FailingShape> shape = FailingShape::createObject();
  // Red sets the box apart from the plain line added below, which keeps its default colour.
  shape->setColorIndex(1);
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject(OdDb::kForWrite).get());
  space->appendOdDbEntity(shape.get());
  // Widens the view to 100 by 100 units, so that the box's edges fall well inside the window and
  // the area of the half drawn line is in view too.
  vyAddLine(database, OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 0));
  window.ShowActiveDocument();
  const QImage image = View()->Render();
  const QColor red(255, 0, 0);
  // The box's edges in the entity's colour, nothing of the half drawn inside.
  EXPECT_GT(countNear(image, red, View()->ToPixel(OdGePoint3d(40, 20, 0)), 2), 0);
  // The middle of the right edge, as (40, 20) is the middle of the lower one. Together they show a
  // box and not just a stroke.
  EXPECT_GT(countNear(image, red, View()->ToPixel(OdGePoint3d(60, 30, 0)), 2), 0);
  EXPECT_EQ(countNear(image, red, View()->ToPixel(OdGePoint3d(0.5, 0.5, 0)), 2), 0);
  // The failed entity still counts as one entry beside the line.
  EXPECT_EQ(View()->Scene().Size(), 2u);
}

TEST_F(WindowInput, APersonDrawsALineWithTheMouseAndSeesItAsTheyGo)
{
  // The module path must be set before LoadModule, which brings in the LINE command typed below.
  odrxDynamicLinker()->setModulesPath(OdString(VyTestSession::LibraryDir()));
  session.LoadModule();
  window.ShowActiveDocument();
  View()->SetBackground(Qt::black);
  const QPoint first(100, 100), second(400, 250);
  // The mean of the two clicks: (100 + 400) / 2 = 250 and (100 + 250) / 2 = 175.
  const QPointF middle(250, 175);
  bool bandSeen = false;
  // Every step waits for a further turn of the loop, so that the command has asked for its next
  // point before the input for it comes. The last Return ends LINE, and closing the window ends
  // RunCommandLoop.
  QTimer::singleShot(0, [&] {
    View()->setFocus();
    QTest::keyClicks(View(), QStringLiteral("line"));
    QTest::keyClick(View(), Qt::Key_Return);
    QTimer::singleShot(0, [&] {
      QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, first);
      QTimer::singleShot(0, [&] {
        MoveMouse(second);
        QTimer::singleShot(0, [&] {
          bandSeen = countNear(View()->Render(), Qt::white, middle, 2, 300) > 0;
          QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, second);
          QTimer::singleShot(0, [&] {
            QTest::keyClick(View(), Qt::Key_Return);
            QTimer::singleShot(0, [&] { window.MainWindow()->close(); });
          });
        });
      });
    });
  });
  session.RunCommandLoop();
  EXPECT_TRUE(bandSeen) << window.CommandLineWidget()->History().toStdString();
  // The line is in the drawing and in the view, where the clicks were.
  ASSERT_EQ(View()->Scene().Size(), 1u) << window.CommandLineWidget()->History().toStdString();
  const OdGeExtents3d& extents = View()->Scene().Extents();
  const OdGePoint3d a = View()->ToWorld(first), b = View()->ToWorld(second);
  EXPECT_NEAR(extents.minPoint().x, a.x, 1e-6);
  EXPECT_NEAR(extents.maxPoint().x, b.x, 1e-6);
  // Pixel rows grow downwards and world y upwards: the second click, at row 250, is the lower one
  // and gives the minimum.
  EXPECT_NEAR(extents.minPoint().y, b.y, 1e-6);
  EXPECT_NEAR(extents.maxPoint().y, a.y, 1e-6);
  session.UnloadModule();
}

TEST_F(WindowInput, CtrlHeldAtTheArcEndPointShowsAndDrawsTheOtherArc)
{
  odrxDynamicLinker()->setModulesPath(OdString(VyTestSession::LibraryDir()));
  session.LoadModule();
  window.ShowActiveDocument();
  CVyWindowCommandLine* line = window.CommandLine();
  // The centre under one pixel, the end point straight above it.
  const QPoint endPixel(400, 100);
  const OdGePoint3d center = View()->ToWorld(QPointF(400, 300));
  // The sweep of the arc the preview shows, or -1 without one.
  auto previewSweep = [&] {
    for (const OdGiRecordedPrimitive& p : session.ActiveDocument()->getUserIO()->Preview().primitives())
      if (p.kind == OdGiRecordedPrimitive::kArc)
        return p.sweepAngle;
    return -1.0;
  };
  double plainSweep = 0, ctrlSweep = 0, releasedSweep = 0;
  QTimer::singleShot(0, [&] {
    // Four answers in a row: the command, its centre option, the centre, and a start point 10
    // units to the right. This fixes the radius at 10 and the start angle at 0.
    for (const QString& typed : {QStringLiteral("ARC"), QStringLiteral("C"), CVyWindowCommandLine::PointText(center),
                                 CVyWindowCommandLine::PointText(center + OdGeVector3d(10, 0, 0))})
      line->TypeLine(typed);
    QTimer::singleShot(0, [&] {
      View()->setFocus();
      // The cursor gives the end direction, 90 degrees, and not the radius. The plain sweep is
      // therefore 0.5 pi, and the other way round is 2 pi - 0.5 pi = 1.5 pi.
      MoveMouse(endPixel);
      QTimer::singleShot(0, [&] {
        plainSweep = previewSweep();
        // Ctrl alone, with the mouse still: the preview turns over at once.
        QTest::keyPress(View(), Qt::Key_Control, Qt::ControlModifier);
        QTimer::singleShot(0, [&] {
          ctrlSweep = previewSweep();
          // The release is sent without the modifier, as Ctrl is no longer down after it. The
          // click that follows carries the modifier itself, so it must choose the larger arc
          // without a key press before it.
          QTest::keyRelease(View(), Qt::Key_Control, Qt::NoModifier);
          QTimer::singleShot(0, [&] {
            releasedSweep = previewSweep();
            QTest::mouseClick(View(), Qt::LeftButton, Qt::ControlModifier, endPixel);
            QTimer::singleShot(0, [&] { window.MainWindow()->close(); });
          });
        });
      });
    });
  });
  session.RunCommandLoop();
  const QString history = window.CommandLineWidget()->History();
  EXPECT_NEAR(plainSweep, 0.5 * M_PI, 1e-9) << history.toStdString();
  EXPECT_NEAR(ctrlSweep, 1.5 * M_PI, 1e-9);
  EXPECT_NEAR(releasedSweep, 0.5 * M_PI, 1e-9);
  // Clicked with Ctrl: the three-quarter arc from the start clockwise to straight above the
  // centre, kept the way it runs, counter-clockwise from there.
  std::vector<OdDbArcPtr> arcs;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database->GetActiveBlockId().openObject(OdDb::kForRead));
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbArcPtr arc = OdDbArc::cast(it->entity()))
      arcs.push_back(arc);
  ASSERT_EQ(arcs.size(), 1u) << history.toStdString();
  EXPECT_NEAR(arcs[0]->radius(), 10.0, 1e-6);
  EXPECT_NEAR(arcs[0]->center().distanceTo(center), 0.0, 1e-6);
  EXPECT_NEAR(arcs[0]->startAngle(), 0.5 * M_PI, 1e-6);
  // Counter-clockwise from 90 degrees to 0, which is also 360, makes 270 degrees, the 1.5 pi of
  // the preview. The end is expected as 0 and not as 2 pi.
  EXPECT_NEAR(arcs[0]->endAngle(), 0.0, 1e-6);
  session.UnloadModule();
}

TEST_F(WindowInput, WhatACommandHighlightsIsShownUntilItsHighlighterGoes)
{
  const OdDbObjectId line = vyAddLine(database, OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0));
  window.ShowActiveDocument();
  CVyDocument* document = GetVySystemServices()->GetDocumentManager()->GetActiveDocument();
  // Makes sure that the document the services call active is the one holding the line, as the
  // highlighter is given that document.
  ASSERT_EQ(database, document->GetDatabase());
  EXPECT_TRUE(View()->Highlight().IsEmpty());
  {
    // Passed by address, so the list is declared first and outlives the highlighter.
    const std::vector<OdDbObjectId> ids{line};
    // Nothing switches the highlight off explicitly: leaving this block destroys the highlighter,
    // and that must clear the view.
    CVyHighlighter highlighter(document, &ids);
    highlighter.Highlight(true);
    EXPECT_FALSE(View()->Highlight().IsEmpty());
  }
  EXPECT_TRUE(View()->Highlight().IsEmpty()) << "gone with its highlighter";
}
