#pragma once
#include "VyArcGeometry.h"

class CVyDocument;

namespace VyArcGeometry
{
// Remembers a new arc for the document as the point and direction the next line or arc
// continues from: where the stroke really ends and which way it goes there, also when it was
// drawn clockwise. Answers the direction, from which LASTANGLE is written.
OdGeVector3d rememberArc(CVyDocument* document, const VyArcData& arc);
}  // namespace VyArcGeometry
