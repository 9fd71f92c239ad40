#pragma once
#include "CVyString.h"
#include "OdCmColor.h"
#include "OdDbObjectId.h"

#include <QMetaType>

// The kernel's values that dialogs keep in Qt item data and variants, declared once.
Q_DECLARE_METATYPE(OdCmColor)
Q_DECLARE_METATYPE(OdDbObjectId)
Q_DECLARE_METATYPE(CVyString)
