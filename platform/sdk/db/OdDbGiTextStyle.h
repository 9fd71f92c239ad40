#pragma once
#include "OdDbObjectId.h"
#include "OdGiTextStyle.h"

// The drawing style of text in the text style record `styleId`: its font file and big font.
// The width factor and oblique angle are the text's own. A null or broken id gives the
// default font.
OdGiTextStyle odDbGiTextStyle(const OdDbObjectId& styleId, double widthFactor, double obliquingAngle);
