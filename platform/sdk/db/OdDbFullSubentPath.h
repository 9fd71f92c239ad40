#pragma once
#include "OdDbObjectId.h"

#include <cstdint>
#include <vector>

namespace OdDb
{
// Which part of an entity a subentity id names.
enum SubentType
{
  kNullSubentType = 0,
  kFaceSubentType = 1,
  kEdgeSubentType = 2,
  kVertexSubentType = 3
};
} // namespace OdDb

// One part of an entity: its kind and its index among the parts of that kind.
class OdDbSubentId
{
public:
  OdDbSubentId() = default;
  OdDbSubentId(OdDb::SubentType type, std::int64_t index) : m_type(type), m_index(index) {}

  OdDb::SubentType type() const { return m_type; }
  void setType(OdDb::SubentType type) { m_type = type; }
  std::int64_t index() const { return m_index; }
  void setIndex(std::int64_t index) { m_index = index; }
  bool operator==(const OdDbSubentId& other) const { return m_type == other.m_type && m_index == other.m_index; }

private:
  OdDb::SubentType m_type = OdDb::kNullSubentType;
  std::int64_t m_index = 0;
};

// An entity as it is seen in the drawing: the block references that lead to it, outermost
// first, the entity itself last, and the part of it that is meant. No ids: no entity.
class OdDbFullSubentPath
{
public:
  OdDbFullSubentPath() = default;
  explicit OdDbFullSubentPath(const OdDbObjectId& entity, OdDbSubentId subent = OdDbSubentId())
    : m_ids{entity}, m_subent(subent)
  {
  }
  OdDbFullSubentPath(const std::vector<OdDbObjectId>& ids, OdDbSubentId subent) : m_ids(ids), m_subent(subent) {}

  const std::vector<OdDbObjectId>& objectIds() const { return m_ids; }
  std::vector<OdDbObjectId>& objectIds() { return m_ids; }
  const OdDbSubentId& subentId() const { return m_subent; }
  OdDbSubentId& subentId() { return m_subent; }
  bool isEmpty() const { return m_ids.empty(); }
  bool operator==(const OdDbFullSubentPath& other) const
  {
    return m_ids == other.m_ids && m_subent == other.m_subent;
  }

private:
  std::vector<OdDbObjectId> m_ids;
  OdDbSubentId m_subent;
};
