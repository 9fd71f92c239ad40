/*
 * Stores a named pair of paper and drawing units with a unit-scale mark, and writes and reads them
 * under the AcDbScale marker. Each getter asserts read access and each setter write access before
 * touching the field.
 */
#include "OdDbScale.h"

#include "OdDbFiler.h"

VYRX_DEFINE_MEMBERS2(OdDbScale, OdDbObject, L"SCALE", L"");

OdString OdDbScale::scaleName() const
{
  assertReadEnabled();
  return m_name;
}

void OdDbScale::setScaleName(const OdString& name)
{
  assertWriteEnabled();
  m_name = name;
}

double OdDbScale::paperUnits() const
{
  assertReadEnabled();
  return m_paper;
}

void OdDbScale::setPaperUnits(double units)
{
  assertWriteEnabled();
  m_paper = units;
}

double OdDbScale::drawingUnits() const
{
  assertReadEnabled();
  return m_drawing;
}

void OdDbScale::setDrawingUnits(double units)
{
  assertWriteEnabled();
  m_drawing = units;
}

bool OdDbScale::isUnitScale() const
{
  assertReadEnabled();
  return m_unit;
}

void OdDbScale::setIsUnitScale(bool unit)
{
  assertWriteEnabled();
  m_unit = unit;
}

void OdDbScale::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbObject::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbScale");
  // The class has no accessor for the flags; they are carried from reading to writing.
  f->wrInt16(70, m_flags);
  f->wrString(300, m_name);
  f->wrDouble(140, m_paper);
  f->wrDouble(141, m_drawing);
  f->wrBool(290, m_unit);
}

OdResult OdDbScale::dxfInFields(OdDbDxfFiler* f)
{
  OdDbObject::dxfInFields(f);
  // Without this subclass data the fields keep their values and reading still succeeds.
  if (!f->atSubclassData(L"AcDbScale"))
    return eOk;
  while (!f->atEOF())
  {
    switch (f->nextItem())
    {
    case 70: m_flags = f->rdInt16(); break;
    case 300: m_name = f->rdString(); break;
    case 140: m_paper = f->rdDouble(); break;
    case 141: m_drawing = f->rdDouble(); break;
    // Any value other than zero counts as true.
    case 290: m_unit = f->rdInt() != 0; break;
    default: break;
    }
  }
  return eOk;
}
