// Replace-open, quick open and DXF import of "_DOCINIT".
#include "VyCommandDOCINIT.h"

#include "CVyCommandContext.h"
#include "CVyDocRequest.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyFileData.h"
#include "CVyMainWindow.h"
#include "CVyOpenNewUtils.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdCharMapper.h"
#include "OdStreamBuf.h"
#include "VyCommandClose.h"
#include "VyCustomEvent.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace
{
QString tr(const char* text, const char* comment = nullptr)
{
  return QCoreApplication::translate("CVyCommandDOCINIT", text, comment);
}

// Where a file dialog starts; typed names are found by the file search instead (the working
// folder, then the support folders).
CVyString dialogFolder(const CVyString& folder)
{
  // Without a visible window no dialog is expected, and the empty folder leaves typed names to the
  // file search.
  CVyMainWindow* window = GetVySystemServices()->GetMainWindow(false);
  return window && window->isVisible() ? folder : CVyString();
}

void postReplaced(CVyDocument* document)
{
  // Tells the main widget, through the event loop, that the document stayed but its drawing
  // changed. No record goes along, so nothing has to be freed on the other side.
  if (QWidget* window = GetVySystemServices()->GetMainWidget())
    QCoreApplication::postEvent(window, new CVyCustomEvent(document, nullptr, CVyCustomEvent::kDrawingReplaced));
}

// The code pages a quick open may name, by their descriptions.
const int kLastOfferedCodePage = 43;

// The same description serves as keyword, as default and, in the reverse lookup, as the way back
// to the number, so the three must come from this one source.
CVyString codePageName(int id)
{
  OdString description;
  OdCharMapper::codepageIdToDesc(OdCodePageId(id), description);
  return CVyString(description);
}

// The code page named at the question, or the earlier choice when the answer names none (a
// cancel included).
int askCodePage(CVyUserIO* io, int current)
{
  CVyKeywordArray keywords;
  // Numbering starts at 1, as 0 means "no code page chosen" in DoQOpen.
  for (int id = 1; id <= kLastOfferedCodePage; ++id)
    keywords.Add(codePageName(id), codePageName(id));
  const int system = GetVySystemServices()->GetSystemCodePage();
  // A system code page outside 1 to 43 is not among the keywords, so it is not offered: 44 gives
  // an empty name and thus no default in the prompt.
  const CVyString defaultName = system >= 1 && system <= kLastOfferedCodePage ? codePageName(system) : CVyString();
  const CVyString* defaultPtr = defaultName.isEmpty() ? nullptr : &defaultName;
  io->SetInputFlagsAndKeywords(0, keywords);
  CVyString answer;
  const CVyString prompt = io->FormatStringPrompt(CVyString(tr("Specify codepage")), defaultPtr);
  // The returned code is not looked at. The text alone decides, and an answer that is not a known
  // description leaves the current choice standing.
  io->GetString(1, prompt, defaultPtr, answer);
  // Removes the code page names before control returns to DoQOpen, which sets keywords of its own
  // for the file name.
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  OdCodePageId id = CP_UNDEFINED;
  return OdCharMapper::codepageDescToId(OdString(answer), id) == eOk ? int(id) : current;
}
} // namespace

