#include "CVyMultiModesGripPE.h"

#include "OdDbEntity.h"
#include "OdDbGripData.h"
#include "OdDbHatch.h"
#include "OdRxClass.h"

#include <algorithm>
#include <map>
#include <utility>

namespace
{
// The one grip of a hatch (in the middle of its extents) moves it, turns its pattern or
// scales its pattern.
class HatchMultiModesGripPE : public CVyMultiModesGripPE
{
public:
  std::vector<unsigned int> modes(const OdDbEntity* entity, const OdDbGripData* grip) const override
  {
    if (!dynamic_cast<const OdDbHatch*>(entity) || !grip || grip->appData() != 0)
      return {};
    return {kStretch, kHatchPatternAngle, kHatchPatternScale};
  }

  unsigned int mode(const OdDbEntity* entity, const OdDbGripData* grip) const override
  {
    const std::vector<unsigned int> offered = modes(entity, grip);
    if (offered.empty())
      return 0;
    const auto chosen = m_modes.find(key(entity, grip));
    return chosen == m_modes.end() ? offered.front() : chosen->second;
  }

  bool setMode(const OdDbEntity* entity, const OdDbGripData* grip, unsigned int mode) override
  {
    const std::vector<unsigned int> offered = modes(entity, grip);
    if (std::find(offered.begin(), offered.end(), mode) == offered.end())
      return false;
    m_modes[key(entity, grip)] = mode;
    return true;
  }

private:
  static std::pair<OdDbStub*, int> key(const OdDbEntity* entity, const OdDbGripData* grip)
  {
    return {entity->objectId().stub(), grip->appData()};
  }
  std::map<std::pair<OdDbStub*, int>, unsigned int> m_modes;
};
} // namespace

OdRxClass* CVyMultiModesGripPE::desc()
{
  static OdRxClass* cls = [] {
    auto* c = new OdRxClass(L"CVyMultiModesGripPE", OdRxObject::desc(), nullptr);
    c->addRef();
    odrxClassDictionary().add(c);
    OdRxObjectPtr forHatches(new HatchMultiModesGripPE);
    OdDbHatch::desc()->addX(c, forHatches);
    return c;
  }();
  return cls;
}

OdRxClass* CVyMultiModesGripPE::isA() const
{
  return desc();
}

CVyMultiModesGripPE* CVyMultiModesGripPE::cast(OdRxObject* object)
{
  return dynamic_cast<CVyMultiModesGripPE*>(object);
}

OdSmartPtr<CVyMultiModesGripPE> CVyMultiModesGripPE::of(const OdDbEntity* entity)
{
  if (!entity)
    return OdSmartPtr<CVyMultiModesGripPE>();
  OdRxObjectPtr extension(entity->queryX(desc()), kOdRxObjAttach);
  return OdSmartPtr<CVyMultiModesGripPE>(cast(extension.get()));
}
