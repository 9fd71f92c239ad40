/*
 * Runs an interactive prompt over a drawing's named layer states until the user leaves it. Run()
 * first converts old-style states, then reads one keyword at a time and passes it to Dispatch(),
 * which calls the method for that option. An option first gets a name through the shared Read...
 * helpers and then works on the database; returning 0 leads back to the prompt, any other value
 * ends the loop. Save and Edit share one question that flips single bits of a state's property
 * mask. File options settle a path first, and importing is handed on to CVyCommandLayer.
 */
#include "VyCommandLayerStates.h"
#include "VyCommandLayer.h"
#include "VyCommandLayerRun.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyMainWindow.h"
#include "CVyProfileStore.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdDbAbstractViewportData.h"
#include "OdDbLayerState.h"
#include "OdError.h"

#include <QDir>
#include <QFileInfo>

namespace
{
typedef OdDbLayerStateManager M;

const char* const kStateGroup = "[GROUP STATE] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kYesNoGroup = "[YESORNO] Command Option: Upper- and Lowercase letters are relevant.";

// One mask bit with two labels, since Save and Edit can word the same property differently: kOn is
// listed as "On" by Save and as "Show" by Edit.
struct Property
{
  int bit;
  const char* editLabel;
  const char* saveLabel;
};
// The listing order of Save and Edit.
const Property kProperties[] = {
  {M::kOn, "Show", "On"},
  {M::kFrozen, "Frozen", "Frozen"},
  {M::kLocked, "Lock", "Lock"},
  {M::kPlot, "Print", "Print"},
  {M::kNewViewport, "NewvpFrozen", "NewvpSuppress"},
  {M::kColor, "LineColor", "LineColor"},
  {M::kLineType, "LineStyle", "LineStyle"},
  {M::kLineWeight, "LineWeight", "LineWeight"},
  {M::kTransparency, "Transparency", "Transparency"},
  {M::kPlotStyle, "PrintStyle", "PrintStyle"}};

// `global` is what bitOf() compares, `local` the source text given to the translator. A keyword
// added to one of the tables below also needs an entry in bitOf(), or choosing it changes nothing.
struct PropertyKeyword
{
  const wchar_t* global;
  const char* local;
};
// The keywords that appear in the prompt of both Save and Edit.
const PropertyKeyword kShownProperties[] = {
  {L"_Freeze", "Freeze"}, {L"_lineColor", "lineColor"}, {L"_lineStyle", "lineStyle"},
  {L"_lineWeight", "lineWeight"}, {L"_TRansparency", "TRansparency"}, {L"_LOck", "LOck"},
  {L"_Newvtfreeze", "Newvtfreeze"}, {L"_ON", "ON"}, {L"_Printable", "Printable"}, {L"_printSTyle", "printSTyle"}};
// Further spellings that Edit accepts without showing them; kSaveExtras does the same for Save.
// They are synonyms, as _lineType is for _lineStyle.
const PropertyKeyword kEditExtras[] = {
  {L"_lineType", "lineType"}, {L"_COlor", "COlor"}, {L"_PLOt", "PLOt"}, {L"_PLotstyle", "PLotstyle"},
  {L"_NEwvpfreeze", "NEwvpfreeze"}};
const PropertyKeyword kSaveExtras[] = {
  {L"_COlor", "COlor"}, {L"_PLot", "PLot"}, {L"_plotSTYle", "plotSTYle"}, {L"_NEwvpfreeze", "NEwvpfreeze"},
  {L"_lineType", "lineType"}};

// The bit a property keyword names, or 0.
int bitOf(const CVyString& keyword)
{
  struct Name
  {
    const wchar_t* global;
    int bit;
  };
  static const Name kNames[] = {
    {L"_ON", M::kOn}, {L"_FREEZE", M::kFrozen}, {L"_LOCK", M::kLocked}, {L"_PLOT", M::kPlot},
    {L"_PRINTABLE", M::kPlot}, {L"_NEWVPFREEZE", M::kNewViewport}, {L"_NEWVTFREEZE", M::kNewViewport},
    {L"_COLOR", M::kColor}, {L"_LINECOLOR", M::kColor}, {L"_LINETYPE", M::kLineType},
    {L"_LINESTYLE", M::kLineType}, {L"_LINEWEIGHT", M::kLineWeight}, {L"_PLOTSTYLE", M::kPlotStyle},
    {L"_PRINTSTYLE", M::kPlotStyle}, {L"_TRANSPARENCY", M::kTransparency}};
  for (const Name& n : kNames)
    if (keyword.EqualsNoCase(n.global))
      return n.bit;
  return 0;
}

CVyKeywordArray listKeyword(const char* comment)
{
  return CVyKeywordArray{CVyString(L"_?,?"), CVyString(VyLayerTr("? to list,?", comment))};
}
} // namespace

