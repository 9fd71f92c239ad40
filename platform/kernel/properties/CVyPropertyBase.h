#pragma once
#include "CVyPropertyDescription.h"

#include <functional>

class OdDbObject;
class OdRxClass;

// The property extension of an entity: fills a new collection with the entity's properties.
class CVyPropertyPE
{
public:
  virtual ~CVyPropertyPE() = default;
  // A new collection (the caller deletes it), or null for an object that has no properties.
  virtual CVyPropertyCollection* GetProperties(const OdDbObject* object, void* = nullptr, void* = nullptr,
                                               int = 0) const;
  // The display name of the object's entity type; empty for objects the system does not name.
  virtual CVyString GetTypeName(const OdDbObject* object) const;
};

// The property system: every entity has the General group (colour, layer, linestyle, its
// scale, lineweight, thickness where the class has one, transparency, and print style where
// the drawing uses named print styles); texts add their text style and dimensions their
// dimension style. Later subsystems add their classes' properties with AddProperties.
class CVyPropertyBase
{
public:
  using Filler = std::function<void(const OdDbObject*, CVyPropertyCollection&)>;

  // The extension of the object's class; null for objects that are no entities.
  static CVyPropertyPE* GetPropertyPE(const OdDbObject* object);
  // The extension of the generic entity class: only the properties every entity has.
  static CVyPropertyPE* GetGenericEntityPE();
  // Adds the properties that `filler` describes to every entity of the class (or derived).
  static void AddProperties(OdRxClass* cls, Filler filler);
  // Takes away what AddProperties added for the class.
  static void RemoveProperties(OdRxClass* cls);

  // The display texts of the property system.
  static CVyString GeneralGroup();
  static CVyString PropertyName(const char* name);
};
