// The drawing view: what it paints where, zoom and pan, and what the mouse gives.
#include "CVyDrawingView.h"
#include "OdGiDrawable.h"
#include "OdGiRecordingDraw.h"
#include "VyWindowTestUtils.h"

#include <QSignalSpy>
#include <cmath>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// The RGB values the tests expect for colour index 1 (red), index 3 (green), index 5 or the
// sample's true colour (blue), and index 30 (orange).
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kOrange(255, 128, 0);

// A test records geometry into drawing, hands it over with SetDrawing, frames it with ZoomExtents
// or a view setting, and then compares the picture from Render with positions from ToPixel.
// GoogleTest builds the fixture anew for each test, so zoom, traits and recorded geometry don't
// carry over.
class DrawingView : public ::testing::Test
{
protected:
  CVyDrawingView view;
  OdGiRecordingDraw drawing;

  void SetUp() override
  {
    // The fixed size matters to the mouse tests, whose pixel positions such as (260, 120) must lie
    // inside the window.
    view.resize(400, 300);
    view.show();
  }
  // A red line, a blue circle in true colour and a filled green square.
  void DrawSample()
  {
    // Traits hold for what is recorded after them, so each colour is set just before its shape.
    // The true colour replaces index 1 for the circle, and index 3 replaces the true colour for
    // the square.
    OdGiSubEntityTraits& traits = drawing.subEntityTraits();
    traits.setColor(1);
    const OdGePoint3d line[2] = {{0, 0, 0}, {100, 0, 0}};
    drawing.geometry().polyline(2, line);
    traits.setTrueColor(OdGiColor::fromRGB(0, 0, 255));
    drawing.geometry().circle(OdGePoint3d(50, 40, 0), 10, OdGeVector3d::kZAxis);
    traits.setColor(3);
    traits.setFillType(kOdGiFillAlways);
    const OdGePoint3d square[4] = {{80, 50, 0}, {100, 50, 0}, {100, 70, 0}, {80, 70, 0}};
    drawing.geometry().polygon(4, square);
    // The fill is switched off again so that geometry a test adds later to the same recording is
    // not filled by accident.
    traits.setFillType(kOdGiFillNever);
    view.SetDrawing(drawing);
    // Zooming comes after SetDrawing because it frames what the view holds: here a box from (0, 0)
    // to (100, 70), as the square reaches highest and the line is widest.
    view.ZoomExtents();
  }
};
} // namespace

TEST_F(DrawingView, PaintsEachPrimitiveWhereItsExtentsSayInItsColour)
{
  DrawSample();
  const QImage image = view.Render();
  const QColor background = view.Background();
  // Without a point and radius countNear goes over the whole image, so a blank picture would give
  // exactly width times height.
  EXPECT_LT(countNear(image, background), image.width() * image.height()) << "blank image";

  EXPECT_GT(countNear(image, kRed, view.ToPixel(OdGePoint3d(50, 0, 0)), 2), 0);
  // The circle has centre (50, 40) and radius 10, so (60, 40) lies on its outline, while the
  // centre is 10 units from the nearest stroke.
  EXPECT_GT(countNear(image, kBlue, view.ToPixel(OdGePoint3d(60, 40, 0)), 2), 0);
  EXPECT_EQ(countNear(image, kBlue, view.ToPixel(OdGePoint3d(50, 40, 0)), 2), 0) << "circle is not filled";
  // A radius of 3 gives a box of 7 by 7, or 49 pixels. Asking for more than 40 needs a filled
  // area; a thin outline through the box could not supply them.
  EXPECT_GT(countNear(image, kGreen, view.ToPixel(OdGePoint3d(90, 60, 0)), 3), 40) << "solid fill";
  // Zoom extents puts the whole drawing in the window, with a margin.
  for (const OdGePoint3d& corner : {OdGePoint3d(0, 0, 0), OdGePoint3d(100, 70, 0)})
  {
    const QPointF p = view.ToPixel(corner);
    // The comparisons are strict, so a corner exactly on the window's edge fails as well; this is
    // what demands the margin.
    EXPECT_GT(p.x(), 0);
    EXPECT_LT(p.x(), view.width());
    EXPECT_GT(p.y(), 0);
    EXPECT_LT(p.y(), view.height());
  }
}

