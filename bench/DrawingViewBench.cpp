// A full repaint of the drawing view: the scene of N short lines and circles painted into an
// image the size of a window, the whole drawing in view.
#include "CVyView.h"
#include "CVyViewScene.h"
#include "OdGiRecordingDraw.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>

namespace
{
void ensureApplication()
{
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance())
  {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(argc, argv);
  }
}

// A grid of entities over a square of side 1000: three lines in four, one circle in four, in
// eight colours.
void fillScene(CVyViewScene& scene, int count)
{
  OdGiRecordingDraw draw;
  const int side = int(std::ceil(std::sqrt(double(count))));
  const double step = 1000.0 / side;
  for (int i = 0; i < count; ++i)
  {
    const double x = (i % side) * step, y = (i / side) * step;
    draw.subEntityTraits().setColor(std::uint16_t(1 + i % 8));
    if (i % 4 == 3)
      draw.geometry().circle(OdGePoint3d(x, y, 0), step * 0.4, OdGeVector3d::kZAxis);
    else
    {
      const OdGePoint3d line[2] = {{x, y, 0}, {x + step * 0.8, y + step * 0.5, 0}};
      draw.geometry().polyline(2, line);
    }
  }
  scene.Append(draw.primitives(), CVyDisplayTraits());
}

void BM_FullRepaint(benchmark::State& state)
{
  ensureApplication();
  CVyViewScene scene;
  fillScene(scene, int(state.range(0)));
  CVyView view;
  view.SetPixelSize(1600, 1000);
  view.SetCenter(OdGePoint3d(500, 500, 0));
  view.SetHeight(1100);
  QImage image(1600, 1000, QImage::Format_RGB32);
  const bool antialias = state.range(1) != 0;
  for (auto _ : state)
  {
    image.fill(Qt::black);
    QPainter painter(&image);
    scene.Paint(painter, view, antialias);
  }
  state.SetLabel(antialias ? "antialiased" : "aliased");
}
} // namespace

BENCHMARK(BM_FullRepaint)->Args({100000, 0})->Args({100000, 1})->Args({1000000, 0})->Unit(benchmark::kMillisecond);
