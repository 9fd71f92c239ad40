/*
 * Builds the list of properties that an entity offers, each with a getter and, where it can be
 * changed, a setter. CVyPropertyBase hands out shared extension objects, whose GetProperties makes
 * a new collection: general properties first, then styles, those of the entity's type, and last
 * those of registered fillers. The generic extension stops after the general ones. The fillers are
 * kept in one list for the whole process, so registering or removing one affects collections built
 * afterwards, not those already made.
 */
#include "CVyPropertyBase.h"
#include "VyEntityThickness.h"
#include "VyEntityTypeProperties.h"

#include "OdDb2dPolyline.h"
#include "OdDbCircle.h"
#include "OdDbDatabase.h"
#include "OdDbDimension.h"
#include "OdDbLine.h"
#include "OdDbPoint.h"
#include "OdDbPolyline.h"
#include "OdDbShape.h"
#include "OdDbText.h"
#include "OdDbTrace.h"

#include <QCoreApplication>

#include <algorithm>

namespace
{
using D = CVyPropertyDescription;

// A static inside a function is built on first use, so AddProperties works even when called while
// other static objects are being set up.
std::vector<std::pair<OdRxClass*, CVyPropertyBase::Filler>>& fillers()
{
  static std::vector<std::pair<OdRxClass*, CVyPropertyBase::Filler>> list;
  return list;
}

bool ok(OdResult result)
{
  return result == eOk;
}

// The general properties are painted and searched alike.
D general(const char* name, D::Getter getter, D::Setter setter, const char* guid, int valueType)
{
  D d(CVyPropertyBase::PropertyName(name), CVyPropertyBase::GeneralGroup(), std::move(getter), std::move(setter),
      D::kMatchable | D::kSearchable);
  d.SetPropertyType(CVyPropertyType(guid, valueType));
  return d;
}

void addGeneral(const OdDbEntity* entity, CVyPropertyCollection& c)
{
  using T = CVyPropertyType;
  c.Add(general("LineColor", [](const OdDbEntity* e, const CVyVariant&) { return CVyVariant(e->color()); },
                [](OdDbEntity* e, const CVyVariant& v, const CVyVariant&) { return ok(e->setColor(v.toColor())); },
                nullptr, CVyVariant::kColor));
  c.Add(general("Layer", [](const OdDbEntity* e, const CVyVariant&) { return CVyVariant(e->layerId()); },
                [](OdDbEntity* e, const CVyVariant& v, const CVyVariant&) { return ok(e->setLayer(v.toObjectId())); },
                T::kLayerGUID, CVyVariant::kObjectId));
  c.Add(general("LineStyle", [](const OdDbEntity* e, const CVyVariant&) { return CVyVariant(e->linetypeId()); },
                [](OdDbEntity* e, const CVyVariant& v, const CVyVariant&) { return ok(e->setLinetype(v.toObjectId())); },
                T::kLinetypeGUID, CVyVariant::kObjectId));
  c.Add(general("LineScale", [](const OdDbEntity* e, const CVyVariant&) { return CVyVariant(e->linetypeScale()); },
                [](OdDbEntity* e, const CVyVariant& v, const CVyVariant&) { return ok(e->setLinetypeScale(v.toDouble())); },
                nullptr, CVyVariant::kDouble));
  c.Add(general("LineWeight", [](const OdDbEntity* e, const CVyVariant&) { return CVyVariant(int(e->lineWeight())); },
                [](OdDbEntity* e, const CVyVariant& v, const CVyVariant&) {
                  return ok(e->setLineWeight(OdDb::LineWeight(v.toInt())));
                },
                T::kLineweightGUID, CVyVariant::kInt));
  if (VyEntityThickness::Has(entity))
    c.Add(general("Thickness",
                  [](const OdDbEntity* e, const CVyVariant&) {
                    double t = 0.0;
                    VyEntityThickness::Get(e, t);
                    return CVyVariant(t);
                  },
                  [](OdDbEntity* e, const CVyVariant& v, const CVyVariant&) { return VyEntityThickness::Set(e, v.toDouble()); },
                  nullptr, CVyVariant::kDouble));
  c.Add(general("Transparency", [](const OdDbEntity* e, const CVyVariant&) { return CVyVariant(e->transparency()); },
                [](OdDbEntity* e, const CVyVariant& v, const CVyVariant&) {
                  return ok(e->setTransparency(v.toTransparency()));
                },
                T::kTransparencyGUID, CVyVariant::kTransparency));
  OdDbDatabase* db = entity->database();
  // Entities carry plot styles by name only when PSTYLEMODE is off. An entity in no database has
  // no such setting and gets no entry.
  if (db && !db->getPSTYLEMODE())
    c.Add(general("PrintStyle", [](const OdDbEntity* e, const CVyVariant&) { return CVyVariant(CVyString(e->plotStyleName())); },
                  [](OdDbEntity* e, const CVyVariant& v, const CVyVariant&) { return ok(e->setPlotStyleName(v.toString())); },
                  T::kPlotStyleGUID, CVyVariant::kString));
}

// Kept under the pairs of the property painter's switches, so that those govern them.
void addStyles(const OdDbEntity* entity, CVyPropertyCollection& c)
{
  const CVyString group(L"MATCHPROP");
  // The getter and setter cast without a test, which holds because the entry is added for texts
  // alone; do not use it on an entity of another kind.
  if (OdDbText::cast(entity))
    c.Add(D(CVyString(L"MATCHPROP_Text"), group,
            [](const OdDbEntity* e, const CVyVariant&) { return CVyVariant(OdDbText::cast(e)->textStyle()); },
            [](OdDbEntity* e, const CVyVariant& v, const CVyVariant&) {
              // Nothing is read back from setTextStyle, so a null id is refused beforehand and
              // reported as a failure.
              if (v.toObjectId().isNull())
                return false;
              OdDbText::cast(e)->setTextStyle(v.toObjectId());
              return true;
            },
            D::kMatchable));
  // Shown, not painted: the painter's dimension rule copies the style with its overrides.
  if (OdDbDimension::cast(entity))
    c.Add(D(CVyString(L"MATCHPROP_Dimension"), group,
            [](const OdDbEntity* e, const CVyVariant&) { return CVyVariant(OdDbDimension::cast(e)->dimensionStyle()); },
            D::Setter(), 0));
}

// Adds nothing of its own: the inherited GetProperties already gives the full list.
class EntityPropertyPE : public CVyPropertyPE
{
};

// Gives the general properties alone, whatever the type of entity, and runs no fillers.
class GenericEntityPropertyPE : public CVyPropertyPE
{
public:
  CVyPropertyCollection* GetProperties(const OdDbObject* object, void*, void*, int) const override
  {
    const OdDbEntity* entity = OdDbEntity::cast(object);
    if (!entity)
      return nullptr;
    auto* collection = new CVyPropertyCollection();
    addGeneral(entity, *collection);
    return collection;
  }
};
} // namespace

