#pragma once
#include "CVyString.h"
#include "OdDbObjectId.h"

#include <vector>

class CVyDatabase;

// The annotative state of an object and the annotation scales it is shown at, kept on the
// object itself (extended data), so that they travel with it through files, undo and copies.
class CVyObjectAnnotationContext
{
public:
  enum ScaleFilter
  {
    kAllScales = 2 // every scale the object has
  };

  explicit CVyObjectAnnotationContext(const OdDbObjectId& id);

  // Whether the object is annotative; `second` gets its second flag (the orientation of
  // texts follows the layout), false when it has none.
  static bool IsAnnotative(OdDbObjectId id, bool* second = nullptr);
  // Makes the object annotative or not; false when it cannot be opened for write.
  static bool SetAnnotative(OdDbObjectId id, bool annotative, bool second);

  // Sets right what an annotative drawing needs before it is written. Drawings here keep the
  // scales on the objects themselves, so there is nothing to repair.
  static void ValidateAndFixANNOTATIVEDWG(CVyDatabase*) {}

  // The names of the object's scales; their number.
  int GetScales(std::vector<CVyString>& names, ScaleFilter filter) const;
  // 1 when the scale was added, 0 when the object had it or is not annotative.
  int AddScale(const CVyString& name);

private:
  OdDbObjectId m_id;
};
