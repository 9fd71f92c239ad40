#pragma once
#include "CVyTracker.h"
#include "OdGePoint3d.h"

// Watches a distance request to learn the two points of a distance given by points, so that
// the distance can be given a sign by their direction. The first point follows the input until
// the request accepts it; from then on the second point follows. It draws nothing.
class CVyArrayDistTracker : public CVyTracker
{
public:
  void Update(CVyTrackerContext* context, CVyHitTestInfo* info) override;
  CVyString GetName() const override { return CVyString(L"ArrayDist"); }

  void GetPickPoints(OdGePoint3d& first, OdGePoint3d& second) const
  {
    first = m_first;
    second = m_second;
  }
  // Both points are known: the distance was given by two points.
  bool HasPickPoints() const { return m_picked && m_secondSet; }
  bool IsPicked() const { return m_picked; }
  bool IsSecondPointSet() const { return m_secondSet; }

private:
  OdGePoint3d m_first;
  OdGePoint3d m_second;
  bool m_picked = false;
  bool m_secondSet = false;
};