// Null for an object that is not an entity. Otherwise the collection is newly allocated and passes
// to the caller, who must delete it.
CVyPropertyCollection* CVyPropertyPE::GetProperties(const OdDbObject* object, void*, void*, int) const
{
  const OdDbEntity* entity = OdDbEntity::cast(object);
  if (!entity)
    return nullptr;
  auto* collection = new CVyPropertyCollection();
  addGeneral(entity, *collection);
  addStyles(entity, *collection);
  VyEntityTypeProperties::AddTypeProperties(entity, *collection);
  // isKindOf also holds for derived classes, so a filler registered for OdDbEntity runs for each
  // entity. Several may match, and they run in order of registration.
  for (const auto& f : fillers())
    if (entity->isKindOf(f.first))
      f.second(entity, *collection);
  return collection;
}

CVyString CVyPropertyPE::GetTypeName(const OdDbObject* object) const
{
  return VyEntityTypeProperties::TypeName(OdDbEntity::cast(object).get());
}

CVyPropertyPE* CVyPropertyBase::GetGenericEntityPE()
{
  static GenericEntityPropertyPE extension;
  return &extension;
}

// The extension is one static object shared by all entities, so callers must not delete it.
CVyPropertyPE* CVyPropertyBase::GetPropertyPE(const OdDbObject* object)
{
  static EntityPropertyPE extension;
  return OdDbEntity::cast(object) ? &extension : nullptr;
}

// A class may be registered more than once, and each of its fillers then runs. A null class or an
// empty filler is ignored.
void CVyPropertyBase::AddProperties(OdRxClass* cls, Filler filler)
{
  if (cls && filler)
    fillers().emplace_back(cls, std::move(filler));
}

// Drops each filler registered for exactly this class; those of its base or derived classes stay.
void CVyPropertyBase::RemoveProperties(OdRxClass* cls)
{
  auto& list = fillers();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& f) { return f.first == cls; }), list.end());
}

CVyString CVyPropertyBase::GeneralGroup()
{
  return CVyString(QCoreApplication::translate("property_groups", "General"));
}

// The result changes with the language of the program, so a search by name must build its key here
// rather than compare with a literal such as "Layer".
CVyString CVyPropertyBase::PropertyName(const char* name)
{
  return CVyString(QCoreApplication::translate("property_types", name));
}
