/*
 * Reads, edits and writes the break parameters of multiline elements, one vertex and one element
 * at a time. A stored list holds the miter distance and then, in turn, starts and ends of visible
 * pieces; GetChunks decodes it into intervals and EncodeChunks turns intervals back into numbers.
 * CutElement and WeldElement decode, change the intervals and pass them to SetChunks, which stores
 * them at once. Nothing is cached, so results follow the multiline as it stands. On an open
 * multiline FixLastElement keeps the last vertex in step with the last segment.
 */
#include "VyMlineExt.h"

#include "OdDbMlineStyle.h"
#include "OdGeTol.h"

#include <cmath>

namespace
{
// Positions and lengths this close count as equal when pieces are cropped, encoded or matched with
// a segment's end. It is wider than the tolerance given to the intervals, so slivers left by
// interval arithmetic are dropped.
const double kEqual = 1e-10;
const double kIntervalTol = 1e-12;

// Starts from an interval without bounds and sets only the upper one, so it reaches back without
// limit.
OdGeInterval below(double upper)
{
  OdGeInterval i(kIntervalTol);
  i.setUpper(upper);
  return i;
}

OdGeInterval above(double lower)
{
  OdGeInterval i(kIntervalTol);
  i.setLower(lower);
  return i;
}

} // namespace

int CVyMlineExt::VertexCount() const
{
  return m_mline ? m_mline->numVertices() : 0;
}

bool CVyMlineExt::IsOpen() const
{
  return m_mline && !m_mline->closedMline();
}

// The count comes from the style, opened anew on each call. Without a multiline or a style it is
// 0, and Validate then rejects every element.
int CVyMlineExt::GetElementCount() const
{
  if (!m_mline)
    return 0;
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_mline->style().openObject().get());
  return style ? style->numElements() : 0;
}

bool CVyMlineExt::Validate(int vertex, int element) const
{
  return vertex >= 0 && vertex < VertexCount() && element >= 0 && element < GetElementCount();
}

// On a closed multiline the last vertex is followed by the first: with 4 vertices, 3 gives 0. On
// an open one it gives -1, which GetElementSeg and GetElementBounds take as a segment of no
// length.
int CVyMlineExt::GetNextVert(int vertex) const
{
  const int n = VertexCount();
  if (vertex < 0 || vertex >= n)
    return -1;
  if (vertex == n - 1)
    return IsOpen() ? -1 : 0;
  return vertex + 1;
}

// Checks the element but not the multiline or the vertex; callers must have done that.
std::vector<double> CVyMlineExt::Params(int vertex, int element) const
{
  OdMLSegmentArray params;
  m_mline->getParametersAt(vertex, params);
  if (element < 0 || element >= int(params.size()))
    return {};
  return params[size_t(element)].m_SegParams;
}

// The multiline takes the parameters of all elements at a vertex together, so the array is read,
// one entry replaced and the whole written back.
void CVyMlineExt::SetParams(int vertex, int element, const std::vector<double>& values)
{
  OdMLSegmentArray params;
  m_mline->getParametersAt(vertex, params);
  if (element < 0 || element >= int(params.size()))
    return;
  params[size_t(element)].m_SegParams = values;
  m_mline->setParametersAt(vertex, params);
}

double CVyMlineExt::GetMiterDist(int vertex, int element) const
{
  if (vertex < 0 || vertex >= VertexCount() || element < 0)
    return 0.0;
  const std::vector<double> p = Params(vertex, element);
  return p.empty() ? 0.0 : p.front();
}

CVyPointOnMline CVyMlineExt::GetElementStartOnMline(int vertex, int element) const
{
  CVyPointOnMline result;
  const int n = VertexCount();
  // On a closed multiline an index past the end wraps round: with 4 vertices, 4 means vertex 0.
  if (!IsOpen() && n > 0 && vertex >= n)
    vertex %= n;
  result.m_mline = m_mline;
  result.m_seg = vertex;
  result.m_elem = element;
  if (vertex < 0 || vertex >= n)
    return result;
  // Coincident vertices may leave no miter: the start is then the vertex itself.
  const OdGeVector3d miter = m_mline->miterAt(vertex);
  // The stored miter value is a distance, so the miter vector is brought to unit length before it
  // is scaled.
  const double length = miter.length();
  result.m_point = m_mline->vertexAt(vertex);
  if (length > OdGeContext::gTol.equalVector())
    result.m_point += miter / length * GetMiterDist(vertex, element);
  return result;
}

