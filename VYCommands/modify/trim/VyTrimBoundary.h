#pragma once
#include "CVySubentPath.h"
#include "OdGeTol.h"

#include <vector>

class CVySelectionSet;
class CVyView;
class OdGeExtents3d;
class OdGeRay3d;

// The cutting or boundary edges of TRIM and EXTEND: the edges the user chose (mode 1), or,
// after Enter, every entity, gathered again for each engine call from a window around the
// picked entities (mode 2) or from everything (mode 3); mode 0 is select-all with nothing
// gathered yet.
class CVyTrimBoundary
{
public:
  CVyTrimBoundary() = default;
  virtual ~CVyTrimBoundary() = default;
  CVyTrimBoundary(const CVyTrimBoundary& other) { *this = other; }
  CVyTrimBoundary& operator=(const CVyTrimBoundary& other);

  void Clear();
  void Init(CVyView* view, CVySelectionSet* set, bool selectAll);
  void DoSelect(const std::vector<CVySelectionPoint>& picks, bool wholeView, bool widen, double factor);
  // The same for a picked ray: the window spans the stretch behind its base point that
  // CalculateExtendedRayStartPoint gives; nothing is gathered when the pick is no ray.
  void DoSelectForRay(const CVySelectionPoint& pick, const OdGeExtents3d& extents, bool wholeView, bool widen,
                      double factor);
  // Where the ray's base point would lie after moving it back by factor / 1024 of the longest
  // side of the extents.
  static OdGePoint3d CalculateExtendedRayStartPoint(OdGeRay3d ray, const OdGeExtents3d& extents, double factor);
  // With a saved set the user's edges become that set again; in the select-all modes the set
  // is emptied for the next gathering.
  void ResetSelection(const CVySubentPaths* saved);
  void Reinit();
  void InsertPath(const OdDbObjectId& id);
  void RemovePath(const OdDbObjectId& id);

  bool IsEmpty(bool selectAllCounts) const;
  bool IsSelectAll() const { return m_mode != 1; }
  int Mode() const { return m_mode; }
  const OdGeTol& GetTolerance() const { return m_tolerance; }
  const CVySubentPaths* GetBoundaryEntities() const { return &m_paths; }

  // The tolerance of the edges seen in the view: the global one scaled to what it shows.
  static OdGeTol ToleranceOf(const CVyView* view);

private:
  // False when the mode asks for no window of picks.
  bool StartSelect(bool wholeView);
  void FinishSelect();
  void SelectWindow(OdGeExtents3d box, bool widen, double factor);
  void Filter();

  CVySubentPaths m_paths;
  CVyView* m_view = nullptr;
  CVySelectionSet* m_set = nullptr;
  int m_mode = 0;
  OdGeTol m_tolerance{1e-10, 1e-10};
};

// Whether the third point lies strictly on the first point's side of the plane through the
// second point perpendicular to first - second.
bool DimensionTrimExtendEdge(OdGePoint3d first, OdGePoint3d second, OdGePoint3d third);
