#include "CVyEdInputTracker.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"

// A tracker made before its request already previews in the document's working plane.
CVyEdInputTracker::CVyEdInputTracker(CVyDocument* document) : m_document(document)
{
  if (!document || !document->GetDatabase())
    return;
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  document->GetDatabase()->GetUcs(origin, xAxis, yAxis);
  m_plane = OdGePlane(origin, xAxis, yAxis);
}
