/*
 * Asks for the size of the pick box and stores it in PICKBOX, which MAINSELECT reads for its pick
 * radius.
 */
#include "VyCommandSELECTIONBOX.h"
#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"

#include <QCoreApplication>

OdString CVyCommandSELECTIONBOX::localName() const
{
  return L"SELECTIONBOX";
}

int CVyCommandSELECTIONBOX::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyApplicationServices* settings = GetVySystemServices()->GetApplicationServices();
  const int current = settings->GetInt(L"PICKBOX");
  io->SetInputFlags(0);
  const CVyString prompt = io->FormatIntegerPrompt(
    CVyString(QCoreApplication::translate("CVyCommandSELECTIONBOX", "Specify selection box size")), &current);
  io->PrintMessage(CVyString(QStringLiteral("<i>") +
                             QCoreApplication::translate("CVyCommandSELECTIONBOX", "Valid value, in pixels: 1-50") +
                             QStringLiteral("</i>")));
  int value = current;
  // The limits repeat the range printed above, so the two have to change together. Only kVyNormal
  // stores a value: 25 replaces a current 10, while a cancelled question keeps the 10.
  const int result = io->GetInteger(prompt, nullptr, value, 1, 50);
  if (result == kVyNormal)
    settings->SetInt(L"PICKBOX", value);
  return result;
}
