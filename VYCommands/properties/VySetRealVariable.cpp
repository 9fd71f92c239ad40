/*
 * One question serves any real variable of the drawing, reached through a getter and a setter
 * pointer. Any result but kVyNormal leaves the variable as it was.
 */
#include "VySetRealVariable.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"

int VySetRealVariable(CVyCommandContext* context, int inputFlags, const CVyString& prompt,
                      double (OdDbDatabase::*get)() const, void (OdDbDatabase::*set)(double))
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* db = GetActiveVyDatabase(context);
  if (!io || !db)
    return kVyError;
  const double current = (db->*get)();
  double value = current;
  io->SetInputFlags(inputFlags);
  const int result = io->GetReal(io->FormatRealPrompt(prompt, &current), &current, value);
  if (result == kVyNormal)
    (db->*set)(value);
  return result;
}
