#pragma once
#include "OdDbMline.h"
#include "OdGeInterval.h"
#include "OdGeLineSeg3d.h"
#include "VyPointOnMline.h"

#include <QString>
#include <vector>

typedef std::vector<OdGeInterval> OdGeIntervalArray;

// The break data of one multiline's elements: for every vertex and element the visible
// pieces (chunks) of the element along the segment that starts there, as intervals of the
// distance from the element's start point, read from and written to the element parameters
// of the multiline at once. Changing operations need the multiline open for write.
class CVyMlineExt
{
public:
  // One chunk list per element for one segment, in open form: a chunk that began at the
  // segment's start has no lower bound, one that ran to its end no upper bound.
  typedef std::vector<OdGeIntervalArray> SegmentChunks;
  typedef std::vector<SegmentChunks> ChunksData;

  CVyMlineExt() = default;
  explicit CVyMlineExt(OdDbMlinePtr mline) : m_mline(std::move(mline)) {}
  virtual ~CVyMlineExt() = default;

  OdDbMlinePtr GetMline() const { return m_mline; }
  int GetElementCount() const;
  bool Validate(int vertex, int element) const;
  // The vertex after this one, or -1.
  int GetNextVert(int vertex) const;
  double GetMiterDist(int vertex, int element) const;
  CVyPointOnMline GetElementStartOnMline(int vertex, int element) const;
  OdGePoint3d GetElementStart(int vertex, int element) const;
  OdGeLineSeg3d GetElementSeg(int vertex, int element) const;
  CVyPointOnMline GetStartPoint(int element) const;
  CVyPointOnMline GetEndPoint(int element) const;
  // Where the element may be drawn along the segment: before the first vertex and beyond the
  // last one of an open multiline without bound.
  OdGeInterval GetElementBounds(int vertex, int element) const;

  void GetChunks(int vertex, int element, OdGeIntervalArray& out) const;
  OdGeIntervalArray CropChunksByElementBounds(int vertex, int element, const OdGeIntervalArray& chunks) const;
  std::vector<double> EncodeChunks(int vertex, int element, const OdGeIntervalArray& chunks) const;
  void SetChunks(int vertex, int element, const OdGeIntervalArray& chunks);
  // Keeps the last vertex of an open multiline saying whether the element reaches it.
  void FixLastElement(int element);
  static OdGeIntervalArray CutChunk(const OdGeInterval& chunk, const OdGeInterval& cut);
  void CutElement(int vertex, int element, const OdGeInterval& cut);
  void WeldElement(int vertex, int element, const OdGeInterval& weld);
  // Deletes the stored break values inside the interval; an element left without any is drawn
  // along the whole segment.
  void ClearParams(int vertex, int element, const OdGeInterval& interval);
  OdGeIntervalArray GetSimplifiedIntervalForElement(int vertex, int element) const;
  // Every element unbroken; what runs before the first or beyond the last vertex stays.
  void Simplify();
  void GetDuplicateElements(int element, std::vector<int>& out) const;

  // Saving the gaps of segments and putting them back after a vertex edit.
  void GetSegmentChunks(int vertex, SegmentChunks& out) const;
  void SetSegmentChunks(int vertex, const SegmentChunks& chunks);
  void GetChunksData(int firstVertex, ChunksData& out, int skipVertex) const;
  void SetChunksData(int firstVertex, const ChunksData& data, int skipVertex);
  // Cuts the element so that at most the chunks, moved by shift, stay visible.
  void CutElementByChunks(int vertex, int element, const OdGeIntervalArray& chunks, double shift);
  void GetElementStartPoints(int vertex, std::vector<OdGePoint3d>& out) const;
  // Restores a segment whose element start points moved along the axis.
  void UpdateElementCuts(int vertex, const std::vector<OdGePoint3d>& oldStarts, const SegmentChunks& chunks);
  // Inserts a vertex at the point, after the point's segment.
  void AddVertex(const CVyPointOnMline& point);
  void RemoveVertex(int vertex);

  QString Print() const;
  QString GetParamsText(int vertex, int element) const;
  QString GetChunksText(int vertex, int element) const;
  static QString GetIntervalText(const OdGeInterval& interval);

private:
  int VertexCount() const;
  bool IsOpen() const;
  std::vector<double> Params(int vertex, int element) const;
  void SetParams(int vertex, int element, const std::vector<double>& params);

  OdDbMlinePtr m_mline;
};