// The three pointers are borrowed: the class never deletes them, and they must stay valid for as
// long as Run() is working.
CVyCommandLayerStates::CVyCommandLayerStates(CVyCommandContext* context, CVyUserIO* io, CVyDatabase* db)
  : m_context(context), m_io(io), m_db(db)
{
}

int CVyCommandLayerStates::Run()
{
  OdDbLegacyLayerStateImporter legacy(m_db);
  // Done before the first prompt so that the options already see the converted states. The message
  // appears only when there were old states and the conversion returned 0.
  if (legacy.hasLegacyLayerStates() && legacy.importLegacyLayerStates() == 0)
    m_io->PrintMessage(CVyString(VyLayerTr("Old layer states has been imported.")));
  for (;;)
  {
    CVyKeywordArray keywords;
    // The two arrays are read in step: entry i of `locals` is the text for entry i of `globals`. A
    // new option needs an entry in both, a higher loop limit and a branch in Dispatch().
    const wchar_t* const globals[] = {L"_?,?", L"_Delete", L"_Edit", L"_EXport", L"_Import", L"_Name", L"_Restore", L"_Save"};
    const char* const locals[] = {"? to list,?", "Delete", "Edit", "EXport", "Import", "Name", "Restore", "Save"};
    for (int i = 0; i < 8; ++i)
      keywords.Add(CVyString(globals[i]), CVyString(VyLayerTr(locals[i], kStateGroup)));
    m_io->SetInputFlagsAndKeywords(0, keywords);
    // Formatted after the keywords are set, because the text passed in is empty and the options
    // are all there is to show. Without a text in front, a leading space would be left over, so it
    // is cut off.
    QString prompt = m_io->FormatPrompt(CVyString()).toQString();
    if (prompt.startsWith(' '))
      prompt.remove(0, 1);
    CVyString keyword;
    const int code = m_io->GetKeyword(CVyString(prompt), CVyString(), keyword);
    if (code == kVyCancel)
      return kVyCancel;
    // Enter leaves the states for the main prompt.
    if (keyword.isEmpty() && (code == kVyNone || code == kVyKeyword || code == kVyNormal))
      return kVyNormal;
    // Codes other than cancel, a normal answer or an empty Enter don't end the prompt; the user is
    // told and asked again.
    if (code != kVyNormal)
    {
      m_io->PrintMessage(CVyString(VyLayerTr("Invalid option.")));
      continue;
    }
    // Starts at 0 so that an OdError thrown by an option counts as "back to the prompt".
    int ends = 0;
    try
    {
      ends = Dispatch(keyword);
    }
    catch (const OdError&)
    {
      // A failure of the store leaves the states as they were; the prompt goes on.
    }
    if (ends)
      return ends;
  }
}

