/*
 * Turns one clipboard snapshot into drawing content, trying the richest form first. Paste looks
 * for a drawing in the paste cache, then in the clipboard data; a drawing found either way goes to
 * InsertDrawing and ends the command. Otherwise plain text becomes a dragged note or a copied
 * image file is attached, and unless that step stops the command, design resources in the same
 * data are handed to their module. InsertDrawing works through a temporary block definition, which
 * it erases again after the insertion.
 */
#include "VyCommandPasteclip.h"

#include "CVyApplicationServices.h"
#include "CVyCustBlockUtils.h"
#include "CVyDocument.h"
#include "CVyEntityTracker.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "CVyCustomImageTransform.h"
#include "OdDbDictionary.h"
#include "OdDbEntity.h"
#include "OdDbRasterImageDef.h"
#include "OdRxDynamicLinker.h"
#include "VyClipboardSnapshot.h"
#include "VyClipboardUtils.h"
#include "VyDesignResourceData.h"
#include "VyImageAttach.h"
#include "VyMimeInner.h"
#include "VyPasteNote.h"
#include "VyPasteText.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace
{
const char* const kContext = "CVyCommandPasteclip";

QString tr(const char* text)
{
  return QCoreApplication::translate(kContext, text);
}

// A drawing file's bytes: the binary form starts with "AC", ours is DXF text.
bool isDrawingFile(const QByteArray& data)
{
  if (data.startsWith("AC"))
    return true;
  // Trimming allows for the spaces and line ends of DXF: "  0", a line break and "SECTION" become
  // "0...SECTION", and what follows the 0 is trimmed again before the comparison.
  const QByteArray head = data.left(64).trimmed();
  return head.startsWith("0") && head.mid(1, 16).trimmed().startsWith("SECTION");
}

bool isImageFile(const QFileInfo& file)
{
  // Only the name is judged, so plan.PNG passes whatever it holds; PasteImage finds out whether it
  // loads.
  static const char* const kSuffixes[] = {"jpeg", "jpg", "png", "bmp", "gif"};
  for (const char* suffix : kSuffixes)
    if (file.suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

void print(const QString& message)
{
  GetVySystemServices()->Print(CVyString(message));
}
}  // namespace

CVyString VyBlockEditName()
{
  if (!CVyCustBlockUtils::Get())
    return CVyString();
  return GetVySystemServices()->GetApplicationServices()->GetBlockEditingName();
}

OdString CVyCommandPasteclip::localName() const
{
  return CVyString(QCoreApplication::translate(kContext, "PASTE", "Command Name: Needs to be unique and all uppercase."));
}

CVyString CVyCommandPasteclip::GetACADMimeType()
{
  // Asks the live clipboard, so the answer can differ from that for a snapshot taken earlier.
  return GetACADMimeType(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard));
}

CVyString CVyCommandPasteclip::GetACADMimeType(const QMimeData* data)
{
  return data ? CVyString(CVyMimeInner::ChooseDrawingFormat(data->formats())) : CVyString();
}

// The data's form is decided by size first, then by its first bytes; what fits neither is taken as
// a path. `fileName` is emptied at the start and set only after the drawing has loaded, so a null
// result comes with an empty name.
OdSmartPtr<OdDbDatabase> CVyCommandPasteclip::LoadClipDrawing(const QMimeData* data, const CVyString& format,
                                                              CVyString& fileName, const char* context,
                                                              bool reportMissingPath)
{
  fileName = CVyString();
  if (!data || format.isEmpty())
    return OdSmartPtr<OdDbDatabase>();
  const QByteArray bytes = data->data(format.ToQString());
  if (bytes.isEmpty())
    return OdSmartPtr<OdDbDatabase>();
  const QString missing = QCoreApplication::translate(context, "Temporary DWG file doesn't exist");
  QString path;
  if (bytes.size() == CVyMimeInner::kClipRecordSize)
  {
    CVyMimeInner::ClipRecordFields fields;
    CVyMimeInner::ReadClipRecord(bytes, fields);
    path = fields.tempFileName.ToQString();
    if (!QFileInfo(path).isFile())
    {
      print(missing);
      return OdSmartPtr<OdDbDatabase>();
    }
  }
  else if (isDrawingFile(bytes))
  {
    path = GetTempFileName(GetVySystemServices()->GetTempFolder(), L"dwg").ToQString();
    // `file` goes out of scope at the end of this branch, which flushes and closes it before
    // LoadFile opens the same path. After a short write it is closed first and then removed, so no
    // partial drawing stays behind.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    {
      file.close();
      QFile::remove(path);
      print(QCoreApplication::translate(context, "The clipboard drawing cannot be written to %1").arg(path));
      return OdSmartPtr<OdDbDatabase>();
    }
  }
  else
  {
    // The path ends at the first zero byte, or with the data when there is none.
    const int end = bytes.indexOf('\0');
    path = QString::fromLatin1(end >= 0 ? bytes.left(end) : bytes);
    if (!QFileInfo(path).isFile())
    {
      if (reportMissingPath)
        print(missing);
      return OdSmartPtr<OdDbDatabase>();
    }
  }
  CVyString error;
  CVyDatabasePtr loaded = CVyDatabase::LoadFile(CVyString(path), nullptr, CVyString(), &error);
  if (!loaded)
  {
    if (!error.isEmpty())
      print(error.ToQString());
    return OdSmartPtr<OdDbDatabase>();
  }
  fileName = CVyString(path);
  return OdSmartPtr<OdDbDatabase>(loaded.get());
}

