/*
 * Checks how the width, length and undo options of POLYLINE act on the vertices, on their stored
 * widths and on PLINEWID. Typed input runs in a new session per case, after which the polyline and
 * the database variable are read back and, in the table test, a single undo must restore both.
 * Widths are given per vertex, and the last vertex has its own pair although no segment leaves it.
 */
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "VyPlineTestUtils.h"

namespace
{
// Width, Halfwidth, Length and Undo typed at POLYLINE: the polyline drawn, its widths and what
// PLINEWID is afterwards (it starts at 0).
TEST(VyPlineOptionsTest, WidthsLengthAndUndo)
{
  // Starts and ends need one entry per point. After widths 1 and 3 the first segment tapers from 1
  // to 3 and what follows goes on at 3, hence {1, 3, 3} and {3, 3, 3}.
  struct Case
  {
    const char* name;
    QStringList input;
    std::vector<OdGePoint3d> points;
    std::vector<double> starts;
    std::vector<double> ends;
    double plinewid;
    const char* message;
  };
  // Undoing a segment keeps widths given by Width but drops those given by Halfwidth, back to 0
  // here. In the half circle case the three L's differ: chord length 10, then Line, then Length.
  // The arc about (5,0) arrives at (10,0) along +Y, so length 5 leads to (10,5).
  const Case cases[] = {
      {"width then points", {"0,0", "W", "1", "3", "10,0", "10,5", ""}, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}},
       {1, 3, 3}, {3, 3, 3}, 3, nullptr},
      {"width, point, undo", {"0,0", "W", "1", "3", "10,0", "U", "5,0", ""}, {{0, 0, 0}, {5, 0, 0}}, {1, 3}, {3, 3},
       3, nullptr},
      {"halfwidth then points", {"0,0", "H", "0.5", "1", "10,0", "10,5", ""}, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}},
       {1, 2, 2}, {2, 2, 2}, 2, nullptr},
      {"halfwidth, point, undo", {"0,0", "H", "0.5", "1", "10,0", "U", "5,0", ""}, {{0, 0, 0}, {5, 0, 0}}, {0, 0},
       {0, 0}, 0, nullptr},
      {"length after a segment", {"0,0", "10,0", "L", "5", ""}, {{0, 0, 0}, {10, 0, 0}, {15, 0, 0}}, {0, 0, 0},
       {0, 0, 0}, 0, nullptr},
      {"length after a half circle", {"0,0", "A", "CE", "5,0", "L", "10", "L", "L", "5", ""},
       {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, {0, 0, 0}, {0, 0, 0}, 0, nullptr},
      {"length of 0 is refused", {"0,0", "10,0", "L", "0", "2", ""}, {{0, 0, 0}, {10, 0, 0}, {12, 0, 0}}, {0, 0, 0},
       {0, 0, 0}, 0, "Value must be nonzero."},
      {"negative length goes back", {"0,0", "10,0", "L", "-4", ""}, {{0, 0, 0}, {10, 0, 0}, {6, 0, 0}}, {0, 0, 0},
       {0, 0, 0}, 0, nullptr},
      {"undo right after the start", {"0,0", "U", "3,0", ""}, {{0, 0, 0}, {3, 0, 0}}, {0, 0}, {0, 0}, 0,
       "All segments already undone."},
      // Undo at the start takes PLINEWID back but keeps the half-widths for the next segment.
      {"undo after halfwidth at the start", {"0,0", "H", "1", "1", "U", "3,0", ""}, {{0, 0, 0}, {3, 0, 0}}, {2, 2},
       {2, 2}, 0, "All segments already undone."},
      // A width given between two Undos is no step of its own: the second Undo still takes
      // back a segment.
      {"undo, width, undo", {"0,0", "10,0", "10,10", "U", "W", "1", "1", "U", "3,3", ""}, {{0, 0, 0}, {3, 3, 0}},
       {0, 0}, {0, 0}, 0, nullptr},
  };
  for (const Case& c : cases)
  {
    VyTestSession session;
    CVyDatabase* db = session.Document()->GetDatabase();
    const QString transcript = session.Run(QStringList{"POLYLINE"} + c.input);
    OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
    ASSERT_TRUE(polyline) << c.name;
    const PlineShape shape = shapeOf(polyline);
    SCOPED_TRACE(c.name);
    expectPoints(c.points, shape.points);
    EXPECT_EQ(c.starts, shape.startWidths);
    EXPECT_EQ(c.ends, shape.endWidths);
    // Exact comparison works because the widths typed, and the doubled half-widths, are exact in
    // binary.
    EXPECT_EQ(c.plinewid, db->getPLINEWID());
    if (c.message)
      EXPECT_TRUE(transcript.contains(c.message)) << qPrintable(transcript);
    // Let go before the undo, which has to remove this very polyline.
    polyline.release();
    db->undo();
    EXPECT_TRUE(entitiesIn<OdDbEntity>(session.Document()).empty());
    EXPECT_EQ(0.0, db->getPLINEWID()) << "undo gives the width back";
  }
}

// Enter accepts 0.25 as the start width, and the end width then offers that start. The end width
// 1.5 becomes the next default, shown by Halfwidth as 1.5 / 2 = 0.75.
TEST(VyPlineOptionsTest, WidthPromptsOfferTheLastWidths)
{
  VyTestSession session;
  session.Document()->GetDatabase()->setPLINEWID(0.25);
  const QString transcript = session.Run({"POLYLINE", "0,0", "W", "", "1.5", "H", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Specify start width <0.2500>")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Specify end width <0.2500>")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Specify start half-width <0.7500>")) << qPrintable(transcript);
}

// The start width 2 was already entered when the cancel came, but widths take effect as a pair, so
// it is dropped. The segment drawn before stays, with 0.5 at both vertices.
TEST(VyPlineOptionsTest, EscapeAtTheEndWidthChangesNoWidth)
{
  VyTestSession session;
  CVyDatabase* db = session.Document()->GetDatabase();
  db->setPLINEWID(0.5);
  session.Run({"POLYLINE", "0,0", "4,0", "W", "2", "*Cancel*"});
  OdSmartPtr<OdDbPolyline> polyline = onlyPolyline(session);
  ASSERT_TRUE(polyline);
  const PlineShape shape = shapeOf(polyline);
  EXPECT_EQ(std::vector<double>({0.5, 0.5}), shape.startWidths);
  EXPECT_EQ(0.5, db->getPLINEWID());
}
} // namespace
