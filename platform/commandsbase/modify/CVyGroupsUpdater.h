#pragma once
#include "OdDbObjectId.h"

#include <utility>
#include <vector>

// Copies join the groups of their sources: collect the pairs while copying, then Update.
class CVyGroupsUpdater
{
public:
  void Add(OdDbObjectId source, OdDbObjectId copy);
  // Each copy is appended to every group of the drawing that holds its source.
  void Update();

private:
  std::vector<std::pair<OdDbObjectId, OdDbObjectId>> m_pairs;
};
