/*
 * Shows the digitize mode kept in an application setting and lets the user set or flip it. The
 * mode is read once, and that value gives both the message and the default answer.
 */
#include "VyCommandDigitize.h"

#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"

namespace
{
const char* const kContext = "CVyCommandDigitize";
const char* const kOption = "Command Option: Upper- and Lowercase letters are relevant.";
const wchar_t* const kSetting = L"DIGITIZEMODE";
} // namespace

OdString CVyCommandDigitize::localName() const
{
  return CVyString(QCoreApplication::translate(kContext, "DIGITIZE", "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandDigitize::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_ON"), CVyString(QCoreApplication::translate(kContext, "ON", kOption)));
  keywords.push_back(CVyString(L"_OFf"), CVyString(QCoreApplication::translate(kContext, "OFf", kOption)));
  io->SetInputFlagsAndKeywords(0, keywords);
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  // The setting counts backwards: 0 means on, and the write below keeps to that.
  const bool on = app->GetInt(kSetting) == 0;
  io->PrintMessage(CVyString(QCoreApplication::translate(kContext, "Current digitize mode: ") +
                             QString::fromWCharArray(on ? L"_ON" : L"_OFf")));
  const CVyString prompt = io->FormatOptionsPrompt(
    CVyString(), CVyString(QCoreApplication::translate(kContext, "Press Enter to toggle digitize mode, or specify ON or OFf")));
  CVyString answer;
  // The default is the opposite of the current mode, which makes Enter a toggle: with 0 stored,
  // the message says _ON, Enter answers _OFf and 1 is written. Any other result leaves the setting
  // alone.
  if (io->GetKeyword(prompt, CVyString(on ? L"_OFf" : L"_ON"), answer) == kVyNormal)
    app->SetInt(kSetting, answer.equalNoCase(CVyString(L"_ON")) ? 0 : 1);
  return kVyNormal;
}