// Compares global keywords without regard to case, so translations play no part here. Listing,
// like a keyword with no branch, falls through to the 0 at the end and the prompt comes back.
int CVyCommandLayerStates::Dispatch(const CVyString& keyword)
{
  if (keyword.EqualsNoCase(L"_?"))
    CVyCommandLayer::ListStates(CVyDatabasePtr(m_db), m_io);
  else if (keyword.EqualsNoCase(L"_SAVE"))
    return Save();
  else if (keyword.EqualsNoCase(L"_RESTORE"))
    return Restore();
  else if (keyword.EqualsNoCase(L"_EDIT"))
    return Edit();
  else if (keyword.EqualsNoCase(L"_NAME"))
    return Rename();
  else if (keyword.EqualsNoCase(L"_DELETE"))
    return Delete();
  else if (keyword.EqualsNoCase(L"_IMPORT"))
    return Import();
  else if (keyword.EqualsNoCase(L"_EXPORT"))
    return Export();
  return 0;
}

// Checks only that the name is well formed. Whether it is already taken is left to the caller:
// Save() then asks for another, while Rename() gives up.
int CVyCommandLayerStates::ReadNewName(const CVyString& promptText, CVyString& name)
{
  for (;;)
  {
    m_io->SetInputFlags(0);
    name = CVyString();
    const int code = m_io->GetString(1, m_io->FormatPrompt(promptText), nullptr, name);
    // Tested before the validity check; otherwise Enter would be reported as an invalid name and
    // the user could not leave the question that way.
    if (code == kVyNormal && name.isEmpty())
      return kVyNone;
    if (code != kVyNormal)
      return code;
    if (CVyUtils::IsValidLayerName(name))
      return kVyNormal;
    m_io->PrintMessage(CVyString(VyLayerTr("Invalid name.")));
  }
}

// Asks once and doesn't check that the state exists. `comment` is the translation context of the
// "?" keyword and differs from option to option.
int CVyCommandLayerStates::ReadStateName(const CVyString& promptText, const char* comment, CVyString& name)
{
  m_io->SetInputFlagsAndKeywords(0, listKeyword(comment));
  name = CVyString();
  const int code = m_io->GetString(1, m_io->FormatPrompt(promptText), nullptr, name);
  if (code == kVyKeyword)
  {
    // A keyword other than "?" is treated like an empty answer and leaves the option.
    if (!m_io->GetInputKeyword().EqualsNoCase(L"_?"))
      return kVyNone;
    // Returning kVyKeyword after the list lets the caller repeat its own question.
    CVyCommandLayer::ListStates(CVyDatabasePtr(m_db), m_io);
    return kVyKeyword;
  }
  // Enter names no state: back to the state prompt.
  if (code == kVyNormal && name.isEmpty())
    return kVyNone;
  return code;
}

bool CVyCommandLayerStates::ReadExistingStateName(const CVyString& promptText, const char* comment,
                                                  const QString& notFound, CVyString& name)
{
  for (;;)
  {
    const int code = ReadStateName(promptText, comment, name);
    // The list has just been printed, so the question is repeated without the not-found message.
    if (code == kVyKeyword)
      continue;
    if (code != kVyNormal)
      return false;
    if (OdDbLayerState::has(m_db, name))
      return true;
    m_io->PrintMessage(CVyString(notFound));
  }
}

int CVyCommandLayerStates::Save()
{
  CVyString name;
  // Repeats until the name is unused, so Save never overwrites an existing state.
  for (;;)
  {
    if (ReadNewName(CVyString(VyLayerTr("Specify new name")), name) != kVyNormal)
      return 0;
    if (!OdDbLayerState::has(m_db, name))
      break;
    m_io->PrintMessage(CVyString(VyLayerTr("Layer state exists already.")));
  }
  // In the model layout there is no viewport to save for, so the id stays null; in a paper layout
  // the active viewport's id goes with the state.
  const OdDbObjectId viewport = m_db->IsModelLayoutActive() ? OdDbObjectId() : odDbActiveViewportId(m_db);
  // The state is saved with all properties first and narrowed afterwards. The properties the user
  // then switches off are cleared in the mask.
  if (OdDbLayerState::save(m_db, name, M::kAll, viewport) != eOk)
  {
    // Nothing was saved: there is no state whose properties could be chosen.
    m_io->PrintMessage(CVyString(VyLayerTr("Could not save layer state.")));
    return 0;
  }
  // Must start from the same value that save() was given, since the answers flip bits of this
  // copy. Each answer is stored at once, so cancelling later keeps the choices made so far.
  int mask = M::kAll;
  while (AskProperty(mask, true))
    OdDbLayerState::setMask(m_db, name, mask);
  return 0;
}

