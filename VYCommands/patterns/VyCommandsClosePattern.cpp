/*
 * Ends the in-place editing of a pattern by handing over to CVyCommandRefClose::RefClose, after
 * two checks that refuse the command inside the block editor and during an edit other than
 * EDITPATTERN. Both refusals print a message and return kVyNormal. When GetEffectiveFileDia is
 * nonzero, RefClose gets no answer; otherwise the user is first asked Yes, No or Cancel and the
 * chosen keyword goes along.
 */
#include "VyCommandsClosePattern.h"
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyKeywordArray.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyCommandRefClose.h"

#include <QCoreApplication>

OdString CVyCommandsClosePattern::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandsClosePattern", "CLOSEPATTERN",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandsClosePattern::Execute(CVyCommandContext* context)
{
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  if (!app->GetBlockEditingName().isEmpty())
  {
    GetVySystemServices()->Print(CVyString(QCoreApplication::translate(
      "CVyCommandsClosePattern", "** Command not allowed unless a reference is checked out with EDITCOMPONENT command **")));
    return kVyNormal;
  }
  // Only pattern editing is closed here; a component edit is closed by its own command.
  if (!app->GetRefEditName().isEmpty() && !app->GetRefEditName().equalNoCase(CVyString(L"EDITPATTERN")))
  {
    GetVySystemServices()->Print(
      CVyString(QCoreApplication::translate("CVyCommandRefClose", "Command active during EditPattern only.")));
    return kVyNormal;
  }
  CVyUserIO* io = GetVyUserIO(context);
  // An empty edit name leads here too, so RefClose also deals with the case that nothing is being
  // edited. The test of io has to come before the prompt below, which uses io unchecked.
  if (GetEffectiveFileDia(context) || app->GetRefEditName().isEmpty() || !io)
    return CVyCommandRefClose::RefClose(context, nullptr, false, true);

  CVyKeywordArray keywords;
  keywords.Add(CVyString(L"_Yes"), CVyString(QCoreApplication::translate("CVyTextCommands", "Yes")));
  keywords.Add(CVyString(L"_No"), CVyString(QCoreApplication::translate("CVyTextCommands", "No")));
  keywords.Add(CVyString(L"_Cancel"), CVyString(QCoreApplication::translate("CVyMainTracker", "Cancel")));
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt =
    io->FormatOptionPrompt(CVyString(QCoreApplication::translate("CVyTextCommands", "Yes")),
                           CVyString(QCoreApplication::translate("CVyCommandsClosePattern", "CLOSEPATTERN")));
  CVyString chosen;
  const int result = io->GetKeyword(prompt, CVyString(L"_Yes"), chosen);
  if (result != kVyNormal)
    return result;
  // The match ignores case and stores the spelling of the list, so _YES reaches RefClose as _Yes,
  // while a keyword outside the three is passed as null.
  CVyString answer;
  bool known = false;
  for (const wchar_t* global : {L"_Yes", L"_No", L"_Cancel"})
    if (chosen.equalNoCase(CVyString(global)))
    {
      answer = CVyString(global);
      known = true;
    }
  return CVyCommandRefClose::RefClose(context, known ? &answer : nullptr, false, true);
}
