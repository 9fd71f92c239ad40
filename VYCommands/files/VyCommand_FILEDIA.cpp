/*
 * Asks a yes or no question with the present state of FILEDIA as default and stores the answer as
 * 1 or 0. The variable is written only after the prompt has ended normally; any other result code
 * is handed back unchanged.
 */
#include "VyCommand_FILEDIA.h"

#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommand_FILEDIA", text, comment));
}

const char* const kOption = "Command Option: Upper- and Lowercase letters are relevant.";
} // namespace

int CVyCommand_FILEDIA::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  // Any nonzero value counts as on and makes Yes the default.
  const bool on = app->GetInt(L"FILEDIA") != 0;
  CVyKeywordArray keywords{CVyString(L"_Yes"), tr("Yes", kOption), CVyString(L"_No"), tr("No", kOption)};
  io->SetInputFlagsAndKeywords(0, keywords);
  // The prompt text is made while only Yes and No are set. The digits join the list afterwards as
  // further local words for the same two global answers, so typing 1 means _Yes.
  const CVyString prompt = io->FormatYesNoPrompt(tr("Display file dialogs?"), on ? tr("Yes", kOption) : tr("No", kOption));
  keywords.Add(CVyString(L"_Yes"), tr("1", kOption));
  keywords.Add(CVyString(L"_No"), tr("0", kOption));
  io->SetInputFlagsAndKeywords(0, keywords);
  CVyString answer;
  const int code = io->GetKeyword(prompt, CVyString(on ? L"_Yes" : L"_No"), answer);
  // Cleared before the result is tested, so the keywords are also gone after a cancelled prompt.
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  if (code != kVyNormal)
    return code;
  if (answer.EqualsNoCase(L"_Yes"))
    app->SetInt(L"FILEDIA", 1);
  else if (answer.EqualsNoCase(L"_No"))
    app->SetInt(L"FILEDIA", 0);
  return code;
}
