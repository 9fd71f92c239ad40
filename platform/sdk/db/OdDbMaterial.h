#pragma once
#include "OdDbObject.h"
#include "OdDbProxyData.h"

#include <vector>

// A material of the drawing's material dictionary: its name and description. The render
// settings a file gives it are kept as they came and written back unchanged.
class OdDbMaterial : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbMaterial);

  OdString name() const;
  void setName(const OdString& name);
  OdString description() const;
  void setDescription(const OdString& description);

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdString m_name;
  OdString m_description;
  std::vector<OdDbProxyData::Item> m_settings;
};
typedef OdSmartPtr<OdDbMaterial> OdDbMaterialPtr;

// An entry of a dictionary that holds nothing but its name (the print-style names).
class OdDbPlaceHolder : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbPlaceHolder);
};
typedef OdSmartPtr<OdDbPlaceHolder> OdDbPlaceHolderPtr;
