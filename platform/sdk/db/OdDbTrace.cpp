/*
 * Defines the trace class, built on OdDbPlanarQuad, under the name TRACE.
 */
#include "OdDbTrace.h"

VYRX_DEFINE_MEMBERS2(OdDbTrace, OdDbPlanarQuad, L"TRACE", L"");
