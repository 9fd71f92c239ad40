/*
 * Writes copies of changed drawings on a timer and tries again after commands for documents that
 * were busy. Init keeps the timer in step with SAVETIME. A timeout starts a pass over the open
 * documents; for each one SaveDoc checks the change record and the document's state, then
 * WriteFile picks the name and WriteCopy writes the data. A busy document sets m_pending, and the
 * next command to end, other than a save command, or to be cancelled queues another pass. That
 * flag is shared by all documents, so the retry goes through the whole list again.
 */
#include "VyAutosave.h"

#include "CVyApi.h"
#include "CVyApplicationServices.h"
#include "CVyAutoSaveInfo.h"
#include "CVyFileBuf.h"
#include "CVyObjectAnnotationContext.h"
#include "CVyTableEditor.h"
#include "CVyTestUtils.h"
#include "VyConstraintsHelper.h"
#include "CVyCommandState.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyFileData.h"
#include "CVyProfileStore.h"
#include "CVySystemServices.h"
#include "OdError.h"
#include "VyFileCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyAutosave", text);
}

const unsigned int kSecondsFlag = 0x1000000;
// Write-protected copies of the same name tried before giving up.
const int kMaxCollisions = 100;

CVyApplicationServices* settings()
{
  return GetVySystemServices()->GetApplicationServices();
}

void print(const QString& text)
{
  GetVySystemServices()->Print(CVyString(text));
}

QString profileValue(const char* key, const QString& fallback)
{
  return GetVySystemServices()->GetProfileStore()->Value(QString::fromLatin1(key), fallback).toString();
}

// A file of the name that must not be replaced: not writable, or marked write-protected.
bool isProtected(const QString& name)
{
  const QFileInfo info(name);
  return info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner));
}

bool isSaveCommand(const OdString& name)
{
  const CVyString command(name);
  return command.EqualsNoCase(L"_SAVE") || command.EqualsNoCase(L"_QSAVE") || command.EqualsNoCase(L"_SAVEAS");
}
} // namespace

CVyAutosave::CVyAutosave()
{
  odedEditor()->addReactor(this);
  if (settings()->GetInt(L"SAVETIME") != 0)
    Init(false);
}

CVyAutosave::~CVyAutosave()
{
  odedEditor()->removeReactor(this);
}

// SAVETIME 10 gives 10 * 60 * 1000 = 600000, or 10000 with the flag set. At 600 minutes the
// product is 36000000, well inside an int.
int CVyAutosave::GetEffectiveIntervalInMSec() const
{
  const int unit = (static_cast<unsigned int>(settings()->GetInt(L"APPDEBUGFLAGS")) & kSecondsFlag) ? 1 : 60;
  // SAVETIME stays within 0..600, so the product fits.
  return unit * std::max(0, settings()->GetInt(L"SAVETIME")) * 1000;
}

void CVyAutosave::Init(bool restart)
{
  const int interval = GetEffectiveIntervalInMSec();
  if (!restart)
  {
    // Starting afresh does not look at the interval, so the caller must have ruled out 0 first, as
    // the constructor does; a QTimer with interval 0 fires continuously.
    delete m_timer;
    m_timer = nullptr;
  }
  if (!m_timer)
  {
    if (restart && interval == 0)
      return;
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CVyAutosave::Update);
    m_timer->start(interval);
    return;
  }
  if (interval == 0)
  {
    // The stopped timer is kept, so a later non-zero SAVETIME only has to set the interval and
    // start it again.
    m_timer->stop();
    return;
  }
  m_timer->setInterval(interval);
  if (!m_timer->isActive())
    m_timer->start();
}

void CVyAutosave::sysVarChanged(const OdString& name)
{
  if (name == L"SAVETIME")
    Init(true);
}

void CVyAutosave::commandEnded(const OdString& globalName)
{
  if (!isSaveCommand(globalName))
    QueueAfterCommand();
}

