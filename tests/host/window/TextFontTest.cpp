// Text in the view with its text style: the font the style names where this machine has it,
// the default font where it does not, and the width factor and slant of the characters.
#include "CVyDrawingView.h"
#include "OdGiRecordingDraw.h"
#include "VyTextFonts.h"
#include "VyWindowTestUtils.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
const QColor kRed(255, 0, 0);

bool installed(const QString& family)
{
  return QFontDatabase().families().contains(family);
}

OdGiTextStyle styleOf(const char* fileName, double widthFactor = 1.0, double oblique = 0.0)
{
  return OdGiTextStyle(OdString(QString::fromLatin1(fileName)), OdString(), widthFactor, oblique);
}

// The text drawn in red at the origin, 20 units high, in a view of fixed zoom.
// Two pixels a unit; the origin is at pixel column 20.
QImage render(const QString& text, const OdGiTextStyle& style)
{
  CVyDrawingView view;
  view.resize(400, 200);
  view.SetBackground(Qt::black);
  OdGiRecordingDraw drawing;
  drawing.subEntityTraits().setColor(1);
  drawing.geometry().text(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 20,
                          OdString(text), style);
  view.SetDrawing(drawing);
  view.View()->SetCenter(OdGePoint3d(90, 10, 0));
  view.View()->SetHeight(100);
  return view.Render();
}

// The box of the red pixels; rows between top and bottom only when given.
QRect inkBox(const QImage& image, int top = 0, int bottom = -1)
{
  QRect box;
  for (int y = top; y < (bottom < 0 ? image.height() : bottom); ++y)
    for (int x = 0; x < image.width(); ++x)
    {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 128 && c.green() < 100)
        box |= QRect(x, y, 1, 1);
    }
  return box;
}
} // namespace

TEST(TextFonts, TheStyleFontFileNamesAnInstalledFamily)
{
  if (!installed("DejaVu Sans") || !installed("DejaVu Serif") || !installed("DejaVu Sans Mono"))
    GTEST_SKIP() << "the DejaVu fonts are not installed";
  struct Case
  {
    const char* typeface;
    const char* fileName;
    const char* family;
  };
  const Case cases[] = {
    {"", "DejaVuSerif.ttf", "DejaVu Serif"},
    {"", "dejavu sans mono.TTF", "DejaVu Sans Mono"},
    {"", "DejaVuSansMono-Bold.ttf", "DejaVu Sans Mono"}, // the longest family that begins the name
    {"", "DejaVuSans", "DejaVu Sans"},
    {"dejavu serif", "DejaVuSans.ttf", "DejaVu Serif"}, // a typeface goes first
    {"No Such Face", "DejaVuSans.ttf", "DejaVu Sans"},
    {"", "simplex.shx", ""},
    {"", "txt", ""},
    {"", "", ""},
    {"", "nosuchfont.ttf", ""},
    {"", "dej.ttf", ""},
  };
  for (const Case& c : cases)
  {
    OdGiTextStyle style = styleOf(c.fileName);
    style.setTypeface(OdString(QString::fromLatin1(c.typeface)));
    EXPECT_EQ(VyTextFonts::FamilyFor(style), QString::fromLatin1(c.family)) << c.typeface << " " << c.fileName;
  }
  const QString onDisk = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
  if (QFileInfo(onDisk).isFile())
  {
    EXPECT_EQ(VyTextFonts::FamilyFor(styleOf(onDisk.toLatin1().constData())), "DejaVu Serif");
  }
}

TEST(TextFonts, TheViewShowsTextInTheFontOfItsStyle)
{
  if (!installed("DejaVu Sans") || !installed("DejaVu Serif"))
    GTEST_SKIP() << "the DejaVu fonts are not installed";
  const QString text = QStringLiteral("Hamburg");
  const QImage sans = render(text, styleOf("DejaVuSans.ttf"));
  const QImage serif = render(text, styleOf("DejaVuSerif.ttf"));
  ASSERT_FALSE(inkBox(sans).isEmpty());
  EXPECT_NE(sans, serif);
  // The same serif face named by its file or by its family is drawn the same.
  OdGiTextStyle byFamily = styleOf("txt");
  byFamily.setTypeface(OdString(QStringLiteral("DejaVu Serif")));
  EXPECT_EQ(render(text, byFamily), serif);
  // A font this machine lacks falls back to the default font, as text without a font does.
  EXPECT_EQ(render(text, styleOf("romans.shx")), render(text, OdGiTextStyle()));
  EXPECT_EQ(render(text, styleOf("nosuchfont.ttf")), render(text, OdGiTextStyle()));
}

TEST(TextFonts, WidthFactorAndSlantShapeTheCharacters)
{
  const QString text = QStringLiteral("IIII");
  const QRect plain = inkBox(render(text, styleOf("DejaVuSans.ttf")));
  ASSERT_GT(plain.width(), 10);
  const QRect wide = inkBox(render(text, styleOf("DejaVuSans.ttf", 2.0)));
  EXPECT_NEAR(double(wide.width()) / plain.width(), 2.0, 0.15);
  // The text grows away from its position, the origin's pixel column.
  const int origin = 20;
  EXPECT_NEAR(wide.left() - origin, 2 * (plain.left() - origin), 2);

  // Leaning forward by 30 degrees: the tops of the strokes stand right of their feet by
  // tan 30 times the height.
  const QImage leaning = render(text, styleOf("DejaVuSans.ttf", 1.0, 30.0 * M_PI / 180.0));
  const QRect all = inkBox(leaning);
  ASSERT_GT(all.height(), 10);
  const QRect top = inkBox(leaning, all.top(), all.top() + 3);
  const QRect foot = inkBox(leaning, all.bottom() - 2, all.bottom() + 1);
  EXPECT_NEAR(top.left() - foot.left(), std::tan(30.0 * M_PI / 180.0) * all.height(), 3.0);
  EXPECT_EQ(inkBox(render(text, styleOf("DejaVuSans.ttf", 1.0, 0.0)), plain.top(), plain.top() + 3).left(),
            plain.left());
}