TEST_F(DrawingView, ColourSevenFollowsTheBackgroundAndByLayerAsksTheLayer)
{
  OdGiSubEntityTraits& traits = drawing.subEntityTraits();
  const OdGePoint3d line[2] = {{0, 0, 0}, {10, 0, 0}};
  traits.setColor(7);
  drawing.geometry().polyline(2, line);
  const OdGePoint3d other[2] = {{0, 5, 0}, {10, 5, 0}};
  // Index 256 means by layer, so the second line has no colour of its own. The layer id is a
  // made-up pointer value that just has to match the one the callback compares with.
  traits.setColor(256);
  traits.setLayer(reinterpret_cast<OdDbStub*>(0x10));
  drawing.geometry().polyline(2, other);

  // Any layer but 0x10 gets colour 7, so the orange further down appears only if the view passes
  // the recorded layer to this callback and uses its answer.
  view.DisplayTraits().layerColor = [](OdDbStub* layer) {
    return layer == reinterpret_cast<OdDbStub*>(0x10) ? OdGiColor::fromIndex(30) : OdGiColor::fromIndex(7);
  };
  view.SetDrawing(drawing);
  view.ZoomExtents();
  QImage image = view.Render();
  EXPECT_GT(countNear(image, Qt::white, view.ToPixel(OdGePoint3d(5, 0, 0)), 2), 0);
  EXPECT_GT(countNear(image, kOrange, view.ToPixel(OdGePoint3d(5, 5, 0)), 2), 0) << "colour 30 of the layer";

  view.SetBackground(Qt::white);
  // The same recording is set again after the background changes, and the zoom is left alone. The
  // line of colour 7, white before, must now come out black.
  view.SetDrawing(drawing);
  image = view.Render();
  EXPECT_GT(countNear(image, Qt::black, view.ToPixel(OdGePoint3d(5, 0, 0)), 2), 0);
}

TEST_F(DrawingView, AFadeTakesColoursHalfwayTowardsTheBackground)
{
  drawing.subEntityTraits().setColor(1);
  const OdGePoint3d line[2] = {{0, 0, 0}, {10, 0, 0}};
  drawing.geometry().polyline(2, line);
  view.DisplayTraits().fade = 50;
  view.SetDrawing(drawing);
  view.ZoomExtents();
  const QImage image = view.Render();
  const QColor b = view.Background();
  // The mean of pure red and the background, channel by channel. A background of (40, 40, 40)
  // would give (147, 20, 20).
  const QColor halfway((255 + b.red()) / 2, b.green() / 2, b.blue() / 2);
  const QPointF at = view.ToPixel(OdGePoint3d(5, 0, 0));
  // The tolerance of 12 is much tighter than the default 60. On black, a fade of 40 would leave
  // red at 153 instead of 127; the default would accept that difference of 26, and 12 does not.
  EXPECT_GT(countNear(image, halfway, at, 2, 12), 0);
  EXPECT_EQ(countNear(image, kRed, at, 2, 12), 0);
  view.DisplayTraits().fade = 0;
}

