#pragma once
#include "OdDbGripData.h"
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"

#include <memory>
#include <vector>

// One grip of the grip set: the entity that owns it (for a group grip the group), the SDK's
// record of the grip (none for a group grip), its flags and where it is drawn.
class CVyGripPointEx
{
public:
  enum Flags
  {
    kHot = 0x1,      // picked: the grip editing works on it
    kGroupGrip = 0x8 // the grip of a whole group; the owner is an OdDbGroup
  };

  CVyGripPointEx(OdDbObjectId owner, OdDbGripDataPtr data, const OdGePoint3d& point, unsigned char flags = 0)
    : m_owner(owner), m_data(std::move(data)), m_point(point), m_flags(flags)
  {
  }

  OdDbObjectId GetOwnerId() const { return m_owner; }
  const OdDbGripDataPtr& GetGripData() const { return m_data; }
  unsigned char GetFlags() const { return m_flags; }
  bool IsGroupGrip() const { return (m_flags & kGroupGrip) != 0; }
  bool IsHot() const { return (m_flags & kHot) != 0; }
  void SetHot(bool hot) { m_flags = hot ? (m_flags | kHot) : (m_flags & ~kHot); }
  const OdGePoint3d& GetPoint() const { return m_point; }
  const OdGePoint3d& point() const { return m_point; }
  void SetPoint(const OdGePoint3d& point) { m_point = point; }
  void SetGripData(OdDbGripDataPtr data) { m_data = std::move(data); }
  // The entity's grip that this one stands for (-1 for a group grip).
  int GetIndex() const { return m_data ? m_data->appData() : -1; }

private:
  OdDbObjectId m_owner;
  OdDbGripDataPtr m_data;
  OdGePoint3d m_point;
  unsigned char m_flags;
};
typedef std::shared_ptr<CVyGripPointEx> CVyGripPointExPtr;
typedef std::vector<CVyGripPointExPtr> CVyGripPointExArray;
