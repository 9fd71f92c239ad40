/*
 * Runs the ELLIPSE command with scripted input and compares what the cursor preview showed with
 * what the command then drew. Both are captured as recorded drawing primitives, so centre, axes
 * and angles can be compared directly. The tests take one prompt at a time: a pick must produce
 * the ellipse last previewed, a cursor position that gives no ellipse must clear the preview, and
 * dynamic input must add a dimension with its value. A new session for each case keeps drawings
 * and previews apart.
 */
#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbEllipse.h"
#include "OdGiRecordingDraw.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.141592653589793;

// Gives the ellipse in model space when there is exactly one, and null when there are none or
// several, so a stray second ellipse also fails the caller's check.
OdDbEllipsePtr onlyEllipse(CVyDocument* document)
{
  OdDbEllipsePtr found;
  int count = 0;
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbEllipsePtr e = OdDbEllipse::cast(it->entity()))
    {
      found = e;
      ++count;
    }
  return count == 1 ? found : OdDbEllipsePtr();
}

// Gives the first elliptical arc recorded, or null. The pointer leads into the recording, which
// must therefore stay alive and unchanged while it is used.
const OdGiRecordedPrimitive* ellipseIn(const OdGiRecordingDraw& preview)
{
  for (const OdGiRecordedPrimitive& p : preview.primitives())
    if (p.kind == OdGiRecordedPrimitive::kEllipArc)
      return &p;
  return nullptr;
}

size_t countKind(const OdGiRecordingDraw& preview, OdGiRecordedPrimitive::Kind kind)
{
  size_t n = 0;
  for (const OdGiRecordedPrimitive& p : preview.primitives())
    n += p.kind == kind ? 1 : 0;
  return n;
}

void expectSame(const OdGiRecordedPrimitive& shown, const OdGiRecordedPrimitive& drawn, bool wholeEllipse)
{
  // Centre and axes have to agree in both modes, since an arc and the ellipse it is cut from share
  // them.
  EXPECT_TRUE(shown.center.isEqualTo(drawn.center, OdGeTol(1e-9)));
  EXPECT_TRUE(shown.startVector.isEqualTo(drawn.startVector, OdGeTol(1e-9)))
    << shown.startVector.x << "," << shown.startVector.y << " vs " << drawn.startVector.x << ","
    << drawn.startVector.y;
  EXPECT_TRUE(shown.minorAxis.isEqualTo(drawn.minorAxis, OdGeTol(1e-9)));
  // At the prompts before the arc's ends are known the preview is a full turn while the drawn
  // entity is a part of it, so start and sweep cannot be compared with each other.
  if (wholeEllipse)
  {
    EXPECT_NEAR(shown.sweepAngle, 2 * kPi, 1e-9);
    return;
  }
  EXPECT_NEAR(shown.startAngle, drawn.startAngle, 1e-9);
  EXPECT_NEAR(shown.sweepAngle, drawn.sweepAngle, 1e-9);
}

// Dynamic input for the life of a test, put back afterwards.
class DynamicInput
{
public:
  explicit DynamicInput(int mode) : m_app(GetVySystemServices()->GetApplicationServices())
  {
    // The old value is read before the new one is set. The setting belongs to the application
    // rather than to a session, so it would otherwise carry over into later tests.
    m_saved = m_app->GetInt(L"DYNMODE");
    m_app->SetInt(L"DYNMODE", mode);
  }
  // Being in the destructor, this also runs when a failed ASSERT leaves the test early.
  ~DynamicInput() { m_app->SetInt(L"DYNMODE", m_saved); }

private:
  CVyApplicationServices* m_app;
  int m_saved = 0;
};
} // namespace

