/*
 * Finds the working plane of a document and writes a computed rectangle outline into a polyline.
 * The overload that takes a document only looks up the plane and hands over to the other one.
 */
#include "CVyDocument.h"
#include "CVyRectangleCreator.h"

OdGePlane CVyRectangleCreator::WorkingPlane(CVyDocument* document)
{
  OdGePoint3d origin;
  OdGeVector3d xAxis = OdGeVector3d::kXAxis, yAxis = OdGeVector3d::kYAxis;
  // Without a document or database the plane keeps the world X and Y axes.
  if (document && document->GetDatabase())
    document->GetDatabase()->GetUcs(origin, xAxis, yAxis);
  return OdGePlane(origin, xAxis, yAxis);
}

bool CVyRectangleCreator::MakeRectangle(CVyDocument* document, RECTANG_COMMAND_DATA& data,
                                        OdSmartPtr<OdDbPolyline>& polyline)
{
  return MakeRectangle(WorkingPlane(document), data, polyline.get());
}

bool CVyRectangleCreator::MakeRectangle(const OdGePlane& workingPlane, const RECTANG_COMMAND_DATA& data,
                                        OdDbPolyline* polyline)
{
  if (!polyline)
    return false;
  // Emptied before the outline is computed, so a failure cannot leave an earlier shape behind.
  polyline->reset(false, 0);
  std::vector<VyRectangleVertex> outline;
  double elevation = 0.0;
  if (!ComputeOutline(data, workingPlane, outline, elevation))
    return false;
  for (const VyRectangleVertex& v : outline)
    polyline->addVertexAt(polyline->numVerts(), v.point, v.bulge);
  // The vertices are 2D, so the height along the normal has to be set separately.
  polyline->setElevation(elevation);
  polyline->setClosed(true);
  return true;
}
