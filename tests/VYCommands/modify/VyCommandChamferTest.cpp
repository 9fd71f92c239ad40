/*
 * Types CHAMFER at a scripted prompt and checks the trimmed lines, the bevel, the messages and the
 * remembered settings. ChamferSession gives a scenario its own drawing and puts the trim and
 * method settings back before and after, since these belong to the application and outlast a
 * session. The answers are strings given in prompt order, so a changed prompt sequence shifts
 * every answer after it. Results are read back from the drawing by object id or drawing order,
 * with the transcript attached to many checks to show where a run went astray.
 */
#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbArc.h"
#include "OdDbPolygonMesh.h"
#include "OdDbPolygonMeshVertex.h"
#include "OdDbPolyline.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>

using namespace VyModifyTest;

namespace
{
struct ChamferSession
{
  VyTestSession session;
  // Both stay null until corner() runs. The refusal test relies on this to know whether there are
  // corner lines to check.
  OdDbObjectId first, second;
  ChamferSession()
  {
    // Four decimals make the prompts print 0.5 as 0.5000, the form the settings test looks for.
    session.Document()->GetDatabase()->setLUPREC(4);
    resetSettings();
  }
  // An answer such as T, N or A changes application settings, so they are reset here as well or
  // the next test would start with them.
  ~ChamferSession() { resetSettings(); }
  static void resetSettings()
  {
    GetVySystemServices()->GetApplicationServices()->ResetSetting(L"TRIMMODE");
    GetVySystemServices()->GetApplicationServices()->ResetSetting(L"CHAMMODE");
  }
  CVyDatabase* db() const { return session.Document()->GetDatabase(); }
  // Two lines from the origin along X and Y.
  void corner()
  {
    first = addLine(session.Document(), {0, 0, 0}, {10, 0, 0});
    second = addLine(session.Document(), {0, 0, 0}, {0, 10, 0});
  }
  QString Run(const QStringList& lines) { return session.Run(lines); }
  QString messages() { return session.CommandLine().Messages().join('\n'); }
};
} // namespace

