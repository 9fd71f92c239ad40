#include "CVyEdInputTracker.h"
#include "CVyQueuedCommandLine.h"
#include "CVyTracker.h"
#include "CVyTrackerContext.h"
#include "CVyUserIO.h"
#include "OdGiRecordingDraw.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A circle around a fixed centre through the cursor, chaining another tracker.
class CircleTracker : public CVyEdInputTracker
{
public:
  explicit CircleTracker(CVyEdInputTracker* next = nullptr) : m_next(next) {}
  void setValue(const OdGePoint3d& p) override
  {
    radius = p.distanceTo(OdGePoint3d::kOrigin);
    ++moves;
    if (m_next)
      m_next->setValue(p);
  }
  bool subWorldDraw(OdGiWorldDraw* wd) const override
  {
    wd->subEntityTraits().setColor(3);
    wd->geometry().circle(OdGePoint3d::kOrigin, radius, GetWorkingPlane().normal());
    if (m_next)
      wd->geometry().draw(m_next->drawable());
    return true;
  }
  double radius = 0;
  int moves = 0;

private:
  CVyEdInputTracker* m_next;
};

class CrossTracker : public CVyEdInputTracker
{
public:
  void setValue(const OdGePoint3d& p) override { at = p; }
  bool subWorldDraw(OdGiWorldDraw* wd) const override
  {
    const OdGePoint3d pts[2] = {at + OdGeVector3d(-1, 0, 0), at + OdGeVector3d(1, 0, 0)};
    wd->geometry().polyline(2, pts);
    return true;
  }
  OdGePoint3d at;
};

class Deferred : public CVyTracker
{
public:
  void Update(CVyTrackerContext*, CVyHitTestInfo* info) override
  {
    ++updates;
    cursor = info->cursor;
    ctrl = info->IsCtrlPressed();
  }
  void DrawDDTracker(CVyTrackerContext* context, const CVyHitTestInfo*) const override
  {
    context->Draw(&marker);
  }
  CrossTracker marker;
  int updates = 0;
  OdGePoint3d cursor;
  bool ctrl = false;
};

size_t countKind(const OdGiRecordingDraw& rec, OdGiRecordedPrimitive::Kind kind)
{
  size_t n = 0;
  for (const auto& p : rec.primitives())
    n += p.kind == kind ? 1 : 0;
  return n;
}

class TrackerInput : public ::testing::Test
{
protected:
  CVyQueuedCommandLine line;
  CVyUserIO io{&line};
};
} // namespace

TEST_F(TrackerInput, CursorPositionsReachTheTrackerAndThePreview)
{
  CrossTracker cross;
  CircleTracker circle(&cross);
  const OdGePoint3d base(0, 0, 0);
  int redraws = 0;
  io.SetPreviewListener([&](const OdGiRecordingDraw&) { ++redraws; });

  line.MoveCursor(OdGePoint3d(3, 4, 0));
  line.MoveCursor(OdGePoint3d(6, 8, 0));
  line.Type("*Cancel*");
  OdGePoint3d p;
  EXPECT_EQ(io.GetPoint(L"Specify radius: ", nullptr, &base, p, &circle), kVyCancel);

  EXPECT_EQ(circle.moves, 2);
  EXPECT_EQ(redraws, 2);
  EXPECT_TRUE(io.CurrentPoint().isEqualTo(OdGePoint3d(6, 8, 0)));
  // The preview of the last position: the rubber band, the circle and the chained cross.
  const OdGiRecordingDraw& preview = io.Preview();
  ASSERT_EQ(preview.primitives().size(), 3u);
  const auto& band = preview.primitives()[0];
  EXPECT_EQ(band.kind, OdGiRecordedPrimitive::kPolyline);
  EXPECT_TRUE(band.points.at(1).isEqualTo(OdGePoint3d(6, 8, 0)));
  const auto& c = preview.primitives()[1];
  EXPECT_EQ(c.kind, OdGiRecordedPrimitive::kCircle);
  EXPECT_DOUBLE_EQ(c.radius, 10.0);
  EXPECT_EQ(c.traits.color, OdGiColor::fromIndex(3));
  EXPECT_TRUE(preview.primitives()[2].points.at(0).isEqualTo(OdGePoint3d(5, 8, 0)));
  // Moving the cursor shows the prompt once.
  EXPECT_EQ(line.Prompts().size(), 1);
}

