/*
 * Runs -CLOUD with typed answers and checks the polylines it leaves in the drawing. Each shape is
 * cut into equal steps of at most √3 times the radius, and every step becomes one arc, so vertex
 * counts follow from side lengths. The helpers fetch the single cloud, compare its bulges with the
 * radius and read the radius kept in the drawing. Further tests cover refused input, cancelling,
 * undo and the application settings CLOUDSHAPE and PICKSTYLE, which are set back by hand.
 */
#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbCircle.h"
#include "OdDbDictionary.h"
#include "OdDbEllipse.h"
#include "OdDbLayerTable.h"
#include "OdDbLine.h"
#include "OdDbLinetypeTable.h"
#include "OdDbSpline.h"
#include "OdDbText.h"
#include "OdDbXrecord.h"
#include "VyCloudTestUtils.h"

namespace
{
typedef OdSmartPtr<OdDbPolyline> Cloud;

CVyApplicationServices* app() { return GetVySystemServices()->GetApplicationServices(); }

// The one cloud of the drawing, with every arc of radius r bowing the same way.
Cloud onlyCloud(VyTestSession& session)
{
  // EXPECT is used because ASSERT cannot return from a function with a result. A null cloud comes
  // back if there is none, so callers assert on it before use.
  const std::vector<Cloud> clouds = cloudsIn(session);
  EXPECT_EQ(1u, clouds.size());
  return clouds.empty() ? Cloud() : clouds[0];
}

// Recomputes each bulge from the distance between neighbouring vertices. A closed cloud has as
// many arcs as vertices, the last one running back to vertex 0 through the modulo, while an open
// one has one arc fewer. The sign is 1 for counter-clockwise arcs and -1 for clockwise ones. A
// chord longer than 2r would make the expected value NaN and fail the check.
void expectArcsOfRadius(const OdDbPolyline* cloud, double r, double sign)
{
  const unsigned n = cloud->numVerts();
  for (unsigned i = 0; i < (cloud->isClosed() ? n : n - 1); ++i)
  {
    OdGePoint3d a, b;
    cloud->getPointAt(i, a);
    cloud->getPointAt((i + 1) % n, b);
    EXPECT_NEAR(sign * cloudBulge(a.distanceTo(b), r), cloud->getBulgeAt(i), 1e-9) << "arc " << i;
  }
}

// Reads the first item of the record only. -1 stands for a missing or empty record and cannot be
// mistaken for a radius, which is positive.
double storedRadius(VyTestSession& session)
{
  OdDbDictionaryPtr nod = session.Document()->GetDatabase()->getNamedObjectsDictionaryId().safeOpenObject();
  OdSmartPtr<OdDbXrecord> record = OdDbXrecord::cast(nod->getAt(L"CLOUDSETTINGS", OdDb::kForRead).get());
  if (!record || !record->rbChain())
    return -1;
  return record->rbChain()->getDouble();
}

TEST(VyCommandCloudTest, RectangleAfterRadius)
{
  VyTestSession session;
  session.Run({"-CLOUD", "RA", "2", "R", "0,0", "10,5"});
  Cloud cloud = onlyCloud(session);
  ASSERT_TRUE(cloud);
  EXPECT_TRUE(cloud->isClosed());
  // Sides of 10 and 5 take 3 and 2 steps of at most 2·√3.
  ASSERT_EQ(10u, cloud->numVerts());
  OdGePoint3d p;
  cloud->getPointAt(0, p);
  EXPECT_TRUE(samePoint({0, 0, 0}, p));
  cloud->getPointAt(1, p);
  EXPECT_TRUE(samePoint({10.0 / 3, 0, 0}, p)) << "counter-clockwise from the first corner";
  expectArcsOfRadius(cloud, 2, 1);
  double width = -1;
  EXPECT_EQ(eOk, cloud->getConstantWidth(width));
  EXPECT_EQ(0.0, width);
  EXPECT_EQ(2.0, storedRadius(session));
  // The finished rectangle also becomes the default shape of the next run; 2 is the value that
  // DefaultFollowsTheShapeSetting shows as Rectangular.
  EXPECT_EQ(2, app()->GetInt(L"CLOUDSHAPE"));
}

TEST(VyCommandCloudTest, CalligraphyWidensEachArc)
{
  VyTestSession session;
  // The corners are given from upper right to lower left, so counter-clockwise means leftwards
  // along the top side first: 10 - 10/3 = 20/3.
  session.Run({"-CLOUD", "RA", "2", "S", "C", "R", "10,5", "0,0"});
  Cloud cloud = onlyCloud(session);
  ASSERT_TRUE(cloud);
  for (unsigned i = 0; i < cloud->numVerts(); ++i)
  {
    double start = -1, end = -1;
    cloud->getWidthsAt(i, start, end);
    EXPECT_EQ(0.0, start);
    EXPECT_EQ(0.5, end);
  }
  OdGePoint3d p;
  cloud->getPointAt(0, p);
  EXPECT_TRUE(samePoint({10, 5, 0}, p));
  cloud->getPointAt(1, p);
  EXPECT_TRUE(samePoint({20.0 / 3, 5, 0}, p)) << "counter-clockwise from the first corner, whichever corner it is";
  expectArcsOfRadius(cloud, 2, 1);
}

TEST(VyCommandCloudTest, EllipseAndFreehand)
{
  {
    VyTestSession session;
    // The first two points are the ends of one axis and 3 is half the other, which gives centre
    // (5,0) and half-axes 5 and 3, the numbers in the equation below.
    session.Run({"-CLOUD", "RA", "1", "E", "0,0", "10,0", "3"});
    Cloud cloud = onlyCloud(session);
    ASSERT_TRUE(cloud);
    EXPECT_TRUE(cloud->isClosed());
    for (unsigned i = 0; i < cloud->numVerts(); ++i)
    {
      OdGePoint3d p;
      cloud->getPointAt(i, p);
      EXPECT_NEAR(1.0, (p.x - 5) * (p.x - 5) / 25 + p.y * p.y / 9, 1e-9) << "on the ellipse";
    }
    expectArcsOfRadius(cloud, 1, 1);
  }
  {
    // The path closes when it comes back within one radius of its start.
    VyTestSession session;
    // The last point is 0.71 from the start, so the path closes without Enter. That point is not
    // kept as a vertex: the closing side runs from (3,3) straight to (0,0).
    session.Run({"-CLOUD", "RA", "1", "F", "0,0", "3,0", "3,3", "0.5,0.5"});
    Cloud cloud = onlyCloud(session);
    ASSERT_TRUE(cloud);
    EXPECT_TRUE(cloud->isClosed());
    EXPECT_EQ(2u + 2u + 3u, cloud->numVerts()) << "3, 3 and the closing 4.24 in steps of at most √3";
  }
  {
    // Enter leaves the path open; its arcs bow to its left.
    VyTestSession session;
    session.Run({"-CLOUD", "RA", "1", "F", "0,0", "3,0", ""});
    Cloud cloud = onlyCloud(session);
    ASSERT_TRUE(cloud);
    EXPECT_FALSE(cloud->isClosed());
    // A length of 3 takes two steps of at most √3, and an open path has one vertex more than it
    // has steps.
    EXPECT_EQ(3u, cloud->numVerts());
    expectArcsOfRadius(cloud, 1, -1);
  }
}

TEST(VyCommandCloudTest, ConvertedCurvesReplaceTheirSource)
{
  struct Case
  {
    const char* name;
    std::function<OdDbEntityPtr()> make;
    QStringList input;
    double sign;
    // Expected vertex count, or 0 where it is not checked.
    unsigned vertices;
  };
  // The last input answers the question about reversing: Y turns the circle's sign from 1 to -1,
  // and Enter counts as N. The circle's 31.42 takes 19 steps of at most √3, each polyline side of
  // 4 takes 3, and the line of 6 takes 4. Open curves add one vertex, so the 3D polyline has 3 + 3
  // + 1 = 7. The lightweight polyline is drawn clockwise, hence its -1 without reversing.
  const Case cases[] = {
    {"circle", [] {
       OdSmartPtr<OdDbCircle> c = OdDbCircle::createObject();
       c->setRadius(5);
       return OdDbEntityPtr(c);
     }, {"-CLOUD", "RA", "1", "Y", "5,0", "N"}, 1, 19},
    {"circle reversed", [] {
       OdSmartPtr<OdDbCircle> c = OdDbCircle::createObject();
       c->setRadius(5);
       return OdDbEntityPtr(c);
     }, {"-CLOUD", "RA", "1", "O", "5,0", "Y"}, -1, 19},
    {"ellipse", [] {
       OdSmartPtr<OdDbEllipse> e = OdDbEllipse::createObject();
       e->set({0, 0, 0}, {0, 0, 1}, {5, 0, 0}, 0.6);
       return OdDbEntityPtr(e);
     }, {"-CLOUD", "RA", "1", "Y", "5,0", ""}, 1, 0},
    {"lightweight polyline", [] {
       OdDbPolylinePtr p = OdDbPolyline::createObject();
       p->addVertexAt(0, {0, 0});
       p->addVertexAt(1, {0, 4});
       p->addVertexAt(2, {4, 4});
       p->addVertexAt(3, {4, 0});
       p->setClosed(true);
       return OdDbEntityPtr(p);
     }, {"-CLOUD", "RA", "1", "Y", "0,2", "N"}, -1, 12},
    {"spline", [] {
       OdSmartPtr<OdDbSpline> sp = OdDbSpline::createObject();
       sp->setFitData({{0, 0, 0}, {3, 2, 0}, {6, 0, 0}}, 3, 0.0, OdGeVector3d(), OdGeVector3d());
       return OdDbEntityPtr(sp);
     }, {"-CLOUD", "RA", "1", "Y", "0,0", "N"}, -1, 0},
    {"3D polyline", [] {
       OdSmartPtr<OdDb3dPolyline> p = OdDb3dPolyline::createObject();
       for (const OdGePoint3d& at : {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 0)})
       {
         OdSmartPtr<OdDb3dPolylineVertex> v = OdDb3dPolylineVertex::createObject();
         v->setPosition(at);
         p->appendVertex(v.get());
       }
       return OdDbEntityPtr(p);
     }, {"-CLOUD", "RA", "1", "Y", "2,0", "N"}, -1, 7},
    {"line", [] {
       OdSmartPtr<OdDbLine> l = OdDbLine::createObject();
       l->setEndPoint({6, 0, 0});
       return OdDbEntityPtr(l);
     }, {"-CLOUD", "RA", "1", "Y", "3,0", "N"}, -1, 5},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    OdDbEntityPtr source = c.make();
    addEntity(session.Document(), source);
    session.Run(c.input);
    Cloud cloud = onlyCloud(session);
    ASSERT_TRUE(cloud);
    if (c.vertices)
      EXPECT_EQ(c.vertices, cloud->numVerts());
    expectArcsOfRadius(cloud, 1, c.sign);
    EXPECT_TRUE(source->isErased());
    // One undo must take back both the erasing and the new cloud. The source pointer stays usable
    // meanwhile, because an erased object is only marked as such.
    session.Document()->GetDatabase()->undo();
    EXPECT_FALSE(source->isErased()) << "undo brings the source back";
    EXPECT_TRUE(cloudsIn(session).empty());
  }
}

