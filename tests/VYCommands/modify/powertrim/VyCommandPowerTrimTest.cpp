/*
 * Runs the POWERTRIM command from its prompts to the changed drawing: trims by clicks, corner
 * trims, fence drags, Undo, keywords and what is shown while the cursor moves. A test draws lines,
 * hands typed input to Run or queues typing, cursor moves and drags on the session's command line,
 * and lets Run play the queue and return the transcript. It then compares the geometry, the
 * preview, the highlight or the number of times a message occurs in the transcript. The trim mode
 * is static and outlives a session, so each test begins by resetting it.
 */
#include "../trim/VyTrimTestUtils.h"
#include "CVyApplicationServices.h"
#include "CVyCursor.h"
#include "CVyDynamicInputTracker.h"
#include "CVySystemServices.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "OdDbLayerTable.h"
#include "VyCommandPowerTrim.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <QPicture>
#include <functional>

using namespace VyTrimTest;

namespace
{
// Declared ahead of the session in each test, so the second reset comes after the session is gone.
// The first one guards against a mode left behind by something that ran earlier.
struct ModeReset
{
  ModeReset() { CVyCommandPowerTrim::SetMode(CVyCommandPowerTrim::kPowerTrim); }
  ~ModeReset() { CVyCommandPowerTrim::SetMode(CVyCommandPowerTrim::kPowerTrim); }
};

// The line is not added to a drawing; it only serves as the expected shape when a preview is
// compared.
OdDbEntityPtr lineFrom(const OdGePoint3d& start, const OdGePoint3d& end)
{
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(start);
  line->setEndPoint(end);
  return line;
}

// The layer must be in the table before the line can refer to it by id, and it is locked last,
// when the line already lies on it. The layer name is fixed, so this suits one call per drawing.
OdDbObjectId addLockedLine(CVyDocument* doc, const OdGePoint3d& start, const OdGePoint3d& end)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"Locked");
  OdDbLayerTablePtr table = doc->GetDatabase()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = table->add(layer.get());
  const OdDbObjectId locked = addLine(doc, start, end);
  OdDbEntityPtr(locked.safeOpenObject(OdDb::kForWrite))->setLayer(id);
  layer->setIsLocked(true);
  return locked;
}

CVyUserIO* userIO(VyTestSession& session)
{
  return session.Document()->getUserIO();
}

// Cuts the pixel position down to whole pixels, so a result may lie up to one pixel from the exact
// position.
QPoint device(VyTestSession& session, const OdGePoint3d& world)
{
  const OdGePoint3d d = session.Document()->GetActiveView()->WorldToPixel(world);
  return QPoint(int(d.x), int(d.y));
}
} // namespace

