// "_DOCINIT" and the open variant.
#include "VyCommandDOCINIT.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDbExtension.h"
#include "CVyDocRequest.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyDwlFileManager.h"
#include "CVyMainWindow.h"
#include "CVyOpenNewUtils.h"
#include "CVyProfileStore.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyCustomEvent.h"
#include "VyOpenStatusReactor.h"
#include "OdStreamBuf.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace
{
// Every text here goes through this one translation context, the class name, so moving a string to
// another context would lose its translation.
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandDOCINIT", text);
}

int messageBox(const QString& text, const QString& title, int style)
{
  return GetVySystemServices()->MessageBox(CVyString(text), CVyString(title), style);
}

QString cannotOpen(const CVyString& name)
{
  return tr("Cannot open the specified drawing file.\n%1\n\nVerify that the file exists.").arg(name.toQString());
}

// Passing false may give no window at all, so the pointer is tested before the visibility. DoOpen
// relies on this both for the dialog's start folder and for deciding whether to ask again.
bool windowShown()
{
  CVyMainWindow* window = GetVySystemServices()->GetMainWindow(false);
  return window && window->isVisible();
}

// The folder a file question starts in: the profile's first drawing folder when it says so,
// else the remembered one.
CVyString startFolder()
{
  CVyProfileStore* profile = GetVySystemServices()->GetProfileStore();
  if (profile->Value(QStringLiteral("Files/Use Drawing Files Location"), 0).toInt() == 1)
  {
    // The setting can hold several folders divided by semicolons; "one;two" yields "one". A blank
    // first entry falls through to the remembered folder.
    const QString first = profile->Value(QStringLiteral("Files/Drawing Files Location")).toString().section(';', 0, 0);
    if (!first.trimmed().isEmpty())
      return CVyString(first.trimmed());
  }
  return GetVySystemServices()->GetRememberedFolder(0);
}

// Reads the action's further values of actions 41 and 42: code page, mode, password, a
// second string, the path and the flag.
struct NamedRequest
{
  int codePage = -1;
  int mode = 0;
  CVyString password;
  CVyString other;
  CVyString path;
  int flag = 0;
};

// A value not given (Enter) keeps its default; a cancelled or failed read ends the request
// with its code instead of opening with what was read so far.
int readNamedRequest(CVyUserIO* io, NamedRequest& r)
{
  const auto ok = [](int code) { return code == kVyNormal || code == kVyNone; };
  // The values have no prompts and are told apart by position alone, so this order is the contract
  // with whoever hands them over: code page, mode, password, other, path, flag. After a failed
  // read the remaining ones are skipped.
  int code = io->GetInteger(CVyString(), nullptr, r.codePage);
  if (ok(code))
    code = io->GetInteger(CVyString(), nullptr, r.mode);
  for (CVyString* text : {&r.password, &r.other, &r.path})
    if (ok(code))
      code = io->GetString(1, CVyString(), nullptr, *text);
  if (ok(code))
    code = io->GetInteger(CVyString(), nullptr, r.flag);
  // Enter at the last value gives kVyNone, which is turned into kVyNormal here because Execute
  // compares with kVyNormal alone.
  return ok(code) ? kVyNormal : code;
}
void postFurtherFiles(CVyDocument* document, int answer, const std::set<CVyString>& names)
{
  QWidget* window = GetVySystemServices()->GetMainWidget();
  // Without a main widget nobody would receive the event, so the function leaves before the record
  // is allocated.
  if (!window)
    return;
  // The record travels as a bare pointer inside the event. OpenFurtherFiles takes ownership and
  // deletes it, so nothing here may free it.
  auto* files = new CVyCommandDOCINIT::FurtherFiles{answer, names};
  // Posting returns at once, and the further files are opened later from the event loop, after the
  // first one's command has moved on. Qt takes over the event object.
  QCoreApplication::postEvent(window, new CVyCustomEvent(document, files, CVyCustomEvent::kFurtherFiles));
}
} // namespace

CVyCommandDOCINIT::CVyCommandDOCINIT()
{
  // The literal is larger than a signed 32-bit int can hold, hence the explicit cast; the bit
  // pattern is what counts.
  AddFlags(static_cast<int>(0x90849000u));
}

