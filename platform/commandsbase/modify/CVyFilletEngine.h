#pragma once
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"

#include "OdGePoint2d.h"

class CVyDocument;
class OdDbEntity;
namespace VyCornerGeometry
{
struct Frame;
struct PolylinePick;
}
class OdDbBlockTableRecord;
class QString;

// Rounds the corner between two curves, or every vertex of a polyline, with an arc of the
// radius. The inputs are written by the command before each operation. An operation that
// changes the drawing does it in one undo record that it opens itself and answers true; one
// that refuses prints why and changes nothing.
class CVyFilletEngine
{
public:
  // Starts with the drawing's fillet radius and the application's trim mode.
  CVyFilletEngine(CVyDocument* document, OdDbBlockTableRecord* space);

  // The first entity at index 0, the second at 1, each with the point it was picked at: the
  // part of each curve on the side of its pick point is kept.
  OdDbObjectId m_entities[2];
  OdGePoint3d m_pickPoints[2];
  OdDbObjectId m_polyline;
  double m_radius = 0;
  bool m_trim = true;

  bool FilletEntities();
  bool FilletPolyline();

private:
  // Two segments of one polyline, rounded within it.
  bool FilletSegments();
  // A spline or an ellipse with another curve.
  static bool IsFreeCurve(const OdDbEntity* entity);
  bool FilletFreeCurves(const OdDbEntity* first, const OdDbEntity* second,
                        const VyCornerGeometry::PolylinePick (&picks)[2]);
  void AppendArc(const VyCornerGeometry::Frame& frame, const OdGePoint2d& centre, const OdGePoint2d& t1,
                 const OdGePoint2d& t2, const OdDbEntity* pattern);
  void Report(const QString& message) const;

  CVyDocument* m_document;
  OdDbBlockTableRecord* m_space;
};
