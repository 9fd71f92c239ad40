#pragma once
#include "CVyDatabase.h"
#include "OdGeLineSeg3d.h"
#include "OdGeRay3d.h"
#include "OdGiConveyorNode.h"
#include "VyPointOnMline.h"

#include <list>
#include <map>
#include <vector>

// The straight pieces of every element of a multiline, keyed by segment and element, caught
// from the world drawing of a copy without gaps, caps, fill or miters.
class CVyMLineElementCollector
  : public OdStaticRxObject<OdGiConveyorNodeImpl<CVyMLineElementCollector, OdGiConveyorNode>>,
    public OdGiEmptyGeometry
{
public:
  // One element line in one segment, with the extension rays at the open ends of the
  // multiline: backward from the first segment, forward from the last one.
  struct ElementInfo
  {
    ElementInfo(OdDbMlinePtr mline, int seg, int elem, const OdGeLineSeg3d& line);

    // The first hit wins: the two lines, then a's rays on b's line, then b's rays on a's
    // line, then the rays of both. Neighbouring segments of one multiline never meet.
    static bool Intersect(const ElementInfo& a, const ElementInfo& b, bool extendA, bool extendB,
                          CVyMLineIntersectionPoint& result);
    // +1 for a ray along the line, -1 for one against it, else 0.
    int GetExtensionDir(const OdGeRay3d& ray) const;

    OdDbMlinePtr m_mline;
    int m_seg;
    int m_elem;
    OdGeLineSeg3d m_line;
    std::vector<OdGeRay3d> m_extensionRays;
  };
  typedef std::map<std::pair<int, int>, ElementInfo> ElementMap;

  CVyMLineElementCollector() = default;

  // All elements, or only the first and the last. False, with nothing collected, when the
  // multiline could not be copied.
  bool Collect(OdDbMlinePtr mline, bool allElements);
  void polylineProc(int numPoints, const OdGePoint3d* points, const OdGeVector3d* normal,
                    const OdGeVector3d* extrusion, OdGsMarker marker) override;
  OdGiConveyorGeometry* optionalGeometry() { return this; }

  const ElementMap& GetElements() const { return m_elements; }
  const ElementInfo* GetElementAt(int seg, int elem) const;
  // The axis pieces, one per segment.
  std::list<ElementInfo> GetMainElementList() const;
  static std::list<ElementInfo> GetElementList(const ElementMap& elements);
  static std::list<ElementInfo> GetElementList(const ElementMap& elements, int elem);
  // The pieces of one element from the lower to the higher segment, both included.
  static std::list<ElementInfo> GetElementList(const ElementMap& elements, int elem, int segA, int segB);
  static CVyMLineIntersectionPoint CreateIntPt(const ElementInfo& a, const ElementInfo& b, const OdGePoint3d& point,
                                               int extensionDirA, int extensionDirB);
  // A copy of the multiline in a new database, with the simplified style and no gaps.
  static void SimplifyMline(OdDbMlinePtr mline, CVyDatabasePtr& tempDb, OdDbMlinePtr& copy, bool allElements);
  static OdDbObjectId CreateSimplifiedStyle(OdDbMlinePtr mline, bool allElements, CVyDatabasePtr& db);

private:
  int m_polylineCount = 0;
  ElementMap m_elements;
  int m_lastElement = -1;
  bool m_allElements = true;
  OdDbMlinePtr m_mline;
};