TEST(VyCommandCloudTest, AnEntityThatIsNoCurveIsPickedAgain)
{
  VyTestSession session;
  OdSmartPtr<OdDbText> text = OdDbText::createObject();
  // Far from the circle, so that the pick at (20,0) meets only the text and the one at (5,0) only
  // the circle.
  text->setPosition({20, 0, 0});
  text->setTextString(L"A");
  addEntity(session.Document(), text);
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setRadius(5);
  addEntity(session.Document(), circle);
  const QString transcript = session.Run({"-CLOUD", "RA", "1", "Y", "20,0", "5,0", ""});
  EXPECT_TRUE(transcript.contains("Unable to convert selected entity to revision cloud.")) << qPrintable(transcript);
  EXPECT_EQ(2, session.CommandLine().Prompts().filter("Specify entity").size());
  EXPECT_EQ(1u, cloudsIn(session).size());
  EXPECT_FALSE(text->isErased());
}

TEST(VyCommandCloudTest, PickStyleIsBackAfterACancelledPick)
{
  VyTestSession session;
  app()->SetInt(L"PICKSTYLE", 3);
  session.Run({"-CLOUD", "Y", "*Cancel*"});
  EXPECT_EQ(3, app()->GetInt(L"PICKSTYLE"));
  // The setting belongs to the application and not to the document, so it is put back to 1 for
  // later tests. The check above is an EXPECT, so this line runs even when it fails.
  app()->SetInt(L"PICKSTYLE", 1);
}