OdGePoint3d CVyMlineExt::GetElementStart(int vertex, int element) const
{
  return GetElementStartOnMline(vertex, element).m_point;
}

OdGeLineSeg3d CVyMlineExt::GetElementSeg(int vertex, int element) const
{
  const OdGePoint3d start = GetElementStart(vertex, element);
  const int next = GetNextVert(vertex);
  return OdGeLineSeg3d(start, next < 0 ? start : GetElementStart(next, element));
}

CVyPointOnMline CVyMlineExt::GetStartPoint(int element) const
{
  return GetElementStartOnMline(0, element);
}

// A closed multiline ends where it starts. The index n - 1 marks the point as the end of the
// closing segment rather than the start of the first one.
CVyPointOnMline CVyMlineExt::GetEndPoint(int element) const
{
  const int n = VertexCount();
  if (IsOpen())
    return GetElementStartOnMline(n - 1, element);
  CVyPointOnMline end = GetElementStartOnMline(0, element);
  end.m_seg = n - 1;
  return end;
}

// The length is taken between the element's own start points, not between the vertices, since
// mitered corners make elements at different offsets differ in length.
OdGeInterval CVyMlineExt::GetElementBounds(int vertex, int element) const
{
  const int n = VertexCount();
  const int next = GetNextVert(vertex);
  const double length = next < 0 ? 0.0 : GetElementStart(vertex, element).distanceTo(GetElementStart(next, element));
  if (IsOpen() && vertex == n - 1)
    return above(0.0);
  if (IsOpen() && vertex == 0)
    return below(length);
  return OdGeInterval(0.0, length, kIntervalTol);
}

// With the list {m, 0, 3, 6} and bounds [0, 10] the pieces are [0, 3] and [6, 10]: the 6 has no
// end stored and runs to the bound. A list with the miter alone gives no pieces, so the element is
// invisible there.
void CVyMlineExt::GetChunks(int vertex, int element, OdGeIntervalArray& out) const
{
  out.clear();
  if (!Validate(vertex, element))
    return;
  const OdGeInterval bounds = GetElementBounds(vertex, element);
  const std::vector<double> p = Params(vertex, element);
  for (size_t i = 1; i < p.size();)
  {
    OdGeInterval chunk = i + 1 == p.size() ? above(p[i]) : OdGeInterval(p[i], p[i + 1], kIntervalTol);
    i += i + 1 == p.size() ? 1 : 2;
    OdGeInterval common;
    if (chunk.intersectWith(bounds, common))
      out.push_back(common);
  }
  // At the last vertex a single start without an end is the mark set by FixLastElement, not a
  // piece that runs on forever.
  if (IsOpen() && vertex == VertexCount() - 1 && out.size() == 1 && !out.front().isBoundedAbove())
    out.clear();
}

OdGeIntervalArray CVyMlineExt::CropChunksByElementBounds(int vertex, int element, const OdGeIntervalArray& chunks) const
{
  OdGeIntervalArray out;
  const OdGeInterval bounds = GetElementBounds(vertex, element);
  for (const OdGeInterval& chunk : chunks)
  {
    OdGeInterval common;
    if (bounds.intersectWith(chunk, common) && std::fabs(common.length()) > kEqual)
      out.push_back(common);
  }
  return out;
}

// The reverse of GetChunks: with bounds [0, 10] the chunks [0, 3] and [6, 10] become 0, 3, 6. Past
// the last vertex of an open multiline there is no upper bound, so an end is written there.
std::vector<double> CVyMlineExt::EncodeChunks(int vertex, int element, const OdGeIntervalArray& chunks) const
{
  std::vector<double> out;
  const OdGeInterval bounds = GetElementBounds(vertex, element);
  for (const OdGeInterval& chunk : CropChunksByElementBounds(vertex, element, chunks))
  {
    // A chunk that still lacks a bound after cropping has no number to store for it.
    if (!chunk.isBounded())
      continue;
    out.push_back(chunk.lowerBound());
    // A chunk that runs to the end of the segment leaves its end unsaid.
    if (!(bounds.isBoundedAbove() && bounds.upperBound() - kEqual <= chunk.upperBound()))
      out.push_back(chunk.upperBound());
  }
  return out;
}

