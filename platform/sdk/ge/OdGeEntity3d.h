#pragma once
#include "OdGe.h"
#include "OdGeTol.h"

class OdGeMatrix3d;
class OdGePoint3d;

// Base of the 3D geometric entities (curves and surfaces): kind queries, copy, transform.
class OdGeEntity3d
{
public:
  virtual ~OdGeEntity3d() = default;

  virtual OdGe::EntityId type() const = 0;
  // True for the entity's own kind and for the kinds it derives from.
  virtual bool isKindOf(OdGe::EntityId id) const { return id == OdGe::kEntity3d; }
  // A new entity of the same kind and data; the caller owns it.
  virtual OdGeEntity3d* copy() const = 0;
  virtual OdGeEntity3d& transformBy(const OdGeMatrix3d& m) = 0;
  virtual bool isOn(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const = 0;

protected:
  OdGeEntity3d() = default;
  OdGeEntity3d(const OdGeEntity3d&) = default;
  OdGeEntity3d& operator=(const OdGeEntity3d&) = default;
};
