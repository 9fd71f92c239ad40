#pragma once
#include "OdDbMline.h"
#include "OdGePoint3d.h"

// A point on one element of one segment of a multiline. Segment s starts at vertex s (the
// closing segment of a closed multiline at the last vertex; in an open multiline the last
// vertex also names the piece beyond it). Element -2 is the axis through the vertices, -1 none.
class CVyPointOnMline
{
public:
  OdDbMlinePtr m_mline;
  int m_seg = -1;
  int m_elem = -1;
  // 0 on the element line itself, +1 on its extension beyond the end of the last segment,
  // -1 on its extension before the first.
  int m_extensionDir = 0;
  OdGePoint3d m_point;

  // By segment, then by the distance from the element's start.
  bool operator<(const CVyPointOnMline& other) const;
  // Signed distance from the element's start at the segment's vertex: negative behind it.
  double GetDistToElemStart() const;
  // The one of the segment's two vertices nearer to the point; the segment's own on a tie.
  int GetClosestVertex() const;
};

// One point located on two multilines (or on two segments of one).
class CVyMLineIntersectionPoint
{
public:
  CVyMLineIntersectionPoint() = default;
  CVyMLineIntersectionPoint(CVyPointOnMline first, CVyPointOnMline second)
    : m_onFirst(std::move(first)), m_onSecond(std::move(second))
  {
  }
  const CVyPointOnMline& GetOnFirstMLine() const { return m_onFirst; }
  const CVyPointOnMline& GetOnSecondMLine() const { return m_onSecond; }
  bool operator<(const CVyMLineIntersectionPoint& other) const { return m_onFirst < other.m_onFirst; }
  OdGePoint3d GetPoint() const { return m_onFirst.m_point; }

  CVyPointOnMline m_onFirst;
  CVyPointOnMline m_onSecond;
};
