/*
 * Tests the 2D polyline from three sides: as a curve with parameters, points and distances, as a
 * frame from which fitting generates more vertices, and as the owner of vertex objects in a
 * drawing. The shapes come from make2d, many of them through the table kCases, whose entries build
 * a new polyline at each call so that no test sees another's changes. Tests in a database keep the
 * id and open the object in short scopes, which release one handle before the next step opens the
 * object again. Where undo is tested, the record starts after the polyline is appended, so undo
 * takes back the edit and not the polyline.
 */
#include "EntityTestSupport.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbIdMapping.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiRecordingDraw.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EntityTest;

namespace
{
// One input vertex. The bulge shapes the segment that starts here: it is the tangent of a quarter
// of the arc's angle, so 0 is a straight line and 1 a half circle.
struct V
{
  double x, y, bulge;
};

OdDb2dPolylinePtr make2d(std::initializer_list<V> verts, bool closed,
                         OdDb2dPolyline::Poly2dType type = OdDb2dPolyline::k2dSimplePoly)
{
  OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
  for (const V& v : verts)
  {
    OdDb2dVertexPtr vx = OdDb2dVertex::createObject();
    vx->setPosition(OdGePoint3d(v.x, v.y, 0));
    vx->setBulge(v.bulge);
    p->appendVertex(vx);
  }
  // Closing comes before the type is set, because fitting generates its vertices from the frame
  // and a closed frame has one more span.
  p->setClosed(closed);
  if (type != OdDb2dPolyline::k2dSimplePoly)
  {
      // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot
      // stand in a function that returns the polyline.
      EXPECT_EQ(p->setPolyType(type), eOk);
  }
  return p;
}

struct Case
{
  const char* name;
  // A plain function pointer is enough, as the lambdas in the table capture nothing.
  OdDb2dPolylinePtr (*make)();
};
// Tests also pick entries by position: 0 is the one with an arc, 1 the square, 2 the curve fit. A
// new case belongs at the end, or those tests get another shape.
const Case kCases[] = {
    {"open with an arc", [] { return make2d({{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 0}}, false); }},
    {"closed square", [] { return make2d({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 0}}, true); }},
    {"curve fit", [] { return make2d({{0, 0, 0}, {4, 3, 0}, {8, 0, 0}, {12, 4, 0}}, false, OdDb2dPolyline::k2dFitCurvePoly); }},
    {"cubic spline", [] { return make2d({{0, 0, 0}, {4, 6, 0}, {8, 0, 0}, {12, 6, 0}}, false, OdDb2dPolyline::k2dCubicSplinePoly); }},
    {"closed quadratic spline",
     [] { return make2d({{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {0, 6, 0}}, true, OdDb2dPolyline::k2dQuadSplinePoly); }},
};
} // namespace

// Parameters (vertex index plus fraction), points and distances agree along the curve.
TEST(Db2dPolyline, CurveInterfaceRoundTrips)
{
  for (const Case& c : kCases)
  {
    SCOPED_TRACE(c.name);
    OdDb2dPolylinePtr p = c.make();
    double e;
    ASSERT_EQ(p->getEndParam(e), eOk);
    for (double f : {0.0, 0.21, 0.5, 0.9, 1.0})
    {
      OdGePoint3d pt;
      ASSERT_EQ(p->getPointAtParam(e * f, pt), eOk);
      double t;
      // The way back is judged by the point and not by the parameter: on a closed curve the start
      // and the end parameter give the same point, so t may differ from e * f.
      ASSERT_EQ(p->getParamAtPoint(pt, t), eOk);
      OdGePoint3d again;
      p->getPointAtParam(t, again);
      EXPECT_LT(pt.distanceTo(again), 1e-8);
      double d, t2;
      // The second way round goes through the distance along the curve, which must lead back to
      // the same point.
      p->getDistAtParam(e * f, d);
      p->getParamAtDist(d, t2);
      p->getPointAtParam(t2, again);
      EXPECT_LT(pt.distanceTo(again), 1e-8);
    }
    double t;
    // The point is far from all five shapes. A point off the curve is refused, not moved to the
    // nearest one.
    EXPECT_EQ(p->getParamAtPoint(OdGePoint3d(50, 50, 0), t), eInvalidInput);
  }
  // The curve of a fitted polyline passes through its frame vertices.
  OdDb2dPolylinePtr fit = kCases[2].make();
  double t;
  EXPECT_EQ(fit->getParamAtPoint(OdGePoint3d(4, 3, 0), t), eOk);
  // The first point is an inner frame vertex and the second the end of the curve; finding a
  // parameter for both shows that they lie on it.
  EXPECT_EQ(fit->getParamAtPoint(OdGePoint3d(12, 4, 0), t), eOk);
}

