/*
 * Draws a multiline through picked points and lets the user change its justification, scale and
 * style from the start prompt. Execute copies the drawing's settings into a Run; the option
 * helpers change both that Run and the drawing's variable, so a change shows in the next settings
 * line and outlasts the command. A picked start point leads to pickPoints, which gathers the
 * vertices, and then to one new entity in the active space. A style name the drawing lacks is
 * looked up in a file the user picks. Status codes from the helpers decide whether the start
 * prompt comes back or the command ends.
 */
#include "VyCommandMLine.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyKeywordArray.h"
#include "CVyMainWindow.h"
#include "CVyProfileStore.h"
#include "CVyStyleRef.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbMline.h"
#include "OdDbMlineStyle.h"
#include "OdError.h"
#include "OdStreamBuf.h"
#include "VyElasticMlineTracker.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandMLine", text);
}

CVyString option(const char* text, const char* group)
{
  // The comment takes part in the translation lookup, and the group tells apart equal words used
  // at different prompts: "Top" with the group "JUSTIFICATION" is looked up under "[GROUP
  // JUSTIFICATION] Command Option: ...". Changing this wording breaks the match with the
  // translation entries.
  const QByteArray comment = QByteArray("[GROUP ") + group + "] Command Option: Upper- and Lowercase letters are relevant.";
  return CVyString(QCoreApplication::translate("CVyCommandMLine", text, comment.constData()));
}

// One run's settings: what the settings line shows and the entity receives.
struct Run
{
  CVyUserIO* io = nullptr;
  CVyDocument* document = nullptr;
  OdSmartPtr<CVyDatabase> db;
  OdInt8 justification = OdDbMline::kTop;
  double scale = 1.0;
  OdDbObjectId style;
  CVyString styleName;
};

// The result is null when the dictionary does not open in the given mode. The callers use it
// without a check.
OdDbDictionaryPtr styles(CVyDatabase* db, OdDb::OpenMode mode)
{
  return OdDbDictionary::cast(db->getMLStyleDictionaryId(true).openObject(mode).get());
}

// The display name of the current style; one that does not open as a multiline style is
// shown as the standard one.
CVyString styleDisplayName(OdDbObjectId id)
{
  // A null id or an object of another class gives a null pointer here instead of an exception,
  // which is why the name below needs its fallback.
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(id.openObject().get());
  const CVyString name = style ? CVyString(style->name()) : CVyString(L"STANDARD");
  return name.EqualsNoCase(L"STANDARD") ? CVyString(L"Standard") : name;
}

// Sets the style for this run and for the drawing together, so that the settings line, the preview
// and CMLSTYLE agree.
void makeCurrent(Run& run, OdDbObjectId id)
{
  run.style = id;
  // safeOpenObject throws when the object cannot be opened, so CMLSTYLE is written only for a
  // style that could be read.
  run.styleName = CVyString(OdDbMlineStylePtr(id.safeOpenObject())->name());
  run.db->setCMLSTYLE(id);
}