// Prints the mask as a Yes/No table, then flips the bit of the property named. `mask` is changed
// only in memory; storing it in the state is the caller's job. `save` selects the labels, the
// translation context and the extra keywords.
bool CVyCommandLayerStates::AskProperty(int& mask, bool save)
{
  m_io->PrintMessage(CVyString(VyLayerTr("States")));
  for (const Property& p : kProperties)
  {
    // A negative width pads on the right, which lines up the answers in one column: "Frozen" has 6
    // characters and gets 14 spaces before its "Yes" or "No".
    const QString label = QStringLiteral("%1").arg(VyLayerTr(save ? p.saveLabel : p.editLabel), -20, QChar(' '));
    m_io->PrintMessage(CVyString((mask & p.bit) ? VyLayerTr("%1Yes").arg(label) : VyLayerTr("%1No").arg(label)));
  }
  const char* comment = save ? "[GROUP SAVE] Command Option: Upper- and Lowercase letters are relevant."
                             : "[GROUP EDIT] Command Option: Upper- and Lowercase letters are relevant.";
  CVyKeywordArray keywords;
  for (const PropertyKeyword& k : kShownProperties)
    keywords.Add(CVyString(k.global), CVyString(VyLayerTr(k.local, comment)));
  // The prompt text is built while only the shown keywords are set. The extras are added
  // afterwards and the whole array is set again, so they are accepted without lengthening the
  // prompt.
  m_io->SetInputFlagsAndKeywords(0, keywords);
  QString prompt = m_io->FormatPrompt(CVyString()).toQString();
  if (prompt.startsWith(' '))
    prompt.remove(0, 1);
  for (const PropertyKeyword& k : save ? kSaveExtras : kEditExtras)
    keywords.Add(CVyString(k.global), CVyString(VyLayerTr(k.local, comment)));
  m_io->SetInputFlagsAndKeywords(0, keywords);
  CVyString keyword;
  const int code = m_io->GetKeyword(CVyString(prompt), CVyString(), keyword);
  // Cancel and an empty Enter both end the caller's loop, and neither undoes bits flipped earlier.
  if (code == kVyCancel || keyword.isEmpty())
    return false;
  // XOR makes each keyword a switch: with kColor set, _lineColor clears it, and naming it again
  // sets it. Other codes leave the mask alone and the table is shown once more.
  if (code == kVyNormal)
    mask ^= bitOf(keyword);
  return true;
}

int CVyCommandLayerStates::Restore()
{
  CVyString name;
  if (!ReadExistingStateName(CVyString(VyLayerTr("Specify layer state")),
                             "[GROUP RESTORE] Command Option: Upper- and Lowercase letters are relevant.",
                             VyLayerTr("No matching Layer state name found."), name))
    return 0;
  OdDbLayerStateManager states(m_db);
  OdDbLayerStateManager::LayerStateMask mask = M::kNone;
  // The mask comes from the state itself, so the restore is limited to the properties chosen for
  // it in Save or Edit.
  states.getLayerStateMask(name, mask);
  states.restoreLayerState(name, OdDbObjectId(), 0, &mask);
  return 0;
}

int CVyCommandLayerStates::Edit()
{
  CVyString name;
  if (!ReadExistingStateName(CVyString(VyLayerTr("Specify layer state")),
                             "[GROUP EDIT] Command Option: Upper- and Lowercase letters are relevant.",
                             VyLayerTr("No matching layer state name found."), name))
    return 0;
  for (;;)
  {
    // Read afresh on each pass, so the table shows what the state really holds after the last
    // change.
    int mask = OdDbLayerState::mask(m_db, name);
    if (!AskProperty(mask, false))
      return 0;
    OdDbLayerState::setMask(m_db, name, mask);
  }
}

