#pragma once
#include "OdDbAttributeData.h"
#include "OdDbText.h"

// The template of an attribute in a block definition: a tag, the prompt asked when the block
// is inserted, the default value (the text string) and the flags; placed like single-line text.
class OdDbAttributeDefinition : public OdDbText
{
public:
  VYRX_DECLARE_MEMBERS(OdDbAttributeDefinition);

  OdString tag() const;
  // Raises OdError(eInvalidInput) for an empty tag or one with blanks.
  void setTag(const OdString& tag);
  OdString prompt() const;
  void setPrompt(const OdString& prompt);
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
  // Multi-line attribute definitions are not kept apart from single-line ones.
  bool isMTextAttributeDefinition() const { return false; }

  bool subWorldDraw(OdGiWorldDraw* wd) const override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdDbAttributeData m_data;
};
typedef OdSmartPtr<OdDbAttributeDefinition> OdDbAttributeDefinitionPtr;
