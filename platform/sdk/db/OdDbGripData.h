#pragma once
#include "OdGePoint3d.h"

#include <memory>
#include <vector>

// One grip of an entity as the grip editing sees it: where it is drawn, which of the entity's
// grip points it moves (appData, the index into getGripPoints), and whether editing through
// it offers the mode keywords (stretch, move, rotate, scale, mirror) and copies.
class OdDbGripData
{
public:
  OdDbGripData() = default;
  OdDbGripData(const OdGePoint3d& point, int appData) : m_point(point), m_appData(appData) {}

  const OdGePoint3d& gripPoint() const { return m_point; }
  void setGripPoint(const OdGePoint3d& point) { m_point = point; }
  int appData() const { return m_appData; }
  void setAppData(int appData) { m_appData = appData; }
  // A grip that only stretches: the grip editing then hides Copy and the mode keywords.
  bool modeKeywordsDisabled() const { return m_modeKeywordsDisabled; }
  void disableModeKeywords(bool disable) { m_modeKeywordsDisabled = disable; }

private:
  OdGePoint3d m_point;
  int m_appData = -1;
  bool m_modeKeywordsDisabled = false;
};
typedef std::shared_ptr<OdDbGripData> OdDbGripDataPtr;
typedef std::vector<OdDbGripDataPtr> OdDbGripDataPtrArray;
