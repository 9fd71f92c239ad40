#pragma once
#include "OdDbDimension.h"

#include <memory>

// A dimension of a kind this library does not compute (angular, radial, diametric, arc length,
// large radial), kept as a file gave it so that it is shown and written back whole: its points
// and values, and its block, which moves with it.
class OdDbGenericDimension : public OdDbDimension
{
public:
  VYRX_DECLARE_MEMBERS(OdDbGenericDimension);
  OdDbGenericDimension();
  ~OdDbGenericDimension() override;

  // The kind as files number it (2 angular, 3 diametric, 4 radial, 5 three-point angular...).
  int dimensionKind() const;
  // The run-time class name of the kind it was read as ("OdDbRadialDimension",
  // "OdDbArcDimension", ...), which filters by class compare with.
  OdString kindClassName() const;
  double measurement() const override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

protected:
  bool computesGeometry() const override { return false; }
  void buildGeometry(std::vector<OdDbEntityPtr>&) const override {}
  std::vector<OdGePoint3d*> definitionPoints() override;
  OdGePoint3d computedTextPosition() const override { return m_textPosition; }
  void transformed(const OdGeMatrix3d& xform, const OdGeVector3d& oldNormal) override;

private:
  struct Fields;
  std::unique_ptr<Fields> m_fields;
  OdGePoint3d m_defPoint;
  OdInt16 m_type = 2;
};
typedef OdSmartPtr<OdDbGenericDimension> OdDbGenericDimensionPtr;
