#pragma once
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

class CVyView;

// What a view shows, kept to be given back: its centre, height and direction.
class CVyViewportSnapShot
{
public:
  void InitializeFromView(const CVyView* view);
  void ApplyToView(CVyView* view) const;

private:
  bool m_taken = false;
  OdGePoint3d m_center;
  double m_height = 0.0;
  OdGeVector3d m_direction;
};
