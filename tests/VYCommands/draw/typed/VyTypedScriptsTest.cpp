// Scripts typed the way drafters write them, and the entities they draw.
#include "CVyDocument.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

QString number(double v)
{
  const double r = std::round(v * 1000.0) / 1000.0;
  return QString::number(r == 0.0 ? 0.0 : r, 'g', 10);
}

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
    VyTestSession session;
    const QString transcript = session.Run(s.input);
    EXPECT_EQ(drawn(session.Document()).join(" | ").toStdString(), s.entities.join(" | ").toStdString()) << s.name << "\n" << transcript.toStdString();
  }
}
} // namespace

// A leading underscore names a keyword by its global name, abbreviated by its capitals.
TEST(VyTypedScripts, GlobalKeywordsAbbreviatedByTheirCapitals)
{
  runScripts({
    {"arc from the centre, total angle", {"_ARC", "_C", "0,0", "10,0", "_A", "90"}, {"ARC (0,0) r10 0-90"}},
    {"arc start, end, radius", {"_ARC", "0,0", "_E", "10,0", "_R", "10"}, {"ARC (5,8.66) r10 240-300"}},
    {"circle through three points", {"_CIRCLE", "_3P", "0,0", "4,0", "0,4"}, {"CIRCLE (2,2) r2.828"}},
    {"circle by diameter", {"_CIRCLE", "0,0", "_D", "10"}, {"CIRCLE (0,0) r5"}},
    {"rectangle with line width", {"_RECTANGLE", "_W", "0.5", "0,0", "5,5"}, {"PLINE 4 from (0,0) closed"}},
    {"polygon by its side", {"_POLYGON", "5", "_E", "0,0", "10,0"}, {"PLINE 5 from (0,0) closed"}},
    {"a global that is none of the prompt's is refused", {"_ARC", "0,0", "_M", "", ""}, {}},
  });
}
