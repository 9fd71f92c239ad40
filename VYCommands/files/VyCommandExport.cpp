/*
 * Asks for an output file and a format, then hands the drawing, a selection or a set of sheets to
 * the CDuVereva writers. Execute puts the questions in a fixed order: file name, replacement,
 * tile, then those of the chosen format. GetOutputFileName settles the format, which subclasses
 * fix by overriding getFormat and needsFormats. Image formats pass through ExportSelection and PDF
 * through ExportSheets. PDF export alters layouts and viewports in the drawing itself, so a
 * KeptSheets object records them first and restores them when it goes out of scope.
 */
#include "VyCommandExport.h"

#include "CDuVerevaSettings.h"
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyFileData.h"
#include "CVyMainWindow.h"
#include "CVyPlotMedia.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyTracker.h"
#include "CVyTrackerContext.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "VyDlgSelectSheets.h"
#include "VyDlgSheetSize.h"
#include "OdAbstractViewPE.h"
#include "OdDbDictionary.h"
#include "OdError.h"
#include "OdDbLayout.h"
#include "OdDbSymbolTable.h"
#include "OdDbPlotSettingsValidator.h"
#include "CVyLayoutControl.h"
#include "VyLayoutState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace CommandExport
{
// Shown while a tile is picked: once another tile became active, its next update ends the pick.
class CVyVPortsTracker : public CVyTracker
{
public:
  void Update(CVyTrackerContext*, CVyHitTestInfo* hit) override
  {
    // Without a hit the flag simply stays set, so a later update that has one still ends the
    // input.
    if (m_tileChanged && hit)
      hit->FinishInput();
  }
  CVyString GetName() const override { return CVyString(L"CVyVPortsTracker"); }
  void SetTileChanged(bool changed) { m_tileChanged = changed; }

private:
  bool m_tileChanged = false;
};

// Tells the tracker when the active tile changes (CVPORT) while it is picked.
class CVyViewportSelectReactor : public OdDbDatabaseReactor
{
public:
  // Neither pointer is owned. The database and the tracker must both outlive this object, whose
  // destructor unregisters it.
  CVyViewportSelectReactor(OdDbDatabase* database, CVyVPortsTracker* tracker) : m_database(database), m_tracker(tracker)
  {
    if (m_database)
      m_database->addReactor(this);
  }
  ~CVyViewportSelectReactor() override
  {
    if (m_database)
      m_database->removeReactor(this);
    m_tracker = nullptr;
  }
  void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override
  {
    if (m_tracker && name.iCompare(L"CVPORT") == 0)
      m_tracker->SetTileChanged(true);
  }

private:
  OdDbDatabase* m_database;
  CVyVPortsTracker* m_tracker;
};
} // namespace CommandExport

