/*
 * Runs the vycad executable and the DXF checker as child processes and waits for each to end,
 * handing back exit code and output text. Both calls block the caller.
 */
#include "VycadProcess.h"

#include <QProcess>
#include <QProcessEnvironment>

VycadRun runVycad(const QStringList& arguments, const QByteArray& input, const QString& modulesPath)
{
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("VY_MODULES_PATH", modulesPath);
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(VYCAD_EXECUTABLE), arguments);
  process.waitForStarted();
  process.write(input);
  // Ends the child's standard input; a session still reading commands would otherwise wait until
  // the time limit below.
  process.closeWriteChannel();
  if (!process.waitForFinished(30000))
    process.kill(), process.waitForFinished();
  VycadRun run;
  // A killed process counts as crashed, so a timeout gives -1 too.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

int checkDxf(const QString& path, QString& verdict)
{
  QProcess check;
  check.start("/usr/bin/python3", {QStringLiteral(VY_SHARED_DIR) + "/tools/check-dxf", path});
  check.waitForFinished(60000);
  verdict = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
  return check.exitCode();
}
