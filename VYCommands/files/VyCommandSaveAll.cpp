/*
 * Goes through the open documents in index order, with saveAs for automatically named drawings
 * outside the cloud and a save in place for the others that were changed. The first save that
 * fails or is cancelled ends the command: earlier drawings are already written by then, later ones
 * are not reached. A write-protected drawing is reported and passed over.
 */
#include "VyCommandSaveAll.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyFileData.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyFileCommands.h"

#include <QCoreApplication>

CVyCommandSaveAll::CVyCommandSaveAll()
{
  AddFlags(0x21000000);
  AddFlags(0x2000000);
}

OdString CVyCommandSaveAll::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandSaveAll", "SAVEALL", "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandSaveAll::Execute(CVyCommandContext* context)
{
  VyFileCommands::FlushProfile();
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocumentManager* documents = GetVySystemServices()->GetDocumentManager();
  const bool fileDia = GetEffectiveFileDia(context);
  for (int i = 0; i < documents->GetDocumentCount(); ++i)
  {
    CVyDatabase* db = documents->GetDocument(i)->GetDatabase();
    if (!db)
      continue;
    CVyFileDataPtr copy = CVyFileData::Create(CVyString());
    copy->Copy(*db->GetFileData());
    // The changed flag is not tested here, so an unchanged drawing with an automatic name is asked
    // about too.
    if (copy->GetAutoName() && !copy->IsCloud())
    {
      const int code = saveAs(db, io, context, copy.get(), fileDia, false, -1);
      if (code != kVyNormal)
        return code;
    }
    else if (db->getDBMOD() != 0)
    {
      // A drawing opened read-only (often because someone else has it open) is not written
      // over in place.
      if (copy->IsReadOnly())
      {
        io->PrintMessage(CVyString(QCoreApplication::translate("CVyCommandSaveAll", "Drawing file is write protected") +
                                   QStringLiteral(": ") + copy->GetDisplayName().toQString()));
        continue;
      }
      CVyString error;
      if (!db->Save(nullptr, false, &error))
      {
        io->PrintMessage(error);
        return kVyError;
      }
    }
    // Reached after a successful save and for unchanged drawings. A write-protected drawing skips
    // it and so stays marked as changed.
    db->setDBMOD(0);
  }
  return kVyNormal;
}