// A block cannot contain itself, so the source may not define a block named like the one it is
// about to become, nor like the one open in the block editor. For a copy from Door.dwg the first
// name is Door. A definition is enough to refuse; references are not searched. Empty names are
// skipped, so no open block editor means one check less.
int CVyCommandPasteclip::CheckSelfReference(OdDbDatabase* source, const CVyString& blockName,
                                            const CVyString& blockEditName, const char* context)
{
  OdDbBlockTablePtr table = source->getBlockTableId().safeOpenObject();
  const CVyString* names[] = {&blockName, &blockEditName};
  for (const CVyString* name : names)
  {
    if (!name->isEmpty() && table->has(*name))
    {
      print(QCoreApplication::translate(context, "Block %1 references itself").arg(name->ToQString()));
      return kVyError;
    }
  }
  return kVyNormal;
}

int CVyCommandPasteclip::Execute(CVyCommandContext* context)
{
  if (!GetVyUserIO(context) || !GetActiveVyView(context))
    return kVyError;
  // Read once, before any prompt: the clipboard may change (and delete its data) meanwhile.
  const std::unique_ptr<QMimeData> data = VyClipboardSnapshot::Take();
  return Paste(context, data.get(), false);
}

int CVyCommandPasteclip::ExecuteWith(CVyCommandContext* context, const QMimeData* data)
{
  if (!GetVyUserIO(context) || !GetActiveVyView(context))
    return kVyError;
  return Paste(context, data, true);
}

int CVyCommandPasteclip::Paste(CVyCommandContext* context, const QMimeData* data, bool readEarlier)
{
  const CVyString blockEditName = VyBlockEditName();
  CVyClipboardUtils* service = CVyClipboardUtils::Get();
  OdSmartPtr<OdDbDatabase> source = service ? service->GetCachedDatabase() : OdSmartPtr<OdDbDatabase>();
  CVyString path;
  if (source)
    path = service->GetCachedFilename();
  // For data read earlier the cache may have moved on. If the data's record names file A and a
  // later copy put B in the cache, B is dropped here and A is loaded from the data. Execute passes
  // false and takes the cache as it is.
  if (source && readEarlier && !CVyMimeInner::RecordNamesFile(data, path))
    source = OdSmartPtr<OdDbDatabase>();
  if (!source && !data)
    return kVyNormal;
  if (!source)
    source = LoadClipDrawing(data, GetACADMimeType(data), path, kContext, false);
  if (source)
    return InsertDrawing(context, source, path, blockEditName);
  if (!data)
    return kVyNormal;

  // Either format keeps accompanying text from becoming a note and a copied file from being
  // attached; such data goes straight to the design resource check.
  const bool embedded = data->hasFormat(QStringLiteral("Embed Source"));
  const bool bitmap = !embedded && data->hasFormat(QStringLiteral("Bitmap"));
  const QList<QUrl> urls = data->hasUrls() ? data->urls() : QList<QUrl>();
  // Only the first URL counts. One that is not a local file gives an empty path, so it has no
  // image suffix.
  const QFileInfo file = urls.isEmpty() ? QFileInfo() : QFileInfo(urls.first().toLocalFile());

  if (data->hasText() && !bitmap && urls.isEmpty() && !embedded)
  {
    // A null note counts as normal and lets the design resources have their turn; a cancelled
    // prompt ends the command here.
    const int result = PasteNote(context, TryToHandleText(data, context));
    if (result != kVyNormal)
      return result;
  }
  else if (!bitmap && !embedded && !urls.isEmpty() && isImageFile(file))
  {
    if (PasteImage(context, file.absoluteFilePath()) == kVyError)
      return kVyError;
  }

  if (HasDesignResourceData(data))
  {
    OdRxModulePtr module = odrxDynamicLinker()->loadModule(L"VyDesignResources", true);
    // A module that did not load, or is of another type, gives null here and the step is skipped.
    // `module` holds it loaded during the call.
    if (auto* resources = dynamic_cast<CVyDesignResourcesModule*>(module.get()))
      resources->PasteFromClipboard(data);
  }
  return kVyNormal;
}

