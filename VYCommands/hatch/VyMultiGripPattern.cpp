#include "VyMultiGripPattern.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyGripPointSetEx.h"
#include "CVyGripTracker.h"
#include "CVyMultiModesGripPE.h"
#include "CVyMultiModesGripTracker.h"
#include "CVyUserIO.h"
#include "OdDbHatch.h"
#include "OdError.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandMultiGripPatternScale", text));
}
} // namespace

int VyMultiGripPattern::Run(CVyCommandContext* context, unsigned int mode)
{
  CVyDocument* document = context->getDocument();
  CVyUserIO* io = GetVyUserIO(context);
  if (!document || !io)
    return kVyError;
  OdGePoint3d first;
  const int firstResult = io->GetPoint(CVyString(), nullptr, nullptr, first);

  CVyGripPointSetEx* grips = CVyGripPointSetEx::GetInstance(document);
  if (!grips)
    return kVyError;
  const CVyGripPointExArray active = grips->GetActiveGrips();
  if (active.empty())
    return kVyError;
  const CVyGripPointExPtr& grip = active.front();
  OdSmartPtr<OdDbHatch> hatch;
  try
  {
    hatch = OdDbHatch::cast(grip->GetOwnerId().openObject(OdDb::kForWrite).get());
  }
  catch (const OdError&)
  {
    return kVyError; // on a locked layer, or gone
  }
  OdSmartPtr<CVyMultiModesGripPE> modes = CVyMultiModesGripPE::of(hatch.get());
  if (!hatch || !modes)
    return kVyError;
  const OdGePoint3d at = grip->point();
  const unsigned int current = modes->mode(hatch.get(), grip->GetGripData().get());

  CVyGripTracker tracker(document, active, at, CVyGripTracker::kStretch, false, nullptr, nullptr, false);
  // The rubber band from the grip is the preview; the hatch itself is not dragged.
  tracker.EnablePreview(false);
  CVyMultiModesGripTracker multi(document, CVyKeywordArray(), CVyKeywordArray(), CVyGripTracker::kStretch);
  std::vector<CVyTracker*> trackers{&multi};
  CVyKeywordArray keywords;
  CVyString text, message;
  CVyMultiModesGripTracker::GetCurrentPrompt(active, keywords, text, message);
  // The grip's other modes are shown with the prompt.
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt = io->FormatPrompt(text);
  if (!message.isEmpty())
    io->PrintMessage(message);
  io->SetInputFlagsAndKeywords(0, keywords);
  if (current != mode)
    return firstResult;

  if (mode == CVyMultiModesGripPE::kHatchPatternAngle)
  {
    double angle = 0.0;
    const int result = io->GetAngle(prompt, nullptr, &at, angle, &tracker);
    if (result == kVyNormal)
      hatch->setPatternAngle(angle);
    // Another mode of the grip: the grip is turned to it, for the host to edit in.
    if (result == kVyKeyword)
      CVyMultiModesGripTracker::ApplyModeKeyword(active, io->GetInputKeyword(), hatch.get());
    return result;
  }
  // A scale of nothing or below would leave no pattern to draw: asked again.
  for (;;)
  {
    double scale = 0.0;
    const int result = io->GetDistance(prompt, nullptr, &at, scale, &tracker, CVyString(), 0, &trackers);
    if (result == kVyKeyword)
      CVyMultiModesGripTracker::ApplyModeKeyword(active, io->GetInputKeyword(), hatch.get());
    if (result != kVyNormal)
      return result;
    if (scale > 0.0)
    {
      hatch->setPatternScale(scale);
      return result;
    }
    io->PrintMessage(tr("The pattern scale must be above 0."));
    io->SetInputFlagsAndKeywords(0, keywords);
  }
}