TEST_F(TrackerInput, PicksChoosePointsAndTypedDistancesFollowTheCursor)
{
  OdGePoint3d p;
  // A pick that is no point is ignored.
  line.Pick(OdGePoint3d(std::nan(""), 0, 0));
  line.Pick(OdGePoint3d(2, 3, 0));
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(2, 3, 0)));
  EXPECT_TRUE(io.GetInputKeyword().isEmpty());

  // A bare number is a distance from the base point towards the cursor.
  const OdGePoint3d base(1, 1, 0);
  line.MoveCursor(OdGePoint3d(1, 10, 0));
  line.Type("4");
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, &base, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(1, 5, 0)));

  // A pick lies in the request's plane (here one at height 2), and in the working plane
  // without one.
  const OdGePlane raised(OdGePoint3d(0, 0, 2), OdGeVector3d::kZAxis);
  line.Pick(OdGePoint3d(3, 3, 0));
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, nullptr, p, nullptr, CVyString(), 0, nullptr, &raised), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(3, 3, 2)));
  io.SetUcs(OdGePoint3d(0, 0, 5), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  line.Pick(OdGePoint3d(3, 3, 0));
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(3, 3, 5)));
  io.SetUcs(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);

  // Ortho mode keeps pointer points on the axes through the base point; typed ones are free.
  io.SetOrthoMode(true);
  line.Pick(OdGePoint3d(4, 1.5, 0));
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, &base, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(4, 1, 0)));
  line.MoveCursor(OdGePoint3d(1.5, -6, 0));
  line.Type("2");
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, &base, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(1, -1, 0)));
  line.Type("4,1.5");
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, &base, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(4, 1.5, 0)));
  io.SetOrthoMode(false);

  // Picks at a text prompt choose nothing.
  CVyString s;
  line.Pick(OdGePoint3d(9, 9, 0));
  line.Type("name");
  EXPECT_EQ(io.GetString(L"s: ", false, s), kVyNormal);
  EXPECT_EQ(s, L"name");

  // A snap word at a point prompt is taken for the next pick, without a message.
  line.Type({"end", "mid"});
  line.Pick(OdGePoint3d(1, 1, 0));
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyNormal);
  EXPECT_TRUE(line.Messages().isEmpty());
}

TEST_F(TrackerInput, DeferredTrackersAreUpdatedAndDrawnOnEachCursorEvent)
{
  Deferred deferred;
  std::vector<CVyTracker*> trackers{&deferred};
  line.MoveCursor(OdGePoint3d(7, 1, 0));
  line.Pick(OdGePoint3d(7, 2, 0), true);
  OdGePoint3d p;
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, nullptr, p, nullptr, CVyString(), 0, &trackers), kVyNormal);
  EXPECT_EQ(deferred.updates, 2);
  EXPECT_TRUE(deferred.ctrl);
  EXPECT_TRUE(deferred.cursor.isEqualTo(OdGePoint3d(7, 2, 0)));
  EXPECT_EQ(countKind(io.Preview(), OdGiRecordedPrimitive::kPolyline), 1u);
}

TEST_F(TrackerInput, ATrackerMayEndThePointRequestAtTheCursor)
{
  // It ends the request on its second update, as once the tile it waits for became active.
  struct Finisher : CVyTracker
  {
    int updates = 0;
    void Update(CVyTrackerContext*, CVyHitTestInfo* hit) override
    {
      if (++updates == 2)
        hit->FinishInput();
    }
  } finisher;
  std::vector<CVyTracker*> trackers{&finisher};
  line.MoveCursor(OdGePoint3d(1, 1, 0));
  line.MoveCursor(OdGePoint3d(4, 2, 0));
  line.Type("9,9");
  OdGePoint3d p;
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, nullptr, p, nullptr, CVyString(), 0, &trackers), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(4, 2, 0)));
  EXPECT_TRUE(line.HasPending()) << "the typed point is left for the next request";
  // The next request starts afresh.
  finisher.updates = 5;
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, nullptr, p, nullptr, CVyString(), 0, &trackers), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(9, 9, 0)));
}

