#include "VyFileTestUtils.h"

#include "VyOutsideReader.h"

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
  return vyCommand ? vyCommand->LastResult() : 0;
}

void DrawLine(VyTestSession& session, double x)
{
  session.Run({"LINE", "0,0", QStringLiteral("%1,0").arg(x), ""});
}

QString OutsideCheck(const QString& path)
{
  return VyOutsideReaderAvailable() ? VyOutsideReaderVerdict(path) : QStringLiteral("skip");
}

QByteArray Contents(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CVyDocument* Open(VyTestSession& session, const QString& path)
{
  CVyString error;
  EXPECT_TRUE(session.Host().OpenDrawing(CVyString(path), error)) << error.toQString().toStdString();
  return session.Document();
}
} // namespace VyFileTestUtils
