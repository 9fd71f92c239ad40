#pragma once
#include "OdGeMatrix3d.h"

// A transformation an image is given on top of its placement; the identity unless set.
struct CVyCustomImageTransform
{
  OdGeMatrix3d transform;
  bool IsSet() const { return !transform.isEqualTo(OdGeMatrix3d::kIdentity); }
};
