#include "../trim/VyTrimTestUtils.h"
#include "CVyDatabase.h"
#include "OdDbLayerTable.h"
#include "VyCommandPowerTrim.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <functional>

using namespace VyTrimTest;

namespace
{
struct ModeReset
{
  ModeReset() { CVyCommandPowerTrim::SetMode(CVyCommandPowerTrim::kPowerTrim); }
  ~ModeReset() { CVyCommandPowerTrim::SetMode(CVyCommandPowerTrim::kPowerTrim); }
};
} // namespace

TEST(VyCommandPowerTrimTest, ClickTrims)
{
  struct Case
  {
    const char* name;
    QStringList input; // after POWERTRIM
    OdGePoint3d start, end;
  };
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
    addLine(doc, {15, 2, 0}, {15, 5, 0});
    QStringList lines{"POWERTRIM"};
    lines << c.input;
    const QString t = session.Run(lines);
    EXPECT_TRUE(lineIs(line, c.start, c.end)) << qPrintable(t);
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
  QString t = session.Run({"POWERTRIM", "C", "2,0", "5,3", ""});
  EXPECT_TRUE(lineIs(a, {0, 0, 0}, {5, 0, 0})) << qPrintable(t);
  EXPECT_TRUE(lineIs(b, {5, 0, 0}, {5, 5, 0}));
  EXPECT_EQ(CVyCommandPowerTrim::kCornerTrim, CVyCommandPowerTrim::GetMode());
  // Both curves changed in one step.
  doc->GetDatabase()->undo();
  EXPECT_TRUE(lineIs(a, {0, 0, 0}, {10, 0, 0}));
  EXPECT_TRUE(lineIs(b, {5, -5, 0}, {5, 5, 0}));
  // The next run starts in Corner mode, and Undo in it takes the corner back.
  t = session.Run({"POWERTRIM", "2,0", "5,3", "U", "U", ""});
  EXPECT_TRUE(t.contains("Active Mode: Corner Trim")) << qPrintable(t);
  EXPECT_TRUE(t.contains("Specify entity to trim [Powertrim/Undo/eXit] <eXit>")) << qPrintable(t);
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
  EXPECT_EQ(1, count(t, "The entity is on a locked layer.")) << qPrintable(t);
  EXPECT_TRUE(t.contains("Specify entity to trim [Corner/Undo/eXit] <eXit>")) << qPrintable(t);
  EXPECT_EQ(5, count(t, "Active Mode: Power Trim")) << qPrintable(t);
  EXPECT_TRUE(lineIs(line, {0, 0, 0}, {10, 0, 0}));
}


TEST(VyCommandPowerTrimTest, FenceDragsCutWhatTheyCross)
{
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
       addLine(d, {3, -5, 0}, {3, 5, 0});
       addLine(d, {7, -5, 0}, {7, 5, 0});
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {{5, 2, 0}, {5, 0.5, 0}, {5, -2, 0}}, false,
     [](OdDbObjectId line, CVyDocument* d, const QString& t) {
       EXPECT_TRUE(lineIs(line, {0, 0, 0}, {3, 0, 0})) << qPrintable(t);
       EXPECT_TRUE(lineIs(entitiesIn(d).back()->objectId(), {7, 0, 0}, {10, 0, 0}));
     }},
    {"an isolated line is erased",
     [](CVyDocument* d) {
       addLine(d, {50, 50, 0}, {60, 50, 0});
       return addLine(d, {0, 0, 0}, {10, 0, 0});
     },
     {{5, 2, 0}, {5, -2, 0}}, false,
     [](OdDbObjectId line, CVyDocument*, const QString& t) { EXPECT_TRUE(line.isErased()) << qPrintable(t); }},
    {"a polyline is bounded by the vertices of the crossed segment",
     [](CVyDocument* d) { return addPolyline(d, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false); },
     {{8, 5, 0}, {12, 5, 0}}, false,
     [](OdDbObjectId polyline, CVyDocument* d, const QString& t) {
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
       OdDbCurvePtr first = OdDbCurve::cast(polyline.openObject().get());
       OdGePoint3d end;
       first->getEndPoint(end);
       EXPECT_TRUE(samePoint({5, 5, 0}, end)) << qPrintable(t);
     }},
    {"with the extend modifier a line reaches the next object",
     [](CVyDocument* d) {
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
    session.CommandLine().Drag(c.drag, c.extend);
    session.CommandLine().Type(QStringList{""});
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
  session.CommandLine().Drag({{1, 2, 0}, {1, -2, 0}});
  session.CommandLine().Type(QStringList{"U", "U", ""});
  const QString t = session.Run({});
  EXPECT_TRUE(lineIs(a, {0, 0, 0}, {10, 0, 0})) << qPrintable(t);
  EXPECT_TRUE(lineIs(b, {0, 1, 0}, {10, 1, 0}));
  EXPECT_EQ(1, count(t, "Command has been completely undone."));
}
