/*
 * Reads and sets the thickness of an entity without the caller knowing its class. Has, Get and Set
 * each pass a small visitor to withThickness, which finds the class and reports whether there was
 * one.
 */
#include "VyEntityThickness.h"

#include "OdDb2dPolyline.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdDbPoint.h"
#include "OdDbPolyline.h"
#include "OdDbShape.h"
#include "OdDbText.h"
#include "OdDbTrace.h"

namespace
{
// Visits the entity as its class with a thickness; false for the classes without one.
template <class Visit>
bool withThickness(const OdDbEntity* entity, Visit visit)
{
  // The comma runs the visitor, drops its result and returns true. Arcs need no test of their own,
  // as they pass the one for circles.
  if (OdDbText* e = OdDbText::cast(entity))
    return visit(e), true;
  if (OdDbPolyline* e = OdDbPolyline::cast(entity))
    return visit(e), true;
  if (OdDbLine* e = OdDbLine::cast(entity))
    return visit(e), true;
  if (OdDb2dPolyline* e = OdDb2dPolyline::cast(entity))
    return visit(e), true;
  if (OdDbCircle* e = OdDbCircle::cast(entity))
    return visit(e), true;
  if (OdDbPoint* e = OdDbPoint::cast(entity))
    return visit(e), true;
  if (OdDbTrace* e = OdDbTrace::cast(entity))
    return visit(e), true;
  if (OdDbShape* e = OdDbShape::cast(entity))
    return visit(e), true;
  return false;
}
} // namespace

bool VyEntityThickness::Has(const OdDbEntity* entity)
{
  // The visitor does nothing; the answer is the class test alone.
  return withThickness(entity, [](auto*) {});
}

bool VyEntityThickness::Get(const OdDbEntity* entity, double& thickness)
{
  return withThickness(entity, [&](auto* e) { thickness = e->thickness(); });
}

bool VyEntityThickness::Set(OdDbEntity* entity, double thickness)
{
  return withThickness(entity, [&](auto* e) { e->setThickness(thickness); });
}
