/*
 * Copies clipboard data format by format into an object the caller owns, once pending copies have
 * reached the clipboard.
 */
#include "VyClipboardSnapshot.h"

#include "VyClipboardUtils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace VyClipboardSnapshot
{
std::unique_ptr<QMimeData> Copy(const QMimeData* data)
{
  if (!data)
    return nullptr;
  std::unique_ptr<QMimeData> copy(new QMimeData);
  for (const QString& format : data->formats())
    copy->setData(format, data->data(format));
  if (data->hasImage())
    copy->setImageData(data->imageData());
  return copy;
}

void AwaitPendingCopies()
{
  if (CVyClipboardUtils* service = CVyClipboardUtils::Get())
  {
    // Waiting alone is not enough: the worker only queues its result, and UpdateResult publishes
    // it now instead of at a later event.
    service->Wait();
    service->UpdateResult();
  }
}

std::unique_ptr<QMimeData> Take()
{
  AwaitPendingCopies();
  return Copy(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard));
}
}  // namespace VyClipboardSnapshot
