/*
 * Runs EXPLODEX through a scripted prompt and checks what becomes of ellipses and splines: which
 * are erased, which polylines replace them and which messages appear. Each test builds a session,
 * adds entities, feeds Run the typed answers in prompt order, an empty string being Enter, and
 * then reads the transcript and the drawing. The spline precision outlives a drawing and the
 * polyline type is held by the host services, so a test that changes such a setting can affect
 * later ones.
 */
#include "CVyDatabase.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDbEllipse.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VyModifyTest;

// EXPLODEX typed at the prompt.
namespace
{
struct ExplodeXSession
{
  VyTestSession session;
  CVyDocument* doc() const { return session.Document(); }
  QString Run(const QStringList& lines) { return session.Run(lines); }

  // The major radius is 4 along X and the ratio 0.5 makes the minor one 2. Parameter 0 lies at (4,
  // 0, z), which is where a test expects the first polyline vertex.
  OdDbObjectId ellipse(double z = 0.0, double start = 0.0, double end = 2 * M_PI)
  {
    OdSmartPtr<OdDbEllipse> e = OdDbEllipse::createObject();
    e->set(OdGePoint3d(0, 0, z), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.5, start, end);
    return addEntity(doc(), e.get());
  }

  // Three of the fit points span the plane z = 0, so lifting the second to z = 3 leaves the curve
  // in no single plane. It starts at x = 20, clear of the ellipse, which ends at x = 4.
  OdDbObjectId spline(bool flat = true)
  {
    OdSmartPtr<OdDbSpline> s = OdDbSpline::createObject();
    OdGePoint3dArray points{{20, 0, 0}, {22, 2, flat ? 0.0 : 3.0}, {24, 0, 0}, {26, 3, 0}};
    s->setFitData(points, 3, 0.0, OdGeVector3d(), OdGeVector3d());
    return addEntity(doc(), s.get());
  }

  // The cast gives null for entities of another class, so these drop out; the rest keep the order
  // of the drawing.
  template <class T>
  std::vector<OdSmartPtr<T>> all() const
  {
    std::vector<OdSmartPtr<T>> found;
    for (const OdDbEntityPtr& e : entitiesIn(doc()))
      if (OdSmartPtr<T> t = T::cast(e.get()))
        found.push_back(t);
    return found;
  }
};
} // namespace

TEST(VyCommandExplodeXTest, AnEllipseBecomesAClosedPolylineInItsPlaneWithoutQuestions)
{
  ExplodeXSession s;
  const OdDbObjectId full = s.ellipse(5.0);
  // The Enter ends the selection. No answer follows it, because an ellipse needs neither the
  // option nor a precision.
  const QString out = s.Run({"EXPLODEX", "ALL", ""});
  EXPECT_FALSE(out.contains("Specify option")) << out.toStdString();
  EXPECT_FALSE(out.contains("precision")) << out.toStdString();
  EXPECT_TRUE(full.isErased());
  const auto polylines = s.all<OdDbPolyline>();
  ASSERT_EQ(polylines.size(), 1u);
  const OdSmartPtr<OdDbPolyline>& p = polylines[0];
  EXPECT_TRUE(p->isClosed());
  EXPECT_NEAR(p->elevation(), 5.0, 1e-12);
  OdGePoint3d first, last;
  p->getPointAt(0, first);
  p->getPointAt(p->numVerts() - 1, last);
  EXPECT_TRUE(samePoint({4, 0, 5}, first, 1e-9));
  // The closed flag already joins the last vertex to the first, so a repeated start point would
  // add a segment of zero length.
  EXPECT_FALSE(first.isEqualTo(last)) << "no doubled closing vertex";
  s.Run({"U"});
  EXPECT_FALSE(full.isErased());
  EXPECT_TRUE(s.all<OdDbPolyline>().empty());
}

TEST(VyCommandExplodeXTest, ThePrecisionIsAskedForSplinesAndRememberedInAnotherDrawing)
{
  ExplodeXSession s;
  const OdDbObjectId spline = s.spline();
  s.Run({"EXPLODEX", "ALL", "", "3"});
  EXPECT_TRUE(spline.isErased());
  const auto coarse = s.all<OdDbPolyline>();
  ASSERT_EQ(coarse.size(), 1u);
  const unsigned coarseCount = coarse[0]->numVerts();

  // The new drawing holds no polyline yet, and doc() asks the session afresh, so the spline added
  // next and the count of one below belong to it.
  s.session.Host().NewDocument();
  s.spline();
  // 100 is out of range: the remembered value is kept.
  const QString out = s.Run({"EXPLODEX", "ALL", "", "100", ""});
  EXPECT_TRUE(out.contains("Specify precision for spline <3>")) << out.toStdString();
  const auto same = s.all<OdDbPolyline>();
  ASSERT_EQ(same.size(), 1u);
  EXPECT_EQ(same[0]->numVerts(), coarseCount);
  // Finer precision gives more vertices.
  s.spline();
  // L takes the newest entity, the spline, and leaves the earlier polyline alone; the new polyline
  // is then the second one found.
  s.Run({"EXPLODEX", "L", "", "20"});
  const auto both = s.all<OdDbPolyline>();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_GT(both[1]->numVerts(), coarseCount);
}

