#include "CVyDocument.h"
#include "OdDbBlockTable.h"
#include "OdDbEllipse.h"
#include "OdDbPolyline.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
template <class T>
std::vector<OdSmartPtr<T>> entitiesIn(CVyDocument* document)
{
  std::vector<OdSmartPtr<T>> found;
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdSmartPtr<T> e = T::cast(it->entity()))
      found.push_back(e);
  return found;
}
const double kPi = 3.141592653589793;
} // namespace

TEST(VyCommandEllipseTest, EachTypedRoadMakesItsEllipse)
{
  struct Case
  {
    const char* name;
    QStringList input;
    bool isometric;
    double cx, cy, mx, my, ratio, start, end;
  } cases[] = {
    {"axis ends, short other axis", {"ELLIPSE", "0,0", "10,0", "2"}, false, 5, 0, 5, 0, 0.4, 0, 2 * kPi},
    {"axis ends, long other axis", {"ELLIPSE", "0,0", "10,0", "8"}, false, 5, 0, 0, -8, 0.625, 0, 2 * kPi},
    {"centre", {"ELLIPSE", "C", "5,0", "10,0", "2"}, false, 5, 0, 5, 0, 0.4, 0, 2 * kPi},
    {"rotation 60", {"ELLIPSE", "0,0", "10,0", "R", "60"}, false, 5, 0, 5, 0, 0.5, 0, 2 * kPi},
    {"arc by axis ends", {"ELLIPSE", "A", "0,0", "10,0", "2", "0", "90"}, false, 5, 0, -5, 0, 0.4, 0, kPi / 2},
    {"arc, equal ends make a half", {"ELLIPSE", "Arc", "0,0", "10,0", "2", "90", "90"}, false, 5, 0, -5, 0, 0.4,
     kPi / 2, -kPi / 2},
    {"arc by centre, total angle", {"ELLIPSE", "A", "C", "5,0", "10,0", "8", "0", "T", "90"}, false, 5, 0, 0, 8,
     0.625, 0, kPi / 2},
    {"isocircle, top plane", {"ELLIPSE", "I", "1,1", "2"}, true, 1, 1, -2.449489742783178, 0, 0.5773502691896258, 0,
     2 * kPi},
    {"isocircle by diameter", {"ELLIPSE", "I", "1,1", "D", "4"}, true, 1, 1, -2.449489742783178, 0,
     0.5773502691896258, 0, 2 * kPi},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    session.Document()->GetDatabase()->setSysVarInt(L"SNAPSTYL", c.isometric ? 1 : 0);
    session.Document()->GetDatabase()->setSysVarInt(L"SNAPISOPAIR", 1);
    const QString transcript = session.Run(c.input);
    const auto ellipses = entitiesIn<OdDbEllipse>(session.Document());
    ASSERT_EQ(1u, ellipses.size()) << qPrintable(transcript);
    const OdDbEllipsePtr& e = ellipses[0];
    EXPECT_NEAR(e->center().x, c.cx, 1e-9);
    EXPECT_NEAR(e->center().y, c.cy, 1e-9);
    EXPECT_NEAR(e->majorAxis().x, c.mx, 1e-9);
    EXPECT_NEAR(e->majorAxis().y, c.my, 1e-9);
    EXPECT_NEAR(e->radiusRatio(), c.ratio, 1e-9);
    EXPECT_NEAR(e->startAngle(), c.start, 1e-9);
    EXPECT_NEAR(e->endAngle(), c.end, 1e-9);
  }
}

