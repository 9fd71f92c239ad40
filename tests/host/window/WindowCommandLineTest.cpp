// The window's command line as the input stream of a session: typed lines, picks from the
// view, keys typed at the view, closing the window.
#include "CVyCommand.h"
#include "CVyCommandContext.h"
#include "CVyCommandLineWidget.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyDrawingView.h"
#include "CVyHostSession.h"
#include "CVyHostWindow.h"
#include "CVyUserIO.h"
#include "CVyWindowCommandLine.h"
#include "OdEdCommandStack.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// Does what the test says once the read waits.
void whenWaiting(std::function<void()> action)
{
  // A zero timer fires once an event loop runs, and the waiting read runs one. So this must be
  // called before the blocking call it is meant to feed.
  QTimer::singleShot(0, std::move(action));
}

// Asks for one point, as a drawing command does.
class PointCommand : public CVyCommand
{
public:
  OdString globalName() const override { return L"_TESTPOINT"; }
  OdString localName() const override { return L"TESTPOINT"; }
  int Execute(CVyCommandContext* context) override
  {
    // The null pointer means there is no base point. The result and the point stay in the object
    // for the test to look at after the command has ended.
    result = GetVyUserIO(context)->GetPoint(CVyString(L"Specify point: "), nullptr, point);
    ++runs;
    return result;
  }
  OdGePoint3d point;
  int result = 0;
  int runs = 0;
};

class WindowSession : public ::testing::Test
{
protected:
  CVyHostWindow window;
  // Built from the window's command line, so it must be declared after the window; it is then also
  // destroyed before it.
  CVyHostSession session{window.CommandLine()};
  OdStaticRxObject<PointCommand> command;

  void SetUp() override
  {
    odedRegCmds()->addCommand(&command);
    window.MainWindow()->resize(800, 600);
    window.Show();
    session.NewDocument();
  }
  // The command is a member of the fixture, so it has to leave the command stack before the
  // fixture goes.
  void TearDown() override { odedRegCmds()->removeCmd(command.groupName(), command.globalName()); }
};
} // namespace

TEST(WindowCommandLine, GivesTypedLinesPicksAndCancelInOrderAndKeepsTheHistory)
{
  CVyCommandLineWidget widget;
  CVyWindowCommandLine line(&widget);
  // The whole input arrives during the first read, which takes just the typed line. The pick and
  // the Escape must wait in order for the second and third reads.
  whenWaiting([&] {
    line.MoveCursor(OdGePoint3d(1, 1, 0));
    line.MoveCursor(OdGePoint3d(2, 2, 0));
    widget.InputLine()->setText(QStringLiteral("LINE"));
    QTest::keyClick(widget.InputLine(), Qt::Key_Return);
    // Values that show any loss in the text form: 0.1 has no exact binary value, and 1e-17 would
    // vanish with a fixed number of decimals. The comparisons below are exact for that reason.
    line.Pick(OdGePoint3d(0.1, -2.5, 1e-17));
    QTest::keyClick(widget.InputLine(), Qt::Key_Escape);
  });
  CVyString got;
  ASSERT_TRUE(line.ReadLine(CVyString(L"Command: "), got));
  EXPECT_EQ(got.toQString(), "LINE") << "cursor moves are not lines";
  ASSERT_TRUE(line.ReadLine(CVyString(L"Specify first point: "), got));
  const QStringList parts = got.toQString().split(',');
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts[0].toDouble(), 0.1) << "the typed form gives the very point back";
  EXPECT_EQ(parts[1].toDouble(), -2.5);
  EXPECT_EQ(parts[2].toDouble(), 1e-17);
  ASSERT_TRUE(line.ReadLine(CVyString(L"Specify next point: "), got));
  EXPECT_EQ(got.toQString(), "*Cancel*");

  line.Print(CVyString(L"*Cancel*"));
  const QString history = widget.History();
  EXPECT_TRUE(history.contains("Command: LINE")) << history.toStdString();
  EXPECT_TRUE(history.contains("Specify first point: 0.1,-2.5,"));
  EXPECT_TRUE(history.endsWith("*Cancel*"));
}

