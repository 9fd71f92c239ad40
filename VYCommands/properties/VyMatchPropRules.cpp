/*
 * Copies properties from one entity to another in three separate steps that the painting command
 * combines: the general property list, the dimension style with its overrides, and the annotative
 * state with its scales. The general step works through the property system, so it needs no
 * knowledge of the entity types. The other two test the types themselves and do nothing for pairs
 * that do not fit. Destinations must already be open for writing.
 */
#include "VyQtCommandMatchProp.h"

#include "CVyObjectAnnotationContext.h"
#include "CVyPropertyBase.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbDimension.h"
#include "OdDbHatch.h"
#include "OdDbMText.h"
#include "OdDbOtherTables.h"
#include "OdDbText.h"
#include "VyDlgMatchProp.h"

#include <memory>

namespace
{
// Annotative state passes only between entities of the same group; kNone takes no part.
enum class Kind
{
  kNone,
  kDimension,
  kText,
  kHatch
};

// The kind group of the annotative rule. Leaders, feature control frames and viewports
// join their groups once the drawing library has their classes.
Kind kindOf(const OdDbEntity* entity)
{
  if (OdDbDimension::cast(entity))
    return Kind::kDimension;
  // Single-line and multiline text share a group, so either can pass its annotative state to the
  // other.
  if (OdDbText::cast(entity) || OdDbMText::cast(entity))
    return Kind::kText;
  if (OdDbHatch::cast(entity))
    return Kind::kHatch;
  return Kind::kNone;
}
} // namespace

// Walks the source's properties and writes each one that both entities have and mark as matchable.
// A null settings pointer means no property is filtered out by the dialog. If either entity offers
// no properties, nothing is changed.
void CVyQtCommandMatchProp::match(const OdSmartPtr<OdDbEntity>& source, OdSmartPtr<OdDbEntity>& destination,
                                  CVyDlgMatchProp* settings)
{
  CVyPropertyPE* sourcePE = CVyPropertyBase::GetPropertyPE(source.get());
  CVyPropertyPE* destinationPE = CVyPropertyBase::GetPropertyPE(destination.get());
  if (!sourcePE || !destinationPE)
    return;
  // GetProperties() hands over the collections; the unique_ptrs delete them on every way out.
  std::unique_ptr<CVyPropertyCollection> from(sourcePE->GetProperties(source.get(), nullptr, nullptr, 0));
  std::unique_ptr<CVyPropertyCollection> to(destinationPE->GetProperties(destination.get(), nullptr, nullptr, 0));
  if (!from || !to)
    return;
  for (const CVyPropertyDescription& property : from->Descriptions())
  {
    if (settings && !settings->isPropertyChecked(property.Name(), property.Group()))
      continue;
    if (!(property.Flags() & CVyPropertyDescription::kMatchable))
      continue;
    const CVyPropertyDescription* target = to->Find(property.Name(), property.Group());
    // The destination may lack the property, bar it from matching or hold it read-only for this
    // very entity.
    if (!target || !(target->Flags() & CVyPropertyDescription::kMatchable) || target->IsReadOnly(destination.get()))
      continue;
    CVyVariant value = property.GetValue(source.get(), CVyVariant());
    // A property with a list of choices returns the whole list; only the chosen element can be
    // written to the destination.
    if (value.type() == CVyVariant::kCollection)
      value = CVyVariant(value.collection()->currentElement());
    // The try block sits inside the loop so that one refused value does not stop the rest.
    try
    {
      target->SetValue(destination.get(), value, CVyVariant());
    }
    catch (const OdError&)
    {
      // A value the destination refuses is left out; the others still go.
    }
  }
  OdDbAttributeDefinition* from_def = OdDbAttributeDefinition::cast(source.get());
  OdDbAttributeDefinition* to_def = OdDbAttributeDefinition::cast(destination.get());
  // A null style is not passed on, so the destination then keeps its own.
  if (from_def && to_def && !from_def->textStyle().isNull())
    to_def->setTextStyle(from_def->textStyle());
}

void CVyQtCommandMatchProp::matchProp(const OdSmartPtr<OdDbEntity>& source, OdSmartPtr<OdDbEntity>& destination)
{
  match(source, destination, nullptr);
}

void CVyQtCommandMatchProp::matchPropWithDialogSettings(const OdSmartPtr<OdDbEntity>& source,
                                                        OdSmartPtr<OdDbEntity>& destination, CVyDlgMatchProp& settings)
{
  match(source, destination, &settings);
}

void CVyQtCommandMatchProp::matchDimensionProps(OdSmartPtr<OdDbEntity> source, OdSmartPtr<OdDbEntity> destination)
{
  OdDbDimension* from = OdDbDimension::cast(source.get());
  if (!from || from->dimensionStyle().isNull())
    return;
  // A temporary record that belongs to no database. It receives the source's effective values, the
  // style plus the overrides on this dimension.
  OdDbDimStyleTableRecordPtr data = OdDbDimStyleTableRecord::createObject();
  from->getDimstyleData(data.get());
  if (OdDbDimension* to = OdDbDimension::cast(destination.get()))
  {
    // The style goes first, because the data set next is held against it and the differences
    // become overrides. If the style says 2.5 and the source overrides it with 5, the destination
    // gets the same style and the same 5.
    to->setDimensionStyle(from->dimensionStyle());
    to->setDimstyleData(data.get());
  }
}

bool CVyQtCommandMatchProp::matchAnnotativeProperty(const OdSmartPtr<OdDbEntity>& source,
                                                    OdSmartPtr<OdDbEntity>& destination, CVyDlgMatchProp&)
{
  const Kind kind = kindOf(source.get());
  if (kind == Kind::kNone || kindOf(destination.get()) != kind)
    return false;
  // Filled in by IsAnnotative() for text sources only and handed on to SetAnnotative(); for
  // dimensions and hatches it stays false.
  bool second = false;
  const bool annotative =
    CVyObjectAnnotationContext::IsAnnotative(source->objectId(), kind == Kind::kText ? &second : nullptr);
  bool changed = false;
  if (annotative != CVyObjectAnnotationContext::IsAnnotative(destination->objectId()))
    changed = CVyObjectAnnotationContext::SetAnnotative(destination->objectId(), annotative, second);
  // addScales() comes first in the expression on purpose: with the operands swapped, a true flag
  // would skip it and the scales would be missing. It also has to follow SetAnnotative(), since it
  // needs both entities to be annotative.
  return addScales(source, destination) || changed;
}

// Adds the source's scales to the destination and removes none of those already there. Returns
// true if AddScale() reported at least one addition.
bool CVyQtCommandMatchProp::addScales(const OdSmartPtr<OdDbEntity>& source, OdSmartPtr<OdDbEntity>& destination)
{
  if (!CVyObjectAnnotationContext::IsAnnotative(source->objectId()) ||
      !CVyObjectAnnotationContext::IsAnnotative(destination->objectId()))
    return false;
  std::vector<CVyString> names;
  CVyObjectAnnotationContext(source->objectId()).GetScales(names, CVyObjectAnnotationContext::kAllScales);
  CVyObjectAnnotationContext target(destination->objectId());
  int added = 0;
  for (const CVyString& name : names)
    added += target.AddScale(name);
  return added > 0;
}
