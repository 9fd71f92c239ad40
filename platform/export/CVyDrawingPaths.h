#pragma once
#include "OdGePoint3d.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <vector>

class OdGeMatrix3d;
class OdGiDrawable;
class QPainter;

// What drawables draw, as paths of points and texts in world coordinates with their colours,
// and their fit into a target of a size (y upwards in the drawing, downwards on the target, a
// small margin kept). Linetypes are drawn as their dashes; what lies on a layer that is off or
// frozen is left out.
class CVyDrawingPaths
{
public:
  struct Path
  {
    std::vector<OdGePoint3d> points;
    bool filled = false; // a closed area drawn filled
    QColor color;        // invalid: the foreground (colour 7)
  };
  struct Text
  {
    OdGePoint3d position;
    double height = 0.0;
    double angle = 0.0; // of the baseline, counter-clockwise
    double widthFactor = 1.0;
    QString text;
    QString family; // empty: the default font
    QColor color;
  };

  explicit CVyDrawingPaths(const std::vector<const OdGiDrawable*>& drawables);
  const std::vector<Path>& Paths() const { return m_paths; }
  const std::vector<Text>& Texts() const { return m_texts; }
  bool IsEmpty() const { return !m_valid; }

  // Shows this world rectangle (x and y) in place of the paths' extents.
  void SetWindow(double minX, double minY, double maxX, double maxY);
  // The part of each side of the target left free; 0.05 unless set.
  void SetMargin(double fraction) { m_margin = fraction; }
  // Every point through the matrix (into a view's eye coordinates, say); the extents follow.
  void Transform(const OdGeMatrix3d& matrix);
  // Where a world point lands on a target of the size, and how many target units a world
  // unit covers there.
  QPointF ToTarget(const OdGePoint3d& p, const QSizeF& size) const;
  double Scale(const QSizeF& size) const;
  // Paints everything onto the painter's device of the size; what has no colour of its own
  // takes the painter's pen colour.
  void Paint(QPainter& painter, const QSizeF& size) const;

private:
  void AddExtents();
  std::vector<Path> m_paths;
  std::vector<Text> m_texts;
  bool m_valid = false;
  double m_margin = 0.05;
  double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
};
