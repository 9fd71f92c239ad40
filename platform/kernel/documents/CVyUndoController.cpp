/*
 * Finds the undo controller of a host database and refuses the two permanent-undo file calls. The
 * refusals do not depend on the permanent-undo switch, and `reason` may be null.
 */
#include "CVyUndoController.h"
#include "CVyDatabase.h"

#include <QCoreApplication>

namespace
{
// Translations are looked up by this context name together with the source text, so changing
// either one loses the existing translation.
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyUndoController", text));
}
} // namespace

CVyUndoController* CVyUndoController::GetVyUndoController(OdDbDatabase* database)
{
  CVyDatabase* host = CVyDatabase::cast(database).get();
  return host ? &host->UndoController() : nullptr;
}

bool CVyUndoController::SavePermanentUndo(CVyDatabase*, const CVyString&, CVyString* reason)
{
  if (reason)
    *reason = tr("Permanent undo data is not kept in files by this version; nothing was saved.");
  return false;
}

OdRxObjectPtr CVyUndoController::LoadPermanentUndo(const CVyString&, CVyString* reason)
{
  if (reason)
    *reason = tr("Permanent undo data is not kept in files by this version; nothing was loaded.");
  return OdRxObjectPtr();
}