void CVyAutosave::commandCancelled(const OdString&)
{
  QueueAfterCommand();
}

void CVyAutosave::QueueAfterCommand()
{
  // Queued, so the pass runs from the event loop after the reactor call has returned, not inside
  // the ending command. The slot is looked up by name, so renaming it means changing this string
  // too.
  QMetaObject::invokeMethod(this, "UpdateAfterCommand", Qt::QueuedConnection);
}

void CVyAutosave::Update()
{
  SaveDoc(false);
}

void CVyAutosave::UpdateAfterCommand()
{
  SaveDoc(true);
}

void CVyAutosave::SaveDoc(bool onlyIfPending)
{
  if (CVyTestUtils::IsATFMode() || (onlyIfPending && !m_pending))
    return;
  // Cleared before the loop, because a document still busy in this pass sets it again.
  m_pending = false;
  CVyDocumentManager* documents = GetVySystemServices()->GetDocumentManager();
  for (int i = 0; documents && i < documents->GetDocumentCount(); ++i)
    SaveDoc(documents->GetDocument(i));
}

void CVyAutosave::SaveDoc(CVyDocument* document)
{
  CVyDatabase* db = document ? document->GetDatabase() : nullptr;
  if (CVyTestUtils::IsATFMode() || !db || db->GetFileData()->IsCloud())
    return;
  CVyNamedDataEntry* entry = db->GetNamedDataStore().Find(CVyString(CVyDatabase::kAutoSaveEntry));
  if (!entry)
    return;
  OdSmartPtr<CVyAutoSaveInfo> info(new CVyAutoSaveInfo());
  // An empty entry counts as the fresh info object; an entry of another type becomes null, which
  // ends the call.
  const CVyAutoSaveInfo* record = entry->IsEmpty() ? info.get() : dynamic_cast<const CVyAutoSaveInfo*>(entry->Get().get());
  if (!record || !record->IsChanged())
    return;
  const CVyCommandState* state = document->GetCommandState();
  // The AUTOSAVE command is itself active while it saves, so its own document must not count as
  // busy on that account.
  const bool commandRuns = state->IsCommandActive() && document != m_ownCommandDocument;
  if (CVyTableEditor::IsInTableEdit(document) || db->numActiveTransactions() > 0 || commandRuns)
  {
    m_pending = true;
    return;
  }
  QString refusal;
  bool refused = true;
  // These two states refuse with an empty text, so only a line break is printed.
  if (state->IsNoSaveState(0) || state->IsNoSaveState(1))
    refusal = QString();
  else if (state->IsReferenceEditing())
    refusal = tr("Automatic save not allowed during reference editing ");
  else if (state->IsBlockEditing())
    refusal = tr("Automatic save not allowed during block editing ");
  else
    refused = false;
  if (refused)
  {
    // Later passes stay quiet about a refusal until a document gets past these checks and resets
    // the flag below.
    if (!m_refusalReported)
    {
      m_refusalReported = true;
      print(refusal + QLatin1Char('\n'));
    }
    return;
  }
  m_refusalReported = false;
  WriteFile(document);
  entry->Clear();
  info->Init();
  entry->Store(OdRxObjectPtr(info.get()));
}

QString CVyAutosave::FileName(CVyDocument* document, const QString& folder, const QString& extension)
{
  CVyDatabase* db = document->GetDatabase();
  // A drawing never saved has no file: its automatic name ("Drawing1") stands for it.
  const QString file = db->GetFileData()->GetFullPath().toQString();
  const QString base = QFileInfo(file.isEmpty() ? document->GetTitle().toQString() : file).completeBaseName();
  // Folder C:/tmp/, drawing plan.v2.dwg, process 4120, document 3 and extension sv$ give
  // C:/tmp/plan.v2_4120_3.sv$, or plan.v2_4120_3_RO.sv$ when read-only. Nothing is put between
  // folder and base name, so the folder must end in a separator.
  const QString pattern = db->GetFileData()->IsReadOnly() ? QStringLiteral("%1%2_%3_%5_RO.%4")
                                                          : QStringLiteral("%1%2_%3_%5.%4");
  return pattern.arg(folder, base, QString::number(QCoreApplication::applicationPid()), extension,
                     QString::number(static_cast<quint16>(document->GetDocNumber())));
}

