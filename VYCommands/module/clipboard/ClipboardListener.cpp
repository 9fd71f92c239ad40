/*
 * Ties a file's life to the clipboard: the listener waits until the clipboard no longer names its
 * file, then removes the file and deletes itself. It must be created with new, because Finish ends
 * in deleteLater.
 */
#include "ClipboardListener.h"

#include "VyMimeInner.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

CClipboardListener::CClipboardListener(const CVyString& fileName) : m_fileName(fileName)
{
  m_changed = connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &CClipboardListener::OnDataChanged);
  m_quit = connect(qApp, &QCoreApplication::aboutToQuit, this, &CClipboardListener::OnAppClose);
}

void CClipboardListener::OnDataChanged()
{
  // A change that still names this file keeps the listener waiting.
  if (CVyMimeInner::RecordNamesFile(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard), m_fileName))
    return;
  Finish(true);
}

void CClipboardListener::OnAppClose()
{
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  if (data && data->hasFormat(QLatin1String(CVyMimeInner::kClipRecordFormat)))
  {
    // The clipboard change makes every listener, this one too, remove its file.
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    return;
  }
  Finish(false);
}

void CClipboardListener::Finish(bool removeFile)
{
  if (removeFile)
    QFile::remove(m_fileName.ToQString());
  // Deletion waits for the event loop, so the connections go first; otherwise another signal could
  // run Finish again.
  disconnect(m_changed);
  disconnect(m_quit);
  deleteLater();
}
