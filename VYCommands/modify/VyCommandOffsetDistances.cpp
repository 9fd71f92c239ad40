/*
 * Offsets one picked curve at several typed distances in one step. The work is done on a clone
 * shifted to the origin: the side point is shifted with it, the distances are collected until
 * Enter, and the results are shifted back before they join the block. The drawing is changed only
 * after all input is in, so a cancel at a prompt leaves it as it was.
 */
#include "VyCommandOffset.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "OdDbBlockTable.h"
#include "geometry/VyCurvesHelper.h"

#include <QCoreApplication>
#include <memory>
#include <vector>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandOffset", text, comment));
}

CVyString distancePrompt(int n)
{
  switch (n)
  {
  case 1:
    return tr("Specify first distance");
  case 2:
    return tr("Specify second distance");
  case 3:
    return tr("Specify third distance");
  default:
    return CVyString(tr("Specify %1th distance").toQString().arg(n));
  }
}

// The distances typed one after the other until Enter; false on cancel.
bool askDistances(CVyUserIO* io, std::vector<double>& distances)
{
  // n goes up only with an accepted distance, so an answer of another kind repeats the same
  // prompt. Enter at the first prompt returns true with an empty list, and the command then ends
  // without a message.
  for (int n = 1;;)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    const CVyString prompt = io->FormatPrompt(distancePrompt(n));
    double value = 0;
    const int result = io->GetDistance(prompt, nullptr, nullptr, value);
    if (result == kVyNormal)
    {
      distances.push_back(value);
      ++n;
    }
    else if (result == kVyKeyword && io->GetInputKeyword().isEmpty())
      return true;
    else if (result == kVyCancel)
      return false;
  }
}
} // namespace

int CVyCommandOffset::MultipleOffsets(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  CVyDocument* document = context->getDocument();
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(context);
  if (!io || !database || !space)
    return kVyError;
  const OdGeVector3d view =
    document && document->GetActiveView() ? document->GetActiveView()->GetViewDirection() : OdGeVector3d::kZAxis;
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));

  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  io->SetEnterHint(tr("Enter to exit"));
  const CVyString sourcePrompt = io->FormatPrompt(tr("Specify source entity"));
  io->SetEnterHint(CVyString());
  OdGePoint3d pick;
  const int picked = io->GetEntity(sourcePrompt, set.get(), pick, 2, 0x79);
  if (picked != kVyNormal)
    return picked;
  if (set->IsEmpty())
  {
    io->PrintMessage(tr("No entities selected."));
    return kVyNormal;
  }
  OdDbEntityPtr source = set->FirstId().openObject();
  OdDbCurvePtr copy = source ? OdDbCurve::cast(source->clone().get()) : OdDbCurvePtr();
  // A null copy gives the identity here, so the null test can wait for the next line.
  const OdGeMatrix3d move = TransformCurve(copy.get());
  if (!copy || !copy->isPlanar() || !CheckCurveForCurrentView(copy.get(), view))
  {
    io->PrintMessage(tr("Cannot offset that entity."));
    return kVyNormal;
  }

  // The side is asked with nothing to cancel it by; a cancel there ends the mode, any other
  // answer that is no point asks again.
  OdGePoint3d side;
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    const int result =
      io->GetPoint(io->FormatPrompt(tr("Specify side for destination")), nullptr, nullptr, side, nullptr, CVyString());
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyNormal)
      break;
  }
  // The copy now sits at the origin, so the side must move with it: for extents centred at (200,
  // 150, 0) a side point (200, 400, 0) becomes (0, 250, 0).
  side.transformBy(move);

  std::vector<double> distances;
  if (!askDistances(io, distances))
    return kVyCancel;
  double s = 0;
  // The sign of s alone is used: above zero the offsets are positive, otherwise negative, for all
  // distances alike.
  VyCurvesHelper::GetSignedDistance(side, copy.get(), view, s);
  int created = 0, failed = 0;
  for (double distance : distances)
  {
    const double a = VyCurvesHelper::GetOffsetDistanceByObjectType(copy.get(), distance);
    OdRxObjectPtrArray result;
    // computeOffset also returns 0 for an entity that is no curve, hence the second test for an
    // empty result. A failed distance is counted and the others go on.
    if (computeOffset(OdDbEntityPtr(copy.get()), s > 0 ? a : -a, result) != 0 || result.empty())
    {
      ++failed;
      continue;
    }
    for (const OdRxObjectPtr& object : result)
      if (OdDbEntityPtr entity = OdDbEntity::cast(object.get()))
      {
        entity->setPropertiesFrom(source.get(), true);
        // The layer is set after the properties are copied, as the copy would put the source's
        // layer back.
        if (ms_layerCurrent)
          entity->setLayer(database->getCLAYER(), true);
        entity->transformBy(move.inverse());
        space->appendOdDbEntity(entity.get());
        ++created;
      }
  }
  if (created > 0)
  {
    // The source stays when no distance gave a result.
    if (ms_erase)
      set->FirstId().openObject(OdDb::kForWrite)->erase(true);
    io->PrintMessage(CVyString(tr("%1 Entities created.").toQString().arg(created)));
  }
  if (failed != 0)
    io->PrintMessage(CVyString(tr("%1 Entities failed to offset.").toQString().arg(failed)));
  return kVyNormal;
}
