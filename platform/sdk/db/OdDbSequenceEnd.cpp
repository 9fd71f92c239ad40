/*
 * Defines the class members for SEQEND, whose overrides are inline.
 */
#include "OdDbSequenceEnd.h"

VYRX_DEFINE_MEMBERS2(OdDbSequenceEnd, OdDbEntity, L"SEQEND", L"");
