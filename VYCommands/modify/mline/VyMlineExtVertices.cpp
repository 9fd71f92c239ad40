// The break data of a multiline across inserted and removed vertices: the gaps of every
// segment are saved in open form before the edit and cut back into the segments afterwards.
#include "VyMlineExt.h"

#include <cmath>

namespace
{
const double kEqual = 1e-10;
const double kIntervalTol = 1e-12;

// The chunk without the bounds that lie on the segment's bounds.
OdGeInterval openForm(const OdGeInterval& chunk, const OdGeInterval& bounds, bool first, bool last)
{
  const bool dropLower = first && bounds.isBoundedBelow() && chunk.isBoundedBelow() &&
                         std::fabs(chunk.lowerBound() - bounds.lowerBound()) <= kEqual;
  const bool dropUpper = last && bounds.isBoundedAbove() && chunk.isBoundedAbove() &&
                         std::fabs(chunk.upperBound() - bounds.upperBound()) <= kEqual;
  OdGeInterval result(kIntervalTol);
  if (chunk.isBoundedBelow() && !dropLower)
    result.setLower(chunk.lowerBound());
  if (chunk.isBoundedAbove() && !dropUpper)
    result.setUpper(chunk.upperBound());
  return result;
}
} // namespace

void CVyMlineExt::GetSegmentChunks(int vertex, SegmentChunks& out) const
{
  out.clear();
  const int elements = GetElementCount();
  for (int e = 0; e < elements; ++e)
  {
    OdGeIntervalArray chunks;
    GetChunks(vertex, e, chunks);
    if (!chunks.empty())
    {
      const OdGeInterval bounds = GetElementBounds(vertex, e);
      const size_t last = chunks.size() - 1;
      for (size_t i = 0; i < chunks.size(); ++i)
        chunks[i] = openForm(chunks[i], bounds, i == 0, i == last);
    }
    out.push_back(chunks);
  }
}

void CVyMlineExt::SetSegmentChunks(int vertex, const SegmentChunks& chunks)
{
  for (int e = 0; e < int(chunks.size()) && e < GetElementCount(); ++e)
    CutElementByChunks(vertex, e, chunks[size_t(e)], 0.0);
}

void CVyMlineExt::GetChunksData(int firstVertex, ChunksData& out, int skipVertex) const
{
  for (int v = firstVertex; v < VertexCount(); ++v)
  {
    if (v == skipVertex)
      continue;
    SegmentChunks set;
    GetSegmentChunks(v, set);
    out.push_back(set);
  }
}

void CVyMlineExt::SetChunksData(int firstVertex, const ChunksData& data, int skipVertex)
{
  int v = firstVertex;
  for (size_t i = 0; i < data.size() && v < VertexCount(); ++i, ++v)
    if (v != skipVertex)
      SetSegmentChunks(v, data[i]);
}

void CVyMlineExt::CutElementByChunks(int vertex, int element, const OdGeIntervalArray& chunks, double shift)
{
  const OdGeInterval bounds = GetElementBounds(vertex, element);
  if (chunks.empty())
  {
    CutElement(vertex, element, bounds);
    return;
  }
  if (IsOpen() && vertex == VertexCount() - 1)
  {
    OdGeInterval reach = bounds;
    if (chunks.back().isBoundedAbove())
      reach.setUpper(chunks.back().upperBound());
    SetChunks(vertex, element, {reach});
  }
  if (chunks.front().isBoundedBelow())
  {
    OdGeInterval before = bounds;
    before.setUpper(chunks.front().lowerBound() + shift);
    CutElement(vertex, element, before);
  }
  if (chunks.back().isBoundedAbove())
  {
    OdGeInterval after = bounds;
    after.setLower(chunks.back().upperBound() + shift);
    CutElement(vertex, element, after);
  }
  for (size_t i = 0; i + 1 < chunks.size(); ++i)
    CutElement(vertex, element,
               OdGeInterval(chunks[i].upperBound() + shift, chunks[i + 1].lowerBound() + shift, kIntervalTol));
}