int CVyCommandPasteclip::InsertDrawing(CVyCommandContext* context, OdSmartPtr<OdDbDatabase> source,
                                       const CVyString& path, const CVyString& blockEditName)
{
  CVyDatabase* target = GetActiveVyDatabase(context);
  // baseName stops at the first dot: plan.v2.dwg gives plan.
  const CVyString blockName(QFileInfo(path.ToQString()).baseName());
  if (!target || blockName.isEmpty())
    return kVyError;
  if (CheckSelfReference(source.get(), blockName, blockEditName, kContext) != kVyNormal)
    return kVyError;
  // A block of the same name in the drawing is someone else's: the copy gets a name of its own.
  OdDbObjectId blockId;
  if (CopyFrom(source.get(), UniqueBlockName(target, blockName), target, blockId, CVyString()) == kVyError)
    return kVyNormal;
  // The units must be set before DoInsert makes a reference to the block. The temporary pointer
  // closes the record at the end of this statement, so it is not still open for writing then.
  OdDbBlockTableRecordPtr(blockId.safeOpenObject(OdDb::kForWrite))->setBlockInsertUnits(0);
  source = OdSmartPtr<OdDbDatabase>();

  OdSmartPtr<OdDbBlockReference> reference;
  const int result = DoInsert(context, reference, blockId, false, true, true, false, true, false, true,
                              OdGePoint3d::kOrigin, OdGeScale3d(1.0), 1.0, 0.0, true, false, OdDbObjectId());
  // Runs whatever DoInsert returned, so a cancelled insertion leaves no definition behind either.
  // openObject gives null instead of throwing if the block is already gone.
  if (OdDbObjectPtr block = blockId.openObject(OdDb::kForWrite))
    block->erase(true);
  return result;
}

OdSmartPtr<OdDbEntity> CVyCommandPasteclip::TryToHandleText(const QMimeData* data, CVyCommandContext* context)
{
  QString contents = VyPasteText::NoteContents(data);
  CVyDatabase* database = GetActiveVyDatabase(context);
  if (contents.isEmpty() || !database)
    return OdSmartPtr<OdDbEntity>();
  // Checked before the length, so the user is not asked to cut a text that cannot be pasted
  // anyway.
  if (!VyPasteNote::Available())
  {
    print(tr("Text cannot be pasted as a note in this build."));
    return OdSmartPtr<OdDbEntity>();
  }
  if (VyPasteText::Truncate(contents) &&
      GetVySystemServices()->MessageBox(CVyString(tr("Text too long. Truncate?")), CVyString(tr("Warning")), 1) == 2)
    return OdSmartPtr<OdDbEntity>();
  // The origin is only a start: PasteNote moves the note to the picked point.
  return VyPasteNote::Make(database, contents, OdGePoint3d::kOrigin, true);
}

