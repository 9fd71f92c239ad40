#pragma once
#include "OdCmColor.h"
#include "OdDbMlineStyle.h"
#include "OdDbObjectId.h"

#include <QMetaType>

// Drawing values that item models, delegates and widgets carry in a QVariant.
Q_DECLARE_METATYPE(OdCmColor)
Q_DECLARE_METATYPE(OdDbObjectId)
Q_DECLARE_METATYPE(OdDbMlineStylePtr)

// Registers them under the names "OdCmColor", "OdDbObjectId" and "OdDbMlineStylePtr", for
// queued signals and lookups by name; safe to call more than once.
inline void VyRegisterMetaTypes()
{
  qRegisterMetaType<OdCmColor>("OdCmColor");
  qRegisterMetaType<OdDbObjectId>("OdDbObjectId");
  qRegisterMetaType<OdDbMlineStylePtr>("OdDbMlineStylePtr");
}
