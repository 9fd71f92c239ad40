/*
 * Refuses infinite and nan coordinates for the setters of database objects, with one overload for
 * each kind of value. They all end in check, which throws at the first bad value and otherwise
 * changes nothing.
 */
#include "OdDbValueChecks.h"
#include "OdError.h"
#include "OdGePoint2d.h"
#include "OdGePoint3d.h"
#include "OdGeScale3d.h"
#include "OdGeVector2d.h"
#include "OdGeVector3d.h"

#include <cmath>

namespace
{
// Values with fewer than three coordinates pass zero for the rest, which is finite and so cannot
// cause a refusal.
void check(double x, double y, double z = 0.0)
{
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    throw OdError(eInvalidInput, L"A value is not a finite number");
}
} // namespace

void odDbCheckFinite(double value) { check(value, 0.0); }
void odDbCheckFinite(const OdGePoint2d& value) { check(value.x, value.y); }
void odDbCheckFinite(const OdGePoint3d& value) { check(value.x, value.y, value.z); }
void odDbCheckFinite(const OdGeVector2d& value) { check(value.x, value.y); }
void odDbCheckFinite(const OdGeVector3d& value) { check(value.x, value.y, value.z); }
void odDbCheckFinite(const OdGeScale3d& value) { check(value.sx, value.sy, value.sz); }
