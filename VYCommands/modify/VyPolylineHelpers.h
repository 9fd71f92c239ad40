#pragma once
#include "OdSmartPtr.h"

class OdDbPolyline;
class OdDb2dPolyline;

// Whether every segment of the polyline is straight (no arc segment, a polyline without
// vertices included).
bool onlyLinesInPolyline(OdSmartPtr<OdDbPolyline> polyline);
// Whether no vertex of the 2D polyline has a bulge; a bulge that is not a number counts as
// curved. Erased vertices are left out.
bool onlyLinesInPolyline(OdSmartPtr<OdDb2dPolyline> polyline);
