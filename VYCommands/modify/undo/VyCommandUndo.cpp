/*
 * Runs the UNDON dialogue and supplies the undo helpers that U and REDO also use. Execute prints
 * the settings, then either counts undo steps or hands a keyword to Dispatch, which picks the
 * handler of that option. The settings live as bits in the database's undo control flags, read
 * with GetUndoControlFlags and changed through writeBits. Groups and marks are kept by the
 * database too, so the command object holds no state between runs.
 */
#include "VyCommandUndo.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyMainWindow.h"
#include "CVySystemServices.h"
#include "CVyUndoController.h"
#include "CVyUserIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandUndo", text, comment));
}

const char* const kMainOption = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kControlOption = "[GROUP CONTROL] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kAutoOption = "[GROUP AUTO] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kYesNoOption = "[YESORNO] Command Option: Upper- and Lowercase letters are relevant.";

CVyKeywordArray yesNo(const char* comment)
{
  return CVyKeywordArray{L"_Yes", tr("Yes", comment), L"_No", tr("No", comment)};
}

// The enabled bit is tested first, so kOneStep without kEnabled still reads None. Flags of 5
// (kEnabled and kAuto) give Auto On, Control All, Combine No; flags of 3 give Auto Off, Control
// One. Combine reflects the zoom bit alone, not the layer bit.
CVyString settingsLine(int flags)
{
  using namespace VyUndoFlags;
  const CVyString control = !(flags & kEnabled) ? tr("None") : !(flags & kOneStep) ? tr("All") : tr("One");
  return tr("Active settings:") + L" " + tr("Auto") + L" = " + ((flags & kAuto) ? tr("On") : tr("Off")) + L" " +
         tr("Control") + L" = " + control + L" " + tr("Combine") + L" = " +
         ((flags & kCombineZoom) ? tr("Yes") : tr("No"));
}

// Clears before it sets, and bits in neither mask survive. With flags 21, clear 7 and set 3, the
// zoom bit 16 stays and the result is 19.
void writeBits(CVyDatabase* db, int clear, int set)
{
  db->SetUndoControlFlags(OdInt16((db->GetUndoControlFlags() & ~clear) | set));
}

const char* const kDisabledMessage = "\nUndo/Redo is disabled, use UNDON command to enable.\n";
const wchar_t* const kGroupMessage = L"Start of UNDO group encountered.\nUNDO group must be ended for further UNDO.";
} // namespace

// The context names the translation table to search, so each command finds these shared texts
// under its own class name.
bool VyUndoStep(CVyUserIO* io, CVyDatabase* db, const char* context)
{
  try
  {
    db->undo();
    return true;
  }
  catch (const OdError& e)
  {
    // Other errors stay silent here, but the caller still gets false and must stop looping.
    if (e.code() == eUndoGroupStart)
      io->PrintMessage(CVyString(QCoreApplication::translate(context, OdString(kGroupMessage).toUtf8().c_str())));
    return false;
  }
}

bool VyUndoIsDisabled(CVyUserIO* io, CVyDatabase* db, const char* context)
{
  if (db->GetUndoControlFlags() & VyUndoFlags::kEnabled)
    return false;
  io->PrintMessage(CVyString(QCoreApplication::translate(context, kDisabledMessage)));
  return true;
}

CVyCommandUndo::CVyCommandUndo()
{
  AddFlags(kWorksOnUndoHistory);
}

