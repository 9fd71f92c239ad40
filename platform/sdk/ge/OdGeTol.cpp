/*
 * Defines the shared, modifiable default tolerances; changing gTol affects later calls that
 * default to it.
 */
#include "OdGeTol.h"

OdGeTol OdGeContext::gTol(1.0e-10, 1.0e-10);
OdGeTol OdGeContext::gZeroTol(1.0e-300, 1.0e-300);
