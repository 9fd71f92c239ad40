/*
 * Gives the command tests their common steps: typing a line, opening a drawing, reading a file or
 * a command's last result, and having a written file judged by a separate program. Trouble is
 * mostly handed back as a value, so the caller has to compare it.
 */
#include "VyFileTestUtils.h"

#include "CVyCommand.h"
#include "CVyDocument.h"
#include "OdEdCommandStack.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace VyFileTestUtils
{
int LastResult(const wchar_t* globalName)
{
  OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(globalName);
  auto* vyCommand = dynamic_cast<CVyCommand*>(command.get());
  // An unknown command gives 0, which matches none of the codes the tests expect.
  return vyCommand ? vyCommand->LastResult() : 0;
}

void DrawLine(VyTestSession& session, double x)
{
  session.Run({"LINE", "0,0", QStringLiteral("%1,0").arg(x), ""});
}

QString OutsideCheck(const QString& path)
{
  QProcess check;
  check.start("/usr/bin/python3", {QStringLiteral(VY_SHARED_DIR) + "/tools/check-dxf", path});
  if (!check.waitForFinished(60000))
    return QStringLiteral("the outside check did not end");
  const QString verdict = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
  if (verdict.contains("not installed") || check.error() == QProcess::FailedToStart)
    return QStringLiteral("skip");
  return check.exitCode() == 0 ? QString() : verdict;
}

QByteArray Contents(const QString& path)
{
  QFile file(path);
  // A file that cannot be opened looks the same as an empty one.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CVyDocument* Open(VyTestSession& session, const QString& path)
{
  CVyString error;
  EXPECT_TRUE(session.Host().OpenDrawing(CVyString(path), error)) << error.toQString().toStdString();
  return session.Document();
}
} // namespace VyFileTestUtils
