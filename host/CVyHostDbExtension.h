#pragma once
#include "CVyDbExtension.h"

// The host's additions to entities: extended-data positions follow a stretch.
class CVyHostDbExtension : public CVyDbExtension
{
public:
  void MoveXDataHidden(OdDbEntity* entity, const std::vector<OdGePoint3d>& windowPoints,
                       const OdGeMatrix3d& worldToScreen, const OdGeVector3d& displacement) override;
};
