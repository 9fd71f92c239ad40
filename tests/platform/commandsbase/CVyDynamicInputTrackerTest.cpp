// The dynamic input of the documents: one tracker per open document while DYNMODE is on, and
// what the commands tell it while they ask.
#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyDynamicInputTracker.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "OdGiRecordingDraw.h"
#include "VyCommandUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

namespace
{
class DynamicInput : public ::testing::Test
{
protected:
  // Declared first, so the session exists before the members below query the services, and is
  // destroyed after them.
  VyTestSession session;
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  CVyDocumentManager* documents = GetVySystemServices()->GetDocumentManager();
  // Read while the fixture is constructed, hence before SetUp overwrites the mode; TearDown puts
  // this value back.
  int savedMode = app->GetInt(L"DYNMODE");

  void SetUp() override { app->SetInt(L"DYNMODE", 3); }
  void TearDown() override { app->SetInt(L"DYNMODE", savedMode); }
  // Looks the tracker up on every call, so a change of DYNMODE or of the session's document shows
  // at once.
  CVyDynamicInputTracker* tracker() { return CVyDynamicInputTracker::GetTracker(session.Document()); }
  // Runs the lines; `probe` is asked at every cursor position of the requests.
  void runProbing(const QStringList& lines, const std::function<void()>& probe)
  {
    // The listener refers to the caller's probe, so it is taken off again as soon as the lines
    // have run.
    session.Document()->getUserIO()->SetPreviewListener([&](const OdGiRecordingDraw&) { probe(); });
    session.Run(lines);
    session.Document()->getUserIO()->SetPreviewListener(nullptr);
  }
};
} // namespace

TEST_F(DynamicInput, OnePerOpenDocumentAndNoneWhileDynamicInputIsOff)
{
  CVyDocument* document = session.Document();
  auto tracker = [&] { return CVyDynamicInputTracker::GetTracker(document); };
  CVyDynamicInputTracker* first = tracker();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(tracker(), first);
  CVyDocument* other = documents->NewDocument();
  CVyDynamicInputTracker* second = CVyDynamicInputTracker::GetTracker(other);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);

  EXPECT_EQ(CVyDynamicInputTracker::GetTracker(nullptr), nullptr);
  // Built directly instead of through the document manager, so the lookup has to refuse it
  // although the pointer is valid.
  CVyDocument stray{CVyString()};
  EXPECT_EQ(CVyDynamicInputTracker::GetTracker(&stray), nullptr) << "not a document of the host";

  // A mark on the first tracker: finding type 2 again at the end shows that switching off hid the
  // tracker without resetting it.
  first->setTrackerType(2);
  // Zero and a negative mode both count as off; below, 1 counts as on just as the fixture's 3
  // does.
  for (int off : {0, -3})
  {
    app->SetInt(L"DYNMODE", off);
    EXPECT_EQ(tracker(), nullptr) << off;
  }
  app->SetInt(L"DYNMODE", 1);
  ASSERT_EQ(tracker(), first) << "turned on again, the document's tracker is back as it was";
  EXPECT_EQ(first->getTrackerType(), 2);
}

TEST_F(DynamicInput, ADocumentOpenedAfterOneClosedStartsAfresh)
{
  // A new document may be allocated at the address of the one just closed. State left behind under
  // that pointer would show up in the next round as a set box flag or type 1 instead of -1.
  for (int i = 0; i < 4; ++i)
  {
    CVyDocument* document = documents->NewDocument();
    CVyDynamicInputTracker* t = CVyDynamicInputTracker::GetTracker(document);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->IsInsideBoxCommand()) << "round " << i;
    EXPECT_EQ(t->getTrackerType(), -1);
    t->setInsideBoxCommand(true);
    t->setTrackerType(1);
    ASSERT_TRUE(documents->CloseDocument(document));
  }
}