TEST(VyCommandCloudTest, RadiusThenEscapeDrawsNothing)
{
  VyTestSession session;
  session.Run({"-CLOUD", "RA", "*Cancel*"});
  EXPECT_TRUE(cloudsIn(session).empty());
  EXPECT_EQ(-1, storedRadius(session)) << "no finished cloud, no stored radius";
  // 0 and -1 are each refused and asked again, which makes three radius prompts before 3 is taken.
  const QString transcript = session.Run({"-CLOUD", "RA", "0", "-1", "3", "*Cancel*"});
  EXPECT_EQ(3, transcript.count("Specify arc radius")) << qPrintable(transcript);
}

TEST(VyCommandCloudTest, TooManyArcsAskANewRadius)
{
  VyTestSession session;
  // With radius 0.001 a side of 100 would need over 57,000 steps. The command asks for the radius
  // again and then uses the corners already given, as nothing is typed after the 10.
  const QString transcript = session.Run({"-CLOUD", "RA", "0.001", "R", "0,0", "100,100", "10"});
  EXPECT_TRUE(transcript.contains("Specify arc radius <0.0010>")) << qPrintable(transcript);
  Cloud cloud = onlyCloud(session);
  ASSERT_TRUE(cloud);
  expectArcsOfRadius(cloud, 10, 1);
}

