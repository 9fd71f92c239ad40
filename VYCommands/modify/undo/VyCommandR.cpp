/*
 * Redoes a single step, after checking first that undo is enabled in the drawing and then that
 * something can be redone. Both checks and a failed redo print a message and still return
 * kVyNormal; kVyError is kept for a context without user input.
 */
#include "VyCommandR.h"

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
  return CVyString(QCoreApplication::translate("CVyCommandR", text, comment));
}
} // namespace

OdString CVyCommandR::localName() const
{
  return tr("REDO", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandR::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDatabase* db = context->getDocument()->GetDatabase();
  if (VyUndoIsDisabled(io, db, "CVyCommandR"))
    return kVyNormal;
  if (!db->hasRedo())
  {
    io->PrintMessage(tr("Nothing to redo"));
    return kVyNormal;
  }
  // A redo that cannot be applied is reported as U reports its own failures.
  try
  {
    db->redo();
  }
  catch (const OdError& e)
  {
    io->PrintMessage(CVyString(e.description()));
    return kVyNormal;
  }
  // Tested again after the redo, so the message appears just when this step used up the history.
  if (!db->hasRedo())
    io->PrintMessage(tr("All commands redone."));
  return kVyNormal;
}
