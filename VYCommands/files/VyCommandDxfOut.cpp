/*
 * Writes the active drawing as DXF through the shared exportDxf, using the drawing's file data
 * with only the type changed.
 */
#include "VyCommandDxfOut.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyFileData.h"
#include "CVyUserIO.h"

#include <QCoreApplication>

CVyCommandDxfOut::CVyCommandDxfOut()
{
  AddFlags(0x21000000);
  AddFlags(0x2000000);
}

OdString CVyCommandDxfOut::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandDxfOut", "EXPORTDXF", "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandDxfOut::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDatabase* db = GetActiveVyDatabase(context);
  if (!db)
    return kVyError;
  // The type is set on a copy, because changing the database's own file data would turn the open
  // drawing itself into a DXF file.
  CVyFileDataPtr copy = CVyFileData::Create(CVyString());
  copy->Copy(*db->GetFileData());
  copy->SetFileType(CVyFileData::kDxf);
  return exportDxf(db, io, context, copy.get(), GetEffectiveFileDia(context), false, 1);
}
