/*
 * Tells whether a polyline is free of arcs, stopping at the first curved segment.
 */
#include "VyPolylineHelpers.h"

#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbBlockTable.h"
#include "OdDbPolyline.h"

bool onlyLinesInPolyline(OdSmartPtr<OdDbPolyline> polyline)
{
  // Only kArc fails the test, so other segment types, such as coincident points, pass.
  for (unsigned i = 0; i < polyline->numVerts(); ++i)
    if (polyline->segType(i) == OdDbPolyline::kArc)
      return false;
  return true;
}

bool onlyLinesInPolyline(OdSmartPtr<OdDb2dPolyline> polyline)
{
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
  {
    OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::cast(it->entity().get());
    if (vertex && !(vertex->bulge() == 0.0))
      return false;
  }
  return true;
}
