/*
 * Runs Python in a child process to have DXF files judged or queried by a reader independent of
 * this program. Both the verdict and the query first ask whether the reader can run, and give a
 * null string if not. That answer is worked out once per process and its reason is printed once.
 */
#include "VyOutsideReader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdio>

namespace
{
const char* const kPython = "/usr/bin/python3";

QString checkerPath()
{
  return VySharedDir() + QStringLiteral("/tools/check-dxf");
}

QString missingReason()
{
  // Goes from cheap to costly: the Python process is started only when the folder and the checker
  // are there.
  if (VySharedDir().isEmpty())
    return QStringLiteral("the shared folder (VY_SHARED_DIR) is missing");
  if (!QFile::exists(checkerPath()))
    return QStringLiteral("%1 is missing").arg(checkerPath());
  QProcess probe;
  probe.start(QString::fromLatin1(kPython), {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
  if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
    return QStringLiteral("python3-ezdxf is not installed");
  return QString();
}
} // namespace

QString VySharedDir()
{
  const QString dir = QString::fromUtf8(VY_SHARED_DIR);
  // The folder counts as present only if it has a testdata folder inside.
  return !dir.isEmpty() && QDir(dir + QStringLiteral("/testdata")).exists() ? dir : QString();
}

bool VyOutsideReaderAvailable()
{
  // A static local, so the probe process runs on the first call only and later changes to the
  // installation go unnoticed.
  static const QString reason = missingReason();
  static bool told = false;
  if (!reason.isEmpty() && !told)
  {
    told = true;
    std::fprintf(stderr, "The outside DXF check is left out: %s\n", qPrintable(reason));
  }
  return reason.isEmpty();
}

QString VyOutsideReaderVerdict(const QString& path)
{
  if (!VyOutsideReaderAvailable())
    return QString();
  QProcess check;
  check.start(QString::fromLatin1(kPython), {checkerPath(), path});
  if (!check.waitForFinished(120000))
    return QStringLiteral("the outside check did not end");
  if (check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0)
    return QString();
  const QString said = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
  // An empty result means the file was taken, so a refusal without output needs a text of its own.
  return said.isEmpty() ? QStringLiteral("check-dxf refused %1").arg(path) : said;
}

QString VyOutsideReaderQuery(const QString& path, const QString& lines)
{
  if (!VyOutsideReaderAvailable())
    return QString();
  // The lines come over standard input and run inside the try, so an exception in loading or in
  // the lines is printed as "failed:" on standard output, the one channel read below.
  const QString script = QStringLiteral("import sys, ezdxf\ntry:\n    doc = ezdxf.readfile(sys.argv[1])\n") +
                         QStringLiteral("    exec(sys.stdin.read())\nexcept Exception as e:\n    print('failed:', e)\n");
  QProcess query;
  query.start(QString::fromLatin1(kPython), {QStringLiteral("-c"), script, path});
  query.write(lines.toUtf8());
  // The script reads its input to the end and would wait until the timeout if the channel stayed
  // open.
  query.closeWriteChannel();
  if (!query.waitForFinished(120000))
    return QStringLiteral("failed: the outside reader did not end");
  return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}
