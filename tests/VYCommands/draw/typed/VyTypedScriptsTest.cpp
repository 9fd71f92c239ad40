// Scripts typed the way drafters write them, and the entities they draw.
#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "VyTestSession.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// Rounds to thousandths so that expected texts can be written by hand: 8.660254 becomes "8.66". A
// tiny negative such as -0.0004 rounds to minus zero, which compares equal to 0.0 and is therefore
// printed as "0", not "-0".
QString number(double v)
{
  const double r = std::round(v * 1000.0) / 1000.0;
  return QString::number(r == 0.0 ? 0.0 : r, 'g', 10);
}

// Leaves z out, so comparisons through this text say nothing about elevation.
QString point(const OdGePoint3d& p)
{
  return QStringLiteral("(%1,%2)").arg(number(p.x), number(p.y));
}

// Each entity of model space in one short line: what it is and where.
QStringList drawn(CVyDocument* document)
{
  QStringList out;
  OdDbBlockTableRecordPtr space = document->GetDatabase()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr e = it->entity();
    if (OdDbArcPtr arc = OdDbArc::cast(e))
      out << QStringLiteral("ARC %1 r%2 %3-%4")
               .arg(point(arc->center()), number(arc->radius()), number(arc->startAngle() * 180 / kPi),
                    number(arc->endAngle() * 180 / kPi));
    else if (OdDbCirclePtr circle = OdDbCircle::cast(e))
      out << QStringLiteral("CIRCLE %1 r%2").arg(point(circle->center()), number(circle->radius()));
    else if (OdDbLinePtr line = OdDbLine::cast(e))
      out << QStringLiteral("LINE %1 %2").arg(point(line->startPoint()), point(line->endPoint()));
    else if (OdDbPolylinePtr pline = OdDbPolyline::cast(e))
    {
      // Only the vertex count, the first vertex and the closed flag are reported; the other
      // vertices and any widths or bulges do not show in the text.
      OdGePoint3d first;
      pline->getPointAt(0, first);
      out << QStringLiteral("PLINE %1 from %2%3")
               .arg(pline->numVerts())
               .arg(point(first), pline->isClosed() ? " closed" : "");
    }
    else
      out << e->isA()->name().toQString();
  }
  return out;
}

// One typed script and the lines that drawn() must return for it, in drawing order. The name
// appears only in the failure message.
struct Script
{
  const char* name;
  QStringList input;
  QStringList entities;
};

void runScripts(const std::vector<Script>& scripts)
{
  for (const Script& s : scripts)
  {
    // A fresh session for each script, so entities and pending prompts of one cannot reach the
    // next.
    VyTestSession session;
    const QString transcript = session.Run(s.input);
    EXPECT_EQ(drawn(session.Document()).join(" | ").toStdString(), s.entities.join(" | ").toStdString()) << s.name << "\n" << transcript.toStdString();
  }
}
} // namespace

// A leading underscore names a keyword by its global name, abbreviated by its capitals.
TEST(VyTypedScripts, GlobalKeywordsAbbreviatedByTheirCapitals)
{
  // The arc by start, end and radius has a chord of 10 and a radius of 10, an equilateral
  // triangle: its centre lies 10 * sin 60° = 8.66 above the chord's middle and the arc runs from
  // 240 to 300 degrees. The three-point circle has a right angle at the origin, so its centre is
  // the middle of (4,0)-(0,4) and its radius is the square root of 8, 2.828. Rounding four corners
  // turns 4 vertices into 8, the first one 1 above the corner.
  runScripts({
    {"arc from the centre, total angle", {"_ARC", "_C", "0,0", "10,0", "_A", "90"}, {"ARC (0,0) r10 0-90"}},
    {"arc start, end, radius", {"_ARC", "0,0", "_E", "10,0", "_R", "10"}, {"ARC (5,8.66) r10 240-300"}},
    {"circle through three points", {"_CIRCLE", "_3P", "0,0", "4,0", "0,4"}, {"CIRCLE (2,2) r2.828"}},
    {"circle by diameter", {"_CIRCLE", "0,0", "_D", "10"}, {"CIRCLE (0,0) r5"}},
    {"rectangle with line width", {"_RECTANGLE", "_W", "0.5", "0,0", "5,5"}, {"PLINE 4 from (0,0) closed"}},
    {"polygon by its side", {"_POLYGON", "5", "_E", "0,0", "10,0"}, {"PLINE 5 from (0,0) closed"}},
    {"rectangle with rounded corners", {"_RECTANGLE", "_F", "1", "0,0", "10,10"}, {"PLINE 8 from (0,1) closed"}},
    {"several points", {"_POINT", "_M", "1,1", "2,2", ""}, {"OdDbPoint", "OdDbPoint"}},
    {"a global that is none of the prompt's is refused", {"_ARC", "0,0", "_M", "", ""}, {}},
  });
}