CVyUserIO* CVyCommandDOCINIT::UserIO(CVyCommandContext* context)
{
  // The active document need not be the one in the context. Questions go to the active one, while
  // the variants still open into context->getDocument().
  if (CVyDocument* active = ACTIVE_DOCUMENT())
    return active->getUserIO();
  return GetVyUserIO(context);
}

void CVyCommandDOCINIT::RemovedCancelledDoc(int&) {}

void CVyCommandDOCINIT::ResetUnsupportedObjects()
{
  // The count adds up over the drawings read, so it is cleared before an open for
  // WarnUnsupportedObjects to tell about that open alone.
  if (CVyDbExtension* extension = GetVyDbExtension())
    extension->ResetUnsupportedObjectCount();
}

void CVyCommandDOCINIT::WarnUnsupportedObjects(CVyCommandContext* context)
{
  CVyDbExtension* extension = GetVyDbExtension();
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  // The extension is tested first because the count is asked of it further along the same
  // condition.
  if (!extension || !GetEffectiveFileDia(context) || extension->UnsupportedObjectCount() <= 0 ||
      !app->GetBool(L"OLEWARNING"))
    return;
  const QString text = tr("This drawing has unsupported objects.\nWindow OLE objects:") +
                       QString::number(extension->UnsupportedObjectCount());
  messageBox(text, app->getProductName().toQString(), 0x30);
}

// Reads three integers, picks the variant by the first and passes the others on. Actions 41 and 42
// read six more values from the same input before they run, so the order of reading must match
// what was handed ahead.
int CVyCommandDOCINIT::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = UserIO(context);
  if (!io)
    return kVyError;
  int values[3] = {0, 0, 0};
  for (int& value : values)
  {
    const int code = io->GetInteger(CVyString(), nullptr, value);
    // Enter is not accepted here, unlike in readNamedRequest: without a real number there is no
    // action to choose.
    if (code != kVyNormal)
      return code;
  }
  // The third value matters to actions 32 and 45 only, where it becomes the answer that may ask
  // for read-only.
  const int action = values[0], caller = values[1], third = values[2];
  int result = kVyError;
  switch (action)
  {
  case 32:
    result = DoOpen(context, caller, third, CVyOpenNewUtils::kOpenDrawing);
    break;
  case 45:
    result = DoOpen(context, caller, third, CVyOpenNewUtils::kOpenAny);
    break;
  case 33:
    result = DoROpen(context);
    break;
  case 34:
    result = DoQOpen(context, caller);
    break;
  case 35:
    result = DoDxfIn(context, caller);
    break;
  case 36:
    result = DoRecover(context, caller);
    break;
  case 37:
    result = DoRRecover(context);
    break;
  case 38:
    result = DoNew(context, caller);
    break;
  case 39:
    result = DoRNew(context);
    break;
  case 40:
    result = DoSmartNew(context, caller);
    break;
  case 41:
  {
    NamedRequest r;
    result = readNamedRequest(io, r);
    if (result != kVyNormal)
      break;
    // A local copy gives DoOpenDoc an address to read from. The default of -1 turns into a null
    // pointer, meaning no code page was named, while 0 or more is passed on.
    const int codePage = r.codePage;
    result = DoOpenDoc(context->getDocument(), caller, r.path, codePage < 0 ? nullptr : &codePage, r.mode,
                       OdString(r.password), r.flag != 0);
    break;
  }
  case 42:
  {
    NamedRequest r;
    const int read = readNamedRequest(io, r);
    if (read != kVyNormal)
      return read;
    return DoNewDoc(context->getDocument(), caller, r.path, r.mode, OdString(r.password), r.other);
  }
  default:
    return kVyError;
  }
  // What was handed ahead for the cancelled request is not read by a later one. Lines a
  // person or a script typed stay: they are the next commands.
  if (result == kVyCancel)
    io->ClearTypedAhead();
  return result;
}

