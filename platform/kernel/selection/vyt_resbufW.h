#pragma once
#include "OdDbObjectId.h"

#include <cstdint>

// One node of a chain of group codes and values, as selection filters are written: the
// kind of the value follows from the group code (see VyResbufKind).
struct vyt_resbufW
{
  vyt_resbufW* next = nullptr;
  std::int16_t groupCode = 0;
  union Value
  {
    wchar_t* text;
    double real;
    double point[3];
    std::int16_t shortValue;
    std::int32_t int32Value;
    std::int64_t name[2];
  } value{};
};

// What a group code's value is in a chain node.
enum class VyResbufKind
{
  kText,
  kReal,
  kPoint,
  kShort,
  kInt32,
  kName
};
VyResbufKind VyResbufKindOf(int groupCode);

// An entity name as the programming interface hands it out for an object id, and back.
void odVyObjectIdToName(OdDbObjectId id, std::int64_t name[2]);
OdDbObjectId odVyNameToObjectId(const std::int64_t name[2]);