// Replaces the drawing inside the active document: the file is loaded into a database here and
// swapped in, without a request to the document manager. The document stays the same, so observers
// learn of the change from the posted event.
int CVyCommandDOCINIT::DoROpen(CVyCommandContext* context)
{
  CVyDocument* active = ACTIVE_DOCUMENT();
  CVyUserIO* io = UserIO(context);
  if (!active || !io)
    return kVyError;
  // Comes before the file question, so a cancel here leaves the drawing as it was and no file is
  // asked for.
  const int saved = CVyCommandClose::SaveBeforeClose(context, active, 0x38);
  if (saved != kVyNormal)
    return saved;
  std::vector<CVyString> descriptions, patterns;
  CVyOpenNewUtils::GetOpenOptions(0, descriptions, patterns);
  int index = -1;
  CVyString extension;
  CVyOpenNewUtils::GetOpenOptionIndex(0, index, extension);
  static const CVyString defaultName(L".");
  bool useDialog = GetEffectiveFileDia(context);
  std::vector<CVyString> names;
  int answer = 0;
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  const int code = io->GetFileNames(&useDialog, CVyString(tr("Enter name of drawing to open")), defaultName, &answer,
                                    names, 0, 2, CVyString(), CVyString(L"dwg"),
                                    CVyOpenNewUtils::GetFilter(descriptions, patterns),
                                    dialogFolder(GetVySystemServices()->GetRememberedFolder(0)), &index, nullptr, 1, nullptr);
  if (code != kVyNormal)
    return code;
  // The count of a drawing read before would otherwise be told again.
  ResetUnsupportedObjects();
  int replaced = 0;
  CVyString firstReplaced, reason;
  for (const CVyString& name : names)
  {
    // Names are looked up one by one. One that is not found leaves its reason and the loop goes
    // on, so a bad name does not spoil the others.
    const CVyString path = GetVySystemServices()->FindFile(name);
    if (path.isEmpty())
    {
      reason = CVyString(tr("Cannot open %1.").arg(name.toQString()));
      continue;
    }
    CVyMainWindow* window = GetVySystemServices()->GetMainWindow(false);
    // A script without a visible window that names the drawing already active has nothing to
    // replace. The command ends there as a success, without loading the file again; case does not
    // matter in the comparison.
    if (context->IsNonInteractive() && !(window && window->isVisible()) && path.EqualsNoCase(active->GetFileName()))
      return kVyNormal;
    // Loading into a separate database first means that a failed read leaves the active drawing in
    // place. The reason is kept for the message after the loop.
    CVyDatabasePtr db = CVyDatabase::LoadFile(path, nullptr, CVyString(), &reason);
    if (!db)
      continue;
    // Set on the new database before it is swapped in, so the document takes it over with the
    // right state.
    db->GetFileData()->SetReadOnly(answer == kReadOnlyAnswer);
    active->SetDatabase(db);
    postReplaced(active);
    // Counts the successes and keeps the first one's name, which decides the folder remembered for
    // the next question.
    if (replaced++ == 0)
      firstReplaced = name;
  }
  // A drawing that could not be found or read is told, and the command fails.
  if (replaced == 0)
  {
    // Reached only if no name worked. With several failures the reason written last is the one
    // shown.
    io->PrintMessage(reason);
    return kVyError;
  }
  // The name as given may lack a folder, so it is looked up again to get the full path.
  GetVySystemServices()->RememberFolderOf(0, GetVySystemServices()->FindFile(firstReplaced));
  WarnUnsupportedObjects(context);
  return kVyNormal;
}

// Asks for one name on the command line, never in a dialog, with a code page as an option. The
// question repeats until a name is given or the input ends; then the file is checked and opened
// through DoOpenDoc.
int CVyCommandDOCINIT::DoQOpen(CVyCommandContext* context, int caller)
{
  CVyUserIO* io = UserIO(context);
  if (!io)
    return kVyError;
  // Being static, it outlives the command: the path found by one quick open is the default of the
  // next.
  static CVyString defaultName(L".");
  // 0 means that no code page was chosen. A choice lasts through the repeated questions of this
  // run but not into the next.
  int codePage = 0;
  CVyString typed;
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"_CODEPAGE"),
                                                    CVyString(tr("CODEPAGE", "Command Option: Codepage conversion."))});
    const CVyString prompt = io->FormatStringPrompt(CVyString(tr("Specify name")), &defaultName);
    // Copied before the reset two steps below, because the test for a keyword still needs the list
    // afterwards.
    const CVyKeywordArray keywords = io->Keywords();
    const int code = io->GetString(1, prompt, &defaultName, typed);
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    // The option may arrive as a keyword code or as ordinary text, for example from a script, so
    // the text is also compared with the list.
    const bool isKeyword = code == kVyKeyword || (code == kVyNormal && keywords.Find(typed) >= 0);
    if (code == kVyNormal && !isKeyword)
      break;
    if (!isKeyword)
      return code;
    // The current choice goes in and comes back if the answer names no code page; then the file
    // name is asked for again.
    codePage = askCodePage(io, codePage);
  }
  QString name = typed.toQString();
  // The name is read as a whole line, so blanks at its end may be left over: "plan  " becomes
  // "plan". Blanks at the front or inside stay, as they can belong to the name.
  while (name.endsWith(' ') || name.endsWith('\t'))
    name.chop(1);
  const CVyString path = GetVySystemServices()->FindFile(CVyString(name));
  // A folder can be found under the typed name too, and is refused here before it reaches the
  // open.
  if (!path.isEmpty() && QFileInfo(path.toQString()).isDir())
  {
    io->PrintMessage(CVyString(tr("Cannot open %1. Unsupported file type.").arg(path.toQString())));
    return kVyError;
  }
  if (path.isEmpty())
  {
    io->PrintMessage(CVyString(tr("Cannot open %1.").arg(typed.toQString())));
    return kVyError;
  }
  if (!ACTIVE_DOCUMENT())
    return kVyError;
  // Set only after the lookup succeeded, so a mistyped name does not become the next default.
  defaultName = path;
  std::vector<CVyString> descriptions, patterns;
  CVyOpenNewUtils::GetOpenOptions(0, descriptions, patterns);
  if (!CVyOpenNewUtils::MatchesPattern(path, patterns))
  {
    io->PrintMessage(CVyString(tr("Cannot open %1. Unsupported file type.").arg(path.toQString())));
    return kVyError;
  }
  // The address is passed only for a chosen page; 0 becomes a null pointer, the same sign for
  // "none named" that Execute uses.
  const int result = DoOpenDoc(context->getDocument(), caller, path, codePage > 0 ? &codePage : nullptr, 0, OdString(), false);
  // The detailed open status is reduced to success or error, so callers of the quick open cannot
  // tell the causes apart.
  return result == kVyNormal ? kVyNormal : kVyError;
}

