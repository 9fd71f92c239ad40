#pragma once
#include "OdRxDictionary.h"
#include "OdResBuf.h"

#include <functional>

class OdDbDatabase;

// A system variable as the registry's dictionary "ODDB_SYSVARDICT" describes it: how its value
// is read for a drawing and how a value is shown to the user.
class OdDbSysVarDescription : public OdRxObject
{
public:
  using Reader = std::function<OdResBufPtr(const OdDbDatabase*)>;
  using Display = std::function<OdString(const OdDbDatabase*, const OdResBuf*)>;

  OdDbSysVarDescription(Reader reader, Display display, bool readOnly);

  OdResBufPtr getValue(const OdDbDatabase* db) const;
  // The text shown for the value; `forEdit` asks for the form typed back (the same here).
  OdString toDisplayString(const OdDbDatabase* db, const OdResBuf* value, bool forEdit) const;
  bool isReadOnly() const { return m_readOnly; }

private:
  Reader m_reader;
  Display m_display;
  bool m_readOnly;
};
typedef OdSmartPtr<OdDbSysVarDescription> OdDbSysVarDescriptionPtr;

// The dictionary of system-variable descriptions, registered in the system registry under
// "ODDB_SYSVARDICT" by the first database.
OdRxDictionary* odDbSysVarDictionary();