TEST_F(DrawingView, LinetypesLeaveGapsAndLineweightsWidenTheLine)
{
  OdGiSubEntityTraits& traits = drawing.subEntityTraits();
  traits.setColor(1);
  const OdGePoint3d dashed[2] = {{0, 0, 0}, {100, 0, 0}};
  traits.setLineType(reinterpret_cast<OdDbStub*>(0x20));
  drawing.geometry().polyline(2, dashed);
  // The null line type makes the heavy line continuous, because the callback below returns an
  // empty pattern for it.
  traits.setLineType(nullptr);
  traits.setColor(3);
  traits.setLineWeight(200); // 2 mm
  const OdGePoint3d heavy[2] = {{0, 40, 0}, {100, 40, 0}};
  drawing.geometry().polyline(2, heavy);
  // A positive number is a dash and a negative one a gap, in drawing units: 5 drawn and 5 left
  // out, so the pattern repeats every 10 units along the line of 100.
  view.DisplayTraits().lineTypePattern = [](OdDbStub* lineType, OdDbStub*) {
    return lineType ? std::vector<double>{5.0, -5.0} : std::vector<double>();
  };
  view.SetDrawing(drawing);
  view.ZoomExtents();
  const QImage image = view.Render();

  // Along the dashed line: red pixels and background pixels alternate.
  int red = 0, gaps = 0;
  // This takes 96 samples, from x = 2 to 97, and each raises either red or gaps. An even pattern
  // gives about 48 of both; the limit of 30 leaves room for samples in a gap that touch the end of
  // a dash within their one-pixel radius.
  for (double x = 2; x < 98; x += 1.0)
  {
    const QPointF p = view.ToPixel(OdGePoint3d(x, 0, 0));
    (countNear(image, kRed, p, 1) > 0 ? red : gaps)++;
  }
  EXPECT_GT(red, 30);
  EXPECT_GT(gaps, 30);
  // 2 mm is about 8 pixels across.
  const QPointF mid = view.ToPixel(OdGePoint3d(50, 40, 0));
  // Counts the rows, out of 21 around the line, whose single pixel is green. At 96 dots per inch 2
  // mm is 2 / 25.4 * 96 = 7.6 pixels, and asking for 6 allows for blended edge rows.
  int across = 0;
  for (int dy = -10; dy <= 10; ++dy)
    across += countNear(image, kGreen, mid + QPointF(0, dy), 0) > 0;
  EXPECT_GE(across, 6);
}

TEST_F(DrawingView, TextArcsAndInfiniteLinesAppear)
{
  OdGiSubEntityTraits& traits = drawing.subEntityTraits();
  traits.setColor(1);
  drawing.geometry().text(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 10, 1, 0,
                          OdString(QStringLiteral("WWWW")));
  traits.setColor(5);
  // A quarter arc from +X to +Y about (0, -40): only the upper right quarter is drawn.
  drawing.geometry().circularArc(OdGePoint3d(0, -40, 0), 20, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                                 3.14159265358979 / 2);
  traits.setColor(3);
  drawing.geometry().xline(OdGePoint3d(0, -30, 0), OdGePoint3d(1, -30, 0));
  view.SetDrawing(drawing);
  view.ZoomExtents();
  const QImage image = view.Render();

  EXPECT_GT(countNear(image, kRed, view.ToPixel(OdGePoint3d(15, 5, 0)), 15), 10) << "text";
  // At 45 degrees both offsets from the centre are 20 / sqrt(2), about 14.14. That point is in the
  // middle of the drawn quarter; its mirror image through the centre, at 225 degrees, must stay
  // empty.
  const double d = 20 / std::sqrt(2.0);
  EXPECT_GT(countNear(image, kBlue, view.ToPixel(OdGePoint3d(d, -40 + d, 0)), 2), 0);
  EXPECT_EQ(countNear(image, kBlue, view.ToPixel(OdGePoint3d(-d, -40 - d, 0)), 2), 0);
  // The construction line crosses the whole window; it has no extents of its own.
  EXPECT_GT(countNear(image, kGreen, QPointF(1, view.ToPixel(OdGePoint3d(0, -30, 0)).y()), 1), 0);
  // Columns 1 and width - 2 lie in the margin that ZoomExtents leaves on both sides, so a line cut
  // off at the drawing's extents would miss them.
  EXPECT_GT(countNear(image, kGreen, QPointF(view.width() - 2, view.ToPixel(OdGePoint3d(0, -30, 0)).y()), 1), 0);
  // The quarter arc runs from (20, -40) to (0, -20), so its lowest y is -40. Taking the extents of
  // the whole circle would give -60; the extra 0.001 is for rounding.
  EXPECT_GE(view.Scene().Extents().minPoint().y, -40.001);
}

