#pragma once
#include "CVyCommand.h"
#include "CVyDatabase.h"
#include "OdDbBlockTable.h"
#include "OdDbEllipse.h"
#include "OdGePlane.h"
#include "VyEllipseInfo.h"

class CVyDocument;
class CVyUserIO;

// ELLIPSE: an ellipse by the ends of one axis or by its centre, the other axis by a distance
// or a rotation; elliptical arcs by angle, parameter or total angle; isocircles on the current
// isometric plane. With PELLIPSE on the drawing gets a polyline of arcs instead.
class CVyCommandEllipse : public CVyCommand
{
public:
  OdString globalName() const override { return L"_ELLIPSE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1121; }

  // The centre and radius or diameter of an isocircle; fills the whole record. kVyNone, after
  // the message, when no usable radius was given.
  static int getIsocircleCommon(CVyDatabase* database, CVyUserIO* io, CVyDocument* document, EllipseInfo& info,
                                const OdGePlane& plane);
  static int getArcStartAngle(CVyUserIO* io, CVyDocument* document, EllipseInfo& info, bool& parametricMode);
  static int getArcEndAngle(CVyDatabase* database, CVyUserIO* io, CVyDocument* document, EllipseInfo& info,
                            bool parametricMode);
  // Appends the ellipse, or with PELLIPSE on the polyline that follows it.
  static void appendEllipseToSpace(OdDbBlockTableRecordPtr space, OdDbEllipsePtr ellipse, CVyDatabasePtr database);
};
