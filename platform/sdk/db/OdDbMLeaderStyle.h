#pragma once
#include "OdCmColor.h"
#include "OdDb.h"
#include "OdDbObject.h"
#include "OdDbStyleFields.h"

// A multileader style of the drawing's ACAD_MLEADERSTYLE dictionary. The settings the
// commands use have accessors; every other setting a file gives is kept as it came and
// written back unchanged.
class OdDbMLeaderStyle : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbMLeaderStyle);
  // A style with the settings of a new drawing's standard style.
  OdDbMLeaderStyle();

  enum LeaderType
  {
    kInVisibleLeader = 0,
    kStraightLeader = 1,
    kSplineLeader = 2
  };

  // The key of its entry in the dictionary that owns it; before it has one, the name given.
  OdString getName() const;
  void setName(const OdString& name);
  OdString description() const;
  void setDescription(const OdString& text);

  LeaderType leaderLineType() const;
  void setLeaderLineType(LeaderType type);
  OdCmColor leaderLineColor() const;
  void setLeaderLineColor(const OdCmColor& color);
  OdDb::LineWeight leaderLineWeight() const;
  void setLeaderLineWeight(OdDb::LineWeight weight);
  OdDbObjectId leaderLineTypeId() const;
  void setLeaderLineTypeId(OdDbObjectId linetype);
  double arrowSize() const;
  void setArrowSize(double size);
  // The arrow's block; null: the default arrow.
  OdDbObjectId arrowSymbolId() const;
  void setArrowSymbolId(OdDbObjectId block);
  OdDbObjectId textStyleId() const;
  // Whether the style has a text style setting at all (files may leave it out).
  bool hasTextStyle() const;
  void setTextStyleId(OdDbObjectId style);
  double textHeight() const;
  void setTextHeight(double height);
  // The block of block contents; null: none.
  OdDbObjectId blockId() const;
  void setBlockId(OdDbObjectId block);

  // Every setting of the other style, references as they stand; the name stays.
  void copySettingsFrom(const OdDbMLeaderStyle* source);

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void subObjectAdded() override;

private:
  OdString m_name;
  OdDbStyleFields m_fields;
};
typedef OdSmartPtr<OdDbMLeaderStyle> OdDbMLeaderStylePtr;
