/*
 * Defines the runtime class members that name this vertex VERTEX in DXF.
 */
#include "OdDb3dPolylineVertex.h"

VYRX_DEFINE_MEMBERS2(OdDb3dPolylineVertex, OdDbPointVertex, L"VERTEX", L"");
