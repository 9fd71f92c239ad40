#pragma once

class OdGePoint2d;
class OdGePoint3d;
class OdGeScale3d;
class OdGeVector2d;
class OdGeVector3d;

// What entity setters take: a value that no drawing can hold (inf or nan in any coordinate)
// is refused with OdError(eInvalidInput) before anything changes, so that every drawing can be
// written and read again.
void odDbCheckFinite(double value);
void odDbCheckFinite(const OdGePoint2d& value);
void odDbCheckFinite(const OdGePoint3d& value);
void odDbCheckFinite(const OdGeVector2d& value);
void odDbCheckFinite(const OdGeVector3d& value);
void odDbCheckFinite(const OdGeScale3d& value);
