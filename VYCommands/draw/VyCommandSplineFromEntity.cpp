/*
 * Turns selected polylines that carry a B-spline fit into spline entities in the active block. The
 * selection is copied into a list of ids, conversionOf sorts each entity, and the matching
 * converter fills a new spline. Sources are erased or kept according to DELOBJ, and whatever was
 * not converted is reported once, after the loop.
 */
#include "VyCommandSpline.h"

#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbBlockTable.h"
#include "VyResultCodes.h"

#include <QCoreApplication>

#include <memory>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandSpline", text));
}

enum class Conversion
{
  kNone,
  k2d,
  k3d
};

// Only polylines smoothed into a quadratic or cubic B-spline qualify.
Conversion conversionOf(const OdDbEntity* entity)
{
  if (const OdDb3dPolyline* p3 = OdDb3dPolyline::cast(entity).get())
    return p3->polyType() != OdDb3dPolyline::k3dSimplePoly ? Conversion::k3d : Conversion::kNone;
  // The comparison relies on the enum order: simple and curve-fit polylines come before the
  // quadratic and cubic spline types, so an arc-fitted polyline is refused.
  if (const OdDb2dPolyline* p2 = OdDb2dPolyline::cast(entity).get())
    return p2->polyType() >= OdDb2dPolyline::k2dQuadSplinePoly ? Conversion::k2d : Conversion::kNone;
  return Conversion::kNone;
}
} // namespace

int CVyCommandSpline::createSplineFromEntity(CVyCommandContext* context)
{
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(context);
  OdDbDatabase* database = GetActiveVyDatabase(context);
  CVyUserIO* io = GetVyUserIO(context);
  io->SetInputFlags(0);
  const CVyString prompt = io->FormatPrompt(tr("Select spline-fit polylines"));
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  const int result = io->GetSelection(prompt, set.get());
  if (result != kVyNormal)
    return result;
  if (set->IsEmpty())
    return kVyNormal;
  const bool erase = database->appServices()->getDELOBJ();
  const std::vector<OdDbObjectId> ids = set->Ids();
  int made = 0;
  bool refused = false;
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    if (!entity)
      continue;
    const Conversion conversion = conversionOf(entity.get());
    if (conversion == Conversion::kNone)
    {
      refused = true;
      continue;
    }
    OdDbSplinePtr spline = OdDbSpline::createObject();
    const bool converted = conversion == Conversion::k2d ? convertPolyline2dToSpline(id, spline)
                                                         : convertPolyline3dToSpline(id, spline);
    // The append and the erase both come after this test, so a failed conversion leaves its source
    // untouched.
    if (!converted)
      continue;
    space->appendOdDbEntity(spline.get());
    ++made;
    if (erase)
    {
      // The entity was opened for reading only and must be upgraded before it can be erased.
      entity->upgradeOpen();
      entity->erase(true);
    }
  }
  if (refused)
    io->PrintMessage(tr("Only spline fitted polylines can be converted to splines."));
  // Every id that gave no spline counts, refused or failed: with five selected and three made, the
  // message says 2.
  const int count = int(ids.size());
  if (made < count)
    io->PrintMessage(made > 0 ? CVyString(tr("Unable to convert the %1 selected entities.").toQString().arg(count - made))
                              : tr("Unable to convert the selected entities."));
  return kVyNormal;
}
