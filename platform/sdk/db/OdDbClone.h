#pragma once
#include "OdDbIdMapping.h"
#include "OdDbMemoryFiler.h"

// A clone whose fields wait to be read with their references translated.
struct OdDbClonePending
{
  OdDbObjectId source;
  OdDbObjectId clone;
  OdDbTagBuffer fields;
  OdString newName;         // a record that took another name than its source's
  bool translateOwner = false; // the clone's owner is the translated source owner
  bool created = false;        // a new object (not a record whose contents are replaced)
};

// Clones objects into the destination of a mapping. deep: references to objects that are not
// cloned stay as they are (same database). wblock: the clones take along what they refer to
// (symbol records by the mapping's duplicate-record mode); soft references to objects that
// were not cloned become null.
class OdDbCloner
{
public:
  // An exact copy takes every record along: the applications of XData are there already.
  OdDbCloner(OdDbIdMapping& mapping, bool wblock, bool exact = false);
  // Maps the standard objects of the origin (tables, named objects dictionary, layer 0,
  // model and paper space...) onto those of the destination, where the caller has not.
  void mapStandardObjects();
  OdDbObjectId cloneObject(OdDbObjectId source, OdDbObjectId destOwner, bool primary);
  // wblock: clones or maps what the pending clones refer to.
  void resolveReferences();
  // Reads the fields of every pending clone with translated references.
  void translate();
  OdDbObjectId xlate(OdDbObjectId id) const;
  // After a failure: erases the objects the clone added and forgets their pairs.
  void rollBack();

private:
  void resolve(OdDbObjectId ref);
  OdDbObjectId mapDuplicate(OdDbObjectId source, OdDbObjectId existing, OdDbObject* owner,
                            OdString& name, bool primary, bool& replace);
  OdDbIdMapping& m_map;
  bool m_wblock;
  bool m_exact;
  size_t m_resolved = 0;
};
