#pragma once
#include <QString>
#include <QStringList>

// What `vycad` was asked to do on its command line.
struct VyHostOptions
{
  QString drawing;
  QString script;
  QString save;
  bool help = false;
  QString error; // set when the arguments cannot be understood

  static VyHostOptions Parse(const QStringList& arguments);
  static QString Usage();
};