TEST(VyCommandPowerTrimTest, ClickTrims)
{
  struct Case
  {
    const char* name;
    QStringList input; // after POWERTRIM
    OdGePoint3d start, end;
  };
  // All cases start from the line (0, 0) to (10, 0). Picked at x = 2 and cut at the edge x = 4, it
  // loses the picked side and keeps 4 to 10. Picked at x = 9, it keeps its start and its right end
  // moves: back to 6 or 7 for a point on it, out to 13 for the point (13, 1), which is dropped
  // square onto the continuation.
  const Case cases[] = {
    {"at an edge the picked side goes", {"2,0", "4,3", ""}, {4, 0, 0}, {10, 0, 0}},
    {"to a point on the curve", {"9,0", "6,0", ""}, {0, 0, 0}, {6, 0, 0}},
    {"to a point on its continuation", {"9,0", "13,1", ""}, {0, 0, 0}, {13, 0, 0}},
    {"a second click on the curve itself trims to that point", {"9,0", "7,0", ""}, {0, 0, 0}, {7, 0, 0}},
    {"a line short of a boundary reaches it", {"8,0", "15,3", ""}, {0, 0, 0}, {15, 0, 0}},
    {"Enter at the second input trims nothing", {"2,0", "", ""}, {0, 0, 0}, {10, 0, 0}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ModeReset mode;
    VyTestSession session;
    CVyDocument* doc = session.Document();
    const OdDbObjectId line = addLine(doc, {0, 0, 0}, {10, 0, 0});
    addLine(doc, {4, -5, 0}, {4, 5, 0});
    // This edge runs from y = 2 to y = 5 and never touches the line's continuation at y = 0. The
    // line is still expected to end at x = 15, where the edge prolonged would meet it.
    addLine(doc, {15, 2, 0}, {15, 5, 0});
    QStringList lines{"POWERTRIM"};
    lines << c.input;
    const QString t = session.Run(lines);
    EXPECT_TRUE(lineIs(line, c.start, c.end)) << qPrintable(t);
    // The mode is shown in every case, also in the one that trims nothing.
    EXPECT_TRUE(t.contains("Active Mode: Power Trim")) << qPrintable(t);
  }
}

TEST(VyCommandPowerTrimTest, CornerTrimIsOneUndoStepAndTheModeOutlivesTheRun)
{
  ModeReset mode;
  VyTestSession session;
  CVyDocument* doc = session.Document();
  const OdDbObjectId a = addLine(doc, {0, 0, 0}, {10, 0, 0});
  const OdDbObjectId b = addLine(doc, {5, -5, 0}, {5, 5, 0});
  // The picks tell which sides stay: (2, 0) keeps the left half of the first line and (5, 3) the
  // upper half of the second, so both end at (5, 0).
  QString t = session.Run({"POWERTRIM", "C", "2,0", "5,3", ""});
  EXPECT_TRUE(lineIs(a, {0, 0, 0}, {5, 0, 0})) << qPrintable(t);
  EXPECT_TRUE(lineIs(b, {5, 0, 0}, {5, 5, 0}));
  // Read after the command has ended, which is what makes the next run start in this mode.
  EXPECT_EQ(CVyCommandPowerTrim::kCornerTrim, CVyCommandPowerTrim::GetMode());
  // Both curves changed in one step.
  doc->GetDatabase()->undo();
  EXPECT_TRUE(lineIs(a, {0, 0, 0}, {10, 0, 0}));
  EXPECT_TRUE(lineIs(b, {5, -5, 0}, {5, 5, 0}));
  // The next run starts in Corner mode, and Undo in it takes the corner back.
  t = session.Run({"POWERTRIM", "2,0", "5,3", "U", "U", ""});
  EXPECT_TRUE(t.contains("Active Mode: Corner Trim")) << qPrintable(t);
  EXPECT_TRUE(t.contains("Specify entity to trim [Powertrim/Undo/eXit] <eXit>")) << qPrintable(t);
  // The first U takes the corner back; the second finds nothing left and brings the message, so it
  // occurs once.
  EXPECT_EQ(1, count(t, "Command has been completely undone.")) << qPrintable(t);
  EXPECT_TRUE(lineIs(a, {0, 0, 0}, {10, 0, 0}));
  EXPECT_TRUE(lineIs(b, {5, -5, 0}, {5, 5, 0}));
}

TEST(VyCommandPowerTrimTest, UndoStepsBackOneActionAtATime)
{
  ModeReset mode;
  VyTestSession session;
  CVyDocument* doc = session.Document();
  const OdDbObjectId line = addLine(doc, {0, 0, 0}, {10, 0, 0});
  // The U at the very start has nothing to take back and causes the one message. The trims then go
  // to 8 and to 6, U returns to 8, and 7,0 with 7.5,0 trims to 7.5. The last two U take back 7.5
  // and 8, which restores the end at 10.
  const QString t = session.Run({"POWERTRIM", "U", "9,0", "8,0", "7,0", "6,0", "U", "7,0", "7.5,0", "U", "U", ""});
  // The first Undo took the trim to 6 back: the line ended at 8 again, so 7,0 picked it.
  EXPECT_TRUE(t.contains("7,0\nSpecify a cutting edge or a point to trim to: 7.5,0")) << qPrintable(t);
  EXPECT_EQ(1, count(t, "Command has been completely undone.")) << qPrintable(t);
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {10, 0, 0}));
}

TEST(VyCommandPowerTrimTest, KeywordsAndRefusals)
{
  ModeReset mode;
  VyTestSession session;
  CVyDocument* doc = session.Document();
  const OdDbObjectId line = addLine(doc, {0, 0, 0}, {10, 0, 0});
  {
    // The enclosing block lets go of the layer and the layer table, both open for writing, before
    // the command runs.
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"Locked");
    OdDbLayerTablePtr table = doc->GetDatabase()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = table->add(layer.get());
    const OdDbObjectId locked = addLine(doc, {0, 20, 0}, {10, 20, 0});
    OdDbEntityPtr(locked.safeOpenObject(OdDb::kForWrite))->setLayer(id);
    layer->setIsLocked(true);
  }
  addCircle(doc, {30, 0, 0}, 2);
  const QString t = session.Run({"POWERTRIM", "Nonsense", "_Extend", "Powertrim", "5,20", ""});
  EXPECT_EQ(1, count(t, "Invalid option keyword.")) << qPrintable(t);
  // The click at (5, 20) hits the line on the locked layer.
  EXPECT_EQ(1, count(t, "The entity is on a locked layer.")) << qPrintable(t);
  // The prompt offers the mode that is not active: Corner here, Powertrim during corner trim.
  EXPECT_TRUE(t.contains("Specify entity to trim [Corner/Undo/eXit] <eXit>")) << qPrintable(t);
  // Five inputs are consumed, the last being the Enter that ends the command, so there are five
  // prompts, each with its mode line. A refused input leads to a new prompt and does not end the
  // command.
  EXPECT_EQ(5, count(t, "Active Mode: Power Trim")) << qPrintable(t);
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {10, 0, 0}));
}


