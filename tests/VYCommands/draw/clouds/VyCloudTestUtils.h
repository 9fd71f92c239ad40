#pragma once
#include "../lines/VyDrawTestUtils.h"
#include "OdDbPolyline.h"
#include "OdResBuf.h"
#include "VyTestSession.h"

#include <cmath>

// The clouds of the drawing: lightweight polylines marked as revision clouds.
inline std::vector<OdSmartPtr<OdDbPolyline>> cloudsIn(VyTestSession& session)
{
  std::vector<OdSmartPtr<OdDbPolyline>> clouds;
  for (const OdSmartPtr<OdDbPolyline>& p : entitiesIn<OdDbPolyline>(session.Document()))
    if (p->xData(L"PE_CLOUD"))
      clouds.push_back(p);
  return clouds;
}

// The bulge of an arc of radius r over a chord c.
inline double cloudBulge(double chord, double r) { return std::tan(std::asin(chord / (2 * r)) / 2); }
