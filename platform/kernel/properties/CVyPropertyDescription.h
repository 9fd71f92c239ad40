#pragma once
#include "CVyPropertyType.h"
#include "CVyVariant.h"

#include <functional>
#include <vector>

class OdDbEntity;

// One property of an entity class as the property system describes it: its display name and
// group, how its value is read and written, when it is read-only, and its flags.
class CVyPropertyDescription
{
public:
  enum Flags
  {
    kSearchable = 2, // smart select offers it
    kMatchable = 4   // the property painter copies it
  };
  using Getter = std::function<CVyVariant(const OdDbEntity*, const CVyVariant& context)>;
  // False when the entity refuses the value.
  using Setter = std::function<bool(OdDbEntity*, const CVyVariant& value, const CVyVariant& context)>;
  using ReadOnly = std::function<bool(const OdDbEntity*)>;

  CVyPropertyDescription(const CVyString& name, const CVyString& group, Getter getter, Setter setter, int flags,
                         ReadOnly readOnly = ReadOnly());

  const CVyString& Name() const { return m_name; }
  const CVyString& Group() const { return m_group; }
  CVyVariant GetValue(const OdDbEntity* entity, const CVyVariant& context) const;
  bool SetValue(OdDbEntity* entity, const CVyVariant& value, const CVyVariant& context) const;
  bool IsReadOnly(const OdDbEntity* entity) const;
  int Flags() const { return m_flags; }
  const CVyPropertyType& GetPropertyType() const { return m_type; }
  void SetPropertyType(const CVyPropertyType& type) { m_type = type; }

private:
  CVyString m_name;
  CVyString m_group;
  Getter m_getter;
  Setter m_setter;
  int m_flags;
  ReadOnly m_readOnly;
  CVyPropertyType m_type;
};

// The properties of one entity, in display order; the caller of the extension owns it.
class CVyPropertyCollection
{
public:
  void Add(CVyPropertyDescription description) { m_descriptions.push_back(std::move(description)); }
  const std::vector<CVyPropertyDescription>& Descriptions() const { return m_descriptions; }
  // The description of that name and group, or null.
  const CVyPropertyDescription* Find(const CVyString& name, const CVyString& group) const;

private:
  std::vector<CVyPropertyDescription> m_descriptions;
};
