#pragma once
#include "OdRxModule.h"

class QMimeData;

// The clipboard format of design resources (styles, layers and blocks offered by a palette).
extern const char* const kVyDesignResourceFormat;

// Whether the clipboard data holds design resources.
bool HasDesignResourceData(const QMimeData* data);

// What the run-time module "VyDesignResources" offers the paste commands.
class CVyDesignResourcesModule : public OdRxModule
{
public:
  virtual void PasteFromClipboard(const QMimeData* data) = 0;
};
