/*
 * Prints one system variable of the active drawing as a name and a quoted value, using the
 * description registered for it in the system variable dictionary.
 */
#include "VyCommandDWGCODEPAGE.h"

#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDbSysVarDictionary.h"

#include <QCoreApplication>

int CVyCommandDWGCODEPAGE::Execute(CVyCommandContext* context)
{
  CVyDatabase* db = GetActiveVyDatabase(context);
  CVyUserIO* io = GetVyUserIO(context);
  const OdRxObjectPtr entry = odrxSysRegistry()->getAt(L"ODDB_SYSVARDICT");
  auto* dictionary = dynamic_cast<OdRxDictionary*>(entry.get());
  // A missing dictionary, user IO or description ends the command silently with kVyNormal.
  if (!dictionary || !io)
    return kVyNormal;
  const OdRxObjectPtr found = dictionary->getAt(getVarName());
  auto* description = dynamic_cast<OdDbSysVarDescription*>(found.get());
  if (!description)
    return kVyNormal;
  // The raw value is fetched first and then turned into text by the same description, which knows
  // how to display it.
  OdResBufPtr value = description->getValue(db);
  const OdString text = description->toDisplayString(db, value.get(), false);
  io->PrintMessage(CVyString(QCoreApplication::translate("CVyCommandDWGCODEPAGE", "%1 = \"%2\" (read only)")
                               .arg(getVarName().toQString(), text.toQString())));
  return kVyNormal;
}