bool CVyCommandDOCINIT::GetDocumentFileDia()
{
  if (GetVySystemServices()->GetApplicationServices()->GetBool(L"FILEDIA"))
    return true;
  CVyDocumentManager* manager = GetVySystemServices()->GetDocumentManager();
  // With FILEDIA off, one document that holds a drawing is enough to answer false. Documents still
  // without a drawing, such as the one made for this command, do not count.
  for (int i = 0; i < manager->GetDocumentCount(); ++i)
    if (manager->GetDocument(i)->HasDrawing())
      return false;
  // The first drawing of the session is always chosen in a dialog.
  return true;
}

// Asks for file names, opens the first in the context's document and leaves the rest to an event.
// A refused file brings the dialog back; other failures and a cancel end the command with their
// code.
int CVyCommandDOCINIT::DoOpen(CVyCommandContext* context, int caller, int answer, int openType)
{
  CVyUserIO* io = UserIO(context);
  if (!io)
    return kVyError;
  std::vector<CVyString> descriptions, patterns;
  CVyOpenNewUtils::GetOpenOptions(openType, descriptions, patterns);
  // The filter index lives outside the loop, so what one round leaves in it is handed to the next
  // round's dialog.
  int index = 0;
  CVyString extension;
  CVyOpenNewUtils::GetOpenOptionIndex(openType, index, extension);
  const CVyString filter = CVyOpenNewUtils::GetFilter(descriptions, patterns);
  const CVyString folder = startFolder();
  static const CVyString defaultName(L".");
  ResetUnsupportedObjects();
  std::set<CVyString> further;
  for (;;)
  {
    // Decided afresh in each round, since the call below gets its address and may change it. The
    // retry test further down reads the value as the call left it.
    bool useDialog = GetDocumentFileDia();
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    std::vector<CVyString> names;
    int given = 0;
    const int code = io->GetFileNames(&useDialog, CVyString(tr("drawing file")), defaultName, &given, names, 0, 2,
                                      CVyString(), extension, filter, windowShown() ? folder : CVyString(), &index,
                                      nullptr, 1, nullptr);
    if (code != kVyNormal)
      return code;
    // A normal answer without names opens nothing and is not an error.
    if (names.empty())
      return kVyNormal;
    // Further files come only from a dialog: the command line takes one name.
    further.insert(names.begin() + 1, names.end());
    const int result = DoOpenInternal(context, names.front(), answer, caller, nullptr);
    // Asking again makes sense only where a person can pick another file. For a typed name the
    // refusal is returned, so a script is not caught in a loop.
    if (result == kVyRejected && useDialog && windowShown())
      continue;
    if (result != kVyNormal)
      return result;
    WarnUnsupportedObjects(context);
    // The set has put the names in order and dropped duplicates, so a file chosen twice is posted
    // once.
    if (!further.empty())
      postFurtherFiles(context->getDocument(), answer, further);
    return result;
  }
}

void CVyCommandDOCINIT::OpenFurtherFiles(quintptr record)
{
  // Taking ownership first means the record is freed on every way out, including an open that
  // fails.
  std::unique_ptr<FurtherFiles> files(reinterpret_cast<FurtherFiles*>(record));
  if (!files)
    return;
  CVyDocumentManager* manager = GetVySystemServices()->GetDocumentManager();
  for (const CVyString& name : files->names)
  {
    // Remembered before NewDocument, so that a failed open can hand activity back to it.
    CVyDocument* previous = manager->GetActiveDocument();
    CVyDocument* document = manager->NewDocument();
    // Each file needs a context of its own, because DoOpenInternal opens into the context's
    // document.
    CVyCommandContext context(document->getUserIO(), document);
    if (DoOpenInternal(&context, name, files->answer, -1, nullptr) == kVyNormal)
      continue;
    // The document was made for this file alone; leaving it would show an empty drawing for each
    // refused file. The previous document is checked with the manager before it is activated, as
    // it may be gone.
    manager->CloseDocument(document);
    if (manager->HasDocument(previous))
      manager->ActivateDocument(previous);
  }
}

