/*
 * Carries a record of an unknown class through reading and writing by handing its fields to
 * m_data, in one form for a file filer and in another, tagged with kMarker, for any other filer.
 * Both directions must pick the form by the same filer test.
 */
#include "OdDbProxyObject.h"
#include "OdDbFiler.h"

VYRX_DEFINE_MEMBERS2(OdDbProxyObject, OdDbObject, L"ACAD_PROXY_OBJECT", L"");

namespace
{
// The in-memory writer and reader must both pass this same text.
const wchar_t* const kMarker = L"OdDbProxyObject";
}

OdString OdDbProxyObject::originalClassName() const
{
  return m_data.className;
}

OdString OdDbProxyObject::originalDxfName() const
{
  return m_data.dxfName.isEmpty() ? isA()->dxfName() : m_data.dxfName;
}

void OdDbProxyObject::setOriginalNames(const OdString& className, const OdString& dxfName)
{
  assertWriteEnabled();
  m_data.className = className;
  m_data.dxfName = dxfName;
}

void OdDbProxyObject::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbObject::dxfOutFields(f);
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    m_data.dxfOutFile(f);
  else
    m_data.dxfOutMemory(f, kMarker);
}

OdResult OdDbProxyObject::dxfInFields(OdDbDxfFiler* f)
{
  OdDbObject::dxfInFields(f);
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    m_data.dxfInFile(f, false);
  else
    m_data.dxfInMemory(f, kMarker);
  return eOk;
}

bool OdDbProxyObject::renameNullReferences(int code, OdDbObjectId id)
{
  assertWriteEnabled();
  return m_data.renameNullReferences(code, id);
}