// An entity snap typed before a typed point applies at that point, as at a pick there, with
// the aperture of the view (10 units tall in a new drawing: about 0.13 units).
TEST(VyTypedScripts, SnapsTypedBeforeTypedPoints)
{
  // Common start of most cases: a line and a circle to snap to. Their two texts therefore lead the
  // expected list of each case built on it.
  const QStringList base = {"_LINE", "0,0", "10,0", "", "_CIRCLE", "20,0", "5"};
  const QString line = "LINE (0,0) (10,0)";
  const QString circle = "CIRCLE (20,0) r5";
  // The typed points lie slightly off their targets, so a snap that was ignored would show in the
  // result. For Ttr the centre is 3 above the line and 5 + 3 = 8 from (20,0), so x = 20 - sqrt(64
  // - 9) = 12.584. For TTT the circle inscribed in the right triangle with legs of 10 has radius
  // (10 + 10 - 14.142) / 2 = 2.929. The tangent from (20,10) touches where the radius makes 60
  // degrees with the vertical: (20 + 4.33, 2.5).
  runScripts({
    {"end", base + QStringList{"_LINE", "end", "10.05,0.05", "10,10", ""}, {line, circle, "LINE (10,0) (10,10)"}},
    {"mid", base + QStringList{"_LINE", "mid", "5.05,0", "5,5", ""}, {line, circle, "LINE (5,0) (5,5)"}},
    {"end by its global name", base + QStringList{"_LINE", "_end", "10.05,0.05", "_MIDpoint", "5.05,0", ""},
     {line, circle, "LINE (10,0) (5,0)"}},
    {"cen from the circle", base + QStringList{"_LINE", "cen", "25,0.05", "20,10", ""},
     {line, circle, "LINE (20,0) (20,10)"}},
    {"int", base + QStringList{"_LINE", "5,-5", "5,5", "", "_LINE", "int", "5.05,0.05", "0,5", ""},
     {line, circle, "LINE (5,-5) (5,5)", "LINE (5,0) (0,5)"}},
    {"tan from a fixed start", base + QStringList{"_LINE", "20,10", "tan", "24.33,2.5", ""},
     {line, circle, "LINE (20,10) (24.33,2.5)"}},
    {"per from a fixed start", base + QStringList{"_LINE", "3,4", "per", "3.05,0.05", ""},
     {line, circle, "LINE (3,4) (3,0)"}},
    {"tan at both ends", {"_CIRCLE", "0,0", "5", "_CIRCLE", "20,0", "5", "_LINE", "tan", "0.05,5", "tan", "19.95,5", ""},
     {"CIRCLE (0,0) r5", circle, "LINE (0,5) (20,5)"}},
    {"tangent radius", base + QStringList{"_CIRCLE", "5,8", "tan", "5,0.05"}, {line, circle, "CIRCLE (5,8) r8"}},
    {"Ttr typed whole", base + QStringList{"_CIRCLE", "_T", "tan", "10,0.05", "tan", "15.1,1", "3"},
     {line, circle, "CIRCLE (12.584,3) r3"}},
    {"TTT typed whole",
     {"_LINE", "0,0", "10,0", "0,10", "c", "_CIRCLE", "_TTT", "tan", "5,0.05", "tan", "0.05,5", "tan", "5,5.05"},
     {"LINE (0,0) (10,0)", "LINE (10,0) (0,10)", "LINE (0,10) (0,0)", "CIRCLE (2.929,2.929) r2.929"}},
  });
}

