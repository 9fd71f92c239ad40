/*
 * Takes back a single step through the helpers it shares with UNDON, passing its own class name as
 * the translation context of their messages. The disabled check comes before the history check, so
 * a drawing with undo turned off reports that rather than an empty history.
 */
#include "VyCommandU.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "VyCommandUndo.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandU", text, comment));
}
} // namespace

OdString CVyCommandU::localName() const
{
  return tr("U", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandU::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDatabase* db = context->getDocument()->GetDatabase();
  if (VyUndoIsDisabled(io, db, "CVyCommandU"))
    return kVyNormal;
  if (!db->hasUndo())
  {
    io->PrintMessage(tr("Nothing to undo"));
    return kVyNormal;
  }
  VyUndoStep(io, db, "CVyCommandU");
  if (!db->hasUndo())
    io->PrintMessage(tr("All commands undone."));
  return kVyNormal;
}
