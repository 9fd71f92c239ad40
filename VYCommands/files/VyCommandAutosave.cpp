/*
 * Runs an automatic-save pass at once over the open documents, using the per-document save
 * inherited from the autosave class.
 */
#include "VyCommandAutosave.h"

#include "CVyCommandContext.h"
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyFileCommands.h"
#include "VyResultCodes.h"

#include <QCoreApplication>

CVyCommandAutosave::CVyCommandAutosave()
{
  AddFlags(0x21000000);
  AddFlags(0x2000000);
}

OdString CVyCommandAutosave::localName() const
{
  return CVyString(
    QCoreApplication::translate("CVyCommandAutosave", "AUTOSAVE", "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandAutosave::Execute(CVyCommandContext* context)
{
  VyFileCommands::FlushProfile();
  if (!GetVyUserIO(context))
    return kVyError;
  m_pending = false;
  // Marks the document this command runs in, so the inherited busy check lets it through. It must
  // be cleared after the loop, or that document would pass as not busy during later commands.
  m_ownCommandDocument = context->getDocument();
  CVyDocumentManager* documents = GetVySystemServices()->GetDocumentManager();
  for (int i = 0; documents && i < documents->GetDocumentCount(); ++i)
    SaveDoc(documents->GetDocument(i));
  m_ownCommandDocument = nullptr;
  return kVyNormal;
}
