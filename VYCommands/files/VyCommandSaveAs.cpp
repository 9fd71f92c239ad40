/*
 * Runs saveAs on a copy of the active drawing's file data and settles the changed flag and the
 * cloud properties by its result. A cloud drawing is marked "savedLocally" before the save; the
 * mark is removed again on rejection, cancel or error, and success empties the drawing's cloud
 * properties altogether.
 */
#include "VyCommandSaveAs.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyFileData.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyFileCommands.h"

#include <QCoreApplication>

CVyCommandSaveAs::CVyCommandSaveAs()
{
  AddFlags(0x21000000);
  AddFlags(0x2000000);
}

OdString CVyCommandSaveAs::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandSaveAs", "SAVEAS", "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandSaveAs::Execute(CVyCommandContext* context)
{
  VyFileCommands::FlushProfile();
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDatabase* db = GetActiveVyDatabase(context);
  if (!db)
    return kVyError;
  CVyFileData* own = db->GetFileData();
  CVyFileDataPtr copy = CVyFileData::Create(CVyString());
  copy->Copy(*own);
  // Both the drawing's own data and the copy get the mark, because saveAs receives the database as
  // well as the copy.
  if (copy->IsCloud())
  {
    QMap<QString, QVariant> properties = copy->GetCloudProperties();
    properties.insert(QStringLiteral("savedLocally"), true);
    own->SetCloudProperties(properties);
    copy->SetCloudProperties(properties);
  }
  const int code = saveAs(db, io, context, copy.get(), GetEffectiveFileDia(context), false, -1);
  // Only an error is reported here; a cancel or a rejection ends without a further message.
  if (code == kVyError)
  {
    const CVyString failed(QCoreApplication::translate("CVyCommandSaveAs", "Error occurred during the saving."));
    if (VyFileCommands::RunsWithoutDialogs(context))
      io->PrintMessage(failed);
    else
      GetVySystemServices()->MessageBox(failed, VyFileCommands::ProductName(), 0x40);
  }
  else if (code == kVyNormal)
  {
    db->setDBMOD(0);
    db->GetFileData()->SetCloudProperties(QMap<QString, QVariant>());
  }
  // The copy still tells whether the drawing came from the cloud, and its properties without the
  // mark go back to the drawing.
  if ((code == kVyRejected || code == kVyCancel || code == kVyError) && copy->IsCloud())
  {
    QMap<QString, QVariant> properties = copy->GetCloudProperties();
    properties.remove(QStringLiteral("savedLocally"));
    own->SetCloudProperties(properties);
  }
  return code;
}
