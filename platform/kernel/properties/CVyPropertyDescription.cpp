/*
 * Reads and writes one property of an entity through stored callables, and finds a description in
 * a collection by the pair of name and group. SetValue asks IsReadOnly first, so a setter never
 * runs on a locked property.
 */
#include "CVyPropertyDescription.h"

CVyPropertyDescription::CVyPropertyDescription(const CVyString& name, const CVyString& group, Getter getter,
                                               Setter setter, int flags, ReadOnly readOnly)
  : m_name(name), m_group(group), m_getter(std::move(getter)), m_setter(std::move(setter)), m_flags(flags),
    m_readOnly(std::move(readOnly))
{
}

CVyVariant CVyPropertyDescription::GetValue(const OdDbEntity* entity, const CVyVariant& context) const
{
  return entity && m_getter ? m_getter(entity, context) : CVyVariant();
}

bool CVyPropertyDescription::SetValue(OdDbEntity* entity, const CVyVariant& value, const CVyVariant& context) const
{
  if (!entity || !m_setter || IsReadOnly(entity))
    return false;
  return m_setter(entity, value, context);
}

bool CVyPropertyDescription::IsReadOnly(const OdDbEntity* entity) const
{
  return !m_setter || (m_readOnly && m_readOnly(entity));
}

const CVyPropertyDescription* CVyPropertyCollection::Find(const CVyString& name, const CVyString& group) const
{
  // Names may recur across groups, so both texts must match; of two equal pairs the one added
  // first wins.
  for (const CVyPropertyDescription& d : m_descriptions)
    if (d.Name() == name && d.Group() == group)
      return &d;
  return nullptr;
}