namespace
{
QString tr(const char* text, const char* comment = nullptr)
{
  return QCoreApplication::translate("CVyCommandExport", text, comment);
}

// The dialog filter of the format pairs "description&pattern&": the descriptions, which name
// their patterns, one per filter.
QStringList dialogFilters(const QString& pairs)
{
  // For example "A&*.a&B&*.b&" splits into five parts, the last one empty; parts 0 and 2 are
  // taken, giving A and B. GetOutputFileName indexes the result with a position in the format
  // list, so both must keep the same order.
  const QStringList parts = pairs.split(QLatin1Char('&'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i];
  return filters;
}

// Gives -1 for a format that is not in the list; callers must test for it before indexing.
int positionOf(const std::vector<CDuVereva::_ExportFormat>& formats, CDuVereva::_ExportFormat format)
{
  for (size_t i = 0; i < formats.size(); ++i)
    if (formats[i] == format)
      return int(i);
  return -1;
}

// The format question of EXPORT on the command line: the PDF keyword is the default, DWF is
// taken but not shown.
int askFormat(CVyUserIO* io, int& position, CDuVereva::_ExportFormat& format,
              const std::vector<CDuVereva::_ExportFormat>& formats)
{
  CVyKeywordArray all, shown, hidden;
  CDuVereva::GetFormatsKeywords(all);
  int defaultPosition = position;
  for (int i = 0; i < all.Count(); ++i)
  {
    if (all.At(i).global.EqualsNoCase(L"_DWF"))
    {
      hidden.Add(all.At(i).global, all.At(i).local);
      continue;
    }
    shown.Add(all.At(i).global, all.At(i).local);
    // The index counts shown keywords only. With _BMP, _DWF, _PDF the shown list is _BMP, _PDF,
    // and the default becomes 1, not 2.
    if (all.At(i).global.EqualsNoCase(L"_PDF"))
      defaultPosition = shown.Count() - 1;
  }
  // Without a PDF keyword the caller's position is still in use; it may lie beyond the shown
  // words, and the first one is taken then.
  if (defaultPosition < 0 || defaultPosition >= shown.Count())
    defaultPosition = 0;
  const CVyKeywordArray::Keyword chosen = shown.At(defaultPosition);
  // The prompt is built while only the shown keywords are set. The hidden ones are added
  // afterwards, so that they are accepted as answers without appearing in the prompt.
  io->SetInputFlagsAndKeywords(1, shown);
  const CVyString prompt =
    io->FormatOptionsPrompt(CVyKeywordArray::DisplayWord(chosen), CVyString(tr("Specify format option")));
  if (!hidden.IsEmpty())
  {
    shown.Append(hidden);
    io->SetInputFlagsAndKeywords(1, shown);
  }
  CVyString answer;
  const int code = io->GetKeyword(prompt, chosen.global, answer);
  // The keywords are cleared before the code is examined, so that no way out leaves them set for
  // the next question.
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  if (code != kVyNormal && code != kVyKeyword)
    return code;
  if (!CDuVereva::GetFormatByKeyword(format, answer))
    return kVyError;
  // The position follows the chosen format, because the caller uses it to pick the file filter.
  const int found = positionOf(formats, format);
  if (found >= 0)
    position = found;
  return kVyNormal;
}

CVyString startFolder(CVyDocument* document)
{
  (void)document;
  return CVyString(QDir::toNativeSeparators(GetVySystemServices()->GetRememberedFolder(6).toQString()));
}

QString baseName(CVyDocument* document)
{
  CVyDatabase* db = document ? document->GetDatabase() : nullptr;
  const QString path = db ? db->GetFileData()->GetFullPath().toQString() : QString();
  // A drawing without a path takes its name from the document title. Only the last suffix is
  // dropped: "plan.v2.dwg" gives "plan.v2".
  return QFileInfo(path.isEmpty() && document ? document->GetTitle().toQString() : path).completeBaseName();
}

// The sheet names of the drawing's layout dictionary, sorted.
std::vector<std::pair<CVyString, OdDbObjectId>> sheetsOf(OdDbDatabase* db)
{
  std::vector<std::pair<CVyString, OdDbObjectId>> sheets;
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().openObject().get());
  if (!layouts)
    return sheets;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next())
    sheets.emplace_back(CVyString(it->name()), it->objectId());
  // The comparison is by character code, so "Z" sorts before "a"; the order of the layout tabs
  // plays no part.
  std::sort(sheets.begin(), sheets.end(),
            [](const auto& a, const auto& b) { return a.first.toQString() < b.first.toQString(); });
  return sheets;
}

OdDbObjectId findSheet(OdDbDatabase* db, const QString& name)
{
  // Names are compared whole and without regard to case; a null id means that no sheet has the
  // name.
  for (const auto& sheet : sheetsOf(db))
    if (sheet.first.toQString().compare(name, Qt::CaseInsensitive) == 0)
      return sheet.second;
  return OdDbObjectId();
}

QString sheetName(OdDbObjectId id)
{
  OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
  return layout ? layout->getLayoutName().toQString() : QString();
}

// The layout whose space new entities go to.
OdDbObjectId currentLayoutId(CVyDatabase* db)
{
  const OdDbObjectId space = db->GetActiveBlockId();
  // Each layout refers to its own block table record, so the record of the active space identifies
  // the layout. The id is null when none matches.
  for (const auto& sheet : sheetsOf(db))
    if (OdDbLayoutPtr layout = OdDbLayout::cast(sheet.second.openObject().get()))
      if (layout->getBlockTableRecordId() == space)
        return sheet.second;
  return OdDbObjectId();
}

void showHistory()
{
  if (!GetVySystemServices()->IsCommandHistoryShown())
    GetVySystemServices()->ShowCommandHistory();
}
} // namespace

CVyCommandExport::CVyCommandExport()
{
  AddFlags(0x2000000);
}

QString CVyCommandExport::LocalName(const char* name)
{
  // The names of the per-format commands are looked up in this class's translation context as
  // well, so their translations belong there.
  return tr(name, "Command Name: Needs to be unique and all uppercase.");
}