int CVyCommandLayerStates::Rename()
{
  CVyString name;
  // Doesn't use ReadExistingStateName() because it tells a malformed name apart from a well-formed
  // one that no state has.
  for (;;)
  {
    const int code = ReadStateName(CVyString(VyLayerTr("Specify layer state name")),
                                   "[GROUP NAME] Command Option: Upper- and Lowercase letters are relevant.", name);
    if (code == kVyKeyword)
      continue;
    if (code != kVyNormal)
      return 0;
    if (!CVyUtils::IsValidLayerName(name))
      m_io->PrintMessage(CVyString(VyLayerTr("Invalid name.")));
    else if (OdDbLayerState::has(m_db, name))
      break;
    else
      m_io->PrintMessage(CVyString(VyLayerTr("No matching Layer state name found.")));
  }
  CVyString newName;
  if (ReadNewName(CVyString(VyLayerTr("Specify new name")), newName) != kVyNormal)
    return 0;
  // A taken name ends the option instead of asking again. Giving the state's present name ends up
  // here too, since that name exists.
  if (OdDbLayerState::has(m_db, newName))
    m_io->PrintMessage(CVyString(VyLayerTr("Layer state name exists.")));
  else
    OdDbLayerState::rename(m_db, name, newName);
  return 0;
}

int CVyCommandLayerStates::Delete()
{
  CVyString name;
  if (!ReadExistingStateName(CVyString(VyLayerTr("Specify layer state")),
                             "[GROUP DELETE] Command Option: Upper- and Lowercase letters are relevant.",
                             VyLayerTr("No matching Layer state name found."), name))
    return 0;
  // Removed as soon as the name matches; there is no confirming question.
  OdDbLayerState::remove(m_db, name);
  return 0;
}

namespace
{
// Gives 0 when there is no main window, so the file prompts can still be called.
quintptr mainWindowId()
{
  CVyMainWindow* window = GetVySystemServices()->GetMainWindow(false);
  return window ? quintptr(quint32(window->winId())) : 0;
}

// Only the part after the last dot counts, in any case: "site.v2.LAS" qualifies, "site.las.bak"
// doesn't.
bool hasLasSuffix(const QString& name)
{
  return QFileInfo(name).suffix().compare(QLatin1String("las"), Qt::CaseInsensitive) == 0;
}

// Where EXport puts a file named without a folder: the first support folder, else the folder
// last used for such files.
QString defaultExportFolder()
{
  const QString folders =
    GetVySystemServices()->GetProfileStore()->Value(QStringLiteral("Files/Support File Search Path")).toString();
  // Only the first entry is looked at: "D:/Support;E:/Shared" gives "D:/Support". If the list is
  // empty or starts with a blank entry, the remembered folder is used, even when later entries
  // exist.
  const QString first = folders.section(';', 0, 0).trimmed();
  return first.isEmpty() ? GetVySystemServices()->GetRememberedFolder(1).toQString() : first;
}
} // namespace

int CVyCommandLayerStates::Import()
{
  const CVyString title(VyLayerTr("Specify file"));
  const CVyString filter(VyLayerTr("Drawing (*.dwg)") + "&*.dwg&" + VyLayerTr("Standards (*.dws)") + "&*.dws&" +
                         VyLayerTr("Drawing Template (*.dwt)") + "&*.dwt&" + VyLayerTr("Layer States (*.las)") +
                         "&*.las;");
  const CVyString folder = GetVySystemServices()->GetRememberedFolder(1);
  m_io->SetInputFlags(0);
  const bool useDialog = GetEffectiveFileDia(m_context);
  CVyString name;
  int answer = 0;
  const int code = m_io->GetFileName(&useDialog, CVyString(VyLayerTr("Specify file name")), CVyString(), &answer,
                                     name, mainWindowId(), 2, title, CVyString(), filter, folder, nullptr, nullptr, 0,
                                     nullptr);
  if (code != kVyNormal || name.isEmpty())
    return 0;
  QString path = name.toQString();
  // A name without a suffix is taken for a layer-state file: "site" becomes "site.las". This must
  // come before the file test and the choice of importer, which both rely on the finished path.
  if (QFileInfo(path).suffix().isEmpty())
    path += QLatin1String(".las");
  if (!QFileInfo(path).isFile())
  {
    m_io->PrintMessage(CVyString(VyLayerTr("Could not import Layer states from file provided.")));
    return 0;
  }
  // The suffix alone decides how the file is read: .las in any case goes to the layer-state
  // reader, anything else is loaded as a drawing.
  if (hasLasSuffix(path))
    CVyCommandLayer::importLayerStateFromLASFile(CVyDatabasePtr(m_db), CVyString(path), m_io);
  else
    CVyCommandLayer::importLayerStatesFromDrawingFile(CVyString(path), m_io, CVyDatabasePtr(m_db));
  // The importers print their own messages and their codes are dropped, so a cancelled or failed
  // import also leads back to the state prompt.
  return 0;
}