int CVyCommandPasteclip::PasteNote(CVyCommandContext* context, OdSmartPtr<OdDbEntity> note)
{
  if (!note)
    return kVyNormal;
  CVyUserIO* io = GetVyUserIO(context);
  CVyEntityTracker tracker(note);
  CVyKeywordArray keywords;
  keywords.Add(L"_Layer", CVyString(QCoreApplication::translate(
                            kContext, "active Layer", "[GROUP INSERT] Command Option: Upper- and Lowercase letters are relevant.")));
  // The note joins the drawing only after a point is given; any other way out releases it unused.
  // An empty keyword or Layer brings the prompt back, and flags and keywords are set anew for each
  // round.
  for (;;)
  {
    io->SetInputFlagsAndKeywords(1, keywords);
    OdGePoint3d destination;
    const int result = io->GetPoint(io->FormatPrompt(CVyString(tr("Specify destination"))), nullptr, nullptr,
                                    destination, &tracker);
    if (result == kVyNormal)
    {
      tracker.setValue(destination);
      GetActiveBlockTableRecord(context)->appendOdDbEntity(note.get());
      return kVyNormal;
    }
    if (result != kVyKeyword)
      return result;
    const CVyString keyword = io->GetInputKeyword();
    if (!keyword.isEmpty() && !keyword.EqualsNoCase(L"_Layer") && !keyword.EqualsNoCase(L"Layer"))
      return result;
  }
}

namespace
{
bool sameFile(const QString& a, const QString& b)
{
  // Canonical paths make links and ".." compare equal. They are empty for a missing file, so if
  // `a` is gone the two strings are compared as written.
  const QString canonicalA = QFileInfo(a).canonicalFilePath();
  return canonicalA.isEmpty() ? a == b : canonicalA == QFileInfo(b).canonicalFilePath();
}

// With plan_1 taken, the base plan gives plan_2.
QString freeEntryName(const OdDbDictionary* dictionary, const QString& base)
{
  for (int n = 1;; ++n)
  {
    const QString name = base + QStringLiteral("_%1").arg(n);
    if (!dictionary->has(OdString(name)))
      return name;
  }
}
}  // namespace

int CVyCommandPasteclip::PasteImage(CVyCommandContext* context, const QString& path)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* database = GetActiveVyDatabase(context);
  const QString name = QFileInfo(path).baseName();
  OdDbRasterImageDefPtr definition;
  OdDbRasterImageDefPtr existing;
  const OdDbObjectId dictionaryId = OdDbRasterImageDef::imageDictionary(database);
  if (!dictionaryId.isNull())
    existing = OdDbRasterImageDef::cast(OdDbDictionaryPtr(dictionaryId.safeOpenObject())->getAt(OdString(name), OdDb::kForWrite));
  if (existing && sameFile(existing->sourceFileName().toQString(), path))
  {
    io->PrintMessage(CVyString(tr("Image \"%1\" has already been defined.").arg(name)));
    io->PrintMessage(CVyString(tr("Using existing definition.")));
    definition = existing;
  }
  else
  {
    definition = OdDbRasterImageDef::createObject();
    definition->setSourceFileName(OdString(path));
    // Loaded before the dictionary is created or changed, so an unreadable image leaves no entry
    // behind.
    if (definition->load(true) != eOk)
    {
      io->PrintMessage(CVyString(tr("Invalid or unsupported image file.")));
      return kVyError;
    }
    // Names can collide for different files: site.a.png and site.b.png both give site, so the
    // second is entered as site_1.
    OdDbDictionaryPtr dictionary =
      OdDbRasterImageDef::createImageDictionary(database).safeOpenObject(OdDb::kForWrite);
    // A definition of that name that shows another file keeps it: the images of it stay.
    const QString entry = existing ? freeEntryName(dictionary.get(), name) : name;
    if (existing)
      io->PrintMessage(CVyString(tr("Image \"%1\" shows another file; this one is defined as \"%2\".").arg(name, entry)));
    dictionary->setAt(OdString(entry), definition.get());
  }
  // Releases the entry opened for writing before the image is attached. When it is the definition
  // being reused, `definition` still holds it.
  existing = OdDbRasterImageDefPtr();
  CVyImageAttach::attachingImage(context, path, path, definition, 11, 0.0, 0.0, 0.0, 0.0, 0.0,
                                 CVyCustomImageTransform());
  return kVyNormal;
}
