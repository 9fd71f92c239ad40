#pragma once
#include "OdDbObject.h"
#include "OdDbStyleFields.h"

// A table style of the drawing's ACAD_TABLESTYLE dictionary: its name and description, and
// the cell settings a file gives it, kept as they came and written back unchanged.
class OdDbTableStyle : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbTableStyle);
  // A style of one data, one header and one title row style, all in "Standard" text.
  OdDbTableStyle();

  // The key of its entry in the dictionary that owns it; before it has one, the name given.
  OdString getName() const;
  void setName(const OdString& name);
  OdString description() const;
  void setDescription(const OdString& text);
  // Margins and text heights for the drawing's measurement (inches or millimetres).
  void setDatabaseDefaults(OdDbDatabase* db);
  double horizontalCellMargin() const;
  double verticalCellMargin() const;
  // The text height of the data rows.
  double textHeight() const;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdString m_name;
  OdDbStyleFields m_fields;
};
typedef OdSmartPtr<OdDbTableStyle> OdDbTableStylePtr;
