/*
 * Gathers a selection at a prompt, merges it into the current selection if the settings allow, and
 * hands it to the action recorder if one was recording. The recorder is switched off during the
 * prompt, and the whole selection goes in afterwards as one action that actionOf builds from the
 * set's records.
 */
#include "VyCommandSelect.h"
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyCommandState.h"
#include "CVyCustomActionData.h"
#include "CVyDocument.h"
#include "CVyRenderBaseGate.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "VySelectionPrompt.h"

#include <QCoreApplication>
#include <memory>

namespace
{
const int kSelectAction = 10;

// What the document's zoom-and-pan view shows, as its lower-left and upper-right corners.
void viewBox(CVyDocument* document, OdGePoint3d& minimum, OdGePoint3d& maximum)
{
  // Without a view or a pixel height the corners stay as they were passed in.
  CVyView* view = GetVyViewForZoomPan(document);
  if (!view || view->GetPixelHeight() <= 0)
    return;
  const double height = view->GetHeight();
  // The width follows the pixel ratio: a height of 10 on 800 by 400 pixels gives 20, so a centre
  // of 0,0 yields the corners -10,-5 and 10,5.
  const double width = height * view->GetPixelWidth() / view->GetPixelHeight();
  const OdGePoint3d center = view->GetCenter();
  minimum.set(center.x - width / 2, center.y - height / 2, center.z);
  maximum.set(center.x + width / 2, center.y + height / 2, center.z);
}

std::vector<CVyCustomActionData> actionOf(const CVySelectionSet& set, CVyDocument* document)
{
  std::vector<CVyCustomActionData> values;
  for (const CVySelectionRecord& record : set.Records())
  {
    values.emplace_back(record.method);
    values.push_back(CVyCustomActionData::Points3d(record.points));
    // A pick takes four values, the other methods two, so a reader has to look at the method
    // first. The two extra ones are the corners of the view at the time of recording.
    if (record.method == CVySelectionRecord::kPick)
    {
      OdGePoint3d minimum, maximum;
      viewBox(document, minimum, maximum);
      values.emplace_back(minimum);
      values.emplace_back(maximum);
    }
  }
  return values;
}
} // namespace

OdString CVyCommandSelect::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandSelect", "SELECT",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandSelect::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context ? context->getDocument() : nullptr;
  if (!io || !document)
    return kVyError;
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  CVyActionRecorder* recorder = document->GetActionRecorder();
  // Asked before the switch-off below, so it tells the state the command started in.
  const bool recorded = recorder && recorder->TakesRecord();
  // The prompt records nothing of its own; the switch comes back however the run ends.
  CVyRecordSwitchOff switchOff(recorder);

  const int result = VySelectionPrompt::Ask(io, set.get());
  if (result == kVyNone)
    return kVyNormal;
  const unsigned short state = document->GetCommandState()->DrawingFlags();
  const int addMode = GetVySystemServices()->GetApplicationServices()->GetInt(L"PICKADD");
  // With PICKADD at 0 or 1, or with either state bit set, the current selection is left alone; the
  // recording below does not depend on this.
  if (!(state & 0x20) && !(state & 0x40) && addMode == 2)
    context->GetCurrentSelection()->Merge(*set, CVySelectionSet::MergeOptions());
  if (recorded && result == kVyNormal)
  {
    // The recorder goes back to its starting state before it is given the action.
    switchOff.Restore();
    recorder->addAction(kSelectAction, actionOf(*set, document));
  }
  return result;
}
