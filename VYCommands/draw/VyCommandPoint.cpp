/*
 * Reports the drawing's current point display mode and size, then asks for a position and adds a
 * point entity there. Settings opens a dialog and leads back to the same prompt, while Multiple
 * hands over to a loop that places one point per answer. Single and repeated picks end in the same
 * helper, so both kinds of point get the same defaults, thickness and rotation.
 */
#include "VyCommandPoint.h"
#include "VyDlgNOptions.h"

#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDbPoint.h"
#include "OdError.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandPoint", text, comment));
}

const char* const kOption = "Command Option: Upper- and Lowercase letters are relevant.";

// A point where the user put it; its ECS rotation records how the x axis of the UCS was
// turned, counter-clockwise about the UCS normal from that axis to the world X axis.
void placePoint(CVyCommandContext* context, CVyDatabase* database, const OdGePoint3d& position)
{
  OdSmartPtr<OdDbPoint> point = OdDbPoint::createObject();
  point->setDatabaseDefaults(database, true);
  point->setThickness(database->getTHICKNESS());
  point->setPosition(position);
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  database->GetUcs(origin, xAxis, yAxis);
  // The cross product of the UCS axes is the UCS normal and fixes the sense of the angle. With the
  // UCS x axis along world Y and the normal along world Z, the counter-clockwise turn back to
  // world X is 270 degrees, so 3*pi/2 is stored.
  point->setEcsRotation(xAxis.angleTo(OdGeVector3d::kXAxis, xAxis.crossProduct(yAxis)));
  GetActiveBlockTableRecord(context)->appendOdDbEntity(point.get());
}
// Command echo is on unless the drawing's CMDECHO says otherwise.
bool commandEcho(const CVyDatabase* database)
{
  try
  {
    return database->getSysVarInt(L"CMDECHO") != 0;
  }
  catch (const OdError&)
  {
    return true;
  }
}
} // namespace

OdString CVyCommandPoint::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandPoint", "POINT",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandPoint::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!database)
    return kVyError;

  const int pdmode = database->getPDMODE();
  const double pdsize = database->getPDSIZE();
  if (commandEcho(database.get()))
  {
    QString line;
    // A negative PDSIZE is a percentage and not a length: -5 is shown as 5 followed by a percent
    // sign, with fabs dropping the minus. Zero takes the other branch and is shown in units.
    if (pdsize < 0.0)
    {
      CVyUnitsFormatter whole = io->GetUnitsFormatter();
      whole.SetLinearUnits(whole.LinearUnitsMode(), 0);
      line = tr("Active point modes: point mode=%1 point size=%2%")
                 .toQString()
                 .arg(pdmode)
                 .arg(whole.FormatDistance(std::fabs(pdsize)).toQString());
    }
    else
      line = tr("Active point modes: point mode=%1 point size=%2 units")
                 .toQString()
                 .arg(pdmode)
                 .arg(io->DistanceToString(pdsize).toQString());
    io->PrintMessage(CVyString(line));
  }

  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Multiple"), tr("Multiple", kOption));
  keywords.push_back(CVyString(L"_Settings"), tr("Settings", kOption));
  // Leaves only on a placed point, a cancel or the end of Multiple. An empty answer or another
  // result falls through and asks again.
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0x201, keywords);
    OdGePoint3d position;
    const int result = io->GetPoint(io->FormatPrompt(tr("Specify position")), nullptr, nullptr, position);
    if (result == kVyNormal)
    {
      placePoint(context, database.get(), position);
      return kVyNormal;
    }
    if (result == kVyCancel)
      return kVyCancel;
    // Settings opens the Options dialog at its "Points" entry; then the position is asked again.
    if (result == kVyKeyword && io->GetInputKeyword().EqualsNoCase(CVyString(L"_Settings")))
    {
      CVyDlgNOptions dialog(database, context, 88, nullptr);
      dialog.exec();
      continue;
    }
    if (result == kVyKeyword && io->GetInputKeyword().EqualsNoCase(CVyString(L"_Multiple")))
    {
      // Each pass clears the keywords, so Multiple and Settings are not offered here. Enter,
      // cancel and errors end the loop alike, and the command still reports success because the
      // points placed so far stay.
      do
      {
        io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
        io->SetEnterHint(tr("Enter to exit"));
      } while (getOnePoint(io->FormatPrompt(tr("Specify position")), context) == kVyNormal);
      return kVyNormal;
    }
  }
}

// Returns the raw input result, which the Multiple loop uses as its condition to go on. A point is
// added only for kVyNormal.
int CVyCommandPoint::getOnePoint(const CVyString& prompt, CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  io->SetInputFlags(0x200);
  OdGePoint3d position;
  const int result = io->GetPoint(prompt, nullptr, nullptr, position);
  if (result == kVyNormal)
    placePoint(context, database.get(), position);
  return result;
}
