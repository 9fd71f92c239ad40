/*
 * Recognises design resources on the clipboard by their format; null data holds none.
 */
#include "VyDesignResourceData.h"

#include <QMimeData>

const char* const kVyDesignResourceFormat = "application/x-vy-design-resources";

bool HasDesignResourceData(const QMimeData* data)
{
  return data && data->hasFormat(QLatin1String(kVyDesignResourceFormat));
}
