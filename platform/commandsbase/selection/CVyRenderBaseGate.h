#pragma once
#include "OdGePoint3d.h"

class CVyDocument;
class CVySelectionSet;
class CVyView;

// Picking and window selection in what a view shows, on sets made for a document.
class CVyRenderBaseGate
{
public:
  // A new empty set for the document; the caller deletes it.
  CVySelectionSet* CreateSelectionSet(CVyDocument* document) const;
  // The entity nearest to the point within the radius (drawing units) joins the set; whether
  // one was hit. Entities on layers that are off or frozen are not seen.
  bool Pick(CVySelectionSet* set, const OdGePoint3d& point, double radius, CVyView* view) const;
  // The entities of the window from first to second join the set: those inside it when the
  // second corner lies right of the first, else those inside or crossing it; the number added.
  int SelectWindow(CVySelectionSet* set, const OdGePoint3d& first, const OdGePoint3d& second, CVyView* view) const;
};

CVyRenderBaseGate* GetVyRenderBaseGate();

// The view that zooming and panning move in the document; null without a document.
CVyView* GetVyViewForZoomPan(CVyDocument* document);