TEST(Db2dPolyline, SplitAndExplodeKeepTheLength)
{
  for (const Case& c : kCases)
  {
    SCOPED_TRACE(c.name);
    OdDb2dPolylinePtr p = c.make();
    const double len = curveLength(p.get());
    double e;
    p->getEndParam(e);
    OdRxObjectPtrArray pieces;
    // Cuts at 30 and 60 percent of the parameter range, given in ascending order.
    ASSERT_EQ(p->getSplitCurves(OdGeDoubleArray{e * 0.3, e * 0.6}, pieces), eOk);
    // Two cuts make three pieces of an open curve. A closed one has no end at its start point, so
    // the part after the second cut and the part before the first are one piece.
    EXPECT_EQ(pieces.size(), p->isClosed() ? 2u : 3u);
    for (const OdRxObjectPtr& o : pieces)
      EXPECT_TRUE(OdDb2dPolyline::cast(o.get()).get());
    // The tolerance grows with the length, as the sum of the pieces gathers rounding errors in
    // proportion to it.
    EXPECT_NEAR(totalLength(pieces), len, 1e-8 * len);
    OdRxObjectPtrArray parts;
    ASSERT_EQ(p->explode(parts), eOk);
    EXPECT_NEAR(totalLength(parts), len, 1e-8 * len);
    // Fitted and splined polylines come apart into the lines and arcs that are drawn, never into
    // spline entities.
    for (const OdRxObjectPtr& o : parts)
      EXPECT_TRUE(OdDbLine::cast(o.get()).get() || OdDbArc::cast(o.get()).get());
  }
}