TEST(VyCommandExplodeXTest, BothKindsSelectedAfterTheStartAskWhichToExplode)
{
  const struct
  {
    const char* answer;
    bool ellipseGone;
    bool splineGone;
    const char* message;
  } cases[] = {
    {"", true, true, nullptr},
    {"E", true, false, "Cannot explode 1 entity."},
    {"S", false, true, nullptr},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.answer);
    ExplodeXSession s;
    const OdDbObjectId ellipse = s.ellipse();
    const OdDbObjectId spline = s.spline();
    QStringList lines{"EXPLODEX", "ALL", "", c.answer};
    // The last Enter accepts the precision, which is asked when splines are among the kinds to
    // explode; the answer E leads to no such question.
    if (c.splineGone)
      lines << "";
    const QString out = s.Run(lines);
    EXPECT_TRUE(out.contains("Specify option [Ellipse/Spline/Both] <Both>")) << out.toStdString();
    EXPECT_EQ(ellipse.isErased(), c.ellipseGone);
    EXPECT_EQ(spline.isErased(), c.splineGone);
    // Choosing E reports the spline left over, while S passes over the ellipse silently. The
    // search is case-sensitive, so the typed EXPLODEX does not count as "explode".
    if (c.message)
      EXPECT_TRUE(out.contains(c.message)) << out.toStdString();
    else
      EXPECT_FALSE(out.contains("explode")) << out.toStdString();
  }
}

TEST(VyCommandExplodeXTest, APreselectionOfBothKindsIsExplodedWithoutTheOption)
{
  ExplodeXSession s;
  const OdDbObjectId ellipse = s.ellipse();
  const OdDbObjectId spline = s.spline();
  s.doc()->getUserIO()->SetPreselection({ellipse, spline});
  // The single Enter answers the spline precision; the selection is already made.
  const QString out = s.Run({"EXPLODEX", ""});
  EXPECT_FALSE(out.contains("Specify option")) << out.toStdString();
  EXPECT_TRUE(ellipse.isErased());
  EXPECT_TRUE(spline.isErased());

  // A preselection of neither kind is dropped: the user is asked.
  const OdDbObjectId line = addLine(s.doc(), {0, 0, 0}, {1, 0, 0});
  const OdDbObjectId other = s.ellipse();
  s.doc()->getUserIO()->SetPreselection({line});
  // L finds the ellipse, which was added after the line.
  const QString asked = s.Run({"EXPLODEX", "L", ""});
  EXPECT_TRUE(asked.contains("Select entities")) << asked.toStdString();
  EXPECT_TRUE(other.isErased());
  EXPECT_FALSE(line.isErased());
}

TEST(VyCommandExplodeXTest, PolylineTypeZeroGivesOldPolylines)
{
  OdDbHostAppServices* services = nullptr;
  ExplodeXSession s;
  services = s.doc()->GetDatabase()->appServices();
  ASSERT_TRUE(services);
  const OdInt16 saved = services->getPLINETYPE();
  services->setPLINETYPE(0);
  s.ellipse(0.0, 0.0, M_PI);
  s.Run({"EXPLODEX", "ALL", ""});
  // Restored before the assertions, since a failing ASSERT leaves the test at once and would carry
  // type 0 into later tests.
  services->setPLINETYPE(saved);
  const auto old = s.all<OdDb2dPolyline>();
  ASSERT_EQ(old.size(), 1u);
  EXPECT_FALSE(old[0]->isClosed()) << "a half ellipse stays open";
  EXPECT_TRUE(s.all<OdDbPolyline>().empty());
}

TEST(VyCommandExplodeXTest, RefusedAndFailedAreToldTogether)
{
  ExplodeXSession s;
  const OdDbObjectId bent = s.spline(false);
  OdSmartPtr<OdDbSpline> empty = OdDbSpline::createObject();
  // A spline without fit data is selected like the others but cannot be converted, which gives the
  // failed count.
  const OdDbObjectId broken = addEntity(s.doc(), empty.get());
  // Letting go of the pointer keeps the test from holding the entity open while the command works
  // on it.
  empty = nullptr;
  const OdDbObjectId ellipse = s.ellipse();
  // After the selection, the first Enter takes Both and the second takes the offered precision.
  const QString out = s.Run({"EXPLODEX", "ALL", "", "", ""});
  const int refused = out.indexOf("Cannot explode 1 entity.");
  const int failed = out.indexOf("1 was not able to be exploded.");
  EXPECT_GE(refused, 0) << out.toStdString();
  // indexOf gives -1 for missing text, so being greater than refused proves both presence and
  // order.
  EXPECT_GT(failed, refused) << out.toStdString();
  EXPECT_FALSE(bent.isErased());
  EXPECT_FALSE(broken.isErased());
  EXPECT_TRUE(ellipse.isErased());

  // One failed entity alone has nothing to explode.
  ExplodeXSession single;
  OdSmartPtr<OdDbSpline> nothing = OdDbSpline::createObject();
  addEntity(single.doc(), nothing.get());
  nothing = nullptr;
  const QString alone = single.Run({"EXPLODEX", "ALL", "", ""});
  EXPECT_TRUE(alone.contains("There is nothing to explode.")) << alone.toStdString();
}