// Works in two stages: names are asked for until at least one file is accepted, and only then are
// the accepted ones opened. Nothing is opened while questions are still being put.
int CVyCommandDOCINIT::DoDxfIn(CVyCommandContext* context, int caller)
{
  CVyUserIO* io = UserIO(context);
  if (!io)
    return kVyError;
  std::vector<CVyString> descriptions, patterns;
  CVyOpenNewUtils::GetOpenOptions(CVyOpenNewUtils::kOpenDxf, descriptions, patterns);
  const CVyString filter = CVyOpenNewUtils::GetFilter(descriptions, patterns);
  static const CVyString defaultName(L".");
  CVySystemServices* services = GetVySystemServices();
  std::vector<CVyString> accepted;
  int answer = 0;
  for (;;)
  {
    int index = 0;
    // Decided again in each round, because the call below receives its address and may change it.
    bool useDialog = GetDocumentFileDia();
    std::vector<CVyString> names;
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    const int code = io->GetFileNames(&useDialog, CVyString(tr("Specify file name")), defaultName, &answer, names, 0, 2,
                                      CVyString(), CVyString(L"dxf"), filter, dialogFolder(services->GetRememberedFolder(0)), &index,
                                      nullptr, 1, nullptr);
    if (code != kVyNormal)
      return code;
    if (names.empty())
      return kVyRejected;
    // Counts the files that were not found or that the user declined. A file that exists but
    // cannot be read gets a message box and is not counted, which matters for the test after the
    // loop.
    int refused = 0;
    for (const CVyString& name : names)
    {
      // The file the search found is the one tested and opened, wherever it was found.
      const CVyString path = services->FindFile(name);
      if (path.isEmpty())
        ++refused;
      else if (odSystemServices()->accessFile(OdString(path), Oda::kFileWrite))
        accepted.push_back(path);
      else if (odSystemServices()->accessFile(OdString(path), Oda::kFileRead))
      {
        const QString question =
          tr("%1 is actively in use or read-only.\nWould you like to open the file read-only?").arg(name.toQString());
        // Reached when the file can be read but not written. The answer 6 accepts it; any other
        // counts as refused.
        if (services->MessageBox(CVyString(question), CVyString(tr("Information")), 0x34) == 6)
          accepted.push_back(path);
        else
          ++refused;
      }
      else
        services->MessageBox(
          CVyString(tr("Cannot open the specified drawing file.\n%1\n\nVerify that the file exists.").arg(name.toQString())),
          CVyString(tr("Information")), 0x30);
    }
    if (!accepted.empty())
      break;
    // With two names both declined, 2 equals 2 and the command ends. With one declined and one
    // unreadable, 1 differs from 2 and the file question comes again.
    if (refused == int(names.size()))
      return kVyRejected;
  }
  // The answer belongs to the round that ended the loop, and its mode applies to each file
  // accepted there.
  const int mode = answer == kReadOnlyAnswer ? 2 : 0;
  CVyString firstOpened;
  for (size_t i = 0; i < accepted.size(); ++i)
  {
    bool opened = false;
    // The first file fills the document the command was started in, so that document is not left
    // empty, and it alone carries the caller number.
    if (i == 0 && context->getDocument())
      opened = DoOpenDoc(context->getDocument(), caller, accepted[i], nullptr, mode, OdString(), false) == kVyNormal;
    else
    {
      // The others name no document in their request, which leaves the document to the manager.
      // Without a reactor, success is judged by whether a document came back.
      CVyDocRequest request;
      request.action = 43;
      request.mode = mode;
      opened = services->GetDocumentManager()->Open(accepted[i], nullptr, &request, OdString()) != nullptr;
    }
    // Not necessarily the first accepted file: if that one fails, the next that opens sets the
    // remembered folder.
    if (opened && firstOpened.isEmpty())
      firstOpened = accepted[i];
  }
  if (!firstOpened.isEmpty())
    services->RememberFolderOf(0, firstOpened);
  return kVyNormal;
}
