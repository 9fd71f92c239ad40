#pragma once
#include "CVyString.h"
#include "CVyVariant.h"
#include "OdDbBlockReference.h"

class CVyPropertyDescription;
class OdRxClass;

// The operators of a smart select criterion.
struct OperatorType
{
  enum Type
  {
    None = 0,
    Equal = 1,
    NotEqual = 2,
    Less = 3,
    Greater = 4,
    Wildcard = 5,
    SpecifyAll = 6
  };
};

// One smart select criterion: where to look, which entity type and property, the operator and
// the value, and what becomes of the entities found.
struct CVySmartSelectSearchItem
{
  bool applyToDrawing = true;
  const OdRxClass* objectClass = nullptr;
  CVyString objectType;
  OperatorType::Type operation = OperatorType::None;
  bool include = true;
  bool appendToSelection = true;
  bool multipleTypes = false;
  const CVyPropertyDescription* property = nullptr;
  CVyVariant value;
  // 0 any reference, 1 a block (no external reference), 2 an external reference, 3 a cloud.
  int referenceType = 0;
  // 0 no dimension type, 1 ordinary dimensions, 2 dynamic ones.
  int dimensionType = 0;

  // Whether the reference is of the kind `referenceType` asks; false for a null reference or
  // one whose block does not open.
  bool isReferenceSuitable(OdSmartPtr<OdDbBlockReference> reference) const;
};
