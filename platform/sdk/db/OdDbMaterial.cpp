/*
 * Holds a material's name and description as fields of their own and passes its remaining group
 * codes through in the order they were read.
 */
#include "OdDbMaterial.h"
#include "OdDbFiler.h"

VYRX_DEFINE_MEMBERS2(OdDbMaterial, OdDbObject, L"MATERIAL", L"");
VYRX_DEFINE_MEMBERS2(OdDbPlaceHolder, OdDbObject, L"ACDBPLACEHOLDER", L"");

OdString OdDbMaterial::name() const
{
  assertReadEnabled();
  return m_name;
}

void OdDbMaterial::setName(const OdString& name)
{
  assertWriteEnabled();
  m_name = name;
}

OdString OdDbMaterial::description() const
{
  assertReadEnabled();
  return m_description;
}

void OdDbMaterial::setDescription(const OdString& description)
{
  assertWriteEnabled();
  m_description = description;
}

void OdDbMaterial::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbObject::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbMaterial");
  f->wrString(1, m_name);
  // Only a file may omit an empty description. Reading does not reset the member, so other filers
  // must carry the empty value to restore it.
  if (!m_description.isEmpty() || f->filerType() != OdDbDxfFiler::kFileFiler)
    f->wrString(2, m_description);
  for (const OdDbProxyData::Item& item : m_settings)
    OdDbProxyData::writeItem(f, item);
}

OdResult OdDbMaterial::dxfInFields(OdDbDxfFiler* f)
{
  OdDbObject::dxfInFields(f);
  // Items are appended below, so reading into a used object would otherwise double them.
  m_settings.clear();
  if (!f->atSubclassData(L"AcDbMaterial"))
    return eOk;
  bool named = false, described = false;
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    if (code < 0)
      break;
    // Only the first 1 and the first 2 are name and description; later ones belong to the settings
    // and keep their place among them.
    if (code == 1 && !named)
    {
      m_name = f->rdString();
      named = true;
    }
    else if (code == 2 && !described)
    {
      m_description = f->rdString();
      described = true;
    }
    else
      m_settings.push_back(OdDbProxyData::readItem(f, code));
  }
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    OdDbProxyData::dropInvalidValues(m_settings, f);
  return eOk;
}