void CVyMlineExt::SetChunks(int vertex, int element, const OdGeIntervalArray& chunks)
{
  if (!Validate(vertex, element))
    return;
  std::vector<double> p = Params(vertex, element);
  if (p.empty())
    p.push_back(0.0);
  // The miter distance is kept, and everything after it is replaced.
  p.resize(1);
  const std::vector<double> encoded = EncodeChunks(vertex, element, chunks);
  p.insert(p.end(), encoded.begin(), encoded.end());
  SetParams(vertex, element, p);
  const int n = VertexCount();
  if (IsOpen() && (vertex == n - 2 || vertex == n - 1))
    FixLastElement(element);
}

// Compares the end of the last segment's final piece with the segment's end. If they meet, a bare
// {m} at the last vertex becomes {m, 0}; if not, {m, 0} goes back to {m}. A longer list such as
// {m, 0, 2}, a piece running 2 past the vertex, is left as it is. It writes through SetParams,
// because SetChunks would call it again.
void CVyMlineExt::FixLastElement(int element)
{
  const int n = VertexCount();
  if (element < 0 || element >= GetElementCount() || !IsOpen() || n < 2)
    return;
  const double end = GetElementBounds(n - 2, element).upperBound();
  std::vector<double> p = Params(n - 1, element);
  OdGeIntervalArray chunks;
  GetChunks(n - 2, element, chunks);
  if (!chunks.empty() && std::fabs(chunks.back().upperBound() - end) <= kEqual)
  {
    if (p.size() == 1)
      p.push_back(0.0);
  }
  else if (p.size() == 2 && std::fabs(p[1]) <= kEqual)
    p.pop_back();
  SetParams(n - 1, element, p);
}

// Taking [3, 5] out of [0, 10] leaves two pieces, [0, 3] and [5, 10]; a cut that covers the chunk
// leaves none.
OdGeIntervalArray CVyMlineExt::CutChunk(const OdGeInterval& chunk, const OdGeInterval& cut)
{
  OdGeInterval first, second;
  const int count = chunk.subtract(cut, first, second);
  OdGeIntervalArray out;
  if (count >= 1)
    out.push_back(first);
  if (count >= 2)
    out.push_back(second);
  return out;
}

void CVyMlineExt::CutElement(int vertex, int element, const OdGeInterval& cut)
{
  OdGeIntervalArray chunks, left;
  GetChunks(vertex, element, chunks);
  for (const OdGeInterval& chunk : chunks)
    for (const OdGeInterval& piece : CutChunk(chunk, cut))
      left.push_back(piece);
  SetChunks(vertex, element, left);
}

// Joins the new piece with the chunks it touches and keeps the list ascending. Welding [1, 4] into
// [0, 2], [3, 5], [8, 10] grows the piece to [0, 4] and then [0, 5], and gives [0, 5], [8, 10].
void CVyMlineExt::WeldElement(int vertex, int element, const OdGeInterval& weld)
{
  OdGeIntervalArray chunks;
  GetChunks(vertex, element, chunks);
  OdGeIntervalArray out;
  OdGeInterval merged = weld;
  bool placed = false;
  bool merging = false;
  for (const OdGeInterval& chunk : chunks)
  {
    if (!chunk.isDisjoint(merged))
    {
      OdGeInterval joined;
      merged.getMerge(chunk, joined);
      merged = joined;
      merging = true;
    }
    else if (!placed && (merging || (merged.isBoundedAbove() && chunk.lowerBound() - merged.upperBound() > kEqual)))
    {
      out.push_back(merged);
      placed = true;
      merging = false;
      out.push_back(chunk);
    }
    else
      out.push_back(chunk);
  }
  // No chunk lay beyond the piece, or there were none at all.
  if (!placed)
    out.push_back(merged);
  SetChunks(vertex, element, out);
}

