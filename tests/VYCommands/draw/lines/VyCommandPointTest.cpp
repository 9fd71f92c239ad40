/*
 * Runs POINT in scripted sessions and checks the stored points together with the prompts and the
 * status line in the transcript. Database settings are changed before the run, because the command
 * picks up the thickness, the point mode, the point size and the UCS from there. Each case opens a
 * fresh session, so points and settings don't carry over from one to the next.
 */
#include "CVyQueuedCommandLine.h"
#include "OdDbPoint.h"
#include "VyDrawTestUtils.h"
#include "VyTestSession.h"

#include <cmath>

namespace
{
typedef std::vector<OdSmartPtr<OdDbPoint>> Points;

TEST(VyCommandPointTest, OnePointWithTheThicknessAndTheStatusLine)
{
  VyTestSession session;
  CVyDatabase* db = session.Document()->GetDatabase();
  db->setTHICKNESS(2.5);
  db->setPDMODE(3);
  const QString transcript = session.Run({"POINT", "4,5,6"});
  const Points points = entitiesIn<OdDbPoint>(session.Document());
  ASSERT_EQ(1u, points.size());
  EXPECT_TRUE(samePoint({4, 5, 6}, points[0]->position()));
  EXPECT_EQ(2.5, points[0]->thickness());
  EXPECT_EQ(0.0, points[0]->ecsRotation());
  EXPECT_TRUE(points[0]->normal().isEqualTo(OdGeVector3d::kZAxis));
  EXPECT_TRUE(transcript.contains("Active point modes: point mode=3 point size=0")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("units")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Specify position [Multiple/Settings]")) << qPrintable(transcript);
}

TEST(VyCommandPointTest, NegativeSizeIsShownAsAPercentage)
{
  VyTestSession session;
  CVyDatabase* db = session.Document()->GetDatabase();
  db->setPDMODE(35);
  // A negative size is printed without its sign and with a percent mark, so -5 reads as 5%.
  db->setPDSIZE(-5);
  const QString transcript = session.Run({"POINT", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Active point modes: point mode=35 point size=5%")) << qPrintable(transcript);
  EXPECT_TRUE(entitiesIn<OdDbPoint>(session.Document()).empty());
}

TEST(VyCommandPointTest, MultiplePlacesPointsUntilEnterOrCancel)
{
  // An empty string is Enter. Both ways of ending must keep the three points already placed, so a
  // cancel doesn't take them back.
  for (const char* end : {"", "*Cancel*"})
  {
    VyTestSession session;
    const QString transcript = session.Run({"POINT", "M", "1,1", "2,2", "3,3", end});
    const Points points = entitiesIn<OdDbPoint>(session.Document());
    ASSERT_EQ(3u, points.size());
    EXPECT_TRUE(samePoint({3, 3, 0}, points[2]->position()));
    EXPECT_TRUE(transcript.contains("Enter to exit")) << qPrintable(transcript);
    EXPECT_EQ(1, transcript.count("Active point modes")) << "the status line comes once";
  }
}

TEST(VyCommandPointTest, SettingsAsksForThePositionAgain)
{
  VyTestSession session;
  // Settings opens the Options dialog; fed as a script, it ends at once as Cancel.
  CVyHostSession::Interaction interaction = session.Host().GetInteraction();
  interaction.script = true;
  session.Host().SetInteraction(interaction);
  // S comes back to the position prompt, where M is still accepted; one point is then placed and
  // Enter ends the run.
  session.Run({"POINT", "S", "M", "1,1", ""});
  EXPECT_EQ(1u, entitiesIn<OdDbPoint>(session.Document()).size());
}

TEST(VyCommandPointTest, RotationRecordsTheTurnOfTheUcs)
{
  struct Case
  {
    double turn, rotation;
  };
  // The stored rotation is the full circle less the turn: a turn of 30 degrees gives 330, or 11 *
  // pi / 6.
  const Case cases[] = {{M_PI / 2, 3 * M_PI / 2}, {M_PI / 6, 11 * M_PI / 6}};
  for (const Case& c : cases)
  {
    VyTestSession session;
    // The two axes must be perpendicular unit vectors, so Y is X turned a quarter
    // counterclockwise.
    session.Document()->GetDatabase()->SetUcs({2, 3, 0}, {std::cos(c.turn), std::sin(c.turn), 0},
                                              {-std::sin(c.turn), std::cos(c.turn), 0});
    // The asterisk marks world coordinates, so neither the origin at 2,3 nor the turn moves the
    // point.
    session.Run({"POINT", "*1,1"});
    const Points points = entitiesIn<OdDbPoint>(session.Document());
    ASSERT_EQ(1u, points.size());
    EXPECT_NEAR(c.rotation, points[0]->ecsRotation(), 1e-12);
    EXPECT_TRUE(samePoint({1, 1, 0}, points[0]->position())) << "stored where it was given, in world";
    EXPECT_TRUE(points[0]->normal().isEqualTo(OdGeVector3d::kZAxis));
  }
}
} // namespace
