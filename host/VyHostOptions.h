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
  bool headless = false; // the command line only, even where a window could open
  QString error; // set when the arguments cannot be understood

  static VyHostOptions Parse(const QStringList& arguments);
  static QString Usage();
  // Whether the session opens its window: a display is there, no script runs, and the
  // command line alone was not asked for. `platform` is the Qt platform in use.
  bool WantsWindow(const QString& platform) const;
};
