#include "CVyEpsWriter.h"

#include "CVyDrawingPaths.h"

#include <QSaveFile>
#include <QTextStream>

#include <cmath>

bool CVyEpsWriter::Write(const QString& fileName, const CVyDrawingPaths& paths, const QSizeF& points)
{
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  QTextStream out(&file);
  out.setRealNumberPrecision(6);
  out << "%!PS-Adobe-3.0 EPSF-3.0\n";
  out << "%%BoundingBox: 0 0 " << int(std::ceil(points.width())) << ' ' << int(std::ceil(points.height())) << '\n';
  out << "%%Creator: vycad\n%%EndComments\n";
  out << "0 setgray 0 setlinewidth 1 setlinejoin 1 setlinecap\n";
  for (const CVyDrawingPaths::Path& path : paths.Paths())
  {
    if (path.points.empty())
      continue;
    out << "newpath\n";
    for (size_t i = 0; i < path.points.size(); ++i)
    {
      // The target's y runs downwards; PostScript's upwards.
      const QPointF p = paths.ToTarget(path.points[i], points);
      out << p.x() << ' ' << points.height() - p.y() << (i == 0 ? " moveto\n" : " lineto\n");
    }
    if (path.points.size() == 1)
      out << "currentpoint lineto\n";
    out << (path.filled ? "closepath fill\n" : "stroke\n");
  }
  out << "showpage\n%%EOF\n";
  out.flush();
  return file.commit();
}