void list(Run& run)
{
  // The list goes out as messages, so the history is shown first if it is hidden.
  if (CVyMainWindow* window = GetVySystemServices()->GetMainWindow())
    if (!window->IsCommandHistoryShown())
      window->ShowCommandHistory(true);
  run.io->PrintMessage(CVyString(tr("Loaded RLineStyles:")));
  run.io->PrintMessage(CVyString(tr(" Name Description")));
  run.io->PrintMessage(CVyString(L"---------------- ------------------"));
  OdDbDictionaryPtr dict = styles(run.db.get(), OdDb::kForRead);
  // The iterator runs in sorted order, and entries that are not multiline styles are passed over.
  // Names are padded to 16 characters to line up with the heading; a longer name is not cut and
  // pushes its description to the right.
  for (OdDbDictionaryIteratorPtr it = dict->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    if (OdDbMlineStylePtr style = OdDbMlineStyle::cast(it->objectId().openObject().get()))
      run.io->PrintMessage(CVyString(CVyString(style->name()).toQString().leftJustified(16) + QLatin1Char(' ') +
                                     CVyString(style->description()).toQString()));
}

// kVyNormal when the style came from the file, kVyNone to ask again, kVyError when the file
// could not be opened.
int loadFromFile(Run& run, CVyString& name)
{
  bool dialog = true;
  CVyString fileName;
  int filterIndex = 0;
  run.io->SetInputFlags(0);
  const int chosen = run.io->GetFileName(&dialog, CVyString(tr("Load RichLine Style")), CVyString(), nullptr, fileName,
                                         0, 2, CVyString(tr("Load RichLine Style")), CVyString(L"mln"),
                                         CVyString(tr("RichLine Style (*.mln)")), CVyCommandMLine::StyleFileLocation(),
                                         &filterIndex, nullptr, 0, nullptr);
  // A dismissed dialog is no error: kVyNone makes chooseStyle ask for a name again.
  if (chosen != kVyNormal || fileName.isEmpty())
    return kVyNone;
  OdStreamBufPtr stream;
  try
  {
    stream = odSystemServices()->createFile(fileName, Oda::kFileRead);
  }
  catch (const OdError&)
  {
    return kVyError;
  }
  if (!stream)
    return kVyNone;
  const QString missing = tr("Richline style \"%1\" not found in \"%2\".");
  OdDbDatabasePtr scratch = OdDbDatabase::createObject();
  {
    // A new database can bring styles of its own. They are removed so that a hit in the search
    // below can only come from the file.
    OdDbDictionaryPtr dict = OdDbDictionary::cast(scratch->getMLStyleDictionaryId(true).openObject(OdDb::kForWrite).get());
    // The names are collected first because removing entries while the iterator walks the
    // dictionary would disturb it.
    std::vector<OdString> keys;
    for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
      keys.push_back(it->name());
    for (const OdString& key : keys)
      dict->remove(key);
  }
  // The pattern * takes in every style of the file, so the search can be left to the dictionary.
  odDbLoadMlineStyleFile(scratch.get(), L"*", stream.get(), 0);
  OdDbDictionaryPtr found = OdDbDictionary::cast(scratch->getMLStyleDictionaryId(true).openObject().get());
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(found->getAt(name, OdDb::kForRead).get());
  if (!style)
  {
    run.io->PrintMessage(CVyString(missing.arg(name.toQString(), fileName.toQString())));
    return kVyNone;
  }
  name = CVyString(style->name());
  // The first load has moved the read position, so the stream goes back to its start before it is
  // read again.
  stream->seek(0, OdStreamBuf::kSeekFromStart);
  odDbLoadMlineStyleFile(run.db.get(), name, stream.get(), 0);
  // Looked up afresh in the drawing, since an id from the scratch database means nothing there.
  const OdDbObjectId loaded = styles(run.db.get(), OdDb::kForRead)->getAt(name);
  if (loaded.isNull())
  {
    run.io->PrintMessage(CVyString(missing.arg(name.toQString(), fileName.toQString())));
    return kVyNone;
  }
  makeCurrent(run, loaded);
  return kVyNormal;
}

// kVyNormal back to the start prompt; kVyError when a style file could not be opened.
int chooseStyle(Run& run)
{
  for (;;)
  {
    run.io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"_?,?"), option("? to list,?", "STYLE")});
    CVyString name;
    const int result = run.io->GetString(1, run.io->FormatPrompt(CVyString(tr("Specify name"))), nullptr, name);
    if (result == kVyKeyword)
    {
      const CVyString keyword = run.io->GetInputKeyword();
      if (keyword.EqualsNoCase(L"_?"))
        list(run);
      else if (keyword.isEmpty())
        return kVyNormal;
      continue;
    }
    if (result == kVyCancel)
      return kVyNormal;
    if (result != kVyNormal)
      continue;
    if (name.isEmpty())
      return kVyNormal;
    // The entry must also open as a multiline style; if it does not, the name is treated as
    // unknown and sought in a file.
    const OdDbObjectId id = styles(run.db.get(), OdDb::kForRead)->getAt(name);
    if (!id.isNull() && OdDbMlineStyle::cast(id.openObject().get()))
    {
      makeCurrent(run, id);
      return kVyNormal;
    }
    const int loaded = loadFromFile(run, name);
    if (loaded == kVyError || loaded == kVyNormal)
      return loaded;
  }
}

