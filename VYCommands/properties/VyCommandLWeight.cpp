/*
 * Shows the active lineweight and asks for a new one until the user picks one or leaves. Each
 * round reads CELWEIGHT afresh, prints it and hands the question to GetLineweight; the database is
 * written only for a confirmed choice.
 */
#include "VyCommandLWeight.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyPropertyInput.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"

#include <QCoreApplication>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandLWeight", text);
}
} // namespace

OdString CVyCommandLWeight::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandLWeight", "-LINEWEIGHT",
                                               "Command Name: Needs to be unique and all uppercase."));
}

void CVyCommandLWeight::writeLWeight(OdDb::LineWeight lineweight, bool millimetres, CVyUserIO* io)
{
  io->PrintMessage(CVyString(tr("Active LineWeight: %1").arg(lw2string(lineweight, millimetres).toQString())));
}

int CVyCommandLWeight::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  OdSmartPtr<CVyDatabase> db = GetActiveVyDatabase(context);
  if (!db)
    return kVyError;
  // LWUNITS is 1 for millimetres and 0 for inches.
  const bool millimetres = GetVySystemServices()->GetApplicationServices()->GetInt(L"LWUNITS") != 0;
  for (;;)
  {
    OdDb::LineWeight lineweight = db->getCELWEIGHT();
    writeLWeight(lineweight, millimetres, io);
    // A kVyNormal result alone is not enough to store the value: with chosen still false, the loop
    // prints the active lineweight and asks again.
    bool chosen = false;
    const int result = GetLineweight(io, true, CVyString(tr("Specify active lineweight")), lineweight, chosen);
    if (result == kVyNormal && chosen)
    {
      db->setCELWEIGHT(lineweight);
      return kVyNormal;
    }
    // A keyword answer ends the command normally without changing CELWEIGHT.
    if (result == kVyKeyword)
      return kVyNormal;
    // An input that has ended (the end of a script) cannot be asked again.
    if (result == kVyCancel || result == kVyError)
      return result;
  }
}
