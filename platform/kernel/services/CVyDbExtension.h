#pragma once
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"

#include <vector>

class OdDbEntity;

// What the host's drawing-database library adds to entities for the commands.
class CVyDbExtension
{
public:
  virtual ~CVyDbExtension() = default;
  // After a stretch: the world positions kept in the entity's extended data that lie in the
  // stretch window are moved by the displacement. windowPoints are the world vertices of the
  // window (of one or more windows, each given in turn), compared on the screen through
  // worldToScreen. The entity is open for write.
  virtual void MoveXDataHidden(OdDbEntity* entity, const std::vector<OdGePoint3d>& windowPoints,
                               const OdGeMatrix3d& worldToScreen, const OdGeVector3d& displacement) = 0;
};

// The host's extension, or none.
CVyDbExtension* GetVyDbExtension();
// Installs the extension (not owned); none removes it.
void SetVyDbExtension(CVyDbExtension* extension);