OdString CVyCommandUndo::localName() const
{
  return tr("UNDON", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandUndo::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDatabase* db = context->getDocument()->GetDatabase();
  const int flags = db->GetUndoControlFlags();
  io->PrintMessage(settingsLine(flags));

  CVyKeywordArray keywords{L"_Auto", tr("Auto", kMainOption), L"_Back", tr("Back", kMainOption),
                           L"_BEgin", tr("BEgin", kMainOption), L"_Control", tr("Control", kMainOption),
                           L"_End", tr("End", kMainOption), L"_Mark", tr("Mark", kMainOption)};
  // The short list is in force while the prompt text is built; the full list replaces it just
  // before the input is read.
  io->SetInputFlagsAndKeywords(0, keywords);
  const int one = 1;
  const CVyString prompt = io->FormatIntegerPrompt(tr("Specify number of operations to undo"), &one);
  // Accepted as answers without being offered in the prompt.
  keywords.Append(CVyKeywordArray{L"_GROUP-E,GROUP-E", tr("GROUP-E,GROUP-E", kMainOption), L"_GROUP-B,GROUP-B",
                                  tr("GROUP-B,GROUP-B", kMainOption), L"_Group", tr("Group", kMainOption),
                                  L"_Permanent", tr("Permanent", kMainOption), L"_Load", tr("Load", kMainOption),
                                  L"_Save", tr("Save", kMainOption)});
  // With undo off there is nothing to count, so the history is emptied and the user goes straight
  // to the Control question, the place where undo can be turned on again.
  if (!(flags & VyUndoFlags::kEnabled))
  {
    db->clearUndo();
    return DoControl(io, db);
  }
  io->SetInputFlagsAndKeywords(0, keywords);
  int count = 0;
  const int result = io->GetInteger(prompt, &one, count, 1, 32767);
  if (result == kVyKeyword)
    return Dispatch(context, io, db, io->GetInputKeyword());
  if (result == kVyCancel)
    return kVyCancel;
  if (result != kVyNormal)
    return kVyNormal;
  // Stops early when the history runs out or a step fails. A count of 10 with 4 steps available
  // undoes the 4 and then prints the message.
  for (int i = 0; i < count; ++i)
  {
    if (!db->hasUndo())
    {
      io->PrintMessage(tr("Nothing to undo"));
      break;
    }
    if (!VyUndoStep(io, db, "CVyCommandUndo"))
      break;
  }
  return kVyNormal;
}

// Matches the global keyword names without regard to case, so the translated names play no part
// here. Several names may lead to one handler, as _BEGIN, _GROUP and _GROUP-B do; a keyword that
// matches none ends the command normally.
int CVyCommandUndo::Dispatch(CVyCommandContext* context, CVyUserIO* io, CVyDatabase* db, const CVyString& keyword)
{
  auto is = [&](const wchar_t* name) { return keyword.equalNoCase(CVyString(name)); };
  if (is(L"_AUTO"))
    return DoAuto(io, db);
  if (is(L"_CONTROL"))
    return DoControl(io, db);
  if (is(L"_BEGIN") || is(L"_GROUP") || is(L"_GROUP-B"))
    return DoBegin(db);
  if (is(L"_END") || is(L"_GROUP-E"))
    return DoEnd(db);
  if (is(L"_MARK"))
    return DoMark(db);
  if (is(L"_BACK"))
    return DoBack(io, db);
  if (is(L"_PERMANENT"))
    return DoPermanent(io, db);
  if (is(L"_LOAD"))
    return DoPermanentFile(context, io, db, false);
  if (is(L"_SAVE"))
    return DoPermanentFile(context, io, db, true);
  return kVyNormal;
}

// All, None and One replace the enabled, one-step and auto bits as a unit, giving 5, 0 and 3 in
// those bits, and leave the two combine bits alone. None therefore turns Auto off as well, and One
// does not keep it.
int CVyCommandUndo::DoControl(CVyUserIO* io, CVyDatabase* db)
{
  using namespace VyUndoFlags;
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray{L"_All", tr("All", kControlOption), L"_Combine",
                                                  tr("Combine", kControlOption), L"_None", tr("None", kControlOption),
                                                  L"_One", tr("One,O", kControlOption), L"_Layer",
                                                  CVyString(QCoreApplication::translate("CVyEditCommands", "Layer",
                                                                                        kControlOption))});
  CVyString answer;
  const int result = io->GetKeyword(io->FormatOptionPrompt(tr("All", kControlOption), CVyString()), L"_All", answer);
  if (result == kVyCancel)
    return kVyCancel;
  if (result != kVyNormal)
    return kVyNormal;
  if (answer.equalNoCase(L"_ALL"))
    writeBits(db, kEnabled | kOneStep | kAuto, kEnabled | kAuto);
  else if (answer.equalNoCase(L"_NONE"))
    writeBits(db, kEnabled | kOneStep | kAuto, 0);
  else if (answer.equalNoCase(L"_ONE"))
    writeBits(db, kEnabled | kOneStep | kAuto, kEnabled | kOneStep);
  else if (answer.equalNoCase(L"_COMBINE") || answer.equalNoCase(L"_LAYER"))
  {
    // Combine and Layer share one yes or no question and differ only in its wording and in the bit
    // it changes.
    const bool zoom = answer.equalNoCase(L"_COMBINE");
    io->SetInputFlagsAndKeywords(0, yesNo(kYesNoOption));
    const CVyString question = zoom ? tr("Combine zoom and pan operations?") : tr("Combine layer dialog operations?");
    CVyString yes;
    const int asked = io->GetKeyword(io->FormatYesNoPrompt(question, tr("Yes", kYesNoOption)), L"_Yes", yes);
    if (asked == kVyCancel)
      return kVyCancel;
    const int bit = zoom ? kCombineZoom : kCombineLayer;
    // An answer other than yes clears the bit, while a result other than kVyNormal leaves the
    // flags as they were.
    if (asked == kVyNormal)
      writeBits(db, bit, yes.equalNoCase(L"_YES") ? bit : 0);
  }
  return kVyNormal;
}

int CVyCommandUndo::DoAuto(CVyUserIO* io, CVyDatabase* db)
{
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray{L"_OFf", tr("OFf", kAutoOption), L"_ON", tr("ON", kAutoOption)});
  CVyString answer;
  const int result = io->GetKeyword(io->FormatOptionPrompt(tr("ON", kAutoOption), CVyString()), L"_ON", answer);
  // Only the auto bit is in the clear mask, so the Control and Combine settings survive. A cancel
  // or failed input changes nothing and is passed on to the caller.
  if (result == kVyNormal)
    writeBits(db, VyUndoFlags::kAuto, answer.equalNoCase(L"_ON") ? VyUndoFlags::kAuto : 0);
  return result;
}