// Fitting types: generated vertices, frame kept, and back again.
TEST(Db2dPolyline, FitSplineAndStraighten)
{
  OdDb2dPolylinePtr p = make2d({{0, 0, 0}, {4, 6, 0}, {8, 0, 0}, {12, 6, 0}}, false);
  ASSERT_EQ(p->curveFit(), eOk);
  EXPECT_EQ(p->polyType(), OdDb2dPolyline::k2dFitCurvePoly);
  EXPECT_EQ(p->numVerts(), 7u); // an extra vertex in each of the three spans
  // Applied straight to the curve-fitted polyline: its three extra vertices must go first, or the
  // count below would be 12 and not 9.
  ASSERT_EQ(p->splineFit(OdDb2dPolyline::k2dCubicSplinePoly, 4), eOk);
  // Four frame points (control) and one cubic span of four points plus the end.
  EXPECT_EQ(p->numVerts(), 4u + 5u);
  int control = 0;
  for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
    if (OdDb2dVertexPtr(it->entity())->vertexType() == OdDb2dVertex::k2dSplineCtlVertex)
      ++control;
  EXPECT_EQ(control, 4);
  OdGePoint3d s, e;
  // The ends are those of the generated curve, which starts and finishes on the first and last
  // frame points.
  p->getStartPoint(s);
  p->getEndPoint(e);
  EXPECT_TRUE(s.isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(e.isEqualTo(OdGePoint3d(12, 6, 0)));
  OdGePoint3dArray grips;
  p->getGripPoints(grips);
  // One grip for each frame vertex; the five generated ones have none.
  EXPECT_EQ(grips.size(), 4u);
  ASSERT_EQ(p->straighten(), eOk);
  EXPECT_EQ(p->numVerts(), 4u);
  // Each span runs 4 across and 6 up or down, so its length is the root of 16 + 36 = 52.
  EXPECT_NEAR(curveLength(p.get()), 3 * std::sqrt(52.0), 1e-9);
  // Too few frame points for a spline.
  OdDb2dPolylinePtr two = make2d({{0, 0, 0}, {1, 0, 0}}, false);
  EXPECT_EQ(two->splineFit(OdDb2dPolyline::k2dCubicSplinePoly, 8), eDegenerateGeometry);
  OdDb2dPolylinePtr none = OdDb2dPolyline::createObject();
  double t;
  // Without vertices there is no parameter range, and the call reports that instead of giving an
  // end parameter of 0.
  EXPECT_EQ(none->getEndParam(t), eDegenerateGeometry);
  OdRxObjectPtrArray out;
  EXPECT_EQ(none->explode(out), eDegenerateGeometry);
}

TEST(Db2dPolyline, TransformReverseAndOffset)
{
  OdDb2dPolylinePtr p = kCases[0].make();
  const double len = curveLength(p.get());
  // A mirror keeps the arc an arc of the same length.
  ASSERT_EQ(p->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis))), eOk);
  EXPECT_NEAR(curveLength(p.get()), len, 1e-9);
  OdGePoint3d q;
  // Parameter 1.5 is the middle of the second segment, a half circle of radius 5 around (10, 5).
  // It bulges out to x = 15, which the mirror turns into -15.
  p->getPointAtParam(1.5, q);
  EXPECT_NEAR(q.x, -15, 1e-9);
  ASSERT_EQ(p->reverseCurve(), eOk);
  p->getStartPoint(q);
  EXPECT_TRUE(q.isEqualTo(OdGePoint3d(0, 10, 0)));
  p->getPointAtParam(1.5, q);
  // With three segments, reversing takes parameter 1.5 to 3 - 1.5 = 1.5, so the middle of the arc
  // is found at the same place.
  EXPECT_NEAR(q.x, -15, 1e-9);
  EXPECT_NEAR(curveLength(p.get()), len, 1e-9);
  OdDb2dPolylinePtr sq = kCases[1].make();
  OdRxObjectPtrArray off;
  // On this counterclockwise square a negative distance goes inwards: the side shrinks from 5 to 3
  // and the length becomes 12.
  ASSERT_EQ(sq->getOffsetCurves(-1.0, off), eOk);
  ASSERT_EQ(off.size(), 1u);
  EXPECT_NEAR(curveLength(OdDbCurvePtr(off[0]).get()), 12.0, 1e-9);
  OdGeExtents3d ext;
  sq->getGeomExtents(ext);
  EXPECT_TRUE(ext.maxPoint().isEqualTo(OdGePoint3d(5, 5, 0)));
}

