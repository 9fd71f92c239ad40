#pragma once
#include "OdCmColor.h"
#include "OdDbSymbolTable.h"

VYDB_DECLARE_TABLE(OdDbLayerTable, OdDbLayerTableRecord, L"LAYER")

// A layer: colour, linetype, lineweight, plot style, transparency and its on, frozen,
// locked and plottable states.
class OdDbLayerTableRecord : public OdDbSymbolTableRecord
{
public:
  VYRX_DECLARE_MEMBERS(OdDbLayerTableRecord);
  OdDbLayerTableRecord() { m_color.setColorIndex(7); }
  OdCmColor color() const;
  void setColor(const OdCmColor& color);
  OdDbObjectId linetypeObjectId() const;
  void setLinetypeObjectId(OdDbObjectId id);
  OdDb::LineWeight lineWeight() const;
  void setLineWeight(OdDb::LineWeight weight);
  OdString plotStyleName() const;
  void setPlotStyleName(const OdString& name);
  OdCmTransparency transparency() const;
  void setTransparency(const OdCmTransparency& t);
  bool isOff() const;
  void setIsOff(bool off);
  bool isFrozen() const;
  void setIsFrozen(bool frozen);
  bool isLocked() const;
  void setIsLocked(bool locked);
  bool isPlottable() const;
  // Layers that no list shows and no layer tool touches, kept by the host for itself; files
  // carry no such layers, so only program code hides one.
  bool isHidden() const;
  void setIsHidden(bool hidden);
  void setIsPlottable(bool plottable);
  // The material of the layer's entities that take theirs by layer; null for none.
  OdDbObjectId materialId() const;
  void setMaterialId(OdDbObjectId material);
  // Frozen in every viewport made from now on (VPDFLT).
  bool VPDFLT() const;
  void setVPDFLT(bool frozen);
  // What the layer looks like in one viewport of a sheet: the override there, else its own.
  OdCmColor color(OdDbObjectId viewport, bool* isOverride = nullptr) const;
  void setColor(const OdCmColor& color, OdDbObjectId viewport);
  OdDbObjectId linetypeObjectId(OdDbObjectId viewport, bool* isOverride = nullptr) const;
  void setLinetypeObjectId(OdDbObjectId id, OdDbObjectId viewport);
  OdDb::LineWeight lineWeight(OdDbObjectId viewport, bool* isOverride = nullptr) const;
  void setLineWeight(OdDb::LineWeight weight, OdDbObjectId viewport);
  OdCmTransparency transparency(OdDbObjectId viewport, bool* isOverride = nullptr) const;
  void setTransparency(const OdCmTransparency& t, OdDbObjectId viewport);
  OdString plotStyleName(OdDbObjectId viewport, bool* isOverride = nullptr) const;
  void setPlotStyleName(const OdString& name, OdDbObjectId viewport);
  OdString description() const;
  void setDescription(const OdString& text);
  bool isInUse() const { return true; }

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  // The applications whose extended data a file carries the transparency and the description
  // in, and whether this layer needs them registered to be written.
  static const wchar_t* const kTransparencyApp;
  static const wchar_t* const kDescriptionApp;
  bool needsFileApplications() const;
  // The file reader hands over the extended data it read: the fields carried there move
  // into the record and leave the extended data.
  void takeFileXData();

private:
  // The live entry of the print-style name dictionary that the style's name names, or null.
  OdDbObjectId plotStyleEntry() const;
  OdCmColor m_color;
  OdDbObjectId m_linetype;
  OdDbObjectId m_material;
  OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLwDefault;
  OdString m_plotStyle = L"Normal";
  OdDbObjectId m_plotStyleId; // as a file gives it, until the name is set
  OdString m_description;
  OdCmTransparency m_transparency;
  bool m_off = false;
  bool m_plottable = true;
  bool m_hidden = false;
};
typedef OdSmartPtr<OdDbLayerTableRecord> OdDbLayerTableRecordPtr;
