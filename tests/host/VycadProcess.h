#pragma once
// vycad run as a process, and the outside reader's verdict on a file it wrote.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct VycadRun
{
  int exitCode = -1; // -1 when it crashed or did not end in time
  QString out;
  QString err;
};

VycadRun runVycad(const QStringList& arguments, const QByteArray& input = QByteArray(),
                  const QString& modulesPath = QStringLiteral(VY_LIBRARY_DIR));

// The outside check of a file we wrote: its exit code, with what it said in `verdict`.
int checkDxf(const QString& path, QString& verdict);
