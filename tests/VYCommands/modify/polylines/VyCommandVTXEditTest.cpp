/*
 * Drives EDITVERTEX over one rectangle stored in two ways, as a lightweight polyline and as a 2D
 * polyline with vertex entities, and expects the same geometry from both. A fixture struct builds
 * the chosen kind and reads either one back into a common vertex record, so the parameterised
 * tests hardly need to know which they hold. The pick at (5,5) lies on the top side and selects
 * the polyline; editing then begins at the first vertex. A last test makes sure that other
 * entities are refused.
 */
#include "../VyModifyTestUtils.h"
#include "CVyDatabase.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbPolyline.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

using namespace VyModifyTest;

// EDITVERTEX typed at the prompt, on a rectangle (lightweight) and on the same rectangle as a
// 2D polyline.
namespace
{
struct Vertex
{
  OdGePoint3d point;
  double bulge;
  double startWidth;
  double endWidth;
};

// Owns the session together with the id of the polyline in it. The polyline is reopened through
// the id on each read, so the tests see the state after the latest command or undo.
struct VtxSession
{
  VyTestSession session;
  bool old = false;
  OdDbObjectId id;

  // (0,0) (10,0) (10,5) (0,5), closed, the second segment an arc and 1 wide.
  explicit VtxSession(bool oldPolyline, double elevation = 0.0) : old(oldPolyline)
  {
    OdSmartPtr<OdDbPolyline> rect = OdDbPolyline::createObject();
    rect->addVertexAt(0, OdGePoint2d(0, 0), 0, 0, 0);
    rect->addVertexAt(1, OdGePoint2d(10, 0), 0.5, 1, 1);
    rect->addVertexAt(2, OdGePoint2d(10, 5), 0, 0, 0);
    rect->addVertexAt(3, OdGePoint2d(0, 5), 0, 0, 0);
    rect->setClosed(true);
    rect->setElevation(elevation);
    if (!oldPolyline)
    {
      id = addEntity(session.Document(), rect.get());
      return;
    }
    // Converted from the same rectangle, so both kinds start with equal vertices. The default
    // widths are set only afterwards and differ from those of the vertices, so a vertex that takes
    // them over can be recognised.
    OdSmartPtr<OdDb2dPolyline> p2 = OdDb2dPolyline::createObject();
    rect->convertTo(p2.get(), false);
    p2->setDefaultStartWidth(0.25);
    p2->setDefaultEndWidth(0.75);
    id = addEntity(session.Document(), p2.get());
  }

  QString Run(const QStringList& lines) { return session.Run(lines); }

  // Points are returned with their height, which lets the elevation test compare them directly. An
  // object of another class gives an empty list.
  std::vector<Vertex> vertices() const
  {
    std::vector<Vertex> out;
    OdDbObjectPtr object = id.openObject();
    if (const OdDbPolyline* p = OdDbPolyline::cast(object.get()))
      for (unsigned i = 0; i < p->numVerts(); ++i)
      {
        Vertex v;
        p->getPointAt(i, v.point);
        v.bulge = p->getBulgeAt(i);
        p->getWidthsAt(i, v.startWidth, v.endWidth);
        out.push_back(v);
      }
    else if (const OdDb2dPolyline* p = OdDb2dPolyline::cast(object.get()))
      for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
        if (OdSmartPtr<OdDb2dVertex> vx = OdDb2dVertex::cast(it->objectId().openObject().get()))
          out.push_back({p->vertexPosition(*vx), vx->bulge(), vx->startWidth(), vx->endWidth()});
    return out;
  }

  std::vector<OdGePoint3d> points() const
  {
    std::vector<OdGePoint3d> out;
    for (const Vertex& v : vertices())
      out.push_back(v.point);
    return out;
  }
};

::testing::AssertionResult samePoints(const std::vector<OdGePoint3d>& expected, const std::vector<OdGePoint3d>& actual)
{
  // The sizes are compared first because the loop indexes both lists. Order matters: the same
  // corners starting at another vertex do not match.
  if (expected.size() != actual.size())
    return ::testing::AssertionFailure() << expected.size() << " vertices expected, " << actual.size() << " found";
  for (size_t i = 0; i < expected.size(); ++i)
    if (!samePoint(expected[i], actual[i], 1e-9))
      return samePoint(expected[i], actual[i], 1e-9) << " at vertex " << i;
  return ::testing::AssertionSuccess();
}

const std::vector<OdGePoint3d> kRect{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}};
} // namespace

// The parameter is false for the lightweight polyline and true for the 2D one, and goes unchanged
// to VtxSession.
class VtxEdit : public ::testing::TestWithParam<bool>
{
};

TEST_P(VtxEdit, StepsStopAtBothEndsAndKeepTheDefault)
{
  VtxSession s(GetParam());
  // Previous at the first vertex changes nothing; Next goes to the last and no further, and
  // the default stays Next, so Enter keeps going forward.
  const QString out = s.Run({"EDITVERTEX", "5,5", "P", "N", "N", "N", "N", "", "M", "20,20", "X"});
  EXPECT_TRUE(out.contains("Specify vertex option [Delete/Insert/Move/Next/Previous/eXit] <Next>")) << out.toStdString();
  EXPECT_FALSE(out.contains("<Previous>")) << out.toStdString();
  // Three steps reach the last vertex (0,5). The fourth N and the Enter leave it current, so it is
  // the one that M moves to (20,20).
  EXPECT_TRUE(samePoints({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {20, 20, 0}}, s.points()));
  // A single U takes back everything done in one run of the command.
  s.Run({"U"});
  EXPECT_TRUE(samePoints(kRect, s.points()));
}

