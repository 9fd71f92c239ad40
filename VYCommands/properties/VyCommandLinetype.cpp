/*
 * Runs the linestyle option cycle on the command line. Execute prints the active linestyle, reads
 * a keyword and calls List, Create or Load, or sets CELTYPE itself. These helpers share
 * GetFileName for finding the file and scan for reading its names and descriptions. A helper
 * returns kVyNormal to get back to the options, also after a refused input, and any other result
 * ends the command.
 */
#include "VyCommandLinetype.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyCommandsBaseLineTypeBuilder.h"
#include "CVyDocument.h"
#include "CVyKeywordArray.h"
#include "CVyMainWindow.h"
#include "CVyProfileStore.h"
#include "CVyPropertyInput.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbLinetypeTable.h"
#include "OdError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>
#include <QStandardPaths>
#include <cmath>
#include <cstdlib>

namespace
{
// Returns a QString so that callers can fill in %1 before converting it to CVyString.
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandLinetype", text);
}

CVyString option(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandLinetype", text,
                                               "Command Option: Upper- and Lowercase letters are relevant."));
}

CVyString yesNo(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandLinetype", text,
                                               "[GROUPYESNO] Command Option: Upper- and Lowercase letters are relevant."));
}

// Each pair holds the name first and the description second.
typedef std::vector<std::pair<CVyString, CVyString>> Definitions;

// A file that gives no stream counts as one without definitions, so List prints only its headings
// and a load of "*" loads nothing.
Definitions scan(const CVyString& fileName)
{
  OdStreamBufPtr stream = odSystemServices()->createFile(fileName, Oda::kFileRead);
  return stream ? CVyCommandsBaseLineTypeBuilder::ReadNameDescriptions(stream) : Definitions();
}

// The active linestyle as the cycle shows it; the table is open only while it is named.
QString activeName(CVyDatabase* db)
{
  // Continuous, ByLayer and ByBlock are recognised by id, without opening their records.
  const OdDbObjectId id = db->getCELTYPE();
  if (id == db->getLinetypeContinuousId())
    return tr("Continuous");
  if (id == db->getLinetypeByLayerId())
    return QStringLiteral("ByLayer");
  if (id == db->getLinetypeByBlockId())
    return QStringLiteral("ByBlock");
  // The cast gives null when the id opens no linetype record; the name shown is then empty.
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(id.openObject().get());
  return record ? CVyString(record->getName()).toQString() : QString();
}

// The table is closed again on return, so it is not held open when LoadOne goes on to load into
// it.
bool hasLinetype(CVyDatabase* db, const CVyString& name)
{
  OdDbLinetypeTablePtr table = db->getLinetypeTableId().safeOpenObject();
  return table->has(name);
}

// A plain decimal number that is finite: "0.5", "-.25", "1e-3"; no units, feet or inches.
bool plainNumber(const QString& field)
{
  static const QRegExp kNumber(QStringLiteral("[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
  const QString text = field.trimmed();
  // The pattern must match the whole field. "1e999" matches it but overflows to infinity, which is
  // why the value is tested as well.
  return kNumber.exactMatch(text) && std::isfinite(std::strtod(text.toLatin1().constData(), nullptr));
}
} // namespace

OdString CVyCommandLinetype::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandLinetype", "-LINESTYLE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

// Without a profile store, or without a stored value, the documents folder is used.
CVyString CVyCommandLinetype::LinetypeFileLocation()
{
  const QString fallback = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  CVyProfileStore* profile = GetVySystemServices()->GetProfileStore();
  return CVyString(profile ? profile->Value(QStringLiteral("Files/LineStyle File"), fallback).toString() : fallback);
}

// Asks again until a usable file is named or the input gives something other than kVyNormal, which
// is returned as it is.
int CVyCommandLinetype::GetFileName(CVyUserIO* io, CVyString& fileName, int mode, bool fileDialog)
{
  const CVyString prompt(mode == 0 ? L"Create or Append LineStyle file" : mode == 1 ? L"Specify LineStyle File" : L"");
  const CVyString filter(tr("LineStyle (*.lin)"));
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"."), option(". for none,.")});
    // The call receives the address of this flag, so each round starts from the caller's setting
    // again.
    bool dialog = fileDialog;
    int filterIndex = 0;
    // A typed name without a folder is taken in the linestyle file location.
    const int result = io->GetFileName(&dialog, prompt, CVyString(), nullptr, fileName, 0, mode == 0 ? 1 : 2,
                                       CVyString(tr("style definition file")), CVyString(L"lin"), filter,
                                       LinetypeFileLocation(), &filterIndex, nullptr, 0, nullptr);
    if (result != kVyNormal)
      return result;
    const CVyString found = GetVySystemServices()->FindFile(fileName);
    // Only a file that was found and can be read is accepted, and the found path replaces what was
    // typed.
    if (!found.isEmpty() && odSystemServices()->accessFile(found, Oda::kFileRead))
    {
      fileName = found;
      return kVyNormal;
    }
    // Opening with WriteOnly creates the file but would also empty an existing one, so this is
    // tried only when nothing was found. A file that was found but cannot be read falls through to
    // the message.
    if (found.isEmpty() && mode == 0)
    {
      QFile file(fileName.toQString());
      if (file.open(QIODevice::WriteOnly))
        return kVyNormal;
    }
    io->PrintMessage(CVyString(tr("Cannot find the specified LineStyle file.\nVerify that the file exists.")));
  }
}

