/*
 * Writes paths and texts as a one-page EPS file, using CVyDrawingPaths for the fit and turning its
 * downward y back into PostScript's upward one. Write emits the header and the graphics state,
 * then the paths, then the texts, so text lies on top. A colour command is written only when the
 * colour changes, so everything emitted in between must leave the current colour as it was.
 */
#include "CVyEpsWriter.h"

#include "CVyDrawingPaths.h"

#include <QSaveFile>
#include <QTextStream>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// The colour for what follows; invalid: black, the foreground on paper.
QString colorCommand(const QColor& color)
{
  if (!color.isValid())
    return QStringLiteral("0 setgray\n");
  return QStringLiteral("%1 %2 %3 setrgbcolor\n")
    .arg(color.redF(), 0, 'g', 4)
    .arg(color.greenF(), 0, 'g', 4)
    .arg(color.blueF(), 0, 'g', 4);
}

// A PostScript string: the characters of Latin-1, the others as "?".
QString psString(const QString& text)
{
  QString out = QStringLiteral("(");
  for (const QChar c : text)
  {
    // Parentheses and backslashes would end or alter the string, so they are escaped. Characters
    // above 0x7e become three octal digits: 0xE9 is written as \351.
    if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('\\'))
      out += QLatin1Char('\\') + QString(c);
    else if (c.unicode() < 0x20 || c.unicode() > 0xff)
      out += QLatin1Char('?');
    else if (c.unicode() > 0x7e)
      out += QStringLiteral("\\%1").arg(c.unicode(), 3, 8, QLatin1Char('0'));
    else
      out += c;
  }
  return out + QLatin1Char(')');
}

void writePath(QTextStream& out, const CVyDrawingPaths& paths, const CVyDrawingPaths::Path& path, const QSizeF& points)
{
  out << "newpath\n";
  for (size_t i = 0; i < path.points.size(); ++i)
  {
    // The target's y runs downwards; PostScript's upwards.
    const QPointF p = paths.ToTarget(path.points[i], points);
    out << p.x() << ' ' << points.height() - p.y() << (i == 0 ? " moveto\n" : " lineto\n");
  }
  // A lone moveto strokes nothing; a line of no length with the round caps set in Write leaves a
  // dot.
  if (path.points.size() == 1)
    out << "currentpoint lineto\n";
  out << (path.filled ? "closepath fill\n" : "stroke\n");
}

void writeText(QTextStream& out, const CVyDrawingPaths& paths, const CVyDrawingPaths::Text& text, const QSizeF& points)
{
  // The cap height is about 0.7 of a font's size.
  const double size = text.height * paths.Scale(points) / 0.7;
  if (!(size >= 0.1))
    return;
  const QPointF p = paths.ToTarget(text.position, points);
  out << "gsave /Helvetica findfont " << size << " scalefont setfont\n";
  // PostScript's y runs upwards, so the counter-clockwise angle is used without a change of sign.
  out << p.x() << ' ' << points.height() - p.y() << " translate " << text.angle * 180.0 / kPi << " rotate "
      << text.widthFactor << " 1 scale 0 0 moveto " << psString(text.text) << " show grestore\n";
}
} // namespace

bool CVyEpsWriter::Write(const QString& fileName, const CVyDrawingPaths& paths, const QSizeF& points)
{
  // QSaveFile writes to a temporary file, so an existing file stays untouched until commit
  // succeeds.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  QTextStream out(&file);
  out.setRealNumberPrecision(6);
  out << "%!PS-Adobe-3.0 EPSF-3.0\n";
  // Whole numbers are written, rounded up so that nothing is cut: a width of 595.28 gives 596.
  out << "%%BoundingBox: 0 0 " << int(std::ceil(points.width())) << ' ' << int(std::ceil(points.height())) << '\n';
  out << "%%Creator: vycad\n%%EndComments\n";
  out << "0 setgray 0 setlinewidth 1 setlinejoin 1 setlinecap\n";
  // Matches the 0 setgray just written, so leading black paths need no command of their own.
  QString color = colorCommand(QColor());
  for (const CVyDrawingPaths::Path& path : paths.Paths())
  {
    if (path.points.empty())
      continue;
    if (colorCommand(path.color) != color)
      out << (color = colorCommand(path.color));
    writePath(out, paths, path, points);
  }
  for (const CVyDrawingPaths::Text& text : paths.Texts())
  {
    if (colorCommand(text.color) != color)
      out << (color = colorCommand(text.color));
    writeText(out, paths, text, points);
  }
  out << "showpage\n%%EOF\n";
  // The stream buffers its text; without the flush before commit the end of the file could be
  // missing.
  out.flush();
  return file.commit();
}
