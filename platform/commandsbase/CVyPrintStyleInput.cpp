/*
 * Repeats one string prompt until the name is acceptable, then hands it back trimmed. Any result
 * other than kVyNormal ends the loop at once and leaves answer as it was.
 */
#include "CVyPrintStyleInput.h"
#include "CVyUserIO.h"

#include <QCoreApplication>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("GetPrintStyle", text);
}
} // namespace

int GetPrintStyle(CVyCommandContext* context, bool allowByLayerByBlock, const CVyString& prompt,
                  const CVyString& defaultName, CVyString& answer, bool allowSpaces)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  for (;;)
  {
    io->SetInputFlags(0);
    const CVyString shown = io->FormatStringPrompt(prompt, defaultName.isEmpty() ? nullptr : &defaultName);
    CVyString typed;
    const int code = io->GetString(allowSpaces ? 1 : 0, shown, &defaultName, typed);
    if (code != kVyNormal)
      return code;
    // Trimmed before the comparison, so that " bylayer " is refused as well when such names are
    // not allowed.
    const CVyString name(typed.toQString().trimmed());
    if (!allowByLayerByBlock && (name.EqualsNoCase(L"ByLayer") || name.EqualsNoCase(L"ByBlock")))
    {
      io->PrintMessage(CVyString(tr("ByLayer and ByBlock cannot be chosen here.")));
      continue;
    }
    answer = name;
    return kVyNormal;
  }
}
