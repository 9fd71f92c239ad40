/*
 * Checks what the action recorder holds after a polyline has been drawn. Input is run between
 * starting and stopping the recorder, and the values of the one resulting action are compared with
 * the polyline found in the drawing. Other cases expect an empty recording, and the arc angles are
 * checked by asking CVyCommandPolyline for the values directly, without a recorder.
 */
#include "CVyCustomActionData.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "VyCommandPolyline.h"
#include "VyPlineTestUtils.h"

#include <cmath>

namespace
{
// Starts and stops a recording of its own, so a test can call it several times on one session and
// judge each input separately.
std::vector<CVyActionRecorder::Action> recorded(VyTestSession& session, const QStringList& input)
{
  CVyActionRecorder* recorder = session.Document()->GetActionRecorder();
  recorder->StartRecording();
  session.Run(input);
  // Has to be asked before StopRecording, while the recording is still running.
  EXPECT_TRUE(recorder->IsCapturingInputs()) << "capture is on again";
  return recorder->StopRecording();
}

TEST(VyPolylineActionRecordTest, AFinishedPolylineIsOneRecord)
{
  struct Case
  {
    const char* name;
    double plinewid;
    QStringList input;
    bool closed;
    std::vector<double> starts;
    bool uniform;
    double width;
  };
  // In the first case the width is 0 for the first segment, 2 for the second and 0 again for the
  // closing one, so the starts are 0, 2, 0 and no uniform width exists. In the second, PLINEWID
  // supplies 0.5 for all three vertices.
  const Case cases[] = {
      {"closed, widths 0, 2, 0", 0.0, {"POLYLINE", "0,0", "10,0", "W", "2", "2", "10,10", "W", "0", "0", "C"}, true,
       {0, 2, 0}, false, 0.0},
      {"0.5 throughout", 0.5, {"POLYLINE", "0,0", "5,0", "5,5", ""}, false, {0.5, 0.5, 0.5}, true, 0.5},
  };
  for (const Case& c : cases)
  {
    VyTestSession session;
    session.Document()->GetDatabase()->setPLINEWID(c.plinewid);
    const auto actions = recorded(session, c.input);
    SCOPED_TRACE(c.name);
    ASSERT_EQ(1u, actions.size());
    EXPECT_EQ(16, actions[0].kind);
    const std::vector<CVyCustomActionData>& v = actions[0].values;
    // Stops the test here if values are lacking, since the lines below index up to 8.
    ASSERT_EQ(9u, v.size());
    OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
    ASSERT_TRUE(polyline);
    expectPoints(shapeOf(polyline).points, v[0].GetPoints3d());
    // One entry for each vertex; without arcs they are all zero.
    EXPECT_EQ(std::vector<OdGePoint3d>(3, OdGePoint3d::kOrigin), v[1].GetPoints3d());
    EXPECT_EQ(c.closed, v[2].GetBool());
    EXPECT_EQ(std::uint64_t(polyline->objectId().getHandle()), v[3].GetHandle());
    EXPECT_EQ(std::vector<CVyString>({CVyString(L"OdDbPolyline")}), v[4].GetClasses());
    EXPECT_EQ(c.starts, v[5].GetReals());
    EXPECT_EQ(c.uniform, v[7].GetBool());
    EXPECT_EQ(c.width, v[8].GetReal());
  }
}

TEST(VyPolylineActionRecordTest, NoRecordForNothingDrawnOrAnOldPolyline)
{
  VyTestSession session;
  // Enter right after the first point leaves a single vertex, which is no polyline to record.
  EXPECT_TRUE(recorded(session, {"POLYLINE", "1,1", ""}).empty()) << "the erased one-vertex polyline";
  EXPECT_TRUE(recorded(session, {"POLYLINE", "1,1", "2,2", "*Cancel*"}).empty()) << "a cancelled input";
  OdDbHostAppServices* services = session.Document()->GetDatabase()->appServices();
  const OdInt16 saved = services->getPLINETYPE();
  // From here on the command draws an old 2D polyline, for which no record is expected.
  services->setPLINETYPE(0);
  EXPECT_TRUE(recorded(session, {"POLYLINE", "0,0", "3,0", ""}).empty());
  services->setPLINETYPE(saved);
}

TEST(VyPolylineActionRecordTest, ArcSegmentsRecordTheirIncludedAngle)
{
  VyTestSession session;
  CVyDatabase* db = session.Document()->GetDatabase();
  const OdDbObjectId id = CVyPlineCommands::CreatePolyline({0, 0, 0}, db);
  double w = 0.0;
  CVyPlineCommands::AddVertex(id, {10, 0, 0}, 1.0, &w, &w, session.Document(), false);
  CVyPlineCommands::AddVertex(id, {20, 0, 0}, -1.0, &w, &w, session.Document(), false);
  CVyPlineCommands::AddVertex(id, {30, 0, 0}, 0.0, &w, &w, session.Document(), false);
  std::vector<CVyCustomActionData> values;
  ASSERT_TRUE(CVyCommandPolyline::ActionValues(id, values));
  const std::vector<OdGePoint3d> angles = values[1].GetPoints3d();
  // Four vertices give four entries, the last vertex included although no segment starts there.
  ASSERT_EQ(4u, angles.size());
  // The included angle is four times the arc tangent of the bulge: 4 * atan(1) = pi, and a bulge
  // of -1 gives -pi, so the sign keeps the turning direction. It is held in x, while y stays 0.
  EXPECT_NEAR(M_PI, angles[0].x, 1e-12);
  EXPECT_NEAR(-M_PI, angles[1].x, 1e-12);
  EXPECT_EQ(0.0, angles[2].x);
  EXPECT_EQ(0.0, angles[0].y);
}
} // namespace