TEST_P(VtxEdit, InsertGoesBeforeTheCurrentVertexAndMoveMovesTheNewOne)
{
  VtxSession s(GetParam());
  s.Run({"EDITVERTEX", "5,5", "I", "-5,0", "M", "-4,-1", "X"});
  EXPECT_TRUE(samePoints({{-4, -1, 0}, {0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}, s.points()));
  const std::vector<Vertex> v = s.vertices();
  EXPECT_EQ(v[0].bulge, 0.0) << "a straight segment to the former first vertex";
  // A new 2D vertex takes the polyline's default widths; a lightweight one its constant width.
  EXPECT_EQ(v[0].startWidth, GetParam() ? 0.25 : 0.0);
  EXPECT_EQ(v[0].endWidth, GetParam() ? 0.75 : 0.0);

  // Inserted after a step: between the first and the second vertex.
  s.Run({"EDITVERTEX", "5,5", "N", "N", "I", "5,-2", "X"});
  EXPECT_TRUE(samePoint({5, -2, 0}, s.points()[2]));
}

TEST_P(VtxEdit, DeleteStepsBackAndTheLastDeleteErasesThePolyline)
{
  VtxSession s(GetParam());
  // The first vertex has none before it, so after D the following one, formerly (10,0), is current
  // and M moves it to (1,1).
  s.Run({"EDITVERTEX", "5,5", "D", "M", "1,1", "X"});
  EXPECT_TRUE(samePoints({{1, 1, 0}, {10, 5, 0}, {0, 5, 0}}, s.points()));
  // Three vertices are left from the run before. The third D removes the last of them, which
  // erases the polyline and ends the command without an X.
  const QString out = s.Run({"EDITVERTEX", "5,5", "D", "D", "D"});
  EXPECT_TRUE(out.contains("All vertices erased.<br/>Polyline deleted.")) << out.toStdString();
  EXPECT_TRUE(s.id.isErased());
  s.Run({"U"});
  EXPECT_FALSE(s.id.isErased());
  // Undo returns to the three vertices this run began with, not to the original four.
  EXPECT_EQ(s.points().size(), 3u);
}

TEST_P(VtxEdit, TheHiddenWidthOptionRefusesNegativeWidths)
{
  VtxSession s(GetParam());
  // W works although the prompt does not list it. The -1 is refused and the start width asked
  // again, so 2 and 3 become the widths. The vertex chosen is the one with the arc, to show that
  // its bulge of 0.5 stays.
  const QString out = s.Run({"EDITVERTEX", "5,5", "N", "W", "-1", "2", "3", "X"});
  EXPECT_FALSE(out.contains("/Width")) << out.toStdString();
  const std::vector<Vertex> v = s.vertices();
  EXPECT_EQ(v[1].startWidth, 2.0);
  EXPECT_EQ(v[1].endWidth, 3.0);
  EXPECT_EQ(v[1].bulge, 0.5);
}

TEST_P(VtxEdit, ACancelKeepsTheEditsMadeBefore)
{
  VtxSession s(GetParam());
  // The cancel comes at the point prompt of the second M. The first move is already done and
  // stays, while (10,0) is left where it was.
  s.Run({"EDITVERTEX", "5,5", "M", "1,1", "N", "M", "*Cancel*"});
  EXPECT_TRUE(samePoints({{1, 1, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}, s.points()));
}

TEST_P(VtxEdit, PointsLandInThePlaneOfAPolylineAtElevation)
{
  VtxSession s(GetParam(), 5.0);
  // The typed points carry no height; moved and inserted vertices both have to take the 5 of the
  // polyline.
  s.Run({"EDITVERTEX", "5,5", "M", "1,1", "I", "-1,-1", "X"});
  EXPECT_TRUE(samePoints({{-1, -1, 5}, {1, 1, 5}, {10, 0, 5}, {10, 5, 5}, {0, 5, 5}}, s.points()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, VtxEdit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Old" : "Light"; });

TEST(VyCommandVTXEditTest, OtherEntitiesAreNotPolylinesToEdit)
{
  VyTestSession session;
  addLine(session.Document(), {0, 0, 0}, {10, 0, 0});
  OdSmartPtr<OdDb3dPolyline> p3 = OdDb3dPolyline::createObject();
  addEntity(session.Document(), p3.get());
  OdSmartPtr<OdDb3dPolylineVertex> a = OdDb3dPolylineVertex::createObject();
  a->setPosition(OdGePoint3d(0, 10, 0));
  p3->appendVertex(a.get());
  OdSmartPtr<OdDb3dPolylineVertex> b = OdDb3dPolylineVertex::createObject();
  b->setPosition(OdGePoint3d(10, 10, 0));
  p3->appendVertex(b.get());
  // The test gives up its hold on the polyline before the command looks for entities.
  p3 = nullptr;
  const QString out = session.Run({"EDITVERTEX", "5,0", "5,10", "50,50", "*Cancel*"});
  // The three picks hit the line, the 3D polyline and empty space. Each gets the same answer and
  // the prompt returns, until the cancel ends it.
  EXPECT_EQ(out.count("No entity found."), 3) << out.toStdString();
}