TEST(VyCommandCloudTest, DefaultFollowsTheShapeSetting)
{
  struct Case
  {
    int setting;
    const char* shown;
  };
  // A value outside 0 to 2, here 7, is treated as Freehand.
  const Case cases[] = {{0, "<Elliptical>"}, {1, "<Freehand>"}, {2, "<Rectangular>"}, {7, "<Freehand>"}};
  for (const Case& c : cases)
  {
    VyTestSession session;
    app()->SetInt(L"CLOUDSHAPE", c.setting);
    const QString transcript = session.Run({"-CLOUD", "*Cancel*"});
    EXPECT_TRUE(transcript.contains(QString("[Elliptical/Freehand/Rectangular/RAdius/entitY/seTtings] ") + c.shown))
      << qPrintable(transcript);
  }
  app()->SetInt(L"CLOUDSHAPE", 1);
}

TEST(VyCommandCloudTest, SettingsGiveTheCloudItsProperties)
{
  VyTestSession session;
  CVyDatabase* db = session.Document()->GetDatabase();
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdSmartPtr<OdDbLayerTableRecord> marks = OdDbLayerTableRecord::createObject();
  marks->setName(L"Marks");
  const OdDbObjectId marksId = layers->add(marks);
  OdSmartPtr<OdDbLayerTableRecord> external = OdDbLayerTableRecord::createObject();
  // A vertical bar marks a layer that belongs to an external reference, and the command must
  // refuse it although the layer exists.
  external->setName(L"site|walls");
  layers->add(external);
  // The table stays open in this scope while the command runs, so write access is given up first.
  layers->downgradeOpen();
  const QString transcript =
    session.Run({"-CLOUD", "T", "L", "missing", "Marks", "L", "site|walls", "C", "5", "T", "continuous", "W", "0.33",
                 "0.35", "*Cancel*", "RA", "1", "F", "0,0", "3,0", ""});
  EXPECT_TRUE(transcript.contains("Cannot find layer \"missing\".")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Invalid layer name.")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("A weight in LineWeight UnitSystem is required.")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("LineStyle = continuous")) << "kept as typed: " << qPrintable(transcript);
  Cloud cloud = onlyCloud(session);
  ASSERT_TRUE(cloud);
  EXPECT_EQ(marksId, cloud->layerId());
  EXPECT_EQ(5, cloud->colorIndex());
  EXPECT_EQ(db->getLinetypeContinuousId(), cloud->linetypeId());
  EXPECT_EQ(OdDb::kLnWt035, cloud->lineWeight());
}
} // namespace
