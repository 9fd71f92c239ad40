#pragma once
#include "OdDbObject.h"

// One annotation scale of a drawing: a named ratio of paper units to drawing units. The
// drawing's scales live in its scale-list dictionary.
class OdDbScale : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbScale);

  OdString scaleName() const;
  void setScaleName(const OdString& name);
  double paperUnits() const;
  void setPaperUnits(double units);
  double drawingUnits() const;
  void setDrawingUnits(double units);
  // Set on the scale that stands for 1:1.
  bool isUnitScale() const;
  void setIsUnitScale(bool unit);

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdString m_name;
  double m_paper = 1.0;
  double m_drawing = 1.0;
  bool m_unit = false;
  OdInt16 m_flags = 0;
};
typedef OdSmartPtr<OdDbScale> OdDbScalePtr;