OdString CVyCommandExport::localName() const
{
  return CVyString(LocalName("EXPORT"));
}

// With "png", "plan.PNG" and "plan.png.bak" are kept, while "plan.v2" becomes "plan.v2.png". The
// suffix test ignores case but the search inside the name does not, so "plan.PNG.bak" becomes
// "plan.PNG.bak.png".
QString CVyCommandExport::CompleteExtension(const QString& name, const QString& extension)
{
  const QString dotted = QLatin1Char('.') + extension;
  const QFileInfo info(name);
  if (info.suffix().compare(extension, Qt::CaseInsensitive) == 0)
    return name;
  // Only the file's own name is searched: a folder named "a.png.d" says nothing of the file.
  if (info.fileName().contains(dotted))
    return name;
  return name + dotted;
}

// Settles format and file name together. Both outputs count only when kVyNormal is returned;
// format may already have been changed when a later question is cancelled.
int CVyCommandExport::GetOutputFileName(CVyCommandContext* context, CVyString& fileName,
                                        CDuVereva::_ExportFormat& format)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  bool useDialog = GetEffectiveFileDia(context);
  const CVyString folder = startFolder(context->getDocument());
  std::vector<CDuVereva::_ExportFormat> formats;
  CDuVereva::GetFormatsList(formats);
  int position = positionOf(formats, getFormat());
  // A format this build does not write has no place in the list.
  if (position < 0)
  {
    io->PrintMessage(CVyString(tr("This format cannot be written here.")));
    return kVyError;
  }
  format = formats[size_t(position)];
  // The keyword question is for the command line only. With the dialog, the format is chosen
  // through the file filter instead.
  if (!useDialog && needsFormats())
  {
    const int code = askFormat(io, position, format, formats);
    if (code != kVyNormal)
      return code;
  }
  const QString extension = CDuVereva::GetFileExtension(format).toQString();
  const QString defaultName =
    folder.toQString() + QDir::separator() + baseName(context->getDocument()) + QLatin1Char('.') + extension;
  const QStringList filters = dialogFilters(CDuVereva::GetFormatsFilter().toQString());
  CVyString given;
  int filterIndex = -1;
  for (;;)
  {
    CVyString filter;
    if (needsFormats())
    {
      filter = CVyString(filters.join(QStringLiteral(";;")));
      // The index goes in as the current format's place among the filters and comes back as the
      // user's choice. A command with a fixed format passes -1 and ignores what comes back.
      filterIndex = position;
    }
    else
    {
      filter = CVyString(filters.value(position));
      filterIndex = -1;
    }
    // GetFileName receives the address of useDialog and may change it, so the setting is read anew
    // on each round and typed is derived before the call.
    useDialog = GetEffectiveFileDia(context);
    const bool typed = !useDialog;
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    const int code = io->GetFileName(&useDialog, CVyString(tr("Specify file name")), CVyString(defaultName), nullptr,
                                     given, 0, 4, CVyString(tr("Save File")), CVyString(extension), filter,
                                     folder, &filterIndex, nullptr, 0, nullptr);
    if (code != kVyNormal)
      return code;
    QString name = given.toQString();
    // A relative name is resolved against the remembered folder, not against the working directory
    // of the process.
    if (QFileInfo(name).isRelative())
      name = folder.toQString() + QDir::separator() + name;
    if (QFileInfo(name).suffix().isEmpty())
      name += QLatin1Char('.') + extension;
    given = CVyString(name);
    // Only names from the command line are checked here; an invalid one is reported and the
    // question is put again.
    if (typed && !GetVySystemServices()->IsValidFileName(given))
    {
      io->PrintMessage(CVyString(tr("File name \"%1\" is not valid.").arg(name)));
      continue;
    }
    break;
  }
  // The dialog may hand back an index outside the list; the format then stays.
  if (needsFormats() && filterIndex >= 0 && filterIndex < int(formats.size()))
    format = formats[size_t(filterIndex)];
  // The extension is asked for again because the filter choice may have changed the format since
  // the question was put.
  fileName = CVyString(CompleteExtension(given.toQString(), CDuVereva::GetFileExtension(format).toQString()));
  return kVyNormal;
}

