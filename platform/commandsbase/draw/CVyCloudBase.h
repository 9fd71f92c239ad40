#pragma once
#include "CLOUDLINE_COMMAND_DATA.h"
#include "OdDbCurve.h"
#include "OdSmartPtr.h"

#include <QtGlobal>
#include <map>

class CVyCommandContext;
class CVyDocument;

// The revision-cloud engine: obtains the base curve of a cloud (a rectangle, an ellipse, a
// freehand path or a copy of a picked curve) and draws the cloud along it as one lightweight
// polyline of arcs of the settings' radius, bowing out of the area the base encloses.
class CVyCloudBase
{
public:
  virtual ~CVyCloudBase() = default;

  // The settings of the last run of a cloud command in each open document, by the document's
  // serial (so that a new document never finds a closed one's settings).
  static std::map<quint64, CLOUDLINE_COMMAND_DATA> cloud_settings;
  // The stored settings of the document, when there are any.
  static bool FindSettings(const CVyDocument* document, CLOUDLINE_COMMAND_DATA& data);
  static void saveSettings(CVyCommandContext* context, CLOUDLINE_COMMAND_DATA data);

  void SetContext(CVyCommandContext* context) { m_context = context; }
  void setCloudSetting(CLOUDLINE_COMMAND_DATA data) { m_settings = data; }
  CLOUDLINE_COMMAND_DATA getCloudSetting() const { return m_settings; }

  // The base curve, asked for by the settings' shape, or a world copy of the picked curve.
  // False, with no curve, when the user cancelled or gave no usable shape.
  bool createCurve(CVyCommandContext* context, OdSmartPtr<OdDbCurve>& curve, CLOUDLINE_COMMAND_DATA& data,
                   OdSmartPtr<OdDbObject> picked);
  void setBaseCurve(OdSmartPtr<OdDbCurve> curve) { m_base = curve; }
  // Lets go of the base curve and the picked source at the end of a run, however it ended.
  void ReleaseCurves()
  {
    m_base = OdSmartPtr<OdDbCurve>();
    m_source = OdSmartPtr<OdDbObject>();
  }
  // Draws the cloud along the base curve. kVyNormal when it was appended (a picked source is
  // erased); kVyError when the radius would need more than 10,000 arcs.
  int cloudBaseMain(bool append);
  // "Specify arc radius" with the present radius as default; zero and negative refused.
  int ObtainNewRadius(CLOUDLINE_COMMAND_DATA& data);

  // The most arcs one cloud may have.
  static const int kMaxArcs = 10000;

protected:
  CVyCommandContext* m_context = nullptr;

private:
  int rectangle(OdSmartPtr<OdDbCurve>& curve);
  int ellipse(OdSmartPtr<OdDbCurve>& curve);
  int freehand(OdSmartPtr<OdDbCurve>& curve, double radius);

  CLOUDLINE_COMMAND_DATA m_settings;
  OdSmartPtr<OdDbCurve> m_base;
  OdSmartPtr<OdDbObject> m_source;
};
