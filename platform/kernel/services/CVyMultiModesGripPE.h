#pragma once
#include "OdRxObject.h"
#include "OdSmartPtr.h"

#include <vector>

class OdDbEntity;
class OdDbGripData;

// The modes of a grip that does more than stretch, added to entity classes from outside.
// The modes are the grip editing's (1 stretch) and the entity's own; hatches offer
// 105 (pattern angle) and 106 (pattern scale) on their grip. The mode chosen stays with the
// entity's grip (by its index) until another is chosen, while the drawing is open.
// The implementation for hatches is attached when the class of this extension is first asked for.
class CVyMultiModesGripPE : public OdRxObject
{
public:
  enum Mode : unsigned int
  {
    kStretch = 1,
    kHatchPatternAngle = 105,
    kHatchPatternScale = 106
  };

  static OdRxClass* desc();
  OdRxClass* isA() const override;
  static CVyMultiModesGripPE* cast(OdRxObject* object);
  // The extension of the entity's class, or null.
  static OdSmartPtr<CVyMultiModesGripPE> of(const OdDbEntity* entity);

  // The modes the grip offers, its own first; none for a grip without modes.
  virtual std::vector<unsigned int> modes(const OdDbEntity* entity, const OdDbGripData* grip) const = 0;
  // The grip's current mode: its first mode until another was set.
  virtual unsigned int mode(const OdDbEntity* entity, const OdDbGripData* grip) const = 0;
  // False (and nothing changed) for a mode the grip does not offer.
  virtual bool setMode(const OdDbEntity* entity, const OdDbGripData* grip, unsigned int mode) = 0;
};