TEST_F(DrawingView, WheelZoomKeepsThePointUnderTheCursorAndMiddleDragPans)
{
  DrawSample();
  // A point away from the window's centre (200, 150), since a zoom about the centre would
  // otherwise pass the test too.
  const QPoint at(100, 80);
  const OdGePoint3d before = view.ToWorld(at);
  const double height = view.View()->GetHeight();
  // An angle delta of 120 is one notch of an ordinary wheel. One notch forward divides the visible
  // height by 1.25.
  QWheelEvent wheel(QPointF(at), view.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&view, &wheel);
  EXPECT_NEAR(view.View()->GetHeight(), height / 1.25, 1e-9);
  EXPECT_NEAR(view.ToWorld(at).distanceTo(before), 0.0, 1e-9);

  // Taken after the wheel event, because the zoom has changed which world point lies under this
  // pixel.
  const OdGePoint3d grabbed = view.ToWorld(QPointF(200, 150));
  QTest::mousePress(&view, Qt::MiddleButton, Qt::NoModifier, QPoint(200, 150));
  // A move names no changed button, hence NoButton, and gives the held one in the button state.
  // Without the middle button there it would be a plain hover.
  QMouseEvent move(QEvent::MouseMove, QPointF(260, 120), Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &move);
  QTest::mouseRelease(&view, Qt::MiddleButton, Qt::NoModifier, QPoint(260, 120));
  // The drawing moved with the mouse: the grabbed point is under it now.
  EXPECT_NEAR(view.ToWorld(QPointF(260, 120)).distanceTo(grabbed), 0.0, 1e-9);
}

TEST_F(DrawingView, ZoomExtentsOfAnEmptyOrSinglePointDrawingStaysUsable)
{
  // Nothing has been set yet, so there are no extents to fit. The height must stay above zero all
  // the same.
  view.ZoomExtents();
  EXPECT_GT(view.View()->GetHeight(), 0.0);
  // A single point has extents of zero size, which give a centre but no scale: the view must
  // centre on (5, 5) and still keep a positive height.
  const OdGePoint3d point[1] = {{5, 5, 0}};
  drawing.geometry().polyline(1, point);
  view.SetDrawing(drawing);
  view.ZoomExtents();
  EXPECT_GT(view.View()->GetHeight(), 0.0);
  EXPECT_NEAR(view.View()->GetCenter().distanceTo(OdGePoint3d(5, 5, 0)), 0.0, 1e-9);
  EXPECT_FALSE(view.Render().isNull());
}

TEST_F(DrawingView, BrokenGeometryIsSkippedWithoutHarm)
{
  const double nan = std::nan("");
  // One point is not a number; the other is finite but so near the limit of a double, about
  // 1.8e308, that doubling it overflows to infinity.
  const OdGePoint3d bad[2] = {{nan, 0, 0}, {1e308, -1e308, 0}};
  drawing.geometry().polyline(2, bad);
  drawing.geometry().circle(OdGePoint3d(0, 0, 0), nan, OdGeVector3d::kZAxis);
  const OdGePoint3d good[2] = {{0, 0, 0}, {10, 10, 0}};
  // The colour is set after the broken shapes, so red pixels can come only from the good line. If
  // 1e308 entered the extents, that line of 10 units would shrink out of sight.
  drawing.subEntityTraits().setColor(1);
  drawing.geometry().polyline(2, good);
  view.SetDrawing(drawing);
  view.ZoomExtents();
  EXPECT_GT(countNear(view.Render(), kRed), 0);
}