// In a drawing: vertices are objects of their own, iterators skip erased ones, undo takes a
// vertex back, and the lightweight polyline converts both ways keeping the id when asked.
TEST(Db2dPolyline, InTheDrawing)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    id = ms->appendOdDbEntity(kCases[1].make());
  }
  std::vector<OdDbObjectId> vids;
  {
    OdDb2dPolylinePtr p = id.safeOpenObject();
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
    {
      // Collected in order, so vids[1] is the corner at (5, 0), which is erased next.
      vids.push_back(it->objectId());
      EXPECT_EQ(it->entity()->ownerId(), id);
    }
  }
  ASSERT_EQ(vids.size(), 4u);
  {
    OdDbObjectPtr v = vids[1].safeOpenObject(OdDb::kForWrite);
    v->erase();
  }
  {
    OdDb2dPolylinePtr p = id.safeOpenObject();
    EXPECT_EQ(p->numVerts(), 3u);
    int n = 0;
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
      ++n;
    EXPECT_EQ(n, 3);
    // Without (5, 0) the closed outline is a triangle: two sides of 5 and the diagonal from (0, 0)
    // to (5, 5), whose length is the root of 50.
    EXPECT_NEAR(curveLength(p.get()), 5 + 5 + std::sqrt(50.0), 1e-9);
  }
  // Erasing the polyline takes its vertices along.
  {
    OdDbObjectPtr p = id.safeOpenObject(OdDb::kForWrite);
    p->erase();
  }
  EXPECT_TRUE(vids[0].isErased());
  {
    // The second argument allows an erased object to be opened, which is needed to bring it back.
    OdDbObjectPtr p = id.openObject(OdDb::kForWrite, true);
    p->erase(false);
  }
  EXPECT_FALSE(vids[0].isErased());
  EXPECT_TRUE(vids[1].isErased()); // erased on its own before, it stays erased
  {
    OdDb2dPolylinePtr p = id.safeOpenObject();
    EXPECT_EQ(p->numVerts(), 3u);
  }

  // A lightweight polyline in the drawing becomes a 2D polyline with its id, and back.
  OdDbObjectId lwId;
  {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbPolylinePtr lw = OdDbPolyline::createObject();
    lw->addVertexAt(0, OdGePoint2d(0, 0), 1.0);
    lw->addVertexAt(1, OdGePoint2d(4, 0));
    lw->addVertexAt(2, OdGePoint2d(4, 4));
    lwId = ms->appendOdDbEntity(lw);
  }
  {
    OdDbPolylinePtr lw = lwId.safeOpenObject(OdDb::kForWrite);
    OdDb2dPolylinePtr p2 = OdDb2dPolyline::createObject();
    // The true asks for the id to be handed over: p2 takes the place of the lightweight polyline
    // in the drawing, and lwId then leads to an object of another class.
    ASSERT_EQ(lw->convertTo(p2, true), eOk);
  }
  {
    OdDb2dPolylinePtr p2 = OdDb2dPolyline::cast(lwId.safeOpenObject().get());
    ASSERT_TRUE(p2.get());
    EXPECT_EQ(p2->numVerts(), 3u);
    // A bulge of 1 over a chord of 4 is a half circle of radius 2, of length 2 * pi, followed by
    // the straight side of 4.
    EXPECT_NEAR(curveLength(p2.get()), 2 * M_PI + 4, 1e-9);
    OdDbObjectIteratorPtr it = p2->vertexIterator();
    EXPECT_EQ(it->entity()->ownerId(), lwId);
  }
  std::vector<OdDbObjectId> owned;
  {
    OdDb2dPolylinePtr p2 = lwId.safeOpenObject(OdDb::kForWrite);
    // Listed before the conversion, because afterwards the 2D polyline is no longer reachable by
    // its id and its vertices could not be found.
    p2->ownedObjects(owned);
    OdDbPolylinePtr lw = OdDbPolyline::createObject();
    ASSERT_EQ(lw->convertFrom(p2.get(), true), eOk);
  }
  OdDbPolylinePtr lw = OdDbPolyline::cast(lwId.safeOpenObject().get());
  ASSERT_TRUE(lw.get());
  EXPECT_EQ(lw->numVerts(), 3u);
  EXPECT_DOUBLE_EQ(lw->getBulgeAt(0), 1.0);
  for (OdDbObjectId v : owned)
    EXPECT_TRUE(v.isErased());
  // Other entities are not converted.
  OdDbPolylinePtr other = OdDbPolyline::createObject();
  EXPECT_EQ(other->convertFrom(OdDbLine::createObject().get(), false), eInvalidInput);
}