int chooseJustification(Run& run)
{
  const CVyKeywordArray keywords{CVyString(L"_Bottom"), option("Bottom", "JUSTIFICATION"), CVyString(L"_Top"),
                                 option("Top", "JUSTIFICATION"), CVyString(L"_Zero"), option("Zero", "JUSTIFICATION")};
  // Picks the keyword pair for the present setting as the default: 0 is Top at index 1, 1 is Zero
  // at index 2, and otherwise Bottom at index 0. Reordering the keywords above means changing
  // these indices.
  const int index = run.justification == 0 ? 1 : run.justification == 1 ? 2 : 0;
  run.io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt = run.io->FormatOptionsPrompt(keywords.At(index).local, CVyString());
  CVyString answer;
  const int result = run.io->GetKeyword(prompt, keywords.At(index).global, answer);
  if (result != kVyNormal)
    return result;
  if (answer.EqualsNoCase(L"_TOP"))
    run.justification = OdDbMline::kTop;
  else if (answer.EqualsNoCase(L"_ZERO"))
    run.justification = OdDbMline::kZero;
  else if (answer.EqualsNoCase(L"_BOTTOM"))
    run.justification = OdDbMline::kBottom;
  run.db->setCMLJUST(run.justification);
  return kVyNormal;
}

int chooseScale(Run& run)
{
  run.io->SetInputFlags(0);
  // The answer goes into a local copy because run.scale serves as the default during the prompt;
  // it changes only after a valid answer.
  double scale = run.scale;
  const int result = run.io->GetReal(run.io->FormatRealPrompt(CVyString(tr("Specify RichLine scale")), &run.scale),
                                     &run.scale, scale);
  if (result != kVyNormal)
    return result;
  run.scale = scale;
  run.db->setCMLSCALE(scale);
  return kVyNormal;
}

void printSettings(Run& run)
{
  // The order follows the numbers of the justification, 0 to 2. A value outside that range prints
  // as empty text instead of reading past the array.
  const char* const names[] = {"Top", "Zero", "Bottom"};
  const QString justification = run.justification >= 0 && run.justification <= 2 ? tr(names[run.justification]) : QString();
  run.io->PrintMessage(CVyString(tr("Active settings: Justification = %1, Scale = %2, Style = %3")
                                   .arg(justification, QString::number(run.scale, 'g', 12), run.styleName.toQString())));
}

// The picked points, on the plane of the start point and the working plane.
int pickPoints(Run& run, const OdGePoint3d& start, std::vector<OdGePoint3d>& points, bool& closed)
{
  const OdGeVector3d normal = run.db->GetUcsNormal();
  points.assign(1, start);
  CVyStyleRef keep(run.db.get(), run.style);
  for (;;)
  {
    // The options depend on the count: closing needs three points, and undo needs two so that the
    // start point stays in the list.
    CVyKeywordArray keywords;
    if (points.size() >= 3)
      keywords.Add(CVyString(L"_Close"), option("Close", "NEXT"));
    if (points.size() >= 2)
      keywords.Add(CVyString(L"_Undo"), option("Undo", "NEXT"));
    // Built anew on each pass, so the preview follows the points after a pick or an undo.
    CVyElasticMlineTracker preview(nullptr, run.document, OdGePoint3dArray(points.begin(), points.end()), run.style,
                                   run.justification, run.scale);
    run.io->SetInputFlagsAndKeywords(0, keywords);
    OdGePoint3d point;
    const OdGePoint3d base = points.back();
    const int result = run.io->GetPoint(run.io->FormatPrompt(CVyString(tr("Specify next point"))), nullptr, &base,
                                        point, &preview, CVyString(tr("2D point or option keyword required")), 1);
    if (result == kVyNormal)
      points.push_back(point - normal * (point - start).dotProduct(normal));
    else if (result == kVyKeyword)
    {
      const CVyString keyword = run.io->GetInputKeyword();
      if (keyword.EqualsNoCase(L"_UNDO") && points.size() >= 2)
        points.pop_back();
      else if (keyword.EqualsNoCase(L"_CLOSE") && points.size() >= 3)
      {
        closed = true;
        return kVyNormal;
      }
      else if (keyword.isEmpty())
        return kVyNormal;
    }
    else if (result == kVyCancel || result == kVyNone)
      return kVyNormal;
  }
}
} // namespace

