/*
 * Keeps a two-line text file beside an open drawing, with the user on the first line and the local
 * time in ISO form on the second. WriteDwlFile notes the absolute name of each file it wrote in a
 * set shared by the whole process, and ReleaseDwlFile deletes only names it finds there, so a file
 * this process did not write stays on disk. A mutex guards the set; reading a lock file does not
 * touch it.
 */
#include "CVyDwlFileManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>
#include <mutex>

namespace
{
std::mutex g_mutex;
QSet<QString> g_written;
} // namespace

CVyString CVyDwlFileManager::DwlFileName(const CVyString& drawingPath)
{
  // Only the last suffix is dropped: "plan.v2.dwg" gives "plan.v2.dwl", and "plan.dwg" and
  // "plan.dxf" in one folder share "plan.dwl".
  const QFileInfo info(drawingPath.toQString());
  return CVyString(info.dir().filePath(info.completeBaseName() + QStringLiteral(".dwl")));
}

CVyString CVyDwlFileManager::UserName()
{
  QString name = qEnvironmentVariable("USER");
  if (name.isEmpty())
    name = qEnvironmentVariable("USERNAME");
  return CVyString(name.isEmpty() ? QStringLiteral("unknown") : name);
}

void CVyDwlFileManager::ReadDwlFile(const CVyString& drawingPath, CVyString& user, CVyString& time)
{
  user = CVyString();
  time = CVyString();
  QFile file(DwlFileName(drawingPath).toQString());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return;
  QTextStream in(&file);
  user = CVyString(in.readLine().trimmed());
  time = CVyString(in.readLine().trimmed());
}

bool CVyDwlFileManager::WriteDwlFile(const CVyString& drawingPath)
{
  const QString name = DwlFileName(drawingPath).toQString();
  QFile file(name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    return false;
  QTextStream out(&file);
  out << UserName().toQString() << '\n' << QDateTime::currentDateTime().toString(Qt::ISODate) << '\n';
  std::lock_guard<std::mutex> lock(g_mutex);
  g_written.insert(QFileInfo(name).absoluteFilePath());
  return true;
}

void CVyDwlFileManager::ReleaseDwlFile(const CVyString& drawingPath)
{
  const QString name = QFileInfo(DwlFileName(drawingPath).toQString()).absoluteFilePath();
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_written.remove(name))
    QFile::remove(name);
}
