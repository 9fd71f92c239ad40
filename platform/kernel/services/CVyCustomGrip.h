#pragma once
#include "OdGePoint3d.h"

#include <vector>

class OdDbGripData;

// A grip whose editing the kernel extends: it may offer further base points that the grip
// editing snaps to while the grip is dragged. Kinds of grips register one each; none is
// registered in this build.
class CVyCustomGrip
{
public:
  virtual ~CVyCustomGrip() = default;

  // The registered custom grip that handles the grip, or null.
  static CVyCustomGrip* GetCustomGrip(const OdDbGripData* grip);
  // The custom grips are owned by whoever registers them and unregistered before they go.
  static void Register(CVyCustomGrip* customGrip);
  static void Unregister(CVyCustomGrip* customGrip);

  virtual bool Handles(const OdDbGripData* grip) const = 0;
  virtual std::vector<OdGePoint3d> GetAdditionalBasePoints(const OdDbGripData* grip) const = 0;
};
