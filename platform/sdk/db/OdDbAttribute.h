#pragma once
#include "OdDbAttributeData.h"
#include "OdDbText.h"

class OdDbAttributeDefinition;

// The value of an attribute on a block reference, which owns it: a tag, the value (the text
// string) and the flags; placed like single-line text in world coordinates.
class OdDbAttribute : public OdDbText
{
public:
  VYRX_DECLARE_MEMBERS(OdDbAttribute);

  OdString tag() const;
  // Raises OdError(eInvalidInput) for an empty tag or one with blanks.
  void setTag(const OdString& tag);
  bool isInvisible() const;
  void setInvisible(bool on);
  bool isConstant() const;
  void setConstant(bool on);
  bool isVerifiable() const;
  void setVerifiable(bool on);
  bool isPreset() const;
  void setPreset(bool on);
  bool lockPositionInBlock() const;
  void setLockPositionInBlock(bool on);
  OdUInt16 fieldLength() const;
  void setFieldLength(OdUInt16 n);
  bool isMTextAttribute() const { return false; }

  // Takes the definition's tag, flags, default value, text properties and entity properties,
  // placed by the reference's block transform.
  void setAttributeFromBlock(const OdDbAttributeDefinition* definition, const OdGeMatrix3d& blockTransform);

  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdDbAttributeData m_data;
};
typedef OdSmartPtr<OdDbAttribute> OdDbAttributePtr;