// kVyNormal means replace and kVyNone means the user declined, which Execute treats differently
// from a cancel. The default answer is _No, so an existing file is not replaced by just pressing
// Enter.
int CVyCommandExport::AskReplace(CVyUserIO* io, const CVyString& fileName) const
{
  io->SetInputFlagsAndKeywords(
    0, CVyKeywordArray{CVyString(L"_Yes"), CVyString(tr("Yes", "[GROUP YESNO] Command Option: Upper- and Lowercase letters are relevant.")),
                       CVyString(L"_No"), CVyString(tr("No", "[GROUP YESNO] Command Option: Upper- and Lowercase letters are relevant."))});
  const CVyString prompt = io->FormatYesNoPrompt(
    CVyString(tr(" %1 already exists, do you want to replace it?").arg(fileName.toQString())), CVyString(tr("No")));
  CVyString answer;
  const int code = io->GetKeyword(prompt, CVyString(L"_No"), answer);
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  if (code == kVyCancel)
    return kVyCancel;
  if (code != kVyNormal && code != kVyKeyword)
    return code;
  return answer.EqualsNoCase(L"_No") ? kVyNone : kVyNormal;
}

// Lets the user make another tile active before the export. Cancel ends the command; any other end
// of the pick accepts the tile that is active by then.
int CVyCommandExport::AskTile(CVyUserIO* io, OdDbDatabase* db) const
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getViewportTableId().openObject().get());
  // Each tile of the active model space arrangement has its own record named "*Active", so
  // counting these records counts the tiles. With fewer than two there is nothing to choose and no
  // question is put.
  int tiles = 0;
  if (table)
    for (OdDbObjectId id : table->recordIds())
      if (OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject().get()))
        tiles += record->getName().iCompare(L"*Active") == 0 ? 1 : 0;
  if (tiles < 2)
    return kVyNormal;
  CommandExport::CVyVPortsTracker tracker;
  // Declared after the tracker so that it is destroyed first and never holds a pointer to a dead
  // tracker while registered.
  CommandExport::CVyViewportSelectReactor reactor(db, &tracker);
  std::vector<CVyTracker*> trackers{&tracker};
  for (;;)
  {
    // Cleared on each round; a change left over from the previous pick would end the new one at
    // its first update.
    tracker.SetTileChanged(false);
    const CVyString text(tr("current viewtile"));
    io->SetInputFlagsAndKeywords(0x80, CVyKeywordArray());
    const CVyString prompt = io->FormatStringPrompt(CVyString(tr("Select viewtile")), &text);
    OdGePoint3d point;
    // The point itself is not used. What counts is which viewport is active once the input ends.
    const int code = io->GetPoint(prompt, nullptr, nullptr, point, nullptr, CVyString(tr("Invalid viewport I.D.")), 0,
                                  &trackers);
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    if (code == kVyCancel)
      return kVyCancel;
    if (auto* vydb = dynamic_cast<CVyDatabase*>(db); vydb && !vydb->GetActiveViewportId().isNull())
      return kVyNormal;
    io->PrintMessage(CVyString(tr("Invalid viewport I.D.")));
  }
}

int CVyCommandExport::ExportSelection(CVyCommandContext* context, CVyUserIO* io, CDuVereva::_ExportFormat format,
                                      CDuVerevaSettings& settings) const
{
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  const int code =
    io->GetSelection(1, set.get(), 0x7f1ff,
                     io->FormatPrompt(CVyString(tr("Select objects or press ENTER to select all objects and viewports"))),
                     CVyString(), 0, 0, 0, 0x79);
  if (code != kVyNormal && code != kVyNone)
    return code;
  // With Enter or an empty selection the settings receive no selection set, which is how the "all
  // objects" answer of the prompt is carried out.
  if (code == kVyNormal && !set->Ids().empty())
    settings.SetSelectionSet(set->Ids());
  // The highlighting is taken off before the writer runs.
  set->Highlight(false);
  return CDuVereva::Export(format, settings) ? kVyNormal : kVyError;
}