TEST(Db2dPolyline, UndoTakesAnAppendedVertexBack)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    id = ms->appendOdDbEntity(kCases[0].make());
  }
  // Started after the append, so undo removes the new vertex and leaves the polyline in the
  // drawing.
  db->startUndoRecord();
  {
    OdDb2dPolylinePtr p = id.safeOpenObject(OdDb::kForWrite);
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(OdGePoint3d(-5, 10, 0));
    p->appendVertex(v);
  }
  {
    OdDb2dPolylinePtr p = id.safeOpenObject();
    EXPECT_EQ(p->numVerts(), 5u);
  }
  db->undo();
  OdDb2dPolylinePtr p = id.safeOpenObject();
  EXPECT_EQ(p->numVerts(), 4u);
  OdGePoint3d e;
  p->getEndPoint(e);
  // The end is the fourth vertex again and not the undone one at (-5, 10), so the order of the
  // vertices is restored along with their number.
  EXPECT_TRUE(e.isEqualTo(OdGePoint3d(0, 10, 0)));
}

// Copies get vertices of their own: a deep clone in the drawing, a copy of the fields into a
// polyline that keeps its id, and a copy outside the drawing.
TEST(Db2dPolyline, CopiesOwnTheirVertices)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbObjectId id, other;
  {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    id = ms->appendOdDbEntity(kCases[1].make());
    other = ms->appendOdDbEntity(kCases[0].make());
  }
  OdDbIdMappingPtr m = OdDbIdMapping::createObject(OdDb::kDcCopy, db.get());
  db->deepCloneObjects({id}, db->getModelSpaceId(), *m);
  // The mapping was filled by the clone call and gives the id of the copy for that of the
  // original.
  const OdDbObjectId copy = m->lookup(id);
  ASSERT_FALSE(copy.isNull());
  std::vector<OdDbObjectId> a, b;
  OdDb2dPolylinePtr(id.safeOpenObject())->ownedObjects(a);
  {
    OdDb2dPolylinePtr c = copy.safeOpenObject();
    c->ownedObjects(b);
    EXPECT_EQ(c->numVerts(), 4u);
    EXPECT_NEAR(curveLength(c.get()), 20.0, 1e-12);
  }
  // Fatal, because the loop below uses one index for both lists.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i)
  {
    EXPECT_NE(a[i], b[i]);
    EXPECT_EQ(OdDbObjectPtr(b[i].safeOpenObject())->ownerId(), copy);
  }
  // Moving the copy's vertex leaves the original alone.
  {
    OdDb2dPolylinePtr c = copy.safeOpenObject(OdDb::kForWrite);
    // The transformation moves the vertices. If the two polylines shared any, the start of the
    // original would be at x = 100 as well.
    c->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)));
  }
  OdGePoint3d p;
  OdDb2dPolylinePtr(id.safeOpenObject())->getStartPoint(p);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(0, 0, 0)));

  // copyFrom keeps the id and takes the other's shape; the old vertices go.
  {
    OdDb2dPolylinePtr target = id.safeOpenObject(OdDb::kForWrite);
    OdDb2dPolylinePtr source = other.safeOpenObject();
    // The list in a was taken before this call, so it still names the vertices that the copy
    // replaces.
    target->copyFrom(source.get());
    EXPECT_EQ(target->numVerts(), 4u);
    EXPECT_NEAR(curveLength(target.get()), curveLength(source.get()), 1e-12);
  }
  for (OdDbObjectId v : a)
  {
    // The vertices are erased by now, so they are opened with erased objects allowed. Other owned
    // objects in the list are left out of the check.
    if (OdDbObjectPtr(v.openObject(OdDb::kForRead, true))->isKindOf(OdDb2dVertex::desc()))
    {
      EXPECT_TRUE(v.isErased());
    }
  }
  std::vector<OdDbObjectId> now;
  OdDb2dPolylinePtr(id.safeOpenObject())->ownedObjects(now);
  // The new vertices must name the target as owner, not the polyline they were copied from.
  for (OdDbObjectId v : now)
    EXPECT_EQ(OdDbObjectPtr(v.safeOpenObject())->ownerId(), id);
  OdDb2dPolylinePtr loose = OdDb2dPolylinePtr(OdDb2dPolylinePtr(other.safeOpenObject())->clone());
  EXPECT_EQ(loose->numVerts(), 4u);
  // The clone was not added to the drawing, so its vertices have no database either.
  EXPECT_FALSE(OdDbEntityPtr(loose->vertexIterator()->entity())->database());
}