TEST_F(DynamicInput, TheArcEndPointOffersTheAngleAloneWhileItIsAsked)
{
  std::vector<bool> seen;
  session.CommandLine().Type({"ARC", "C", "0,0", "10,0"});
  session.CommandLine().MoveCursor({0, 20, 0});
  runProbing({"0,20"}, [&] { seen.push_back(tracker()->IsShowOnlyAngleDimInArc()); });
  ASSERT_FALSE(seen.empty());
  // Only the last preview is judged, since the flag need not be on at earlier ones. Once the
  // command has ended it must be off again.
  EXPECT_TRUE(seen.back());
  EXPECT_FALSE(tracker()->IsShowOnlyAngleDimInArc());
  // A cancel at the prompt leaves it off too.
  session.CommandLine().Type({"ARC", "C", "0,0", "10,0"});
  session.Run({"*Cancel*"});
  EXPECT_FALSE(tracker()->IsShowOnlyAngleDimInArc());
}

TEST_F(DynamicInput, EllipseTellsWhetherTheOtherAxisBelongsToAnArc)
{
  struct Case
  {
    // The start lines lead up to the prompt for the other axis and the rest answers it, followed
    // by the two angles where an arc is drawn.
    const char* name;
    QStringList start;
    QStringList rest;
    bool arc;
  };
  const Case cases[] = {
    {"axis ends", {"ELLIPSE", "0,0", "10,0"}, {"3"}, false},
    {"centre", {"ELLIPSE", "C", "0,0", "10,0"}, {"3"}, false},
    {"arc by axis ends", {"ELLIPSE", "A", "0,0", "10,0"}, {"3", "0", "90"}, true},
    {"arc by centre", {"ELLIPSE", "A", "C", "0,0", "10,0"}, {"3", "0", "90"}, true},
    {"arc cancelled", {"ELLIPSE", "A", "0,0", "10,0"}, {"3", "*Cancel*"}, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of what is expected, so a case whose probe never runs cannot pass by
    // luck.
    bool atOtherAxis = !c.arc;
    session.CommandLine().Type(c.start);
    session.CommandLine().MoveCursor({5, 4, 0});
    bool probed = false;
    runProbing(c.rest, [&] {
      // Keeps the first answer only. The arc cases go on to ask for angles, and those later
      // previews would otherwise overwrite what was seen at the other axis.
      if (!probed)
        atOtherAxis = tracker()->IsInsideEllipticalArcCommand();
      probed = true;
    });
    EXPECT_TRUE(probed);
    EXPECT_EQ(atOtherAxis, c.arc);
    EXPECT_FALSE(tracker()->IsInsideEllipticalArcCommand()) << "once the ellipse is done";
  }
}

TEST_F(DynamicInput, AHeightMeasuredInATiltedViewOfABoxCommandFollowsTheScreen)
{
  CVyView* view = session.Document()->GetActiveView();
  OdGeMatrix3d plane;
  // With the identity matrix as plane, this point lies 3 above it. The calls below change one
  // condition at a time, first the box command and then the view, and the flag may rise only when
  // both hold.
  const OdGePoint3d above(0, 0, 3);
  VyCommandUtils::getHeight(plane, above, view);
  EXPECT_FALSE(tracker()->IsUseUpdatedRawScreenPoint()) << "not inside a box command";
  tracker()->setInsideBoxCommand(true);
  VyCommandUtils::getHeight(plane, above, view);
  EXPECT_FALSE(tracker()->IsUseUpdatedRawScreenPoint()) << "a plan view measures in the plane";
  // Tilts the view by 45 degrees. The measured height must still be 3; only the tracker's flag
  // changes.
  ASSERT_TRUE(view->SetViewDirection(OdGeVector3d(0, -1, 1)));
  EXPECT_NEAR(VyCommandUtils::getHeight(plane, above, view), 3.0, 1e-12);
  EXPECT_TRUE(tracker()->IsUseUpdatedRawScreenPoint());
}
