/*
 * Turns the command state and the context's wish for dialogs into yes or no decisions, asks the
 * save question on the command line, and posts close and quit events to the main window. The
 * decisions read the state word of the context's document. Posting only queues an event, so the
 * caller goes on running before the window handles it.
 */
#include "VyFileCommands.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyCommandState.h"
#include "CVyDocument.h"
#include "CVyMessageBox.h"
#include "CVyProfileStore.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyCustomEvent.h"

#include <QCoreApplication>
#include <QWidget>

namespace
{
const char* const kOption = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";

// Without a context or a document the word is 0, which reads as no flag set.
unsigned int commandState(CVyCommandContext* context)
{
  CVyDocument* document = context ? context->getDocument() : nullptr;
  return document ? document->GetCommandState()->Word() : 0;
}

void post(QEvent::Type type, CVyDocument* document)
{
  QWidget* window = GetVySystemServices()->GetMainWidget();
  if (!window)
    return;
  // The event must come from the heap, because postEvent takes ownership and deletes it after
  // delivery. It carries just the address of the document, 0 for none, and does not keep the
  // document alive.
  auto* event = new CVyCustomEvent(type);
  event->SetFirst(reinterpret_cast<quintptr>(document));
  event->SetSecond(reinterpret_cast<quintptr>(document));
  QCoreApplication::postEvent(window, event);
}
} // namespace

namespace VyFileCommands
{
void FlushProfile()
{
  GetVySystemServices()->GetProfileStore()->Sync();
}

// A running script is enough by itself; otherwise both other conditions must hold. With the
// command line only and DialogsWanted() at 1 this gives false, while AsksOnCommandLine gives true.
bool RunsWithoutDialogs(CVyCommandContext* context)
{
  const unsigned int state = commandState(context);
  if (state & CVyCommandState::kScriptRunning)
    return true;
  return (state & CVyCommandState::kCommandLineOnly) && context && context->DialogsWanted() == 0;
}

// Either condition is enough here, and a missing context also sends the question to the command
// line.
bool AsksOnCommandLine(CVyCommandContext* context)
{
  if (!context || context->DialogsWanted() == 0)
    return true;
  return (commandState(context) & CVyCommandState::kCommandLineOnly) != 0;
}

CVyString ProductName()
{
  return GetVySystemServices()->GetApplicationServices()->getProductName();
}

// The io must not be null. The words are translated in the context of CVyCommandClose, whichever
// command asks. There is no default answer, and the keywords are cleared before the result is
// looked at.
int AskYesNoCancel(CVyUserIO* io, const CVyString& question)
{
  auto tr = [](const char* text) { return CVyString(QCoreApplication::translate("CVyCommandClose", text, kOption)); };
  CVyKeywordArray keywords{CVyString(L"_Yes"), tr("Yes"), CVyString(L"_No"), tr("No"), CVyString(L"_Cancel"),
                           tr("Cancel")};
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt = io->FormatPrompt(question);
  CVyString answer;
  const int code = io->GetKeyword(prompt, CVyString(), answer);
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  if (code == kVyNormal && answer.EqualsNoCase(L"_YES"))
    return CVyMessageBox::kAnswerYes;
  if (code == kVyNormal && answer.EqualsNoCase(L"_NO"))
    return CVyMessageBox::kAnswerNo;
  return CVyMessageBox::kAnswerCancel;
}

void PostClose(CVyDocument* document)
{
  post(CVyCustomEvent::kCloseDocument, document);
}

void PostQuit(CVyDocument* document)
{
  post(CVyCustomEvent::kQuit, document);
}
} // namespace VyFileCommands
