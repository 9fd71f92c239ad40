/*
 * Implements an attribute as single-line text plus the tag, flags, field length and position lock
 * held in m_data. Text handling is left to the base class, which runs first in DXF reading and
 * writing. An attribute can be filled from its definition in one call and then edited on its own,
 * since the values are copied.
 */
#include "OdDbAttribute.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbFiler.h"

VYRX_DEFINE_MEMBERS2(OdDbAttribute, OdDbText, L"ATTRIB", L"");

OdString OdDbAttribute::tag() const { assertReadEnabled(); return m_data.tag; }
void OdDbAttribute::setTag(const OdString& t)
{
  // Checked first, so a refused tag leaves the old one in place.
  const OdString checked = OdDbAttributeData::checkedTag(t);
  assertWriteEnabled();
  m_data.tag = checked;
}
bool OdDbAttribute::isInvisible() const { assertReadEnabled(); return m_data.flag(OdDbAttributeData::kInvisible); }
void OdDbAttribute::setInvisible(bool on) { assertWriteEnabled(); m_data.setFlag(OdDbAttributeData::kInvisible, on); }
bool OdDbAttribute::isConstant() const { assertReadEnabled(); return m_data.flag(OdDbAttributeData::kConstant); }
void OdDbAttribute::setConstant(bool on) { assertWriteEnabled(); m_data.setFlag(OdDbAttributeData::kConstant, on); }
bool OdDbAttribute::isVerifiable() const { assertReadEnabled(); return m_data.flag(OdDbAttributeData::kVerifiable); }
void OdDbAttribute::setVerifiable(bool on) { assertWriteEnabled(); m_data.setFlag(OdDbAttributeData::kVerifiable, on); }
bool OdDbAttribute::isPreset() const { assertReadEnabled(); return m_data.flag(OdDbAttributeData::kPreset); }
void OdDbAttribute::setPreset(bool on) { assertWriteEnabled(); m_data.setFlag(OdDbAttributeData::kPreset, on); }
bool OdDbAttribute::lockPositionInBlock() const { assertReadEnabled(); return m_data.lockPosition; }
void OdDbAttribute::setLockPositionInBlock(bool on) { assertWriteEnabled(); m_data.lockPosition = on; }
OdUInt16 OdDbAttribute::fieldLength() const { assertReadEnabled(); return m_data.fieldLength; }
void OdDbAttribute::setFieldLength(OdUInt16 n) { assertWriteEnabled(); m_data.fieldLength = n; }

// Copies the definition and then moves the copy to where the block reference puts it. A null
// definition raises an error before anything changes. The prompt is not copied.
void OdDbAttribute::setAttributeFromBlock(const OdDbAttributeDefinition* def, const OdGeMatrix3d& blockTransform)
{
  if (!def)
    throw OdError(eNullPtr);
  assertWriteEnabled();
  setPropertiesFrom(def, false);
  setNormal(def->normal());
  setPosition(def->position());
  setAlignmentPoint(def->alignmentPoint());
  setHeight(def->height());
  setRotation(def->rotation());
  setWidthFactor(def->widthFactor());
  setOblique(def->oblique());
  setThickness(def->thickness());
  setTextStyle(def->textStyle());
  setJustification(def->horizontalMode(), def->verticalMode());
  mirrorInX(def->isMirroredInX());
  mirrorInY(def->isMirroredInY());
  setTextString(def->textString());
  m_data.tag = def->tag();
  // The flags are rebuilt from the four known bits, replacing whatever this attribute had and
  // leaving out other bits the definition may hold.
  m_data.flags = OdInt16((def->isInvisible() ? OdDbAttributeData::kInvisible : 0) |
                         (def->isConstant() ? OdDbAttributeData::kConstant : 0) |
                         (def->isVerifiable() ? OdDbAttributeData::kVerifiable : 0) |
                         (def->isPreset() ? OdDbAttributeData::kPreset : 0));
  m_data.fieldLength = def->fieldLength();
  m_data.lockPosition = def->lockPositionInBlock();
  // Must come last: the values set above are in the block's coordinates, and setting one
  // afterwards would undo its placement. A block moved by (10,0,0) puts text defined at (1,2,0) at
  // (11,2,0).
  transformBy(blockTransform);
}

bool OdDbAttribute::subWorldDraw(OdGiWorldDraw* wd) const
{
  // An invisible attribute draws nothing but still reports true, as the drawing is complete.
  if (m_data.flag(OdDbAttributeData::kInvisible))
    return true;
  return OdDbText::subWorldDraw(wd);
}

void OdDbAttribute::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbText::dxfOutFields(f);
  // The prompt is left out here; the vertical mode is passed along because a file stores it among
  // these fields instead of the text's.
  m_data.dxfOut(f, L"AcDbAttribute", false, verticalModeField());
}

OdResult OdDbAttribute::dxfInFields(OdDbDxfFiler* f)
{
  const OdResult r = OdDbText::dxfInFields(f);
  if (r != eOk)
    return r;
  // The -1 marks a mode that was not given, so the text keeps what its own fields set; a value
  // outside 0 to 3 is ignored likewise.
  OdInt16 vert = -1;
  const OdResult a = m_data.dxfIn(f, L"AcDbAttribute", vert);
  if (vert >= 0 && vert <= 3) // absent in memory, where the text's own group has it
    setVerticalModeField(vert);
  // Bad attribute data is reported only after the mode is applied, so a failed read may leave the
  // object partly changed.
  return a;
}