// The prompt then asks again, and the next point is taken as typed.
TEST(VyTypedScripts, ASnapThatFindsNothingSaysSoAndAsksAgain)
{
  VyTestSession session;
  const QString transcript = session.Run({"_LINE", "0,0", "10,0", "", "_LINE", "end", "3,3", "1,1", "2,2", ""});
  // Exactly one message also shows that the snap is used up by the failure: if it still applied to
  // 1,1, that point would find nothing either and the message would come twice.
  EXPECT_EQ(session.CommandLine().Messages().count("The snap found nothing at that point."), 1)
    << transcript.toStdString();
  EXPECT_EQ(drawn(session.Document()).join(" | "), "LINE (0,0) (10,0) | LINE (1,1) (2,2)");
}

// Without a window the aperture is measured by the document's view, which shows an opened
// drawing whole: on a drawing 1000 units wide it reaches about 10 units.
TEST(VyTypedScripts, TheApertureOfTypedSnapsFollowsTheView)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("wide.dxf");
  {
    // The inner scope ends the first session before the file is opened in another one.
    VyTestSession maker;
    maker.Run({"_LINE", "0,0", "1000,0", ""});
    CVyString error;
    ASSERT_TRUE(maker.Host().SaveDrawing(CVyString(path), error)) << error.toUtf8();
  }
  VyTestSession session;
  CVyString error;
  ASSERT_TRUE(session.Host().OpenDrawing(CVyString(path), error)) << error.toUtf8();
  // The typed point is sqrt(25 + 9), about 5.8 units, from the line's end: within the 10 units of
  // this view, but far outside the 0.13 of a new drawing.
  const QString transcript = session.Run({"_LINE", "end", "995,3", "1000,100", ""});
  EXPECT_EQ(drawn(session.Document()).join(" | "), "LINE (0,0) (1000,0) | LINE (1000,0) (1000,100)")
    << transcript.toStdString();
}

// The aperture's size in pixels is the user's APERTURE: 50 pixels reach 0.65 units in a new
// drawing, where 10 reach 0.13.
TEST(VyTypedScripts, TheApertureIsTheUsersSetting)
{
  CVyApplicationServices* settings = GetVySystemServices()->GetApplicationServices();
  ASSERT_TRUE(settings->SetInt(L"APERTURE", 50));
  VyTestSession session;
  // The typed point is about 0.51 from the end (10,0), which 0.65 reaches and 0.13 does not.
  const QString transcript = session.Run({"_LINE", "0,0", "10,0", "", "_LINE", "end", "9.5,0.1", "10,5", ""});
  // Application settings outlive the session, so the aperture is put back before anything is
  // checked.
  settings->ResetSetting(L"APERTURE");
  EXPECT_EQ(drawn(session.Document()).join(" | "), "LINE (0,0) (10,0) | LINE (10,0) (10,5)") << transcript.toStdString();
}

TEST(VyTypedScripts, PointsTypedWithoutZStandAtTheDrawingsElevation)
{
  VyTestSession session;
  session.Document()->GetDatabase()->setELEVATION(2.5);
  // The relative point resolves to (10,0) and takes the elevation as well; the last point brings
  // its own z of 7, which must win over it.
  session.Run({"_LINE", "0,0", "@10,0", "5,5,7", ""});
  // Collects the lines themselves because drawn() drops z. Drawing order makes lines[1] the
  // segment that ends at the point typed with z.
  const std::vector<OdDbLinePtr> lines = [&] {
    std::vector<OdDbLinePtr> found;
    OdDbBlockTableRecordPtr space = session.Document()->GetDatabase()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbLinePtr line = OdDbLine::cast(it->entity()))
        found.push_back(line);
    return found;
  }();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0]->startPoint().z, 2.5);
  EXPECT_DOUBLE_EQ(lines[0]->endPoint().z, 2.5);
  EXPECT_DOUBLE_EQ(lines[1]->endPoint().z, 7.0);
}
