/*
 * Carries out one copy request: ProcessTask makes a temporary drawing, writes the database into it
 * and builds the clipboard data from its bytes. On the worker, the outcome or error goes to the
 * service through SetResult, to be handled on the main thread. Inline, the task sets the clipboard
 * itself and prints errors directly.
 */
#include "VyClipboardUtilsTask.h"

#include "CVySystemServices.h"
#include "ClipboardListener.h"
#include "IVyBitmapDeviceFactory.h"
#include "OdDbDatabase.h"
#include "OdError.h"
#include "VyClipboardUtils.h"
#include "VyMimeInner.h"
#include "VyStartStopHelper.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryFile>

#include <memory>

namespace VyClipboardUtils
{
namespace
{
QString translated(const char* text)
{
  return QCoreApplication::translate("VyClipboardUtils::Task", text);
}

// A new, unique, empty file in the temporary folder that stays on disk; empty on failure.
CVyString createTempFile()
{
  QTemporaryFile file(GetVySystemServices()->GetTempFolder().ToQString() + QStringLiteral("XXXXXX.dwg"));
  if (!file.open())
    return CVyString();
  // Without this the file would be deleted when the local object goes out of scope.
  file.setAutoRemove(false);
  return CVyString(file.fileName());
}

QByteArray readAll(const CVyString& fileName)
{
  QFile file(fileName.ToQString());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The picture is a QImage, not a pixmap: pixmaps may only be made on the GUI thread.
QImage renderPicture(OdDbDatabase* database, int width, int height)
{
  IVyBitmapDeviceFactory* factory = GetVySystemServices()->GetBitmapDeviceFactory();
  // A missing factory or an empty size costs only the picture; the drawing and its record are
  // still delivered.
  if (!factory || width <= 0 || height <= 0)
    return QImage();
  std::unique_ptr<CVyBitmapDevice> device = factory->CreateBitmapDevice();
  QImage image;
  if (!device || !device->Render(database, width, height, image))
    return QImage();
  return image;
}
}  // namespace

Result::Result(QMimeData* mime, const CVyString& file, OdSmartPtr<OdDbDatabase> db)
  : mimeData(mime), fileName(file), database(db)
{
}

Task::Task(CVyClipboardUtils* owner, const Data& data) : m_owner(owner), m_data(data)
{
}

Task::~Task() = default;

void Task::runBody(const IVyWorkerThreads*)
{
  ProcessTask(true);
}

void Task::ProcessTask(bool onWorker)
{
  std::unique_ptr<StartStopHelper> progress;
  if (onWorker)
  {
    CVyClipboardUtils* owner = m_owner;
    // The calls are queued because the progress display belongs to the service's thread. They
    // capture the owner, not the task.
    progress.reset(new StartStopHelper(
      [owner] { QMetaObject::invokeMethod(owner, "StartProgress", Qt::QueuedConnection); },
      [owner] { QMetaObject::invokeMethod(owner, "StopProgress", Qt::QueuedConnection); }));
  }
  const CVyString fileName = createTempFile();
  // The document's own database is left out of the result, and the service's cache methods then
  // pass over it.
  Result result(nullptr, fileName, m_data.isDocumentDatabase ? OdSmartPtr<OdDbDatabase>() : m_data.database);
  result.clipboardChanges = m_data.clipboardChanges;
  // The test file object lives only for this condition, so the file is closed again before
  // writeFile opens it.
  if (fileName.isEmpty() || !m_data.database || !QFile(fileName.ToQString()).open(QIODevice::WriteOnly))
  {
    Report(result, translated("Can't create temp file"), onWorker);
    return;
  }
  // The entry needs the real name before publication, since MarkPublished compares names and would
  // not match the provisional one.
  m_owner->UpdateCache(result);
  try
  {
    m_data.database->writeFile(fileName, OdDb::kDxf, OdDb::kDHL_1032);
  }
  catch (const OdError&)
  {
    Report(result, translated("Can't write to temp file"), onWorker);
    return;
  }
  result.mimeData = BuildMimeData(fileName);
  if (onWorker)
  {
    m_owner->SetResult(result);
    return;
  }
  // Registered before setMimeData, so that the change signal finds the file name among the
  // published ones.
  m_owner->Published(result);
  QGuiApplication::clipboard()->setMimeData(result.mimeData, QClipboard::Clipboard);
  new CClipboardListener(fileName);
}

QMimeData* Task::BuildMimeData(const CVyString& fileName)
{
  const QByteArray record =
    CVyMimeInner::ClipRecord(fileName, m_data.sourceFileName, m_data.basePoint).toByteArray();
  auto* mime = new QMimeData;
  // Made on the worker, owned on the main thread by the clipboard, after the worker is gone.
  mime->moveToThread(QCoreApplication::instance()->thread());
  mime->setData(QLatin1String(CVyMimeInner::kDrawingFileFormat), readAll(fileName));
  mime->setData(QLatin1String(CVyMimeInner::kClipRecordFormat), record);
  // A size of 640.4 becomes 640, while 0.4 becomes 0 and yields no picture.
  const int width = qRound(m_data.imageWidth);
  const int height = qRound(m_data.imageHeight);
  GetVySystemServices()->CallMimeHook(mime, m_data.database.get(), width, height);
  // Set after the hook, so this picture replaces any image data the hook stored.
  mime->setImageData(renderPicture(m_data.database.get(), width, height));
  return mime;
}

void Task::Report(Result& result, const CVyString& message, bool onWorker)
{
  // The MIME data is still null at this point; UpdateResult prints the message and leaves the
  // clipboard alone.
  result.errorMessage = message;
  if (onWorker)
    m_owner->SetResult(result);
  else
    GetVySystemServices()->Print(message, 0, 0);
}
}  // namespace VyClipboardUtils