int CVyCommandExport::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* db = GetActiveVyDatabase(context);
  if (!io || !db)
    return kVyError;
  CVyString fileName;
  CDuVereva::_ExportFormat format = getFormat();
  int code = GetOutputFileName(context, fileName, format);
  if (code != kVyNormal)
    return code;
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  // The question is put only when the file dialog is off, the suppression level is below 2 and the
  // file exists.
  if (app->GetPromptSuppressionLevel() < 2 && !GetEffectiveFileDia(context) && QFileInfo::exists(fileName.toQString()))
  {
    code = AskReplace(io, fileName);
    // Declining is a regular end of the command: nothing is written, yet the result is kVyNormal.
    if (code == kVyNone)
      return kVyNormal;
    if (code != kVyNormal)
      return code;
  }
  // The tile must be settled before the active view is read below, since that view's pixel size
  // becomes the paper size.
  code = AskTile(io, db);
  if (code != kVyNormal)
    return code;

  const OdDbObjectId layoutId = currentLayoutId(db);
  // The plot settings are copied into a new layout object outside the drawing, so the current
  // layout is only read here. If it cannot be opened, the new object's own defaults remain.
  OdDbLayoutPtr plotSettings = OdDbLayout::createObject();
  if (OdDbLayoutPtr current = OdDbLayout::cast(layoutId.openObject().get()))
    plotSettings->copyPlotSettingsFrom(current.get());
  CDuVerevaSettings settings(layoutId, plotSettings.get(), fileName, getFormat() == CDuVereva::kPDF, nullptr);
  int dpiX = 96, dpiY = 96;
  CDuVereva::GetScreen(nullptr, nullptr, &dpiX, &dpiY);
  settings.SetDPI(dpiX, dpiY);
  CVyView* view = GetActiveVyView(context);
  // Without an active view the paper is 800 by 600 pixels.
  const QRectF pixels(0, 0, view ? view->GetPixelWidth() : 800, view ? view->GetPixelHeight() : 600);
  settings.SetPaper(CDuVerevaSettings::Paper(pixels, pixels, CDuVerevaSettings::Paper::kPixels));

  // Formats that no case names go to the writer directly, without a question of their own.
  switch (format)
  {
  case CDuVereva::kBMP:
  case CDuVereva::kEMF:
  case CDuVereva::kJPEG:
  case CDuVereva::kPNG:
  case CDuVereva::kWMF:
  case CDuVereva::kEPS:
    return ExportSelection(context, io, format, settings);
  case CDuVereva::kPDF:
    return ExportSheets(context, io, settings);
  case CDuVereva::kSTL:
  case CDuVereva::kSTEP:
  case CDuVereva::kIGES:
    // The writers of 3D exchange files come with solids.
    io->PrintMessage(CVyString(tr("This format cannot be written here.")));
    return kVyError;
  default:
    return CDuVereva::Export(format, settings) ? kVyNormal : kVyError;
  }
}

// Fills sheets in the order the names were typed and returns kVyNormal only when at least one was
// found.
int CVyCommandExport::AskSheets(CVyUserIO* io, OdDbDatabase* db, std::vector<OdDbObjectId>& sheets) const
{
  const CVyString current(sheetName(currentLayoutId(static_cast<CVyDatabase*>(db))));
  for (;;)
  {
    io->SetInputFlagsAndKeywords(
      0, CVyKeywordArray{CVyString(L"_?,?"), CVyString(tr("? to list,?", "Command Option: Upper- and Lowercase letters are relevant."))});
    const CVyString prompt = io->FormatStringPrompt(CVyString(tr("Specify sheets to export")), &current);
    CVyString answer;
    // The current sheet's name is the default, so Enter alone exports that sheet.
    const int code = io->GetString(1, prompt, &current, answer);
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    if (code == kVyCancel || code == kVyError)
      return code;
    // The question mark may arrive as a keyword or as plain text; both list the sheets and ask
    // again.
    if (code == kVyKeyword || (code == kVyNormal && answer.toQString() == QLatin1String("?")))
    {
      io->PrintMessage(CVyString(tr("Sheet(s) in drawing:")));
      showHistory();
      for (const auto& sheet : sheetsOf(db))
        io->PrintMessage(sheet.first);
      continue;
    }
    if (code != kVyNormal)
      continue;
    // Unknown names are reported without stopping the rest. With one sheet "A", the answer "A,x,a"
    // adds A, reports x and skips a, because it leads to the same id.
    for (const QString& part : answer.toQString().split(QLatin1Char(',')))
    {
      const OdDbObjectId id = findSheet(db, part);
      if (id.isNull())
        io->PrintMessage(CVyString(tr("<%1> not found.").arg(part)));
      // A sheet named twice is exported once.
      else if (std::find(sheets.begin(), sheets.end(), id) == sheets.end())
        sheets.push_back(id);
    }
    if (!sheets.empty())
      return kVyNormal;
  }
}