TEST(VyCommandEllipseTest, UnusableValuesDrawNothing)
{
  struct Case
  {
    const char* name;
    QStringList input;
  } cases[] = {
    {"rotation 90", {"ELLIPSE", "0,0", "10,0", "R", "90"}},
    {"rotation a hair off 90", {"ELLIPSE", "0,0", "10,0", "R", "89.99999999"}},
    {"other axis too short", {"ELLIPSE", "0,0", "10,0", "0.049"}},
    {"zero axis by centre", {"ELLIPSE", "C", "5,0", "5,0"}},
    {"cancel at the start angle", {"ELLIPSE", "A", "0,0", "10,0", "2", "*Cancel*"}},
    {"Enter at the first prompt", {"ELLIPSE", ""}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    const QString transcript = session.Run(c.input);
    EXPECT_TRUE(entitiesIn<OdDbEllipse>(session.Document()).empty()) << qPrintable(transcript);
  }
}

TEST(VyCommandEllipseTest, SameEndPointIsAskedAgain)
{
  VyTestSession session;
  const QString transcript = session.Run({"ELLIPSE", "1,1", "1,1", "5,1", "1"});
  EXPECT_TRUE(transcript.contains("End point cannot be the same as the start point.")) << qPrintable(transcript);
  EXPECT_EQ(1u, entitiesIn<OdDbEllipse>(session.Document()).size());
}

TEST(VyCommandEllipseTest, PellipseAppendsAClosedPolylineOnTheEllipse)
{
  VyTestSession session;
  session.Document()->GetDatabase()->setPELLIPSE(true);
  session.Run({"ELLIPSE", "0,0", "10,0", "2"});
  EXPECT_TRUE(entitiesIn<OdDbEllipse>(session.Document()).empty());
  const auto polylines = entitiesIn<OdDbPolyline>(session.Document());
  ASSERT_EQ(1u, polylines.size());
  EXPECT_TRUE(polylines[0]->isClosed());
  EXPECT_GE(polylines[0]->numVerts(), 4u);
  // Every vertex lies on the ellipse x^2/25 + y^2/4 = 1 about (5,0).
  for (unsigned i = 0; i < polylines[0]->numVerts(); ++i)
  {
    OdGePoint2d p;
    polylines[0]->getPointAt(i, p);
    EXPECT_NEAR(std::pow((p.x - 5) / 5, 2) + std::pow(p.y / 2, 2), 1.0, 1e-9);
  }
}

// Angles of any size come back at once (a start above a full turn is kept as typed).
TEST(VyCommandEllipseTest, HugeTypedAnglesEndAtOnce)
{
  const QStringList inputs[] = {
    {"ELLIPSE", "A", "0,0", "10,0", "2", "1e300", "1e15"},
    {"ELLIPSE", "A", "0,0", "10,0", "2", "-1e300", "90"},
    {"ELLIPSE", "A", "C", "5,0", "10,0", "8", "0", "T", "1e200"},
    {"ELLIPSE", "A", "0,0", "10,0", "R", "45", "0", "P", "1e100"},
  };
  for (const QStringList& input : inputs)
  {
    SCOPED_TRACE(input.join(' ').toStdString());
    VyTestSession session;
    const QString transcript = session.Run(input);
    const auto ellipses = entitiesIn<OdDbEllipse>(session.Document());
    ASSERT_EQ(1u, ellipses.size()) << qPrintable(transcript);
    double s = 0, e = 0;
    ellipses[0]->getStartParam(s);
    ellipses[0]->getEndParam(e);
    EXPECT_TRUE(std::isfinite(s) && std::isfinite(e) && e >= s) << s << " " << e;
  }
}

// An other axis so long that the ratio of the axes falls below what files hold is refused as
// an axis too short is.
TEST(VyCommandEllipseTest, RatioBelowWhatFilesHoldIsRefused)
{
  for (const char* distance : {"1e308", "5000001"})
  {
    VyTestSession session;
    const QString transcript = session.Run({"ELLIPSE", "0,0", "10,0", distance});
    EXPECT_TRUE(entitiesIn<OdDbEllipse>(session.Document()).empty()) << qPrintable(transcript);
    EXPECT_TRUE(transcript.contains("Invalid value.")) << qPrintable(transcript);
  }
  // Just inside the limit the ellipse is drawn.
  VyTestSession session;
  session.Run({"ELLIPSE", "0,0", "10,0", "4999999"});
  EXPECT_EQ(1u, entitiesIn<OdDbEllipse>(session.Document()).size());
}