bool CVyCommandLinetype::verifyLinetypePattern(CVyUserIO* io, const CVyString& pattern)
{
  // Empty fields are kept: the loader refuses them, so they are refused here.
  const QStringList fields = pattern.isEmpty() ? QStringList() : pattern.toQString().split(QLatin1Char(','));
  const CVyString countMessage(tr("There must be between 2 and 12 dash/dot specs."));
  // Splitting an empty text would give one empty field and the message about a bad number; the
  // empty list leads to the message about the count instead.
  if (fields.empty())
  {
    io->PrintMessage(countMessage);
    return false;
  }
  // Numbers are checked before the count. "0.5,-0.25" passes; "0.5,,-0.25" fails here on its empty
  // field; "0.5" alone passes here and fails the count.
  for (const QString& field : fields)
    if (!plainNumber(field))
    {
      io->PrintMessage(CVyString(tr("Invalid number or bad continuation.")));
      return false;
    }
  if (fields.size() < 2 || fields.size() > 12)
  {
    io->PrintMessage(countMessage);
    return false;
  }
  return true;
}

// With name DASH, description "Two dashes" and pattern "0.5,-0.25" the lines written are
// "*DASH,Two dashes" and "A,0.5,-0.25". The leading line break keeps the definition off an
// unfinished last line. The texts are filled in by one arg call, so a "%2" inside a name stays as
// typed. Nothing is checked here; Create validates the texts first.
bool CVyCommandLinetype::AppendDefinition(const CVyString& name, const CVyString& description,
                                          const CVyString& pattern, const CVyString& fileName)
{
  QFile file(fileName.toQString());
  if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
    return false;
  // Latin-1, byte for byte as the reader takes it back.
  const QString text = QStringLiteral("\r\n*%1,%2\r\nA,%3\r\n").arg(name.toQString(), description.toQString(), pattern.toQString());
  // Latin-1 takes one byte per character, so the byte count written can be compared with the
  // length of the text.
  const bool written = file.write(text.toLatin1()) == text.size();
  file.close();
  return written;
}

// A name or description that the file could not give back as typed is refused: characters
// outside Latin-1 and commas; for a name also a leading "*" or blank.
bool CVyCommandLinetype::ValidNewText(CVyUserIO* io, const CVyString& text, bool isName)
{
  const QString value = text.toQString();
  bool latin1 = true;
  // Line breaks are refused as well, since they would split the definition. "é" (233) passes, "€"
  // (8364) does not.
  for (QChar c : value)
    latin1 = latin1 && c.unicode() < 256 && c != QLatin1Char('\r') && c != QLatin1Char('\n');
  const bool badStart = isName && (value.startsWith(QLatin1Char('*')) || value.startsWith(QLatin1Char(' ')) ||
                                   value.startsWith(QLatin1Char('\t')));
  if (latin1 && !value.contains(QLatin1Char(',')) && !badStart)
    return true;
  io->PrintMessage(CVyString(isName ? tr("A LineStyle name may not hold a comma, start with \"*\" or a blank, or "
                                         "hold characters the file cannot keep.")
                                    : tr("A description may not hold a comma or characters the file cannot keep.")));
  return false;
}

