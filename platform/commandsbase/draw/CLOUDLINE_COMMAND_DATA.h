#pragma once
#include "CVyString.h"
#include "OdCmColor.h"
#include "OdDb.h"
#include "OdDbObjectId.h"

// The settings of a revision cloud that the cloud commands, the cloud settings dialog and the
// cloud engine hand each other: a plain value, copied field by field.
struct CLOUDLINE_COMMAND_DATA
{
  // Defaults, then the radius, layer, linestyle, lineweight and colour of the active drawing
  // when there is one. The radius is the drawing's "CLOUDSETTINGS" record's when that holds a
  // usable one, else 10 in a metric drawing and 0.5 in an imperial one.
  CLOUDLINE_COMMAND_DATA();

  int cloudType = 2; // 0 rectangular, 1 elliptical, 2 freehand, 3 a picked entity
  double radius = 1.0;
  OdCmColor lineColor;
  OdDb::LineWeight lineWeight = OdDb::kLnWtByLayer;
  CVyString lineType = CVyString(L"ByLayer");
  CVyString layer;
  int style = 0; // 0 normal, 1 calligraphy
  OdDbObjectId layerId;
  OdDbObjectId lineTypeId;
  bool activeLayer = true;
  bool activeLineType = true;
  bool activeLineWeight = true;
  bool activeLineColor = true;
  bool reverse = false;
  bool isCloudEntity = false;
  int entityType = 0; // 0 none, 1 circle, 2 spline, 3 ellipse, 4 polyline

  // The radius kept in the drawing's "CLOUDSETTINGS" record: false when there is none, or it
  // holds no positive finite number first under group code 40.
  static bool ReadStoredRadius(class OdDbDatabase* database, double& radius);
  // Writes the radius into the drawing's "CLOUDSETTINGS" record, replacing what it held.
  static void WriteStoredRadius(OdDbDatabase* database, double radius);
};
