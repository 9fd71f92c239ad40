#pragma once
#include <QSizeF>
#include <QString>

class CVyDrawingPaths;

// Encapsulated PostScript of a drawing's paths: lines and filled areas in black, on a page of
// the size in points.
class CVyEpsWriter
{
public:
  static bool Write(const QString& fileName, const CVyDrawingPaths& paths, const QSizeF& points);
};
