#include "CVyMultiModesGripPE.h"

#include "CVyDatabase.h"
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
    const ModeMap* chosen = modesOf(entity);
    const auto it = chosen ? chosen->find(key(entity, grip)) : ModeMap::const_iterator();
    return !chosen || it == chosen->end() ? offered.front() : it->second;
  }

  bool setMode(const OdDbEntity* entity, const OdDbGripData* grip, unsigned int mode) override
  {
    const std::vector<unsigned int> offered = modes(entity, grip);
    ModeMap* chosen = modesOf(entity);
    if (!chosen || std::find(offered.begin(), offered.end(), mode) == offered.end())
      return false;
    (*chosen)[key(entity, grip)] = mode;
    return true;
  }

private:
  using ModeMap = std::map<std::pair<OdDbStub*, int>, unsigned int>;
  // The modes go with the drawing of the entity, so that an entity of another drawing made
  // later at the same place in memory starts in its own mode.
  static ModeMap* modesOf(const OdDbEntity* entity)
  {
    CVyDatabase* database = dynamic_cast<CVyDatabase*>(entity->objectId().database());
    return database ? &database->GripModes() : nullptr;
  }
  static std::pair<OdDbStub*, int> key(const OdDbEntity* entity, const OdDbGripData* grip)
  {
    return {entity->objectId().stub(), grip->appData()};
  }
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