TEST(VyCommandChamferTest, CornerOfTwoLinesByDistancesOrLengthAndAngle)
{
  // The cut on the second line for length 4 and angle 30: in a right-angled corner it is 4 *
  // tan(30 degrees), about 2.309.
  const double t30 = 4 * std::tan(3.141592653589793 / 6);
  struct Case
  {
    const char* name;
    QStringList answers;
    // Expected start points of the X line and the Y line, in drawing order and not in pick order.
    // With the Y line picked first, distance 2 falls on Y and 3 on X, hence (3,0,0) and (0,2,0).
    // The far ends must stay where they were.
    OdGePoint3d start1, start2;
    // True when a third line must join the two; with both distances 0 the lines just meet and
    // nothing is added.
    bool bevel;
  };
  const Case cases[] = {
    // The first line picked gets the first distance.
    {"distances 2 and 3", {"D", "2", "3", "5,0", "0,5"}, {2, 0, 0}, {0, 3, 0}, true},
    {"first picked is the Y line", {"D", "2", "3", "0,5", "5,0"}, {3, 0, 0}, {0, 2, 0}, true},
    {"length 4, angle 30", {"A", "4", "30", "5,0", "0,5"}, {4, 0, 0}, {0, t30, 0}, true},
    {"distances 0 make a corner", {"D", "0", "0", "5,0", "0,5"}, {0, 0, 0}, {0, 0, 0}, false},
    {"no trim", {"T", "N", "D", "2", "3", "5,0", "0,5"}, {0, 0, 0}, {0, 0, 0}, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ChamferSession s;
    s.corner();
    QStringList lines{"CHAMFER"};
    lines << c.answers;
    const QString transcript = s.Run(lines);
    EXPECT_EQ(kVyNormal, lastResult(L"_CHAMFER")) << qPrintable(transcript);
    EXPECT_TRUE(lineIs(s.first, c.start1, {10, 0, 0})) << qPrintable(transcript);
    EXPECT_TRUE(lineIs(s.second, c.start2, {0, 10, 0}));
    const std::vector<OdDbEntityPtr> all = entitiesIn(s.session.Document());
    // Must stop here on a mismatch, because the bevel is taken below as the last entity in drawing
    // order.
    ASSERT_EQ(all.size(), c.bevel ? 3u : 2u);
    if (c.bevel)
    {
      // Without trimming both lines still start at the origin, so the table's start points don't
      // tell where the bevel runs. Its ends are then written out from distances 2 and 3. The flag
      // also guards the table itself: a trimmed bevel case needs a cut on the X line.
      const bool firstIsX = c.answers.contains("T") || std::abs(c.start1.x) > 0;
      const OdGePoint3d from = c.answers.contains("T") ? OdGePoint3d(2, 0, 0) : c.start1;
      const OdGePoint3d to = c.answers.contains("T") ? OdGePoint3d(0, 3, 0) : c.start2;
      OdSmartPtr<OdDbLine> bevel = OdDbLine::cast(all.back().get());
      ASSERT_TRUE(bevel && firstIsX);
      // The bevel may be drawn from either line to the other, so its direction is found first and
      // the ends are compared in that order.
      const bool forward = samePoint(from, bevel->startPoint(), 1e-9);
      EXPECT_TRUE(forward ? lineIs(bevel->objectId(), from, to) : lineIs(bevel->objectId(), to, from));
    }
    // Undo after the command gives the drawing back.
    s.db()->undo();
    // A single undo has to restore the trimmed starts and remove the bevel together.
    EXPECT_TRUE(lineIs(s.first, {0, 0, 0}, {10, 0, 0}));
    EXPECT_EQ(entitiesIn(s.session.Document()).size(), 2u);
  }
}

TEST(VyCommandChamferTest, SettingsAndTheirDefaults)
{
  ChamferSession s;
  // Two different values, so the text shows which distance was printed where.
  s.db()->setCHAMFERA(0.5);
  s.db()->setCHAMFERB(0.25);
  // Changing the first distance from 0.5 to 1 makes 1 the default for the second, in place of the
  // stored 0.25. The first Enter accepts it and the last one leaves the command.
  const QString changed = s.Run({"CHAMFER", "D", "1", "", ""});
  EXPECT_TRUE(changed.contains("(Trim mode) Active chamfer Dist1 = 0.5000, Dist2 = 0.2500")) << qPrintable(changed);
  EXPECT_TRUE(changed.contains("Specify second distance <1.0000>")) << qPrintable(changed);
  EXPECT_DOUBLE_EQ(s.db()->getCHAMFERA(), 1);
  EXPECT_DOUBLE_EQ(s.db()->getCHAMFERB(), 1);

  // The first distance is already 1 now, so typing 1 again changes nothing and the stored 0.25
  // stays the default.
  s.db()->setCHAMFERB(0.25);
  const QString kept = s.Run({"CHAMFER", "D", "1", "", ""});
  EXPECT_TRUE(kept.contains("Specify second distance <0.2500>")) << qPrintable(kept);

  // The method switches without asking for values; the next run shows the angle form.
  const QString method = s.Run({"CHAMFER", "E", "A", ""});
  EXPECT_FALSE(method.contains("Specify length")) << qPrintable(method);
  EXPECT_EQ(GetVySystemServices()->GetApplicationServices()->GetChamferMethod(), 1);
  const QString next = s.Run({"CHAMFER", ""});
  EXPECT_TRUE(next.contains("Active chamfer Length = ")) << qPrintable(next);
}

TEST(VyCommandChamferTest, RefusedEntitiesAndAnglesChangeNothing)
{
  struct Case
  {
    const char* name;
    // Draws what the case needs. Only the cases that call corner() fill the session's ids.
    std::function<void(ChamferSession&)> make;
    QStringList answers;
    const char* message;
  };
  const Case cases[] = {
    {"an arc",
     [](ChamferSession& s) {
       OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
       // Radius 5 about the origin puts the start of the arc at (5,0), right under the pick.
       arc->setRadius(5);
       arc->setEndAngle(3);
       addEntity(s.session.Document(), arc.get());
     },
     {"5,0", ""}, "Chamfer requires 2 lines, or polylines."},
    {"a 3D polyline",
     [](ChamferSession& s) {
       OdSmartPtr<OdDb3dPolyline> p = OdDb3dPolyline::createObject();
       for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)})
       {
         OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
         v->setPosition(q);
         p->appendVertex(v);
       }
       addEntity(s.session.Document(), p.get());
     },
     {"5,0", ""}, "3D Polyline entities may not be chamfered."},
    {"a polygon mesh",
     [](ChamferSession& s) {
       OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
       // Two by two needs four vertices, with N running fastest. The edge from (0,0) to (10,0)
       // therefore lies under the pick at (5,0).
       mesh->setMSize(2);
       mesh->setNSize(2);
       for (const OdGePoint3d& q : {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 10, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0)})
       {
         OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::createObject();
         v->setPosition(q);
         mesh->appendVertex(v);
       }
       addEntity(s.session.Document(), mesh.get());
     },
     {"5,0", ""}, "Polygon Mesh entities may not be chamfered."},
    {"an angle that never meets the second line", [](ChamferSession& s) { s.corner(); },
     {"A", "4", "90", "5,0", "0,5"}, "The chamfer angle never meets the second line."},
    {"an angle of 0", [](ChamferSession& s) { s.corner(); }, {"A", "4", "0", "5,0", "0,5"}, "angle of 0"},
    {"parallel lines",
     [](ChamferSession& s) {
       addLine(s.session.Document(), {0, 0, 0}, {10, 0, 0});
       addLine(s.session.Document(), {0, 5, 0}, {10, 5, 0});
     },
     {"5,0", "5,5"}, "The lines are parallel."},
    {"distance too large", [](ChamferSession& s) { s.corner(); }, {"D", "20", "1", "5,0", "0,5"},
     "The distance is too large."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ChamferSession s;
    c.make(s);
    // Counted after the drawing is made, as the cases start with one or two entities.
    const size_t before = entitiesIn(s.session.Document()).size();
    QStringList lines{"CHAMFER"};
    lines << c.answers;
    const QString transcript = s.Run(lines);
    EXPECT_TRUE(s.messages().contains(c.message)) << qPrintable(transcript);
    EXPECT_EQ(entitiesIn(s.session.Document()).size(), before);
    if (!s.first.isNull())
    {
      EXPECT_TRUE(lineIs(s.first, {0, 0, 0}, {10, 0, 0}));
    }
  }
}