// Width, height and media are written only when a paper was found; on cancel or error they stay as
// the caller set them.
int CVyCommandExport::AskSheetSize(CVyUserIO* io, const OdDbLayout* current, double& width, double& height,
                                   CVyString& media) const
{
  // A paper the PDF device does not have cannot be the answer to Enter: its first one is then.
  CVyString paper = current ? CVyString(current->getCanonicalMediaName()) : CVyString();
  if (!CVyPlotMedia::Find(paper))
    paper = CVyPlotMedia::DefaultMediaName();
  for (;;)
  {
    io->SetInputFlagsAndKeywords(
      0, CVyKeywordArray{CVyString(L"_?,?"), CVyString(tr("? to list,?", "Command Option: Upper- and Lowercase letters are relevant."))});
    const CVyString prompt = io->FormatStringPrompt(CVyString(tr("Specify sheet size")), &paper);
    CVyString answer;
    const int code = io->GetString(1, prompt, &paper, answer);
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    if (code == kVyCancel || code == kVyError)
      return code;
    if (code == kVyKeyword || (code == kVyNormal && answer.toQString() == QLatin1String("?")))
    {
      io->PrintMessage(CVyString(tr("Sheet size(s):")));
      showHistory();
      for (const CVyPlotMedia::Media& m : CVyPlotMedia::PdfMedia())
        io->PrintMessage(m.canonicalName);
      continue;
    }
    if (code != kVyNormal)
      continue;
    if (const CVyPlotMedia::Media* found = CVyPlotMedia::Find(answer))
    {
      CVyPlotMedia::SizeInMillimetres(*found, width, height);
      // The paper as the sheet turns it.
      const int rotation = current ? current->plotRotation() : 0;
      // A quarter turn swaps the sides: a paper of 210 by 297 becomes 297 by 210 at 90 or 270
      // degrees. The other rotations keep them.
      if (rotation == OdDbPlotSettings::k90degrees || rotation == OdDbPlotSettings::k270degrees)
        std::swap(width, height);
      media = found->canonicalName;
      return kVyNormal;
    }
    io->PrintMessage(CVyString(tr("<%1> not found.").arg(answer.toQString())));
  }
}

namespace
{
// A PDF page of the paper chosen, centred, unturned, fitted.
void setPdfPlot(OdDbPlotSettingsValidator* validator, OdDbPlotSettings* layout, const CVyString& media)
{
  // The device is set before the paper, because a canonical media name is looked up among the
  // papers of the configured device.
  validator->setPlotCentered(layout, true);
  validator->setPlotCfgName(layout, OdString(L"PDF"), OdString());
  validator->setCanonicalMediaName(layout, media);
  validator->setPlotRotation(layout, OdDbPlotSettings::k0degrees);
  validator->setStdScaleType(layout, OdDbPlotSettings::kScaleToFit);
}

// The layouts and viewports kept as they were, put back in the reverse order on every way out.
// An export changes nothing of the drawing: its modification state comes back too.
class KeptSheets
{
public:
  // The modification state is read on construction, so the object must exist before the first
  // change to the drawing.
  explicit KeptSheets(OdDbDatabase* db) : m_db(db), m_modified(db->getDBMOD()) {}
  ~KeptSheets()
  {
    // Each viewport has its own try block, so one that fails does not keep the others from being
    // restored, and no OdError leaves the destructor here.
    for (auto it = m_viewports.rbegin(); it != m_viewports.rend(); ++it)
      try
      {
        if (OdDbObjectPtr viewport = it->first.openObject(OdDb::kForWrite))
          viewport->copyFrom(it->second.get());
      }
      catch (const OdError&)
      {
        // A viewport gone meanwhile has no view to get back.
      }
    // Removed one by one from the back, because a vector does not promise the order in which it
    // destroys its elements.
    while (!m_states.empty())
      m_states.pop_back();
    // This must come last: the restoring writes above can themselves mark the drawing as modified.
    m_db->setDBMOD(m_modified);
  }
  void Keep(OdDbObjectId id) { m_states.push_back(std::make_unique<CVyLayoutState>(id, nullptr)); }
  // The viewport zoomed to what it shows, its view put back afterwards.
  void Zoom(OdDbObjectId id)
  {
    OdDbObjectPtr viewport = id.openObject(OdDb::kForWrite);
    OdAbstractViewPEPtr view;
    if (viewport)
      view = viewport->x(OdAbstractViewPE::desc());
    // A viewport that cannot be opened or has no view extension is left alone, and nothing is
    // recorded for it.
    if (!view)
      return;
    // The clone must be taken before the zoom; afterwards it would hold the changed view and the
    // destructor would restore nothing.
    m_viewports.emplace_back(id, OdDbObject::cast(viewport->clone().get()));
    view->zoomExtents(viewport.get(), nullptr, 1.02);
  }

private:
  OdDbDatabase* m_db;
  OdUInt16 m_modified;
  std::vector<std::unique_ptr<CVyLayoutState>> m_states;
  std::vector<std::pair<OdDbObjectId, OdDbObjectPtr>> m_viewports;
};
} // namespace