int CVyCommandLayerStates::Export()
{
  CVyString state;
  if (!ReadExistingStateName(CVyString(VyLayerTr("Specify layer state")),
                             "[GROUP EXPORT] Command Option: Upper- and Lowercase letters are relevant.",
                             VyLayerTr("Unknown Layer state name."), state))
    return 0;
  const CVyString title(VyLayerTr("Export Layer State"));
  const CVyString filter(VyLayerTr("Layer States (*.las)") + "&*.las;");
  m_io->SetInputFlags(0);
  const bool useDialog = GetEffectiveFileDia(m_context);
  // A typed name without a folder goes to the default folder below, so the command line is
  // given no folder to join it to.
  CVyMainWindow* window = GetVySystemServices()->GetMainWindow(false);
  const CVyString folder =
    useDialog && window && window->isVisible() ? GetVySystemServices()->GetRememberedFolder(1) : CVyString();
  CVyString answer;
  int given = 0;
  const int code = m_io->GetFileName(&useDialog, CVyString(VyLayerTr("Specify file name")), state, &given, answer,
                                     mainWindowId(), 1, title, CVyString(), filter, folder, nullptr, nullptr, 0,
                                     nullptr);
  if (code == kVyCancel)
    return 0;
  // Unlike a cancel, which returns to the state prompt, an input error ends the whole command.
  if (code == kVyError)
    return kVyError;
  // An empty answer accepts the state's own name, which was offered as the default.
  QString path = answer.isEmpty() ? state.toQString() : answer.toQString();
  // QFileInfo gives "." as the path of a bare file name. With "D:/Support" as default folder,
  // "Walls" becomes "Walls.las" and then "D:/Support/Walls.las". A path that names another folder
  // is used exactly as typed.
  if (QFileInfo(path).path() == QLatin1String("."))
  {
    if (!hasLasSuffix(path))
      path += QLatin1String(".las");
    path = QDir(defaultExportFolder()).filePath(path);
  }
  // Checked only now because suffix and folder can change which file is meant.
  if (QFileInfo::exists(path))
  {
    m_io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"_Yes"), CVyString(VyLayerTr("Yes", kYesNoGroup)),
                                                      CVyString(L"_No"), CVyString(VyLayerTr("No", kYesNoGroup))});
    const CVyString prompt = m_io->FormatYesNoPrompt(
      CVyString(VyLayerTr("%1 already exists, do you want to replace it?").arg(QFileInfo(path).fileName())),
      CVyString(VyLayerTr("No", kYesNoGroup)));
    CVyString reply;
    const int asked = m_io->GetKeyword(prompt, CVyString(L"_No"), reply);
    if (asked == kVyError)
      return kVyError;
    if (asked == kVyCancel || reply.EqualsNoCase(L"_NO"))
      return 0;
  }
  // The folder test comes first, so no export is tried into a folder that doesn't exist. Both
  // failures share one message.
  if (!QFileInfo(QFileInfo(path).absolutePath()).isDir() ||
      OdDbLayerState::exportData(m_db, state, OdString(path)) != eOk)
    m_io->PrintMessage(CVyString(VyLayerTr("Could not export layer state.")));
  return 0;
}