void CVyMlineExt::GetElementStartPoints(int vertex, std::vector<OdGePoint3d>& out) const
{
  const int elements = GetElementCount();
  for (int e = 0; e < elements; ++e)
    out.push_back(GetElementStart(vertex, e));
}

void CVyMlineExt::UpdateElementCuts(int vertex, const std::vector<OdGePoint3d>& oldStarts, const SegmentChunks& chunks)
{
  if (vertex < 0 || vertex >= VertexCount())
    return;
  const OdGeVector3d axis = m_mline->axisAt(vertex);
  const int elements = GetElementCount();
  for (int e = 0; e < elements && e < int(oldStarts.size()) && e < int(chunks.size()); ++e)
  {
    const OdGeVector3d moved = GetElementStart(vertex, e) - oldStarts[size_t(e)];
    const double distance = moved.length();
    // A start that moved across the segment keeps the data it has.
    if (distance > kEqual && !moved.isParallelTo(axis))
      continue;
    SetChunks(vertex, e, GetSimplifiedIntervalForElement(vertex, e));
    const double shift = axis.dotProduct(moved) < 0 ? distance : -distance;
    CutElementByChunks(vertex, e, chunks[size_t(e)], shift);
  }
}

void CVyMlineExt::AddVertex(const CVyPointOnMline& point)
{
  const int n = VertexCount();
  const int s = point.m_seg;
  if (n == 0 || s < 0 || s >= n)
    return;
  ChunksData data;
  GetChunksData(0, data, -1);
  if (s == n - 1)
    m_mline->appendSeg(point.m_point);
  else
  {
    m_mline->appendSeg(m_mline->vertexAt(n - 1));
    OdGePoint3d carry = point.m_point;
    for (int i = s + 1; i <= n - 1; ++i)
    {
      const OdGePoint3d kept = m_mline->vertexAt(i);
      m_mline->moveVertexAt(i, carry);
      carry = kept;
    }
  }
  Simplify();
  // The segment that starts at the new vertex stays unbroken; the others get their gaps back.
  const int count = VertexCount();
  int i = 0;
  for (const SegmentChunks& set : data)
  {
    if (i == s + 1)
      ++i;
    if (i >= count)
      break;
    SetSegmentChunks(i, set);
    ++i;
  }
}

void CVyMlineExt::RemoveVertex(int vertex)
{
  const int n = VertexCount();
  if (vertex < 0 || vertex >= n)
    return;
  const bool open = IsOpen();
  std::vector<OdGePoint3d> oldStarts;
  if (!(open && vertex == n - 1))
    GetElementStartPoints(GetNextVert(vertex), oldStarts);
  ChunksData data;
  GetChunksData(0, data, vertex);
  // The segment before the removed vertex keeps the parameters of its vertex.
  const int before = vertex > 0 ? vertex - 1 : (open ? -1 : n - 1);
  OdMLSegmentArray kept;
  if (before >= 0)
    m_mline->getParametersAt(before, kept);
  for (int i = vertex; i <= n - 2; ++i)
    m_mline->moveVertexAt(i, m_mline->vertexAt(i + 1));
  OdGePoint3d removed;
  m_mline->removeLastSeg(removed);
  const int count = VertexCount();
  int prev = vertex - 1;
  if (vertex == 0 && !open)
    prev = count - 1;
  // The vertices keep their parameters by index, so a moved vertex holds the gaps of the one
  // that was there: every other segment starts unbroken before its gaps are cut back.
  Simplify();
  // The new last vertex of an open multiline says only how the element ends.
  if (prev >= 0 && !(open && prev == count - 1) && kept.size() == size_t(GetElementCount()))
    m_mline->setParametersAt(prev, kept);
  SetChunksData(0, data, prev);
  if (vertex < count - 1 || !open)
  {
    int restored = vertex;
    if (!open && restored == count)
      restored = 0;
    if (restored < int(data.size()))
      UpdateElementCuts(restored, oldStarts, data[size_t(restored)]);
  }
}