int CVyCommandExport::AskSheetsAndSize(CVyCommandContext* context, CVyUserIO* io, OdDbObjectId currentId,
                                       std::vector<OdDbObjectId>& sheets, double& width, double& height,
                                       CVyString& media) const
{
  // Dialogs and command line fill the same outputs, so ExportSheets need not know which was used.
  // Leaving either dialog without accepting counts as cancel.
  if (GetEffectiveFileDia(context))
  {
    CVyDlgSelectSheets select(currentId, nullptr);
    if (select.exec() != 1)
      return kVyCancel;
    select.getLayouts(&sheets);
    CVyDlgSheetSize size(GetVySystemServices()->GetMainWidget());
    if (size.exec() == 0)
      return kVyCancel;
    size.getSheetSize(width, height);
    media = size.getCanonicalMediaName();
    return kVyNormal;
  }
  const int code = AskSheets(io, GetActiveVyDatabase(context), sheets);
  if (code != kVyNormal)
    return code;
  // The current layout supplies the default paper and the rotation for the size question,
  // whichever sheets were chosen.
  OdDbLayoutPtr current = OdDbLayout::cast(currentId.openObject().get());
  return AskSheetSize(io, current.get(), width, height, media);
}

int CVyCommandExport::ExportSheets(CVyCommandContext* context, CVyUserIO* io, CDuVerevaSettings& settings) const
{
  OdDbDatabase* db = GetActiveVyDatabase(context);
  const OdDbObjectId currentId = settings.GetLayoutId();
  // Created before any layout is touched, so every return below, a cancelled question included,
  // puts the drawing back.
  KeptSheets kept(db);
  kept.Keep(currentId);
  OdDbPlotSettingsValidator* validator = GetVySystemServices()->GetApplicationServices()->GetPlotSettingsValidator();
  std::vector<OdDbObjectId> sheets;
  double width = 0, height = 0;
  CVyString media;
  const int code = AskSheetsAndSize(context, io, currentId, sheets, width, height, media);
  if (code != kVyNormal)
    return code;
  // Replaces the pixel paper set by Execute with one in millimetres, the unit of the size just
  // asked for.
  CDuVerevaSettings::Paper paper = settings.GetPaper(CDuVerevaSettings::Paper::kMillimeters);
  paper.SetPaperRect(QRectF(0, 0, width, height));
  settings.SetPaper(paper);
  // The current layout gets the PDF setup even when it is not among the chosen sheets, which is
  // why the loop below skips it.
  if (OdDbLayoutPtr current = OdDbLayout::cast(currentId.openObject(OdDb::kForWrite).get()))
    setPdfPlot(validator, current.get(), media);
  settings.SetScaledToFit(true);
  for (OdDbObjectId id : sheets)
  {
    if (id == currentId)
      continue;
    // The state is recorded before the layout is opened for writing and before FixEmptyLayout, so
    // that changes made by either can be undone.
    kept.Keep(id);
    OdDbLayoutPtr sheet = OdDbLayout::cast(id.openObject(OdDb::kForWrite).get());
    if (!sheet)
      continue;
    const OdDbObjectId viewport = CVyLayoutControl::FixEmptyLayout(CVyString(sheet->getLayoutName()), db, false, nullptr);
    // A null id means there is no viewport to zoom; the sheet still gets its PDF setup.
    if (!viewport.isNull())
      kept.Zoom(viewport);
    setPdfPlot(validator, sheet.get(), media);
  }
  settings.SetLayoutIdArray(sheets);
  // The writer finishes before kept is destroyed, so it still sees the altered layouts and zoomed
  // viewports.
  return CDuVereva::Export(CDuVereva::kPDF, settings) ? kVyNormal : kVyError;
}