// Fitting a polyline of the drawing is one undoable change; SPLFRAME shows the frame.
TEST(Db2dPolyline, FittingInTheDrawingUndoes)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    id = ms->appendOdDbEntity(make2d({{0, 0, 0}, {4, 6, 0}, {8, 0, 0}, {12, 6, 0}}, false));
  }
  db->startUndoRecord();
  {
    OdDb2dPolylinePtr p = id.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(p->splineFit(OdDb2dPolyline::k2dCubicSplinePoly, 8), eOk);
    // One cubic span in eight segments gives nine points, on top of the four frame vertices.
    EXPECT_EQ(p->numVerts(), 4u + 9u);
  }
  {
    OdDb2dPolylinePtr p = id.safeOpenObject();
    OdGiRecordingDraw plain;
    p->worldDraw(&plain);
    // Set between the two drawings of the same polyline, so the one extra primitive can come from
    // nothing but the frame.
    db->setSysVarInt(L"SPLFRAME", 1);
    OdGiRecordingDraw framed;
    p->worldDraw(&framed);
    EXPECT_EQ(framed.primitives().size(), plain.primitives().size() + 1);
  }
  db->undo();
  OdDb2dPolylinePtr p = id.safeOpenObject();
  EXPECT_EQ(p->polyType(), OdDb2dPolyline::k2dSimplePoly);
  EXPECT_EQ(p->numVerts(), 4u);
  // Fitting had also marked the frame vertices as control points. Undo has to restore their type,
  // not just remove the generated ones.
  for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
    EXPECT_EQ(OdDb2dVertexPtr(it->entity())->vertexType(), OdDb2dVertex::k2dVertex);
  EXPECT_NEAR(curveLength(p.get()), 3 * std::sqrt(52.0), 1e-9);
}

// New vertices go where they are asked, erased vertices before them or not.
TEST(Db2dPolyline, VerticesInsertedAfterOneOrAppendedAfterErasedOnes)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    id = ms->appendOdDbEntity(make2d({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, false));
  }
  // Reads the x values in iterator order, without the erased vertices. It opens the polyline anew
  // at each call, so the caller has to give up its write handle first.
  const auto xs = [&] {
    std::vector<double> out;
    OdDb2dPolylinePtr p = id.safeOpenObject();
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
      out.push_back(OdDb2dVertex::cast(it->entity().get())->position().x);
    return out;
  };
  OdDb2dPolylinePtr p = id.safeOpenObject(OdDb::kForWrite);
  OdDbObjectIteratorPtr it = p->vertexIterator();
  // Erases the vertex at x = 0 while the iterator stands on it; stepping on from there must still
  // reach the one at x = 1.
  it->entity(OdDb::kForWrite)->erase();
  it->step();
  OdDb2dVertexPtr second = OdDb2dVertex::cast(it->entity().get());
  OdDb2dVertexPtr after = OdDb2dVertex::createObject();
  after->setPosition(OdGePoint3d(1.5, 0, 0));
  // The place is given by a vertex object and not by a number, so the erased one before it cannot
  // shift it.
  p->insertVertexAfter(second.get(), after.get());
  OdDb2dVertexPtr last = OdDb2dVertex::createObject();
  last->setPosition(OdGePoint3d(9, 0, 0));
  p->appendVertex(last.get());
  OdDb2dVertexPtr front = OdDb2dVertex::createObject();
  front->setPosition(OdGePoint3d(-1, 0, 0));
  p->insertVertexAt(0u, front.get());
  // Ends the write access before xs opens the same polyline for reading.
  p.release();
  // The 0 is erased, 1.5 follows 1, the appended 9 comes after 3, and -1 is ahead of the first
  // vertex still present.
  EXPECT_EQ((std::vector<double>{-1, 1, 1.5, 2, 3, 9}), xs());
}