TEST(WindowCommandLine, ClosingEndsTheWaitingReadAndEveryLaterOne)
{
  CVyCommandLineWidget widget;
  CVyWindowCommandLine line(&widget);
  CVyString got;
  whenWaiting([&] {
    // A read that nests inside the waiting one (a dialog's prompt) ends too.
    CVyString inner;
    EXPECT_FALSE(line.ReadLine(CVyString(L"Inner: "), inner));
  });
  // Ten milliseconds later the inner read is already waiting inside the outer one's event loop, so
  // a single Close has to end both.
  QTimer::singleShot(10, [&] { line.Close(); });
  EXPECT_FALSE(line.ReadLine(CVyString(L"Command: "), got));
  EXPECT_FALSE(line.IsWaiting());
  // A line typed after closing must not revive the input: the next read fails at once instead of
  // returning LINE.
  line.TypeLine(QStringLiteral("LINE"));
  EXPECT_FALSE(line.ReadLine(CVyString(L"Command: "), got));
}

TEST_F(WindowSession, AClickInTheViewAnswersAPointRequest)
{
  CVyDrawingView* view = window.View();
  const QPoint at(150, 120);
  OdGePoint3d expected;
  whenWaiting([&] {
    // Worked out just before the click, with the view as it stands while the command waits.
    expected = view->ToWorld(at);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
  });
  ASSERT_TRUE(session.RunCommand(CVyString(L"TESTPOINT")));
  EXPECT_EQ(command.result, kVyNormal);
  EXPECT_NEAR(command.point.distanceTo(expected), 0.0, 1e-9);
  EXPECT_TRUE(window.CommandLineWidget()->History().contains("Specify point: "));
}

TEST_F(WindowSession, KeysTypedAtTheViewGoToTheCommandLineAndClosingEndsTheLoop)
{
  CVyDrawingView* view = window.View();
  // The steps are nested timers so that the loop can take one input before the next arrives.
  // Return starts the command, Escape cancels its point request, and closing the window then ends
  // the loop.
  whenWaiting([&] {
    view->setFocus();
    QTest::keyClicks(view, QStringLiteral("testpoint"));
    QTest::keyClick(view, Qt::Key_Return);
    QTimer::singleShot(0, [&] {
      QTest::keyClick(view, Qt::Key_Escape);
      QTimer::singleShot(0, [&] { window.MainWindow()->close(); });
    });
  });
  session.RunCommandLoop();
  EXPECT_EQ(command.runs, 1);
  EXPECT_EQ(command.result, kVyCancel);
  EXPECT_TRUE(window.CommandLine()->IsClosed());
}

TEST_F(WindowSession, CursorMovesShowTheCoordinatesAndF3TogglesSnaps)
{
  CVyDrawingView* view = window.View();
  const QPoint at(100, 100);
  QMouseEvent move(QEvent::MouseMove, QPointF(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view, &move);
  const OdGePoint3d p = view->ToWorld(at);
  // Four decimals for x and y, and a fixed zero for z, as the cursor moves in the plane z = 0.
  EXPECT_EQ(window.CoordinatesText(),
            QStringLiteral("%1, %2, 0.0000").arg(p.x, 0, 'f', 4).arg(p.y, 0, 'f', 4));

  // The test compares with the state it finds, so it doesn't depend on whether snaps start
  // switched on.
  const bool before = window.IsSnapOn();
  QTest::keyClick(window.MainWindow(), Qt::Key_F3);
  EXPECT_NE(window.IsSnapOn(), before);
  window.SetOrthoOn(true);
  EXPECT_TRUE(window.IsOrthoOn());
}

TEST_F(WindowSession, TogglesAreNoStepOfUndoAndKeepRedo)
{
  CVyDatabase* db = session.ActiveDocument()->GetDatabase();
  db->beginCommandUndo();
  db->setFILLETRAD(3);
  // The toggle falls between the begin and end of the command's undo step. Undo must put the
  // fillet radius back from 3 to 0 and yet leave ORTHOMODE at 1.
  window.SetOrthoOn(true); // while the command runs
  db->endCommandUndo(false);
  db->undo();
  EXPECT_DOUBLE_EQ(db->getFILLETRAD(), 0);
  EXPECT_TRUE(window.IsOrthoOn()) << "undo of the command leaves the toggle";
  EXPECT_EQ(db->getORTHOMODE(), 1);
  const bool snap = window.IsSnapOn();
  // Pressed while a redo is pending. Were the toggle recorded as a change of its own, the redo
  // would be lost and the next check would fail.
  QTest::keyClick(window.MainWindow(), Qt::Key_F3);
  ASSERT_TRUE(db->hasRedo());
  db->redo();
  EXPECT_DOUBLE_EQ(db->getFILLETRAD(), 3);
  EXPECT_NE(window.IsSnapOn(), snap);
  // One undo takes back the fillet radius; a toggle that had become a step would still be there to
  // undo.
  db->undo();
  EXPECT_FALSE(db->hasUndo()) << "the command is the only step";
}
