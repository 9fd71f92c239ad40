#pragma once
#include "OdDbObject.h"

#include <vector>

// A named set of entities kept in the group dictionary. The group follows its entities as
// their persistent reactor; erased entities drop out of what it gives.
class OdDbGroup : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbGroup);

  // The key of the group in its dictionary.
  OdString name() const;
  // Renames the group in its dictionary; eDuplicateKey when the name is taken.
  OdResult setName(const OdString& name);
  OdString description() const;
  void setDescription(const OdString& text);
  bool isSelectable() const;
  void setSelectable(bool selectable);
  bool isAnonymous() const;
  void setAnonymous();

  // Raises OdError(eWrongDatabase) for an entity of another drawing.
  void append(OdDbObjectId entity);
  void remove(OdDbObjectId entity);
  bool has(OdDbObjectId entity) const;
  void clear();
  int numEntities() const;
  std::vector<OdDbObjectId> allEntityIds() const;

  void erased(const OdDbObject* object, bool erasing) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  std::vector<OdDbObjectId> m_entities;
  OdString m_description;
  bool m_selectable = true;
  bool m_anonymous = false;
};
typedef OdSmartPtr<OdDbGroup> OdDbGroupPtr;
