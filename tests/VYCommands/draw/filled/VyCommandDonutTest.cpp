/*
 * Runs the RING command and checks the rings it draws, the diameters it stores in DONUTID and
 * DONUTOD, and the preview under the cursor. A ring is a closed polyline of two half-circle arcs
 * whose width fills the space between the two diameters. Each diameter is taken from the typed
 * text or offered from the stored value, and then one ring is drawn for each position until Enter.
 * The last two tests cover the old polyline type and a rotated working plane.
 */
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbBlockTable.h"
#include "OdDbPolyline.h"
#include "OdGiRecordingDraw.h"
#include "../lines/VyDrawTestUtils.h"
#include "VyTestSession.h"

#include <cmath>
#include <cfloat>

namespace
{
typedef std::vector<OdSmartPtr<OdDbPolyline>> Polylines;

TEST(VyCommandDonutTest, RingsFromTheTypedDiameters)
{
  struct Case
  {
    const char* name;
    QStringList input;
    double width;        // constant width of each ring
    double offset;       // distance of the vertices from the centre
    double storedInside; // DONUTID afterwards
    double storedOutside;
    const char* message; // printed on the way, or null
  };
  // The width is (outside - inside) / 2 and the offset is (outside + inside) / 4. For 10 and 4 the
  // diameters are exchanged first, giving (10 - 4) / 2 = 3 and (10 + 4) / 4 = 3.5. The huge pair
  // is limited to 1e30 and 1e31, so the width is 4.5e30. After an inside diameter of 0, an outside
  // one of 0 is refused and only the outside is asked again.
  const Case cases[] = {
    {"disc", {"RING", "0", "10", "5,5", ""}, 5, 2.5, 0, 10, nullptr},
    {"zero-width circle", {"RING", "10", "10", "5,5", ""}, 0, 5, 10, 10, nullptr},
    {"exchanged", {"RING", "10", "4", "5,5", ""}, 3, 3.5, 4, 10, nullptr},
    {"negative asked again", {"RING", "-1", "2", "6", "5,5", ""}, 2, 2, 2, 6, "Value must be positive."},
    {"huge limited", {"RING", "2e30", "2e31", "5,5", ""}, 4.5e30, 2.75e30, 1e30, 1e31, nullptr},
    {"both zero refused", {"RING", "0", "0", "4", "5,5", ""}, 2, 1, 0, 4, "Value must be positive."},
    {"NaN is no distance", {"RING", "nan", "1", "3", "5,5", ""}, 1, 1, 1, 3, nullptr},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    const QString transcript = session.Run(c.input);
    const Polylines rings = entitiesIn<OdDbPolyline>(session.Document());
    ASSERT_EQ(1u, rings.size());
    double width = -1;
    rings[0]->getConstantWidth(width);
    // The tolerance grows with the expected size, since an absolute 1e-9 is far below the spacing
    // of doubles near 4.5e30.
    EXPECT_NEAR(c.width, width, 1e-9 * std::max(1.0, c.width));
    ASSERT_EQ(2u, rings[0]->numVerts());
    EXPECT_TRUE(rings[0]->isClosed());
    OdGePoint3d left, right;
    rings[0]->getPointAt(0, left);
    rings[0]->getPointAt(1, right);
    const double tol = 1e-9 * std::max(1.0, c.offset);
    EXPECT_NEAR(5 - c.offset, left.x, tol);
    EXPECT_NEAR(5 + c.offset, right.x, tol);
    // A bulge of 1 is a half circle, so two such arcs between two vertices close the full ring.
    EXPECT_EQ(1.0, rings[0]->getBulgeAt(0));
    EXPECT_EQ(1.0, rings[0]->getBulgeAt(1));
    CVyDatabase* db = session.Document()->GetDatabase();
    EXPECT_EQ(c.storedInside, db->getDONUTID());
    EXPECT_EQ(c.storedOutside, db->getDONUTOD());
    if (c.message)
      EXPECT_TRUE(transcript.contains(c.message)) << qPrintable(transcript);
  }
}

TEST(VyCommandDonutTest, StoredDiametersAreOfferedUnlessUnusable)
{
  struct Case
  {
    double inside, outside;
    const char* insidePrompt;
    const char* outsidePrompt;
  };
  // A stored value is replaced by 0.5 inside or 1 outside when it is DBL_MAX or too small to be a
  // normal double, such as 5e-320. Zero and an ordinary negative such as -3 are still offered as
  // they stand.
  const Case cases[] = {
    {0, 2, "<0.0000>", "<2.0000>"},
    {DBL_MAX, 5e-320, "<0.5000>", "<1.0000>"},
    {-3, -DBL_MIN / 4, "<-3.0000>", "<1.0000>"},
  };
  for (const Case& c : cases)
  {
    VyTestSession session;
    CVyDatabase* db = session.Document()->GetDatabase();
    db->setDONUTID(c.inside);
    db->setDONUTOD(c.outside);
    const QString transcript = session.Run({"RING", "1", "*Cancel*"});
    EXPECT_TRUE(transcript.contains(QString("Specify inside diameter ") + c.insidePrompt)) << qPrintable(transcript);
    EXPECT_TRUE(transcript.contains(QString("Specify outside diameter ") + c.outsidePrompt)) << qPrintable(transcript);
    EXPECT_TRUE(entitiesIn<OdDbPolyline>(session.Document()).empty());
    EXPECT_EQ(1.0, db->getDONUTID()) << "the accepted inside diameter is stored at once";
    EXPECT_EQ(c.outside, db->getDONUTOD()) << "the cancelled outside prompt stores nothing";
  }
}

TEST(VyCommandDonutTest, SeveralRingsUntilEnterAndAWordAsksAgain)
{
  VyTestSession session;
  session.Document()->GetDatabase()->setTHICKNESS(1.5);
  const QString transcript = session.Run({"RING", "1", "2", "0,0", "10,0", "junk", "20,0", ""});
  const Polylines rings = entitiesIn<OdDbPolyline>(session.Document());
  ASSERT_EQ(3u, rings.size());
  OdGePoint3d p;
  rings[2]->getPointAt(1, p);
  // Diameters 1 and 2 put the vertices (1 + 2) / 4 = 0.75 from the centre at x = 20.
  EXPECT_TRUE(samePoint({20.75, 0, 0}, p));
  EXPECT_EQ(1.5, rings[2]->thickness());
  EXPECT_TRUE(transcript.contains("Specify position <Exit>")) << qPrintable(transcript);
}

TEST(VyCommandDonutTest, OldPolylineRingHasTwoWideVertices)
{
  VyTestSession session;
  OdDbHostAppServices* services = session.Document()->GetDatabase()->appServices();
  // PLINETYPE belongs to the host services and not to the drawing, so the old value is remembered.
  // It is restored before the first ASSERT below, which would leave the test early on failure.
  const auto saved = services->getPLINETYPE();
  services->setPLINETYPE(0);
  // The answers are queued so that the cursor moves while the command waits for a position. The
  // preview is thus drawn with the old polyline type too, before the real point is typed.
  session.CommandLine().Type({"RING", "2", "6"});
  session.CommandLine().MoveCursor({1, 1, 0});
  session.Run({"3,0", ""});
  services->setPLINETYPE(saved);
  EXPECT_TRUE(entitiesIn<OdDbPolyline>(session.Document()).empty());
  const std::vector<OdSmartPtr<OdDb2dPolyline>> rings = entitiesIn<OdDb2dPolyline>(session.Document());
  ASSERT_EQ(1u, rings.size());
  std::vector<OdGePoint3d> positions;
  for (OdDbObjectIteratorPtr it = rings[0]->vertexIterator(); !it->done(); it->step())
  {
    OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::cast(it->entity().get());
    EXPECT_EQ(2.0, v->startWidth());
    EXPECT_EQ(2.0, v->endWidth());
    EXPECT_EQ(1.0, v->bulge());
    // The position is asked of the polyline because its vertices are stored in the polyline's own
    // coordinates.
    positions.push_back(rings[0]->vertexPosition(*v));
  }
  ASSERT_EQ(2u, positions.size());
  EXPECT_TRUE(samePoint({1, 0, 0}, positions[0]));
  EXPECT_TRUE(samePoint({5, 0, 0}, positions[1]));
  EXPECT_TRUE(rings[0]->isClosed());
}

TEST(VyCommandDonutTest, RingAndPreviewLieInARotatedWorkingPlane)
{
  // Working plane: x along world Y, y along world Z, through (0,0,2); ELEVATION 1 above it.
  VyTestSession session;
  CVyDatabase* db = session.Document()->GetDatabase();
  db->SetUcs({0, 0, 2}, {0, 1, 0}, {0, 0, 1});
  db->setELEVATION(1);
  session.CommandLine().Type({"RING", "0", "4"});
  // This point has world x = 1, so it lies in the plane at ELEVATION, and the outside diameter of
  // 4 allows preview points up to 2 from it.
  session.CommandLine().MoveCursor({1, 3, 4});
  session.Run({});
  int shown = 0;
  for (const OdGiRecordedPrimitive& prim : session.Document()->getUserIO()->Preview().primitives())
    for (const OdGePoint3d& p : prim.points)
    {
      ++shown;
      EXPECT_NEAR(1.0, p.x, 1e-9) << "in the plane at ELEVATION above the working plane";
      EXPECT_LE(p.distanceTo({1, 3, 4}), 2 + 1e-6) << "round the cursor";
    }
  // Without this check an empty preview would pass, as the loops would test nothing.
  EXPECT_GT(shown, 0);
  session.Run({"RING", "0", "4", "5,6", ""}); // typed in plane coordinates: world (1, 5, 8)
  const Polylines rings = entitiesIn<OdDbPolyline>(session.Document());
  ASSERT_EQ(1u, rings.size());
  EXPECT_TRUE(rings[0]->normal().isEqualTo({1, 0, 0}));
  OdGePoint3d left, right;
  rings[0]->getPointAt(0, left);
  rings[0]->getPointAt(1, right);
  // The midpoint is compared because it does not depend on the direction in which the two vertices
  // lie within the plane. Diameters 0 and 4 put each of them 1 from the centre, so they are 2
  // apart.
  EXPECT_TRUE(samePoint({1, 5, 8}, left + (right - left) * 0.5, 1e-9));
  EXPECT_NEAR(2.0, left.distanceTo(right), 1e-9);
}
} // namespace
