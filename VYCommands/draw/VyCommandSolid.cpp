/*
 * Draws a strip of filled solids, asking for two starting corners and then for pairs of further
 * corners. The first corner fixes a plane parallel to the UCS, and the later ones are projected
 * onto it, so every solid of the strip is flat. Each pass of the loop appends one solid and hands
 * its last two corners on as the first two of the next. The third and fourth corners are also
 * stored as the document's previous point, from which a later run can continue.
 */
#include "VyCommandSolid.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDbSolid.h"
#include "VyPreviousPointHandler.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandSolid", text, comment));
}
} // namespace

OdString CVyCommandSolid::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandSolid", "SOLID",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandSolid::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!database)
    return kVyError;

  OdGePoint3d first, second, third, fourth;
  io->SetInputFlags(0x200);
  io->SetEnterHint(tr("Enter to continue from last point"));
  int result = io->GetPoint(io->FormatPrompt(tr("Specify first point")), nullptr, nullptr, first);
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  database->GetUcs(origin, xAxis, yAxis);
  // For the world axes this is (1,0,0) x (0,1,0) = (0,0,1).
  const OdGeVector3d normal = xAxis.crossProduct(yAxis);
  if (result == kVyKeyword)
  {
    // Without a stored point there is nothing to continue from, and the command ends quietly.
    if (!CVyPreviousPointHandler::IsValidPreviousData(document))
      return kVyNormal;
    first = CVyPreviousPointHandler::GetPreviousPoint(document);
  }
  else if (result == kVyCancel)
    return kVyCancel;
  const OdGePlane ucsPlane(origin, xAxis, yAxis);
  // A first corner off the UCS plane moves the working plane to its own height. With the world UCS
  // and a first corner at z = 5, a second corner (3,0,0) becomes (3,0,5).
  const OdGePlane plane =
      std::fabs(ucsPlane.signedDistanceTo(first)) > 1e-10 ? OdGePlane(first, xAxis, yAxis) : ucsPlane;

  io->SetInputFlags(1);
  if (io->GetPoint(io->FormatPrompt(tr("Specify second point")), nullptr, nullptr, second) == kVyCancel)
    return kVyCancel;
  second = second.orthoProject(plane);

  for (bool firstSolid = true;; firstSolid = false)
  {
    io->SetInputFlags(firstSolid ? 1 : 0);
    result = io->GetPoint(io->FormatPrompt(tr("Specify third point")), nullptr, nullptr, third);
    // After the first solid, a keyword in place of a third point ends the strip; the solids
    // already appended stay.
    if (result == kVyCancel || (!firstSolid && result == kVyKeyword))
      return kVyNormal;
    third = third.orthoProject(plane);

    // The solid is filled corner by corner but joins the drawing only after the fourth prompt, so
    // a cancel there drops this one alone.
    OdSmartPtr<OdDbSolid> solid = OdDbSolid::createObject();
    solid->setDatabaseDefaults(database.get(), true);
    solid->setThickness(database->getTHICKNESS());
    solid->setNormal(normal);
    solid->setPointAt(0, first);
    solid->setPointAt(1, second);
    solid->setPointAt(2, third);
    CVyPreviousPointHandler::SetPreviousData(document, third, OdGeVector3d::kXAxis, false);

    CVyKeywordArray keywords;
    keywords.push_back(CVyString(L"_Exit"), tr("Exit", "Command Option: Upper- and Lowercase letters are relevant."));
    io->SetInputFlagsAndKeywords(0, keywords);
    io->SetEnterHint(tr("Enter to create three-sided solid"));
    result = io->GetPoint(io->FormatPrompt(tr("Specify fourth point")), nullptr, nullptr, fourth);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyKeyword)
    {
      // A solid has four corners, so a three-sided one repeats the third: (0,0), (4,0), (0,3),
      // (0,3). It also ends the strip.
      solid->setPointAt(3, third);
      GetActiveBlockTableRecord(context)->appendOdDbEntity(solid.get());
      return kVyNormal;
    }
    fourth = fourth.orthoProject(plane);
    solid->setPointAt(3, fourth);
    CVyPreviousPointHandler::SetPreviousData(document, fourth, OdGeVector3d::kXAxis, false);
    GetActiveBlockTableRecord(context)->appendOdDbEntity(solid.get());
    // Corners run in a zigzag, the third beside the first and the fourth beside the second. After
    // (0,0), (4,0), (0,3), (4,3) the next solid starts on the edge from (0,3) to (4,3).
    first = third;
    second = fourth;
  }
}