// Runs the checks in order: the file is found, its type is supported, it can be read, and it can
// be written or the user accepts read-only. A failed check returns kVyRejected, which DoOpen takes
// as leave to ask again; a failure of the open itself comes back as its own status.
int CVyCommandDOCINIT::DoOpenInternal(CVyCommandContext* context, const CVyString& name, int answer, int caller,
                                      const int* codePage)
{
  CVyUserIO* io = UserIO(context);
  CVySystemServices* services = GetVySystemServices();
  const CVyString path = services->FindFile(name);
  if (path.isEmpty())
  {
    messageBox(cannotOpen(name), tr("Information"), 0x30);
    return kVyRejected;
  }
  std::vector<CVyString> descriptions, patterns;
  CVyOpenNewUtils::GetOpenOptions(CVyOpenNewUtils::kOpenDrawing, descriptions, patterns);
  if (!CVyOpenNewUtils::MatchesPattern(path, patterns))
  {
    // With user input the refusal is a command-line message and does not stop a script; without it
    // a message box is the way left to tell.
    if (io)
      io->PrintMessage(CVyString(tr("Cannot open %1. Unsupported file type.").arg(path.toQString())));
    else
      messageBox(tr("Cannot open selected file type:\n\"%1\"").arg(path.toQString()), tr("Unsupported file type"), 0x30);
    return kVyRejected;
  }
  if (!odSystemServices()->accessFile(OdString(path), Oda::kFileRead))
  {
    messageBox(cannotOpen(path), tr("Information"), 0x30);
    return kVyRejected;
  }
  bool writable = odSystemServices()->accessFile(OdString(path), Oda::kFileWrite);
  CVyString user, time;
  CVyDwlFileManager::ReadDwlFile(path, user, time);
  // A lock under the current user's own name does not count as foreign, so that file still opens
  // for writing. A file without a lock gives an empty name and passes too.
  const bool lockedByOther = !user.isEmpty() && user != CVyDwlFileManager::UserName();
  QString question = tr("%1 is actively in use or read-only.\nWould you like to open the file read-only?").arg(name.toQString());
  // Either value is enough for the fuller text. The question is shown only if the file is not
  // writable or is locked by someone else.
  if (!user.isEmpty() || !time.isEmpty())
    question = tr("%1 is actively in use by: \n%2 at %3.\nWould you like to open the file read-only?")
                 .arg(name.toQString(), user.toQString(), time.toQString());
  // Another user's lock means the drawing is being edited there: writing it here too would
  // lose one of the two people's work, so it opens read-only or not at all.
  bool readOnly = answer == kReadOnlyAnswer;
  if (!writable || lockedByOther)
  {
    // Only the answer 6 goes on; any other, including a closed box, refuses the file.
    if (messageBox(question, tr("Information"), 0x34) != 6)
      return kVyRejected;
    readOnly = true;
    // Cleared for a foreign lock as well, so that the lock-file step after the open does not write
    // over the other user's entry.
    writable = false;
  }
  // Mode 2 stands for read-only and 0 for a normal open. The found path is passed, not the name as
  // given.
  const int result = DoOpenDoc(context->getDocument(), caller, path, codePage, readOnly ? 2 : 0, OdString(), false);
  if (context->getDocument() && result == kVyNormal)
  {
    services->RememberFolderOf(0, path);
    const QString suffix = QFileInfo(path.toQString()).suffix().toLower();
    // A lock file is written only once the open has succeeded, and just for these three types; a
    // "dxf", for example, gets none. The suffix is lowered first, so "DWG" matches too.
    if (writable && (suffix == QLatin1String("dwg") || suffix == QLatin1String("dwt") || suffix == QLatin1String("dws")))
      CVyDwlFileManager::WriteDwlFile(path);
  }
  return result;
}

// Packs the target document and the caller into a request and lets the document manager do the
// open. Action 43 marks an open, where DoNewDoc uses 44 for a new drawing.
int CVyCommandDOCINIT::DoOpenDoc(CVyDocument* document, int caller, const CVyString& path, const int* codePage,
                                 int mode, const OdString& password, bool flag)
{
  CVyDocRequest request;
  request.action = 43;
  request.mode = mode;
  request.document = document;
  request.caller = caller;
  request.flag = flag;
  // Must exist before Open is called and live until its status is read: when no document comes
  // back, it is the one source of the failure code.
  std::shared_ptr<CVyOpenStatusReactor> reactor = CVyOpenStatusReactor::Create();
  CVyDocument* opened = GetVySystemServices()->GetDocumentManager()->Open(path, codePage, &request, password);
  return opened ? kVyNormal : reactor->GetOpenStatus();
}