int CVyCommandLinetype::List(CVyUserIO* io, bool fileDialog, CVyString& fileName)
{
  const int result = GetFileName(io, fileName, 1, fileDialog);
  if (result != kVyNormal)
    return result;
  // The list is printed to the command history, so the history is opened first if it is hidden.
  if (CVyMainWindow* window = GetVySystemServices()->GetMainWindow())
    if (!window->IsCommandHistoryShown())
      window->ShowCommandHistory(true);
  io->PrintMessage(CVyString(tr("LineStyles defined in file %1").arg(fileName.toQString())));
  io->PrintMessage(CVyString(QStringLiteral(" %1 %2 ").arg(tr("Name"), tr("Description"))));
  io->PrintMessage(CVyString(L"---------------- ------------------"));
  for (const auto& definition : scan(fileName))
  {
    const QString name = definition.first.toQString();
    QString description = definition.second.toQString();
    // Leading blanks and tabs are dropped so that they don't shift the description column.
    while (description.startsWith(QLatin1Char(' ')) || description.startsWith(QLatin1Char('\t')))
      description.remove(0, 1);
    // The blanks fill the name column: a name of 6 characters is followed by 10.
    io->PrintMessage(CVyString(QStringLiteral("\"%1\"%2%3").arg(name, QString(std::abs(16 - name.size()), QLatin1Char(' ')), description)));
  }
  return kVyNormal;
}

// Asks for name, file, description and pattern in turn, and appends the definition only when all
// of them have passed.
int CVyCommandLinetype::Create(CVyUserIO* io, bool fileDialog, CVyString& fileName)
{
  CVyString name;
  io->SetInputFlags(0);
  int result = io->GetString(1, io->FormatPrompt(CVyString(tr("Specify new LineStyle name"))), nullptr, name);
  // Tested before the result, so an empty name leads back to the options however the input ended.
  if (name.isEmpty())
    return kVyNormal;
  if (result != kVyNormal)
    return result;
  // Checked before the file is asked for, because GetFileName in mode 0 may create one.
  if (!ValidNewText(io, name, true))
    return kVyNormal;
  result = GetFileName(io, fileName, 0, fileDialog);
  if (result != kVyNormal)
    return result;
  CVyString description;
  io->SetInputFlags(0);
  result = io->GetString(1, io->FormatPrompt(CVyString(tr("Specify descriptive text"))), nullptr, description);
  // Enter gives an empty description.
  if (result != kVyNormal && result != kVyNone)
    return result;
  if (!ValidNewText(io, description, false))
    return kVyNormal;
  io->SetInputFlags(0);
  const CVyString prompt = io->FormatPrompt(CVyString(tr("Specify pattern descriptors")));
  io->PrintMessage(CVyString(
    tr("Format: positive decimal values for dashes, negative decimal values for spaces, and a 0 for dots...")));
  CVyString pattern;
  result = io->GetString(1, prompt, nullptr, pattern);
  // The pattern too is checked before the result: an empty one prints the message about the count
  // and leads back to the options.
  if (!verifyLinetypePattern(io, pattern))
    return kVyNormal;
  if (result != kVyNormal)
    return result;
  if (!AppendDefinition(name, description, pattern, fileName))
  {
    io->PrintMessage(CVyString(tr("Cannot write the LineStyle file %1.").arg(fileName.toQString())));
    return kVyNormal;
  }
  io->PrintMessage(CVyString(tr("New LineStyle definition saved to file.")));
  return kVyNormal;
}

// Returns kVyNormal also when the user declines a reload or the definition is refused, so that
// loading all goes on with the next name. Only an unanswered reload question gives another result.
int CVyCommandLinetype::LoadOne(CVyUserIO* io, CVyDatabase* db, const CVyString& name, const CVyString& fileName,
                                bool twoBlanks)
{
  // The mode stays 0 for a linestyle that the drawing lacks and becomes 2 to replace a loaded one.
  int mode = 0;
  if (hasLinetype(db, name))
  {
    // From suppression level 3 on, a loaded linestyle is replaced without asking.
    if (GetVySystemServices()->GetApplicationServices()->GetPromptSuppressionLevel() < 3)
    {
      io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"_Yes"), yesNo("Yes"), CVyString(L"_No"), yesNo("No")});
      const CVyString prompt =
        io->FormatYesNoPrompt(CVyString(tr("LineStyle \"%1\" is already loaded. Reload it?").arg(name.toQString())), yesNo("Yes"));
      CVyString answer;
      const int result = io->GetKeyword(prompt, L"_Yes", answer);
      if (result != kVyNormal)
        return result;
      if (!answer.EqualsNoCase(L"_YES"))
        return kVyNormal;
    }
    mode = 2;
  }
  try
  {
    // When the load throws, the message about the reload is skipped.
    db->loadLineTypeFile(name, fileName, mode, 0);
    if (mode == 2)
      io->PrintMessage(CVyString(tr("LineStyle \"%1\" reloaded.").arg(name.toQString())));
  }
  catch (const OdError& error)
  {
    if (error.code() == eUndefinedLineType)
      io->PrintMessage(CVyString((twoBlanks ? tr("No matching or bad definition of  %1  in file  %2.")
                                            : tr("No matching or bad definition of %1 in file %2."))
                                   .arg(name.toQString(), fileName.toQString())));
  }
  return kVyNormal;
}