bool CVyAutosave::WriteFile(CVyDocument* document)
{
  VyFileCommands::FlushProfile();
  const QString folder = profileValue("Files/Automatic Save File Location", QDir::tempPath() + QLatin1Char('/'));
  if (!document || !document->GetDatabase() || document->GetDatabase()->getDBMOD() == 0)
    return false;
  const QString logFolder = profileValue("Files/Log File Location", QDir::tempPath());
  SaveHistory(document, CVyString(QDir::toNativeSeparators(logFolder + QDir::separator() + QStringLiteral("history.txt"))));
  const QString extension = profileValue("Files/Automatic Save File Extension", QStringLiteral("sv$"));
  const QString first = FileName(document, folder, extension);
  const QFileInfo dir(QFileInfo(first).absolutePath());
  if (!dir.isDir() || !dir.isWritable())
  {
    print(tr("Cannot create autosave file. Autosave directory doesn't exist or isn't writable."));
    return false;
  }
  QString name = first;
  // The first name is tried, then the same name with _0 up to _99 appended after the extension; if
  // all 101 are protected, the save is given up.
  for (int n = 0; isProtected(name); ++n)
  {
    if (n == kMaxCollisions)
    {
      print(tr("Cannot create autosave file."));
      print(tr("Cannot write autosave file."));
      return false;
    }
    name = first + QStringLiteral("_%1").arg(n);
  }

  CVyApi* api = VYAPI();
  const std::wstring wideName = name.toStdWString();
  // Both notifications point into wideName, so it must outlive them. The second is sent whether or
  // not the copy was written.
  if (api)
    api->Notify(13, const_cast<wchar_t*>(wideName.c_str()));
  const bool written = WriteCopy(document, name);
  if (api)
    api->Notify(14, const_cast<wchar_t*>(wideName.c_str()));
  if (!written)
  {
    print(tr("Cannot write autosave file."));
    return false;
  }
  GetVySystemServices()->Print(CVyString(tr("Automatic save to ") + QDir::toNativeSeparators(name) + QLatin1Char('\n')));
  settings()->SetString(L"AUTOSAVEFILE", CVyString(name));
  return true;
}

bool CVyAutosave::WriteCopy(CVyDocument* document, const QString& name)
{
  VyConstraints::Helper constraints(document, 8);
  CVyDatabase* db = document->GetDatabase();
  if (!db)
    return false;
  CVyFileBufPtr stream = CVyFileBuf::createObject();
  if (!stream || !stream->Open(OdString(CVyString(name)), Oda::kFileRead | Oda::kFileWrite, Oda::kCreateAlways,
                               Oda::kShareDenyNo))
  {
    print(tr("Cannot create autosave file."));
    return false;
  }
  bool written = false;
  bool armed = false;
  try
  {
    CVyObjectAnnotationContext::ValidateAndFixANNOTATIVEDWG(db);
    // The write gets its own undo record, so that taking it back never touches the user's
    // last command nor the redo list.
    db->beginOwnUndoRecord();
    // Set only after the undo record is open, so a failure before it does not roll back a record
    // that was never begun.
    armed = true;
    db->writeFile(stream.get(), OdDb::kDwg, OdDb::kDHL_1032, false, 16);
    written = true;
  }
  catch (const OdError&)
  {
    print(tr("Corrupt drawing. Cannot create autosave file."));
  }
  if (armed)
  {
    // A failed rollback is swallowed, so that the stream is still closed and the result still
    // tells whether the write succeeded.
    try
    {
      db->rollbackOwnUndoRecord();
    }
    catch (const OdError&)
    {
    }
  }
  stream->Close();
  return written;
}
