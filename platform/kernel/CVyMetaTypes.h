#pragma once
#include "CVyString.h"
#include "OdCmColor.h"
#include "OdDbMlineStyle.h"
#include "OdDbObjectId.h"

#include <QMetaType>

// The kernel's values that dialogs keep in Qt item data and variants, declared once.
Q_DECLARE_METATYPE(OdCmColor)
Q_DECLARE_METATYPE(OdDbObjectId)
Q_DECLARE_METATYPE(CVyString)
Q_DECLARE_METATYPE(OdDbMlineStylePtr)

// Registers the drawing values under the names "OdCmColor", "OdDbObjectId" and
// "OdDbMlineStylePtr", for queued signals and lookups by name; safe to call more than once.
inline void VyRegisterMetaTypes()
{
  qRegisterMetaType<OdCmColor>("OdCmColor");
  qRegisterMetaType<OdDbObjectId>("OdDbObjectId");
  qRegisterMetaType<OdDbMlineStylePtr>("OdDbMlineStylePtr");
}
