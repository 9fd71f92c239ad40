/*
 * Defines the event's destructor, which has nothing of its own to release.
 */
#include "VyCustomEvent.h"

CVyCustomEvent::~CVyCustomEvent() = default;