TEST_F(TrackerInput, DistanceRequestsTakeDeferredTrackersAndTheirOwnMessage)
{
  Deferred deferred;
  std::vector<CVyTracker*> trackers{&deferred};
  const OdGePoint3d base(1, 2, 0);
  line.Type("nonsense");
  line.MoveCursor(OdGePoint3d(4, 2, 0));
  line.Pick(OdGePoint3d(4, 6, 0));
  double d = 0;
  EXPECT_EQ(io.GetDistance(L"r: ", nullptr, &base, d, nullptr, L"Requires a radius.", 0, &trackers), kVyNormal);
  EXPECT_DOUBLE_EQ(d, 5.0);
  EXPECT_TRUE(io.LastInputWasPick());
  EXPECT_EQ(line.Messages(), QStringList{"Requires a radius."});
  EXPECT_EQ(deferred.updates, 2);
  EXPECT_TRUE(deferred.cursor.isEqualTo(OdGePoint3d(4, 6, 0)));
  // The deferred tracker's own preview is drawn with the rubber band.
  EXPECT_EQ(countKind(io.Preview(), OdGiRecordedPrimitive::kPolyline), 2u);

  // Without a message of its own the request keeps the usual one; no deferred trackers then.
  line.Type({"nonsense", "3"});
  EXPECT_EQ(io.GetDistance(L"r: ", nullptr, &base, d, nullptr, CVyString()), kVyNormal);
  EXPECT_EQ(line.Messages().back(), "Requires numeric distance or two points.");
  EXPECT_FALSE(io.LastInputWasPick());
  EXPECT_EQ(deferred.updates, 2);
}

TEST_F(TrackerInput, AnAngleTypedAloneLocksTheDirectionOfThatPoint)
{
  const OdGePoint3d base(1, 1, 0);
  const double h = std::sqrt(0.5);
  struct Case
  {
    const char* name;
    QStringList typed;
    OdGePoint3d cursor; // moved to before the reply, when finite
    OdGePoint3d pick;   // picked after the typed lines, when finite
    bool ortho;
    OdGePoint3d expected;
  };
  const double none = std::nan("");
  const OdGePoint3d noPoint(none, none, none);
  const Case cases[] = {
    {"a distance along the direction", {"<45", "10"}, noPoint, noPoint, false, {1 + 10 * h, 1 + 10 * h, 0}},
    {"the cursor's side does not matter", {"<45", "10"}, {-5, -5, 0}, noPoint, false, {1 + 10 * h, 1 + 10 * h, 0}},
    {"a pick keeps to the line", {"<90"}, noPoint, {5, 7, 0}, false, {1, 7, 0}},
    {"and beats ortho", {"<45"}, noPoint, {5, 1.2, 0}, true, {1 + 2.1, 1 + 2.1, 0}},
    {"typed coordinates are free", {"<45", "4,1.5"}, noPoint, noPoint, false, {4, 1.5, 0}},
    {"a later lock replaces the first", {"<0", "<270", "2"}, noPoint, noPoint, false, {1, -1, 0}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    io.SetOrthoMode(c.ortho);
    if (std::isfinite(c.cursor.x))
      line.MoveCursor(c.cursor);
    line.Type(c.typed);
    if (std::isfinite(c.pick.x))
      line.Pick(c.pick);
    OdGePoint3d p;
    ASSERT_EQ(io.GetPoint(L"p: ", nullptr, &base, p), kVyNormal);
    EXPECT_TRUE(p.isEqualTo(c.expected, OdGeTol(1e-9))) << p.x << "," << p.y << "," << p.z;
  }
  io.SetOrthoMode(false);
  EXPECT_TRUE(line.Messages().contains("Angle Override: 45")) << line.Messages().join('|').toStdString();

  // The lock holds for its request only: the next bare distance follows the cursor again.
  line.MoveCursor(OdGePoint3d(1, 10, 0));
  line.Type("4");
  OdGePoint3d p;
  ASSERT_EQ(io.GetPoint(L"p: ", nullptr, &base, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(1, 5, 0)));

  // The preview follows the lock as soon as it is typed: the band runs along it.
  line.MoveCursor(OdGePoint3d(6, 3, 0));
  line.Type({"<0", "*Cancel*"});
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, &base, p), kVyCancel);
  ASSERT_FALSE(io.Preview().primitives().empty());
  EXPECT_TRUE(io.Preview().primitives()[0].points.at(1).isEqualTo(OdGePoint3d(6, 1, 0)));

  // Without a base point the direction goes from the last point; angles are those of the user
  // coordinate system.
  io.SetUcs(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  io.SetLastPoint(OdGePoint3d(2, 0, 0));
  line.Type({"<0", "3"});
  ASSERT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(2, 3, 0), OdGeTol(1e-9))) << p.x << "," << p.y;
  io.SetUcs(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);

  // A lock that is no angle is an invalid point.
  line.ClearTranscript();
  line.Type({"<north", "1,1"});
  ASSERT_EQ(io.GetPoint(L"p: ", nullptr, &base, p), kVyNormal);
  EXPECT_EQ(line.Messages(), QStringList{"Invalid point."});
}