int CVyCommandLinetype::Load(CVyUserIO* io, CVyDatabase* db, bool fileDialog, CVyString& fileName)
{
  CVyString name;
  io->SetInputFlags(0);
  int result = io->GetString(1, io->FormatPrompt(CVyString(tr("Specify LineStyle"))), nullptr, name);
  // As in Create, an empty name goes back to the options whatever the result.
  if (name.isEmpty())
    return kVyNormal;
  if (result != kVyNormal)
    return result;
  result = GetFileName(io, fileName, 1, fileDialog);
  if (result != kVyNormal)
    return result;
  const Definitions definitions = scan(fileName);
  // "*" loads each definition of the file in turn and stops at the first result other than
  // kVyNormal.
  if (name.EqualsNoCase(L"*"))
  {
    for (const auto& definition : definitions)
    {
      result = LoadOne(io, db, definition.first, fileName, true);
      if (result != kVyNormal)
        return result;
    }
    return kVyNormal;
  }
  // The spelling in the file replaces the typed one: "dashed" becomes "DASHED" if the file has it
  // so. Without a match the typed name goes on to LoadOne, whose load reports the missing
  // definition.
  for (const auto& definition : definitions)
    if (definition.first.EqualsNoCase(name))
    {
      name = definition.first;
      break;
    }
  return LoadOne(io, db, name, fileName, false);
}

int CVyCommandLinetype::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  OdSmartPtr<CVyDatabase> db = GetActiveVyDatabase(context);
  if (!db)
    return kVyError;
  const bool fileDialog = GetEffectiveFileDia(context);
  // Declared outside the loop, so the name from one option is still there when the next one asks
  // for a file.
  CVyString fileName;
  for (;;)
  {
    io->PrintMessage(CVyString(tr("Active LineStyle: %1").arg(activeName(db.get()))));
    CVyKeywordArray keywords{CVyString(L"_?,?"), option("? to list,?"), CVyString(L"_Activate"), option("Activate"),
                             CVyString(L"_Create"), option("Create"), CVyString(L"_Load"), option("Load")};
    io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt = io->FormatOptionsPrompt(CVyString(), CVyString());
    // Added after the prompt was formatted: "Set" is accepted as another word for "Activate" but
    // not shown.
    keywords.Add(CVyString(L"_Set"), option("Set"));
    io->SetInputFlagsAndKeywords(0, keywords);
    CVyString answer;
    int result = io->GetKeyword(prompt, CVyString(), answer);
    if (result == kVyCancel)
      return kVyCancel;
    // Enter, or an input that ends in some other way, finishes the command normally; only a cancel
    // is passed on as one.
    if (result != kVyNormal || answer.isEmpty())
      return kVyNormal;
    if (answer.EqualsNoCase(L"_?"))
      result = List(io, fileDialog, fileName);
    else if (answer.EqualsNoCase(L"_CREATE"))
      result = Create(io, fileDialog, fileName);
    else if (answer.EqualsNoCase(L"_LOAD"))
      result = Load(io, db.get(), fileDialog, fileName);
    else if (answer.EqualsNoCase(L"_SET") || answer.EqualsNoCase(L"_ACTIVATE"))
    {
      // The active linestyle goes in as the starting record, and GetLinetype may replace it with
      // the chosen one.
      OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(db->getCELTYPE().openObject().get());
      const int chosen =
        GetLinetype(context, record, true, CVyString(tr("Specify LineStyle")), CVyString(tr("Specify LineStyle(s)")),
                    tr("LineStyle \"%1\" not found in definition file."),
                    tr("You can use the \"Load\" option to load it from another file."), true);
      if (chosen == kVyNormal && record)
        db->setCELTYPE(record->objectId());
      // The result of the choice is dropped on purpose here: leaving this question returns to the
      // options, while a cancel in List, Create or Load ends the command.
      result = kVyNormal;
    }
    if (result != kVyNormal)
      return result;
  }
}