// At each prompt the cursor shows the ellipse that a pick at the cursor makes.
TEST(VyEllipsePreviewTest, PreviewIsTheEllipseAPickThereMakes)
{
  struct Case
  {
    const char* name;
    // The input that leads up to the prompt under test; the pick answers that prompt, and the
    // input in after completes the command. For "arc, other axis" the pick gives the second axis,
    // and 0 and 90 then give the arc's ends.
    QStringList before;
    OdGePoint3d pick;
    QStringList after;
    bool isometric = false;
    // The base is in radians. Together with clockwise it changes how directions become angles, so
    // these rows show that preview and command apply the same convention.
    double angleBase = 0.0;
    bool clockwise = false;
    bool wholeEllipse = false;  // the prompt shows the ellipse an arc is cut from
    bool turnedPlane = false;   // the working plane turned a quarter about Z
  } cases[] = {
    {"other axis, by axis end points", {"ELLIPSE", "0,0", "10,0"}, {5, 3, 0}, {}},
    {"other axis longer than the first", {"ELLIPSE", "0,0", "10,0"}, {6, 8, 0}, {}},
    {"other axis, by centre", {"ELLIPSE", "C", "5,0", "10,0"}, {6, 2, 0}, {}},
    {"rotation", {"ELLIPSE", "0,0", "10,0", "R"}, {8, 4, 0}, {}},
    {"rotation from a turned, clockwise base", {"ELLIPSE", "0,0", "10,0", "R"}, {8, 4, 0}, {}, false, 0.5, true},
    {"isocircle radius", {"ELLIPSE", "I", "1,1"}, {3, 2, 0}, {}, true},
    {"isocircle diameter", {"ELLIPSE", "I", "1,1", "D"}, {4, 5, 0}, {}, true},
    {"arc, other axis", {"ELLIPSE", "A", "0,0", "10,0"}, {5, 3, 0}, {"0", "90"}, false, 0, false, true},
    {"arc start", {"ELLIPSE", "A", "0,0", "10,0", "2"}, {7, 1, 0}, {"200"}, false, 0, false, true},
    {"arc end angle", {"ELLIPSE", "A", "0,0", "10,0", "2", "30"}, {3, 4, 0}, {}},
    {"arc end angle, clockwise base", {"ELLIPSE", "A", "0,0", "10,0", "2", "30"}, {3, 4, 0}, {}, false, 1.0, true},
    {"arc end parameter", {"ELLIPSE", "A", "0,0", "10,0", "2", "P", "30"}, {3, 4, 0}, {}},
    {"arc total angle", {"ELLIPSE", "A", "C", "5,0", "10,0", "3", "45", "T"}, {2, -3, 0}, {}},
    {"arc total angle, clockwise base", {"ELLIPSE", "A", "C", "5,0", "10,0", "3", "45", "T"}, {2, -3, 0}, {},
     false, 0.3, true},
    {"isocircle arc end", {"ELLIPSE", "A", "I", "0,0", "2", "10"}, {-1, 3, 0}, {}, true},
    {"rotation in a turned plane", {"ELLIPSE", "0,0", "10,0", "R"}, {-4, 8, 0}, {}, false, 0, false, false, true},
    {"arc end in a turned plane", {"ELLIPSE", "A", "0,0", "10,0", "2", "30"}, {-4, 3, 0}, {}, false, 0, false,
     false, true},
    {"isocircle in a turned plane", {"ELLIPSE", "I", "1,1"}, {3, 2, 0}, {}, true, 0, false, false, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    CVyDatabase* db = session.Document()->GetDatabase();
    // The drawing's settings and working plane are put in place before the command begins, because
    // the prompts and the reading of the pick depend on them.
    db->setSysVarInt(L"SNAPSTYL", c.isometric ? 1 : 0);
    db->setSysVarInt(L"SNAPISOPAIR", 2);
    db->setANGBASE(c.angleBase);
    db->setANGDIR(c.clockwise ? 1 : 0);
    if (c.turnedPlane)
      db->SetUcs(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
    session.CommandLine().Type(c.before);
    // The point lies a little off the pick, so a preview that stayed at this position would not
    // match the ellipse made.
    session.CommandLine().MoveCursor(c.pick + OdGeVector3d(0.3, -0.2, 0));  // the preview follows
    session.CommandLine().Pick(c.pick);
    session.CommandLine().Type(c.after);
    session.Run({});
    OdDbEllipsePtr made = onlyEllipse(session.Document());
    ASSERT_TRUE(made) << qPrintable(session.CommandLine().Transcript());
    // The last redraw was the pick's, at the prompt under test.
    const OdGiRecordedPrimitive* shown = ellipseIn(session.Document()->getUserIO()->Preview());
    // Checked before it is dereferenced below; null means the prompt showed no ellipse at all.
    ASSERT_TRUE(shown);
    // Draws the finished entity into a recorder of the preview's own type, which gives both sides
    // the same form.
    OdGiRecordingDraw drawing;
    drawing.drawDrawable(made.get());
    ASSERT_TRUE(ellipseIn(drawing));
    expectSame(*shown, *ellipseIn(drawing), c.wholeEllipse);
  }
}

TEST(VyEllipsePreviewTest, CursorThatGivesNoEllipseShowsNone)
{
  struct Case
  {
    const char* name;
    QStringList before;
    // Each row fails for its own reason. The other axis is 0, or 0.049 / 5 = 0.0098 and so under
    // the limit of 0.01; (5,4) lies straight above the centre (5,0), a rotation of 90 degrees; and
    // a radius picked on the centre (1,1) is 0.
    OdGePoint3d cursor;
  } cases[] = {
    {"other axis at the centre", {"ELLIPSE", "0,0", "10,0"}, {5, 0, 0}},
    {"other axis more than 100 times shorter", {"ELLIPSE", "0,0", "10,0"}, {5, 0.049, 0}},
    {"rotation of a right angle", {"ELLIPSE", "0,0", "10,0", "R"}, {5, 4, 0}},
    {"isocircle radius of nothing", {"ELLIPSE", "I", "1,1"}, {1, 1, 0}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    session.Document()->GetDatabase()->setSysVarInt(L"SNAPSTYL", 1);
    session.CommandLine().Type(c.before);
    // From here an ellipse can be shown in all four rows, so the next move has to remove a preview
    // rather than merely fail to start one.
    session.CommandLine().MoveCursor({7, 7, 0});
    session.CommandLine().MoveCursor(c.cursor);
    session.Run({"*Cancel*"});
    // Neither the screen nor the drawing may hold an ellipse after the cancel.
    EXPECT_FALSE(ellipseIn(session.Document()->getUserIO()->Preview()));
    EXPECT_FALSE(onlyEllipse(session.Document()));
  }
}

TEST(VyEllipsePreviewTest, DynamicInputDimensionsTheOtherAxis)
{
  for (int mode : {3, 0})
  {
    SCOPED_TRACE(mode);
    // Declared before the session, so the mode is in force when the session starts and is put back
    // after the session has gone.
    DynamicInput dynamic(mode);
    VyTestSession session;
    session.CommandLine().Type({"ELLIPSE", "0,0", "10,0"});
    // The cursor is 3 across and 4 up from the centre (5,0), a distance of 5, which becomes the
    // other half-axis.
    session.CommandLine().MoveCursor({8, 4, 0});
    session.Run({"*Cancel*"});
    const OdGiRecordingDraw& preview = session.Document()->getUserIO()->Preview();
    ASSERT_TRUE(ellipseIn(preview));
    // With dynamic input off the ellipse is still previewed, but without any text.
    if (mode <= 0)
    {
      EXPECT_EQ(0u, countKind(preview, OdGiRecordedPrimitive::kText));
      continue;
    }
    // The other half-axis, 5 long, across the first axis on the cursor's side, and its value.
    bool dimension = false;
    // The line searched for runs from the centre to (5,5), at right angles to the first axis, and
    // not to the cursor at (8,4).
    for (const OdGiRecordedPrimitive& p : preview.primitives())
      if (p.kind == OdGiRecordedPrimitive::kPolyline && p.points.size() == 2 &&
          p.points[0].isEqualTo({5, 0, 0}) && p.points[1].isEqualTo({5, 5, 0}))
        dimension = true;
    EXPECT_TRUE(dimension);
    ASSERT_EQ(1u, countKind(preview, OdGiRecordedPrimitive::kText));
    QString label;
    for (const OdGiRecordedPrimitive& p : preview.primitives())
      if (p.kind == OdGiRecordedPrimitive::kText)
        label = p.text.toQString();
    // Compares just the beginning, which leaves the number of decimals open.
    EXPECT_TRUE(label.startsWith("5")) << qPrintable(label);
  }
}