CVyString CVyCommandMLine::StyleFileLocation()
{
  const QString fallback = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  CVyProfileStore* profile = GetVySystemServices()->GetProfileStore();
  // The documents folder serves both when there is no profile store and when the store has no such
  // entry.
  return CVyString(profile ? profile->Value(QStringLiteral("Files/RichLine Style File"), fallback).toString() : fallback);
}

OdString CVyCommandMLine::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandMLine", "RICHLINE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandMLine::Execute(CVyCommandContext* context)
{
  Run run;
  run.io = GetVyUserIO(context);
  if (!run.io)
    return kVyError;
  run.document = context->getDocument();
  run.db = GetActiveVyDatabase(context);
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(context);
  if (!run.db || !space)
    return kVyError;
  // All three settings are those of the command's drawing.
  run.scale = run.db->getCMLSCALE();
  // Makes sure that the standard style exists, because the fallback for an unusable current style
  // looks it up by name.
  if (styles(run.db.get(), OdDb::kForRead)->getAt(L"STANDARD").isNull())
  {
    OdDbMlineStylePtr standard = OdDbMlineStyle::createObject();
    standard->initMlineStyle();
    standard->setName(L"STANDARD");
    run.db->setCMLSTYLE(styles(run.db.get(), OdDb::kForWrite)->setAt(L"STANDARD", standard));
  }
  const OdInt16 justification = run.db->getCMLJUST();
  // Checked before it is narrowed to eight bits: a stored 5, for example, becomes kTop instead of
  // reaching the entity.
  run.justification = OdInt8(justification >= 0 && justification <= 2 ? justification : OdDbMline::kTop);
  run.style = run.db->getCMLSTYLE();
  // The fallback applies to this run only; CMLSTYLE keeps its value until a style is chosen.
  if (!OdDbMlineStyle::cast(run.style.openObject().get()))
    run.style = styles(run.db.get(), OdDb::kForRead)->getAt(L"STANDARD");
  run.styleName = styleDisplayName(run.style);
  for (;;)
  {
    // Printed on every turn, so a changed option is seen before the next prompt.
    printSettings(run);
    run.io->SetInputFlagsAndKeywords(0x200, CVyKeywordArray{CVyString(L"_Justification"), option("Justification", "MAIN"),
                                                            CVyString(L"_Scale"), option("Scale", "MAIN"),
                                                            CVyString(L"_STyle"), option("STyle", "MAIN")});
    OdGePoint3d start;
    const int result = run.io->GetPoint(run.io->FormatPrompt(CVyString(tr("Specify start point"))), nullptr, nullptr,
                                        start, nullptr, CVyString(tr("2D point or option keyword required")), 0);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyNormal)
    {
      std::vector<OdGePoint3d> points;
      bool closed = false;
      pickPoints(run, start, points, closed);
      // A single point makes no line: nothing is added, and the command still ends normally.
      if (points.size() >= 2)
      {
        OdDbMlinePtr mline = OdDbMline::createObject();
        mline->setDatabaseDefaults(run.db.get(), true);
        mline->setStyle(run.style);
        mline->setScale(run.scale);
        mline->setJustification(run.justification);
        // This is the normal along which pickPoints flattened the vertices, so they all lie in one
        // plane of the entity.
        mline->setNormal(run.db->GetUcsNormal());
        for (const OdGePoint3d& p : points)
          mline->appendSeg(p);
        mline->setClosedMline(closed);
        space->appendOdDbEntity(mline);
      }
      return kVyNormal;
    }
    if (result != kVyKeyword)
      continue;
    const CVyString keyword = run.io->GetInputKeyword();
    int option = kVyNormal;
    if (keyword.EqualsNoCase(L"_JUSTIFICATION"))
      option = chooseJustification(run);
    else if (keyword.EqualsNoCase(L"_SCALE"))
      option = chooseScale(run);
    else if (keyword.EqualsNoCase(L"_STYLE"))
      option = chooseStyle(run);
    else
      return kVyNormal;
    // Any result but kVyNormal ends the command, such as a cancelled scale prompt or a style file
    // that could not be opened. Settings changed before that stay in the drawing.
    if (option != kVyNormal)
      return option;
  }
}
