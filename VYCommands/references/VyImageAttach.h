#pragma once
#include "OdSmartPtr.h"

#include <QString>

class CVyCommandContext;
class OdDbRasterImageDef;
struct CVyCustomImageTransform;

// Places raster images of a definition in the drawing.
class CVyImageAttach
{
public:
  enum Flags
  {
    kAskPoint = 1,
    kAskScale = 2,
    kAskRotation = 8
  };

  // Points the definition at the two files, then places one image of it in the active space:
  // the point, scale and rotation asked as the flags say, else taken from the arguments (a
  // scale of 0 counts as 1). kVyNormal, kVyError without a definition, or the input's code.
  static int attachingImage(CVyCommandContext* context, const QString& sourceFileName, const QString& activeFileName,
                            OdSmartPtr<OdDbRasterImageDef> imageDef, int flags, double x, double y, double z,
                            double scale, double rotation, const CVyCustomImageTransform& transform);
};
