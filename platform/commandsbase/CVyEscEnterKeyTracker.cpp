/*
 * Queues an answer for the running input when the event is an Escape or Enter key; without a hit
 * or the service manager nothing is queued.
 */
#include "CVyEscEnterKeyTracker.h"
#include "CVySystemServices.h"
#include "CVyTrackerContext.h"
#include "OdResBuf.h"
#include "VyResultCodes.h"

void CVyEscEnterKeyTracker::Update(CVyTrackerContext*, CVyHitTestInfo* hit)
{
  CVySystemServices* services = GetVySystemServices();
  if (!hit || !hit->IsKeyEvent() || !services)
    return;
  if (hit->IsEscape())
    services->QueueTypedInput(0, OdResBuf::newRb(kVyCancel).get());
  else if (hit->IsEnter())
    services->QueueTypedInput(0, OdResBuf::newRb(OdResBuf::kRtString, OdString()).get());
}
