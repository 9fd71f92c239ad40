#pragma once
#include "OdDbObject.h"
#include "OdDbProxyData.h"

// An object of a class this library does not know, kept whole as its file gave it and
// written back unchanged, references following the objects they name.
class OdDbProxyObject : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbProxyObject);

  // The names of the class it stands for, fixed when it is made (like its class, they need
  // no open); the record name falls back to this class's own.
  OdString originalClassName() const;
  OdString originalDxfName() const;
  void setOriginalNames(const OdString& className, const OdString& dxfName);

  void ownedObjects(std::vector<OdDbObjectId>& ids) const override { m_data.ownedIds(ids); }
  bool namesNothing(int code) const { return m_data.namesNothing(code); }
  OdDbObjectId referenceOf(int code) const { return m_data.referenceOf(code); }
  bool holds(int code, const OdString& text) const { return m_data.holds(code, text); }
  std::vector<std::pair<OdString, OdDbObjectId>> entries() const { return m_data.entries(); }
  void removeEntry(const OdString& name) { assertWriteEnabled(); m_data.removeEntry(name); }
  OdString missingParts() const { return m_data.missingParts(); }
  bool renameNullReferences(int code, OdDbObjectId id);
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdDbProxyData m_data;
};
typedef OdSmartPtr<OdDbProxyObject> OdDbProxyObjectPtr;
