/*
 * Registers the solid entity under the name SOLID, adding no behaviour.
 */
#include "OdDbSolid.h"

VYRX_DEFINE_MEMBERS2(OdDbSolid, OdDbPlanarQuad, L"SOLID", L"");
