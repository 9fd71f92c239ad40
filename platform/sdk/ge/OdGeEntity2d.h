#pragma once
#include "OdGe.h"
#include "OdGeTol.h"

class OdGeMatrix2d;
class OdGePoint2d;

// Base of the 2D geometric entities.
class OdGeEntity2d
{
public:
  virtual ~OdGeEntity2d() = default;

  virtual OdGe::EntityId type() const = 0;
  virtual bool isKindOf(OdGe::EntityId id) const { return id == OdGe::kEntity2d; }
  // A new entity of the same kind and data; the caller owns it.
  virtual OdGeEntity2d* copy() const = 0;
  virtual OdGeEntity2d& transformBy(const OdGeMatrix2d& m) = 0;
  virtual bool isOn(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const = 0;

protected:
  OdGeEntity2d() = default;
  OdGeEntity2d(const OdGeEntity2d&) = default;
  OdGeEntity2d& operator=(const OdGeEntity2d&) = default;
};