TEST_F(DrawingView, ClickPicksAndDragGivesWindowOrCrossing)
{
  DrawSample();
  QSignalSpy picks(&view, &CVyDrawingView::PointPicked);
  QSignalSpy windows(&view, &CVyDrawingView::WindowDragged);

  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(120, 90));
  ASSERT_EQ(picks.count(), 1);
  EXPECT_NEAR(picks[0][0].value<OdGePoint3d>().distanceTo(view.ToWorld(QPointF(120, 90))), 0.0, 1e-9);
  EXPECT_FALSE(picks[0][1].toBool());
  QTest::mouseClick(&view, Qt::LeftButton, Qt::ControlModifier, QPoint(120, 90));
  // The spy keeps earlier signals, so the Ctrl click is the second entry, at index 1.
  ASSERT_EQ(picks.count(), 2);
  EXPECT_TRUE(picks[1][1].toBool()) << "Ctrl held with the click";

  struct Case
  {
    // Direction decides the kind: from x = 50 to 300 is a window, and from 300 back to 50 is a
    // crossing.
    QPoint from, to;
    bool crossing;
  } cases[] = {{{50, 50}, {300, 250}, false}, {{300, 250}, {50, 50}, true}};
  for (const Case& c : cases)
  {
    // Cleared for each drag so that entry 0 is the signal of this one.
    windows.clear();
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, c.from);
    QMouseEvent move(QEvent::MouseMove, QPointF(c.to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, c.to);
    ASSERT_EQ(windows.count(), 1);
    EXPECT_EQ(windows[0][2].toBool(), c.crossing);
    // The signal gives the corners in the order of the drag, not sorted: in the second case the
    // press at (300, 250) comes first.
    EXPECT_NEAR(windows[0][0].value<OdGePoint3d>().distanceTo(view.ToWorld(c.from)), 0.0, 1e-9);
    EXPECT_NEAR(windows[0][1].value<OdGePoint3d>().distanceTo(view.ToWorld(c.to)), 0.0, 1e-9);
  }
  EXPECT_EQ(picks.count(), 2) << "a drag is not a pick";
}

TEST_F(DrawingView, PreviewAndSnapMarkerArePaintedOverTheDrawing)
{
  DrawSample();
  OdGiRecordingDraw preview;
  preview.subEntityTraits().setColor(6);
  // The band runs at y = 60 from x = 0 to 40, clear of the circle, which ends at y = 50, and of
  // the square, which starts at x = 80.
  const OdGePoint3d band[2] = {{0, 60, 0}, {40, 60, 0}};
  preview.geometry().polyline(2, band);
  view.SetPreview(preview);
  QImage image = view.Render();
  const QColor magenta(255, 0, 255);
  EXPECT_GT(countNear(image, magenta, view.ToPixel(OdGePoint3d(20, 60, 0)), 2), 0);

  view.SetSnapMarker({1, OdGePoint3d(100, 0, 0)}); // endpoint
  image = view.Render();
  const QColor marker(255, 200, 0);
  // The endpoint square's edge lies a few pixels off the point.
  EXPECT_GT(countNear(image, marker, view.ToPixel(OdGePoint3d(100, 0, 0)), 8), 10);

  view.ClearPreview();
  view.ClearSnapMarker();
  image = view.Render();
  EXPECT_EQ(countNear(image, magenta), 0);
  // The sample's red line also ends at this point but is not counted: red and the marker colour
  // differ by 200 in green, far above the tolerance of 60.
  EXPECT_EQ(countNear(image, marker, view.ToPixel(OdGePoint3d(100, 0, 0)), 8), 0);
}

TEST_F(DrawingView, SceneFindsTheDrawablesInAWindowOrCrossingIt)
{
  OdGiRecordingDraw record;
  struct Lines : OdGiDrawable
  {
    OdGePoint3d from, to;
    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
      const OdGePoint3d pts[2] = {from, to};
      draw->geometry().polyline(2, pts);
      return true;
    }
  };
  // Both objects live on the stack and are declared before the scene, which hands back their
  // addresses as its answer.
  OdStaticRxObject<Lines> inside, crossing;
  inside.from = OdGePoint3d(1, 1, 0);
  inside.to = OdGePoint3d(2, 2, 0);
  crossing.from = OdGePoint3d(3, 3, 0);
  crossing.to = OdGePoint3d(30, 3, 0);
  // Drawing through drawDrawable ties the recorded primitives to the object that made them;
  // DrawablesIn reports that object.
  record.drawDrawable(&inside);
  record.drawDrawable(&crossing);
  CVyViewScene scene;
  scene.Append(record.primitives(), CVyDisplayTraits());
  const OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
  // With true, a drawable must lie wholly inside the box. The second line starts inside at (3, 3)
  // but runs on to x = 30, past the edge at 10, so it is found only with false.
  EXPECT_EQ(scene.DrawablesIn(box, true), std::vector<const OdGiDrawable*>({&inside}));
  EXPECT_EQ(scene.DrawablesIn(box, false), std::vector<const OdGiDrawable*>({&inside, &crossing}));
}