// Starts and ends alternate, so closing a gap takes an interval over both its ends: on {m, 0, 3,
// 6} the interval [2, 7] leaves {m, 0}. Removing one value of a pair swaps the roles of those
// after it.
void CVyMlineExt::ClearParams(int vertex, int element, const OdGeInterval& interval)
{
  if (!Validate(vertex, element))
    return;
  std::vector<double> p = Params(vertex, element);
  for (size_t i = 1; i < p.size();)
  {
    if (interval.contains(p[i]))
      p.erase(p.begin() + std::ptrdiff_t(i));
    else
      ++i;
  }
  // The miter alone would mean invisible; a start at 0 draws the whole segment.
  if (p.size() == 1)
    p.push_back(0.0);
  SetParams(vertex, element, p);
  const int n = VertexCount();
  if (IsOpen() && (vertex == n - 2 || vertex == n - 1))
    FixLastElement(element);
}

// Gaps vanish but the overhang of an open multiline is kept: {m, -2, 3, 6} on a first segment of
// length 10 gives [-2, 10].
OdGeIntervalArray CVyMlineExt::GetSimplifiedIntervalForElement(int vertex, int element) const
{
  const int n = VertexCount();
  OdGeInterval bounds = GetElementBounds(vertex, element);
  if (!IsOpen() || (vertex > 0 && vertex < n - 1))
    return {bounds};
  OdGeIntervalArray chunks;
  GetChunks(vertex, element, chunks);
  if (vertex == 0)
  {
    double lower = 0.0;
    if (!chunks.empty() && chunks.front().isBoundedBelow() && chunks.front().lowerBound() < -kEqual)
      lower = chunks.front().lowerBound();
    bounds.setLower(lower);
    return {bounds};
  }
  // With no overhang the list shrinks to the miter, and FixLastElement puts the 0 back if the
  // element reaches the vertex.
  if (chunks.empty() || !chunks.back().isBoundedAbove())
    return {};
  bounds.setUpper(chunks.back().upperBound());
  return {bounds};
}

void CVyMlineExt::Simplify()
{
  const int n = VertexCount();
  const int elements = GetElementCount();
  for (int v = 0; v < n; ++v)
    for (int e = 0; e < elements; ++e)
      SetChunks(v, e, GetSimplifiedIntervalForElement(v, e));
}

// The list includes the element itself; a bad index or a missing style leaves it empty.
void CVyMlineExt::GetDuplicateElements(int element, std::vector<int>& out) const
{
  out.clear();
  if (!m_mline)
    return;
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_mline->style().openObject().get());
  if (!style || element < 0 || element >= style->numElements())
    return;
  auto offsetOf = [&](int i) {
    double offset;
    OdCmColor color;
    OdDbObjectId linetype;
    style->getElementAt(i, offset, color, linetype);
    return offset;
  };
  const double offset = offsetOf(element);
  for (int i = 0; i < style->numElements(); ++i)
    if (std::fabs(offsetOf(i) - offset) <= kEqual)
      out.push_back(i);
}

QString CVyMlineExt::Print() const
{
  QString text;
  const int elements = GetElementCount();
  for (int v = 0; v < VertexCount(); ++v)
  {
    for (int e = 0; e < elements; ++e)
      text += QString("vertex: %1, element: %2\n").arg(v).arg(e) + GetParamsText(v, e) + "\n" +
              GetChunksText(v, e) + "\n";
    text += "\n";
  }
  return text;
}

QString CVyMlineExt::GetParamsText(int vertex, int element) const
{
  QString text;
  if (vertex < 0 || vertex >= VertexCount())
    return text;
  for (double value : Params(vertex, element))
    text += QString("%1, ").arg(value, 0, 'f', 1);
  return text;
}

QString CVyMlineExt::GetChunksText(int vertex, int element) const
{
  OdGeIntervalArray chunks;
  GetChunks(vertex, element, chunks);
  QStringList parts;
  for (const OdGeInterval& chunk : chunks)
    parts << GetIntervalText(chunk);
  return parts.join(", ");
}

// Gives texts such as "[1.5 .. 4.0]" or "(-inf .. 4.0]".
QString CVyMlineExt::GetIntervalText(const OdGeInterval& interval)
{
  const QString lower = interval.isBoundedBelow() ? QString("[%1").arg(interval.lowerBound(), 0, 'f', 1) : "(-inf";
  const QString upper = interval.isBoundedAbove() ? QString("%1]").arg(interval.upperBound(), 0, 'f', 1) : "inf)";
  return lower + " .. " + upper;
}