TEST(VyCommandChamferTest, PolylineModeBevelsEveryCornerOfAClosedSquare)
{
  ChamferSession s;
  OdSmartPtr<OdDbPolyline> p = OdDbPolyline::createObject();
  const OdGePoint2d square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (unsigned i = 0; i < 4; ++i)
    p->addVertexAt(i, square[i]);
  // Closing adds the segment from (0,10) to (0,0), so the first and last vertices are corners too
  // and four are chamfered.
  p->setClosed(true);
  const OdDbObjectId id = addEntity(s.session.Document(), p.get());
  const QString transcript = s.Run({"CHAMFER", "D", "1", "2", "P", "5,0"});
  EXPECT_TRUE(s.messages().contains("4 vertices were chamfered.")) << qPrintable(transcript);
  {
  // The inner block lets go of the opened polyline before undo changes it.
  OdSmartPtr<OdDbPolyline> done = OdDbPolyline::cast(id.openObject().get());
  // Two vertices replace each corner. At (0,0) the incoming segment comes down from (0,10) and is
  // cut by 1 at (0,1); the outgoing one is cut by 2 at (2,0). The size must be right before the
  // loop reads eight points.
  ASSERT_EQ(done->numVerts(), 8u);
  // At each vertex the incoming segment is cut by the first distance, the outgoing by the second.
  const OdGePoint2d expected[] = {{0, 1}, {2, 0}, {9, 0}, {10, 2}, {10, 9}, {8, 10}, {1, 10}, {0, 8}};
  for (unsigned i = 0; i < 8; ++i)
  {
    OdGePoint2d q;
    done->getPointAt(i, q);
    EXPECT_NEAR(q.x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(q.y, expected[i].y, 1e-9) << i;
  }
  }
  s.db()->undo();
  EXPECT_EQ(OdDbPolyline::cast(id.openObject().get())->numVerts(), 4u);
}
