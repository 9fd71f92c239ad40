#pragma once
#include "CVyString.h"

class CVyCommandContext;
class CVyDocument;
class CVyUserIO;

// What the save, close and exit commands share.
namespace VyFileCommands
{
// Writes the user's profile before a drawing is written.
void FlushProfile();
// Whether the command runs without dialogs: a script feeds it, or nobody can answer a dialog
// and the user has the command line only.
bool RunsWithoutDialogs(CVyCommandContext* context);
// Whether a question is asked on the command line rather than in a message box.
bool AsksOnCommandLine(CVyCommandContext* context);
CVyString ProductName();
// The answer of the save question on the command line: 6 Yes, 7 No, 2 Cancel (escape and
// every other answer).
int AskYesNoCancel(CVyUserIO* io, const CVyString& question);
// Posts the close event of the document, performed by the main window after the command.
void PostClose(CVyDocument* document);
// Posts the quit event, for the document or none.
void PostQuit(CVyDocument* document);
} // namespace VyFileCommands
