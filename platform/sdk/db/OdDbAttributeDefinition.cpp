/*
 * Implements the template from which attributes are made: single-line text holding the default
 * value, plus the tag, prompt and flags in m_data. The base class handles the text, and the shared
 * data struct checks the tag and moves the added fields through DXF. Drawing differs from an
 * attribute's, as it shows the tag in place of the text string.
 */
#include "OdDbAttributeDefinition.h"
#include "OdDbCurveGeometry.h"
#include "OdDbFiler.h"
#include "OdGiWorldDraw.h"

VYRX_DEFINE_MEMBERS2(OdDbAttributeDefinition, OdDbText, L"ATTDEF", L"");

OdString OdDbAttributeDefinition::tag() const { assertReadEnabled(); return m_data.tag; }
void OdDbAttributeDefinition::setTag(const OdString& t)
{
  // The check raises its error before write access is asserted or the old tag is replaced.
  const OdString checked = OdDbAttributeData::checkedTag(t);
  assertWriteEnabled();
  m_data.tag = checked;
}
OdString OdDbAttributeDefinition::prompt() const { assertReadEnabled(); return m_data.prompt; }
void OdDbAttributeDefinition::setPrompt(const OdString& p) { assertWriteEnabled(); m_data.prompt = p; }
bool OdDbAttributeDefinition::isInvisible() const { assertReadEnabled(); return m_data.flag(OdDbAttributeData::kInvisible); }
void OdDbAttributeDefinition::setInvisible(bool on) { assertWriteEnabled(); m_data.setFlag(OdDbAttributeData::kInvisible, on); }
bool OdDbAttributeDefinition::isConstant() const { assertReadEnabled(); return m_data.flag(OdDbAttributeData::kConstant); }
void OdDbAttributeDefinition::setConstant(bool on) { assertWriteEnabled(); m_data.setFlag(OdDbAttributeData::kConstant, on); }
bool OdDbAttributeDefinition::isVerifiable() const { assertReadEnabled(); return m_data.flag(OdDbAttributeData::kVerifiable); }
void OdDbAttributeDefinition::setVerifiable(bool on) { assertWriteEnabled(); m_data.setFlag(OdDbAttributeData::kVerifiable, on); }
bool OdDbAttributeDefinition::isPreset() const { assertReadEnabled(); return m_data.flag(OdDbAttributeData::kPreset); }
void OdDbAttributeDefinition::setPreset(bool on) { assertWriteEnabled(); m_data.setFlag(OdDbAttributeData::kPreset, on); }
bool OdDbAttributeDefinition::lockPositionInBlock() const { assertReadEnabled(); return m_data.lockPosition; }
void OdDbAttributeDefinition::setLockPositionInBlock(bool on) { assertWriteEnabled(); m_data.lockPosition = on; }
OdUInt16 OdDbAttributeDefinition::fieldLength() const { assertReadEnabled(); return m_data.fieldLength; }
void OdDbAttributeDefinition::setFieldLength(OdUInt16 n) { assertWriteEnabled(); m_data.fieldLength = n; }

// The invisible flag is not consulted, so a definition is drawn even when the attributes made from
// it are hidden.
bool OdDbAttributeDefinition::subWorldDraw(OdGiWorldDraw* wd) const
{
  // A definition shows its tag where the value will be.
  const OdGeVector3d n = normal();
  // The text runs along the plane's X axis turned by the rotation about the normal: with a
  // rotation of π/2 it runs along the plane's Y axis.
  const OdGeVector3d dir = OdGeVector3d(odDbOcsXAxis(n)).rotateBy(rotation(), n);
  wd->geometry().text(position(), n, dir, height(), widthFactor(), oblique(), m_data.tag);
  return true;
}

void OdDbAttributeDefinition::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbText::dxfOutFields(f);
  // True adds the prompt, which attributes do not write. The vertical mode goes along because a
  // file keeps it under this marker.
  m_data.dxfOut(f, L"AcDbAttributeDefinition", true, verticalModeField());
}

// Reads the text part first and stops if that fails, leaving the tag, prompt and flags untouched.
// The added fields follow in the order they were written.
OdResult OdDbAttributeDefinition::dxfInFields(OdDbDxfFiler* f)
{
  const OdResult r = OdDbText::dxfInFields(f);
  if (r != eOk)
    return r;
  // Starts out of range so that a missing mode can be told from 0, which is a valid one and would
  // otherwise overwrite the mode read with the text.
  OdInt16 vert = -1;
  const OdResult a = m_data.dxfIn(f, L"AcDbAttributeDefinition", vert);
  if (vert >= 0 && vert <= 3) // absent in memory, where the text's own group has it
    setVerticalModeField(vert);
  return a;
}
