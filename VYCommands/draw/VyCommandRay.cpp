/*
 * Draws rays that share one start point, one for each through point the user gives. The start is
 * asked once, then a loop previews and adds rays until an answer without a point ends it.
 */
#include "VyCommandRay.h"

#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "VyCommandUtils.h"
#include "VyRayTracker.h"
#include "VyResultCodes.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandRay", text));
}
} // namespace

OdString CVyCommandRay::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandRay", "RAY",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandRay::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  OdDbDatabasePtr database(GetActiveVyDatabase(context));

  OdGePoint3d start;
  io->SetInputFlags(0x200);
  int result = io->GetPoint(io->FormatPrompt(tr("Specify start point")), nullptr, nullptr, start);
  // No keywords are set for this prompt, so an answer of this kind ends the command quietly as a
  // success.
  if (result == kVyKeyword)
    return kVyNormal;
  if (result != kVyNormal)
    return result;

  CVyRayTracker tracker(nullptr, start, database);
  for (;;)
  {
    OdGePoint3d through;
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    io->SetEnterHint(tr("Enter to exit"));
    result = io->GetPoint(io->FormatPrompt(tr("Specify through point")), nullptr, &start, through, &tracker);
    // The only way out of the loop. Enter counts as success, cancel and errors are passed on, and
    // rays already added stay.
    if (result != kVyNormal)
      return result == kVyKeyword ? kVyNormal : result;
    const OdGeVector3d direction = through - start;
    if (direction.isZeroLength(OdGeContext::gTol))
    {
      io->PrintMessage(tr("Invalid point."));
      continue;
    }
    // The result is not looked at: whether or not the ray was drawn, the next through point is
    // asked.
    VyCommandUtils::TryToDraw(io, tr("Value is out of range."), [&] {
      OdSmartPtr<OdDbRay> ray = OdDbRay::createObject();
      ray->setDatabaseDefaults(database.get(), true);
      ray->setBasePoint(start);
      // The direction must have length 1: start (0,0) and through (3,4) give (0.6, 0.8). The zero
      // test above guarantees there is a direction to normalise.
      ray->setUnitDir(direction.normal(OdGeContext::gTol));
      GetActiveBlockTableRecord(context)->appendOdDbEntity(ray.get());
    });
  }
}
