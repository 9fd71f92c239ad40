#pragma once
#include "VyCommandArc.h"

#include "CVyKeywordArray.h"
#include "CVyString.h"

#include <QCoreApplication>

class CVyCommandContext;

// The working values of one ARC run, shared by its roads.
struct CVyCommandArc::Run
{
  CVyCommandContext* context = nullptr;
  CVyUserIO* io = nullptr;
  CVyDocument* document = nullptr;
  OdSmartPtr<CVyDatabase> database;
  OdSmartPtr<OdDbBlockTableRecord> blockTableRecord;
  OdGePlane workingPlane;
  OdGeVector3d xAxis, yAxis, normal;
  // The plane of the arc: the working plane, through the start point once it is picked.
  OdGePlane plane;
  OdGePoint3d start, second, end;
};

namespace VyCommandArcText
{
inline CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandArc", text));
}
inline CVyString option(const char* text, const char* comment)
{
  return CVyString(QCoreApplication::translate("CVyCommandArc", text, comment));
}
// What the command says when the given values make no arc.
inline CVyString noArc()
{
  return tr("No arc can be made from these points.");
}
// Roads that do not end the command.
enum Next
{
  kSecondPoint = 1,
  kStartAgain = 2
};
}  // namespace VyCommandArcText
