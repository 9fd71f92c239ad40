/*
 * Stores an arc's travel end and direction for the document and returns the direction as stored.
 */
#include "VyArcMemory.h"

#include "VyPreviousPointHandler.h"

OdGeVector3d VyArcGeometry::rememberArc(CVyDocument* document, const VyArcData& arc)
{
  CVyPreviousPointHandler::SetPreviousData(document, arc.travelEnd(), arc.travelEndDirection(), true);
  return CVyPreviousPointHandler::GetPreviousDirection(document);
}