int CVyCommandUndo::DoBegin(CVyDatabase* db)
{
  // Groups do not nest: a second BEgin closes the first group.
  if (db->isUndoBlockStarted())
    db->blockUndoRecording(false);
  // The record is started before the block opens, so that the group begins apart from the work
  // recorded earlier.
  db->startUndoRecord();
  db->blockUndoRecording(true);
  return kVyNormal;
}

// An End without an open group does nothing and still succeeds.
int CVyCommandUndo::DoEnd(CVyDatabase* db)
{
  if (db->isUndoBlockStarted())
    db->blockUndoRecording(false);
  return kVyNormal;
}

// The mark is set on a freshly started record; DoBack later relies on the database's count of
// marks to know whether there is one to return to.
int CVyCommandUndo::DoMark(CVyDatabase* db)
{
  db->startUndoRecord();
  db->setUndoMark();
  return kVyNormal;
}

// With at least one mark the database undoes back to it. Without marks the only way back is to
// undo everything, so the user must confirm that first.
int CVyCommandUndo::DoBack(CVyUserIO* io, CVyDatabase* db)
{
  if (db->getUNDOMARKS() != 0)
  {
    try
    {
      db->undoBack();
    }
    catch (const OdError& e)
    {
      // An open group is the one failure that is explained; other errors end the option without
      // text.
      if (e.code() == eUndoGroupStart)
        io->PrintMessage(tr("Start of UNDO group encountered.\nUNDO group must be ended for further UNDO."));
    }
    return kVyNormal;
  }
  // Asked again after an answer that is neither; an input that keeps failing ends the question.
  for (int failures = 0; failures < 2;)
  {
    io->SetInputFlagsAndKeywords(0, yesNo(kYesNoOption));
    CVyString answer;
    const int result = io->GetKeyword(io->FormatYesNoPrompt(tr("Undo all actions?"), tr("Yes", kYesNoOption)),
                                      L"_Yes", answer);
    if (result == kVyCancel || (result == kVyNormal && answer.equalNoCase(L"_NO")))
      return kVyNormal;
    if (result == kVyNormal && answer.equalNoCase(L"_YES"))
    {
      // A failed step has to break the loop, since hasUndo may stay true and the same step would
      // be tried endlessly.
      while (db->hasUndo())
        if (!VyUndoStep(io, db, "CVyCommandUndo"))
          break;
      return kVyNormal;
    }
    // The counter is not reset by a good answer, so two errors in total end the question, even
    // with unrecognised answers between them.
    if (result == kVyError)
      ++failures;
  }
  return kVyNormal;
}

// The question has no default. The setting changes only on a clear yes or no and when the database
// has an undo controller; the input result is returned in either case.
int CVyCommandUndo::DoPermanent(CVyUserIO* io, CVyDatabase* db)
{
  CVyUndoController* controller = CVyUndoController::GetVyUndoController(db);
  const char* comment = "Command Option: Upper- and Lowercase letters are relevant.";
  io->SetInputFlagsAndKeywords(0, yesNo(comment));
  CVyString answer;
  const int result =
    io->GetKeyword(io->FormatYesNoPrompt(tr("Would you like to enable permanent undo?"), CVyString()), CVyString(), answer);
  if (result == kVyNormal && controller)
  {
    if (answer.equalNoCase(L"_YES"))
      controller->EnablePermanentUndo(true);
    else if (answer.equalNoCase(L"_NO"))
      controller->EnablePermanentUndo(false);
  }
  return result;
}

// Saving and loading share one file dialog, and save selects its mode and the controller call.
// Choosing /work/a.dat passes /work to the controller.
int CVyCommandUndo::DoPermanentFile(CVyCommandContext* context, CVyUserIO* io, CVyDatabase* db, bool save)
{
  io->SetInputFlags(0);
  const bool dialog = GetEffectiveFileDia(context);
  CVyMainWindow* window = GetVySystemServices()->GetMainWindow(false);
  const quintptr parent = window ? quintptr(quint32(window->winId())) : 0;
  CVyString path, unused;
  int filterIndex = 0;
  const int result = io->GetFileName(&dialog, tr("Select Folder"), CVyString(), nullptr, path, parent, save ? 1 : 2,
                                     tr("Select Folder"), CVyString(), tr("All files (*.*)") + L"&*.*&&",
                                     CVyString(QDir::currentPath()), &filterIndex, &unused, save ? 0xE02 : 0x602,
                                     nullptr);
  if (result != kVyNormal)
    return result;
  // The folder of the chosen path is used, not the path itself.
  const CVyString folder(QFileInfo(path.toQString()).absolutePath());
  CVyString reason;
  // Saving reports success as a bool, loading as a result that is not null; both are reduced to
  // one flag. The reason is filled in by the controller call and printed only on failure.
  const bool done = save ? CVyUndoController::SavePermanentUndo(db, folder, &reason)
                         : !CVyUndoController::LoadPermanentUndo(folder, &reason).isNull();
  if (!done)
    io->PrintMessage(reason);
  return kVyNormal;
}
