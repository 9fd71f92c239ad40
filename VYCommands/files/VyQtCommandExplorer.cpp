#include "VyQtCommandExplorer.h"

#include "CVySystemServices.h"

#include <QCoreApplication>
#include <QDir>

OdString CVyQtCommandExplorer::localName() const
{
  return CVyString(QCoreApplication::translate("CVyQtCommandExplorer", "FILEMANAGER",
                                               "Command Name: Needs to be unique and all uppercase."));
}

// The desktop's file opener, not a program found by name: what a program called "open" does
// differs from one system to the next.
int CVyQtCommandExplorer::Execute(CVyCommandContext*)
{
  GetVySystemServices()->OpenFolder(QDir::homePath());
  return kVyNormal;
}
