#include "CVyTrackerContext.h"
#include "OdGiRecordingDraw.h"

void CVyTrackerContext::Draw(const OdGiDrawable* drawable, int, int, int) const
{
  if (m_preview && drawable)
    m_preview->drawDrawable(drawable);
}
