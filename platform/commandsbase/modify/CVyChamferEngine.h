#pragma once
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"
#include "VyCornerGeometry.h"

#include <QtGlobal>

class CVyDocument;
class OdDbBlockTableRecord;
class QString;

// Bevels the corner between two straight curves, or every vertex of a polyline, by two
// distances along them or by a length on the first and an angle from it. Inputs, undo and
// messages as for the fillet engine.
class CVyChamferEngine
{
public:
  // Starts with the application's chamfer method and trim mode and the drawing's chamfer
  // distances, length and angle.
  CVyChamferEngine(CVyDocument* document, OdDbBlockTableRecord* space);

  OdDbObjectId m_entities[2];
  OdGePoint3d m_pickPoints[2];
  OdDbObjectId m_polyline;
  qint32 m_method = 0; // 0 two distances, 1 length and angle
  qint32 m_trim = 1;
  double m_distance1 = 0, m_distance2 = 0, m_length = 0, m_angle = 0;

  bool ChamferEntities();
  bool ChamferPolyline();

private:
  // Two segments of one polyline, bevelled within it.
  bool ChamferSegments();
  // The bevel of a polyline's vertex; with swap the first distance goes to the outgoing segment.
  VyCornerGeometry::CutRule Rule(bool swap, QString& error) const;
  // The distances along the first and the second curve from the corner, for curves that
  // meet at the angle between them; false with the reason when the angle never meets.
  bool Distances(double between, double& first, double& second, QString& error) const;
  void Report(const QString& message) const;

  CVyDocument* m_document;
  OdDbBlockTableRecord* m_space;
};