TEST(VyCommandPowerTrimTest, FenceDragsCutWhatTheyCross)
{
  // draw returns the object that the drag is to cross, and check receives its id together with the
  // drawing and the transcript.
  struct Case
  {
    const char* name;
    std::function<OdDbObjectId(CVyDocument*)> draw;
    std::vector<OdGePoint3d> drag;
    bool extend;
    std::function<void(OdDbObjectId, CVyDocument*, const QString&)> check;
  };
  const Case cases[] = {
    {"a line between two others loses the piece between them",
     [](CVyDocument* d) {
       // The two edges are drawn before the line, so a piece split off later is the last entity of
       // the drawing, where the check looks for it.
       addLine(d, {3, -5, 0}, {3, 5, 0});
       addLine(d, {7, -5, 0}, {7, 5, 0});
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {{5, 2, 0}, {5, 0.5, 0}, {5, -2, 0}}, false,
     [](OdDbObjectId line, CVyDocument* d, const QString& t) {
       // The drag crosses at x = 5, between the cuts at 3 and 7. The original object keeps the
       // part up to 3, and the part from 7 on becomes a new entity.
       EXPECT_TRUE(lineIs(line, {0, 0, 0}, {3, 0, 0})) << qPrintable(t);
       EXPECT_TRUE(lineIs(entitiesIn(d).back()->objectId(), {7, 0, 0}, {10, 0, 0}));
     }},
    {"an isolated line is erased",
     [](CVyDocument* d) {
       // Far away and not crossing, so it gives the other line no boundary; with nothing to stop
       // at, the whole line goes.
       addLine(d, {50, 50, 0}, {60, 50, 0});
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {{5, 2, 0}, {5, -2, 0}}, false,
     [](OdDbObjectId line, CVyDocument*, const QString& t) { EXPECT_TRUE(line.isErased()) << qPrintable(t); }},
    {"a polyline is bounded by the vertices of the crossed segment",
     [](CVyDocument* d) { return addPolyline(d, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false); },
     {{8, 5, 0}, {12, 5, 0}}, false,
     [](OdDbObjectId polyline, CVyDocument* d, const QString& t) {
       // The drag crosses the segment from (10, 0) to (10, 10). No other object is there, so its
       // two vertices are the bounds: the first piece ends at (10, 0) and the new one starts at
       // (10, 10).
       OdDbCurvePtr first = OdDbCurve::cast(polyline.openObject().get());
       ASSERT_TRUE(first) << qPrintable(t);
       OdGePoint3d end;
       first->getEndPoint(end);
       EXPECT_TRUE(samePoint({10, 0, 0}, end)) << qPrintable(t);
       OdDbCurvePtr second = OdDbCurve::cast(entitiesIn(d).back().get());
       second->getStartPoint(end);
       EXPECT_TRUE(samePoint({10, 10, 0}, end));
     }},
    {"a self-intersecting polyline is cut at its crossing too",
     [](CVyDocument* d) { return addPolyline(d, {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false); },
     {{8, 6, 0}, {8, 9, 0}}, false,
     [](OdDbObjectId polyline, CVyDocument*, const QString& t) {
       // The first segment, y = x, meets the third, x + y = 10, at (5, 5). The drag crosses the
       // first one at (8, 8), so what goes begins at (5, 5) and not at the vertex (0, 0).
       OdDbCurvePtr first = OdDbCurve::cast(polyline.openObject().get());
       OdGePoint3d end;
       first->getEndPoint(end);
       EXPECT_TRUE(samePoint({5, 5, 0}, end)) << qPrintable(t);
     }},
    {"with the extend modifier a line reaches the next object",
     [](CVyDocument* d) {
       // The drag crosses at x = 9, close to the right end, and that end moves from 10 out to this
       // edge at 15.
       addLine(d, {15, -5, 0}, {15, 5, 0});
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {{9, 1, 0}, {9, -1, 0}}, true,
     [](OdDbObjectId line, CVyDocument*, const QString& t) {
       EXPECT_TRUE(lineIs(line, {0, 0, 0}, {15, 0, 0})) << qPrintable(t);
     }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ModeReset mode;
    VyTestSession session;
    const OdDbObjectId id = c.draw(session.Document());
    session.CommandLine().Type(QStringList{"POWERTRIM"});
    // Only queued here, between the command name and the final Enter; the order of these three
    // calls is the order of the input.
    session.CommandLine().Drag(c.drag, c.extend);
    session.CommandLine().Type(QStringList{""});
    // Run is an argument of the call, so the queue has been played before check looks at the
    // drawing.
    c.check(id, session.Document(), session.Run({}));
  }
}

TEST(VyCommandPowerTrimTest, OneDragIsOneUndoStep)
{
  ModeReset mode;
  VyTestSession session;
  CVyDocument* doc = session.Document();
  const OdDbObjectId a = addLine(doc, {0, 0, 0}, {10, 0, 0});
  const OdDbObjectId b = addLine(doc, {0, 1, 0}, {10, 1, 0});
  addLine(doc, {3, -5, 0}, {3, 5, 0});
  session.CommandLine().Type(QStringList{"POWERTRIM"});
  // At x = 1 the drag passes y = 1 and y = 0 and thus cuts both lines back to the edge at x = 3.
  session.CommandLine().Drag({{1, 2, 0}, {1, -2, 0}});
  session.CommandLine().Type(QStringList{"U", "U", ""});
  const QString t = session.Run({});
  EXPECT_TRUE(lineIs(a, {0, 0, 0}, {10, 0, 0})) << qPrintable(t);
  EXPECT_TRUE(lineIs(b, {0, 1, 0}, {10, 1, 0}));
  // One U is enough for both lines. If each cut were a step of its own, the second U would still
  // find one, and the message would be absent.
  EXPECT_EQ(1, count(t, "Command has been completely undone."));
}

// What the prompts show as the cursor moves: previews, highlights and glyphs, never a change of
// the drawing.
TEST(VyCommandPowerTrimTest, ClickTrimPreviewFollowsTheCursor)
{
  struct Case
  {
    const char* name;
    OdGePoint3d cursor;
    OdGePoint3d end; // of the previewed piece from 0,0
    bool edgeHighlighted;
  };
  // The line is picked at x = 9, so the piece that stays begins at (0, 0). At (4, 3) the cursor is
  // on the edge x = 4 and the piece ends there; (13, 1) is dropped onto the continuation, giving
  // (13, 0).
  const Case cases[] = {
    {"on the curve itself: trimmed to the cursor, no edge", {6, 0, 0}, {6, 0, 0}, false},
    {"on an edge: trimmed to it, the edge highlighted", {4, 3, 0}, {4, 0, 0}, true},
    {"in empty space on the continuation: lengthened to the cursor", {13, 1, 0}, {13, 0, 0}, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ModeReset mode;
    VyTestSession session;
    CVyDocument* doc = session.Document();
    const OdDbObjectId line = addLine(doc, {0, 0, 0}, {10, 0, 0});
    addLine(doc, {4, -5, 0}, {4, 5, 0});
    // No Enter is queued after the first pick, so the command is still at its second prompt when
    // the preview is examined.
    session.CommandLine().Type(QStringList{"POWERTRIM", "9,0"});
    session.CommandLine().MoveCursor(c.cursor);
    const QString t = session.Run({});
    EXPECT_TRUE(previewShows(userIO(session)->Preview(), {lineFrom({0, 0, 0}, c.end)})) << qPrintable(t);
    // Only an edge under the cursor is highlighted; a plain point to trim to leaves the highlight
    // empty.
    EXPECT_EQ(c.edgeHighlighted, !userIO(session)->TrackerHighlight().isEmpty());
    EXPECT_TRUE(lineIs(line, {0, 0, 0}, {10, 0, 0})) << "the preview leaves the drawing alone";
  }
}

TEST(VyCommandPowerTrimTest, AClickWhereTheTrackerLookedUsesItsEdge)
{
  ModeReset mode;
  VyTestSession session;
  CVyDocument* doc = session.Document();
  const OdDbObjectId line = addLine(doc, {0, 0, 0}, {10, 0, 0});
  addLine(doc, {4, -5, 0}, {4, 5, 0});
  session.CommandLine().Type(QStringList{"POWERTRIM", "9,0"});
  // Placing the cursor on the edge first lets the tracker find it; the pick at the same point then
  // has to give the trim that the preview announced. The line was picked at x = 9, so it keeps 0
  // to 4.
  session.CommandLine().MoveCursor({4, 3, 0});
  session.CommandLine().Pick({4, 3, 0});
  const QString t = session.Run({""});
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {4, 0, 0})) << qPrintable(t);
}

TEST(VyCommandPowerTrimTest, CornerTrimPreviewShowsBothCurvesAtTheirCorner)
{
  struct Case
  {
    const char* name;
    OdGePoint3d cursor;
    bool preview;
  };
  // With the first line picked at (2, 0), a cursor at (5, 3) shows its left half and the upper
  // half of the second line. At (8, 0) the cursor is over the first line again, which cannot form
  // a corner with itself.
  const Case cases[] = {
    {"over the second curve", {5, 3, 0}, true},
    {"over the first curve again: nothing", {8, 0, 0}, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ModeReset mode;
    VyTestSession session;
    CVyDocument* doc = session.Document();
    const OdDbObjectId a = addLine(doc, {0, 0, 0}, {10, 0, 0});
    addLine(doc, {5, -5, 0}, {5, 5, 0});
    session.CommandLine().Type(QStringList{"POWERTRIM", "C", "2,0"});
    session.CommandLine().MoveCursor(c.cursor);
    const QString t = session.Run({});
    // The reference points into the session, so it may only be used while the session lives.
    const OdGiRecordingDraw& preview = userIO(session)->Preview();
    if (c.preview)
      EXPECT_TRUE(previewShows(preview, {lineFrom({0, 0, 0}, {5, 0, 0}), lineFrom({5, 0, 0}, {5, 5, 0})}))
        << qPrintable(t);
    else
      EXPECT_TRUE(preview.isEmpty()) << qPrintable(t);
    EXPECT_EQ(c.preview, !userIO(session)->TrackerHighlight().isEmpty());
    EXPECT_TRUE(lineIs(a, {0, 0, 0}, {10, 0, 0}));
  }
}

TEST(VyCommandPowerTrimTest, TheMainPromptsCursorShowsWhatAClickWouldDo)
{
  struct Case
  {
    const char* name;
    bool corner;
    OdGePoint3d cursor;
    bool box, arrow, lock, highlight;
  };
  // In power trim the locked line gets the icon in place of the highlight. Corner trim shows its
  // box even over empty space, where power trim shows the arrow alone.
  const Case cases[] = {
    {"power trim over empty space: the arrow only", false, {20, 20, 0}, false, true, false, false},
    {"power trim over a curve: pick box and arrow, the curve highlighted", false, {5, 0, 0}, true, true, false, true},
    {"power trim over a locked curve: the lock icon", false, {5, 10, 0}, true, true, true, false},
    {"corner trim: the pick box, never the arrow", true, {20, 20, 0}, true, false, false, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ModeReset mode;
    VyTestSession session;
    CVyDocument* doc = session.Document();
    addLine(doc, {0, 0, 0}, {10, 0, 0});
    addLockedLine(doc, {0, 10, 0}, {10, 10, 0});
    session.CommandLine().Type(c.corner ? QStringList{"POWERTRIM", "C"} : QStringList{"POWERTRIM"});
    session.CommandLine().MoveCursor(c.cursor);
    const QString t = session.Run({});
    // One rectangle encloses all that is drawn, so each part is recognised by how far the
    // rectangle reaches on the side where only that part extends. Pixel y grows downwards, which
    // is why the arrow is looked for at the bottom.
    const QRect drawn = userIO(session)->Overlay().boundingRect();
    const QPoint at = device(session, c.cursor);
    const int box = CVyCursor::GetPickboxSize();
    // A null rectangle has no meaningful sides, and the comparisons below would then tell nothing.
    ASSERT_FALSE(drawn.isNull()) << qPrintable(t);
    // The box reaches left of the cursor, the arrow below the box, the icon 20 pixels beyond.
    EXPECT_EQ(c.box, drawn.left() <= at.x() - box);
    EXPECT_EQ(c.arrow, drawn.bottom() >= at.y() + 15);
    EXPECT_EQ(c.lock, drawn.right() >= at.x() + 30);
    EXPECT_EQ(c.highlight, !userIO(session)->TrackerHighlight().isEmpty());
  }
}

TEST(VyCommandPowerTrimTest, EscapeOrEnterEndsTheDrag)
{
  const int keys[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter};
  for (int key : keys)
  {
    SCOPED_TRACE(key);
    ModeReset mode;
    VyTestSession session;
    CVyDocument* doc = session.Document();
    addLine(doc, {3, -5, 0}, {3, 5, 0});
    addLine(doc, {7, -5, 0}, {7, 5, 0});
    const OdDbObjectId crossed = addLine(doc, {0, 0, 0}, {10, 0, 0});
    // The edges at x = 3 and x = 7 end at y = 5 and do not reach this line. A cut through it would
    // find no boundary and erase it, which the check for isErased would notice.
    const OdDbObjectId later = addLine(doc, {0, 20, 0}, {10, 20, 0});
    CVyQueuedCommandLine& line = session.CommandLine();
    line.Type(QStringList{"POWERTRIM"});
    // Press, moves and release are queued one by one, so that the key arrives while the button is
    // still held.
    line.Press({5, 2, 0});
    line.DragTo({5, -2, 0});
    line.Key(key);
    // After the key the moves are the next prompt's cursor moves: they cut nothing.
    line.DragTo({5, 18, 0});
    line.DragTo({5, 22, 0});
    line.Release({5, 22, 0});
    const QString t = session.Run({""});
    // The key ends the drag but does not take back what it has already cut.
    EXPECT_TRUE(lineIs(crossed, {0, 0, 0}, {3, 0, 0})) << qPrintable(t);
    EXPECT_FALSE(later.isErased()) << qPrintable(t);
    // One prompt before the drag and one after the key. The moves and the release that follow
    // bring no further prompt, and the last Enter ends the command.
    EXPECT_EQ(2, count(t, "Specify entity to trim")) << qPrintable(t);
  }
}

TEST(VyCommandPowerTrimTest, DynamicInputHidesWhileAFenceIsDragged)
{
  ModeReset mode;
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  // An application setting, which a session does not own; it is set before the session is made and
  // reset after the drag.
  app->SetInt(L"DYNMODE", 1);
  VyTestSession session;
  CVyDynamicInputTracker* boxes = CVyDynamicInputTracker::GetTracker(session.Document());
  ASSERT_TRUE(boxes);
  addLine(session.Document(), {0, 0, 0}, {10, 0, 0});
  bool hiddenDuringDrag = false;
  // Samples the state each time the preview is reported, since it can only be seen while the drag
  // is going on. One sighting is enough, so the flag never falls back to false.
  userIO(session)->SetPreviewListener([&](const OdGiRecordingDraw&) {
    hiddenDuringDrag = hiddenDuringDrag || boxes->IsHiddenWithInCommand();
  });
  session.CommandLine().Type(QStringList{"POWERTRIM"});
  session.CommandLine().Drag({{5, 2, 0}, {5, -2, 0}});
  session.Run({""});
  // The listener refers to local variables that are destroyed before the session is, so it must be
  // removed while they still exist.
  userIO(session)->SetPreviewListener(nullptr);
  app->ResetSetting(L"DYNMODE");
  EXPECT_TRUE(hiddenDuringDrag);
  EXPECT_FALSE(boxes->IsHiddenWithInCommand()) << "shown again after the drag";
}

TEST(VyCommandPowerTrimTest, CrossingTheSameSpotTwiceWithinTwoPixelsIsOneRequest)
{
  ModeReset mode;
  VyTestSession session;
  CVyDocument* doc = session.Document();
  const OdDbObjectId line = addLine(doc, {0, 0, 0}, {10, 0, 0});
  addLine(doc, {15, -5, 0}, {15, 5, 0});
  addLine(doc, {20, -5, 0}, {20, 5, 0});
  // The offset is given in pixels, so it is turned into drawing units at the current zoom.
  const double px = doc->GetActiveView()->GetUnitsPerPixel();
  // Across the line near its end and back again half a pixel further on, extending: a second
  // request would lengthen the line once more, past the first edge to the second.
  session.CommandLine().Type(QStringList{"POWERTRIM"});
  // The way back runs from x = 9 to half a pixel beyond it, so it crosses the line a quarter of a
  // pixel from the first crossing, well inside the two pixels.
  session.CommandLine().Drag({{9, 1, 0}, {9, -1, 0}, {9 + 0.5 * px, 1, 0}}, true);
  const QString t = session.Run({""});
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {15, 0, 0})) << qPrintable(t);
}
