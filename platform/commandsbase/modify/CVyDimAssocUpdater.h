#pragma once
#include "OdDbObjectId.h"

#include <utility>
#include <vector>

// Associative dimensions follow copied entities: the pairs are collected while copying and
// updateDimAssocs moves the associations of the dimensions concerned. The drawing keeps no
// dimension associativity yet, so there is nothing to move; the pairs are kept for it.
class CVyDimAssocUpdater
{
public:
  void addCopy(OdDbObjectId source, OdDbObjectId copy);
  void updateDimAssocs();
  const std::vector<std::pair<OdDbObjectId, OdDbObjectId>>& Pairs() const { return m_pairs; }

private:
  std::vector<std::pair<OdDbObjectId, OdDbObjectId>> m_pairs;
};
