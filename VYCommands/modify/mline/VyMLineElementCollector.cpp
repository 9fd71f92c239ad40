/*
 * Breaks a multiline into straight pieces, keyed by segment and element, and finds where two
 * pieces meet. Collect copies the multiline into a temporary database, gives the copy a plainer
 * style and draws it; the drawn polylines arrive in polylineProc, which fills the map. The pieces
 * refer to the original multiline, not to the copy, so they outlast the temporary database.
 * Intersect works on such pieces and on those of GetMainElementList, which needs no drawing.
 */
#include "VyMLineElementCollector.h"

#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbIdMapping.h"
#include "OdDbMlineStyle.h"
#include "OdError.h"
#include "VyMLEditVectorizer.h"
#include "VyMlineExt.h"

// Only the two ends of an open multiline can be extended. With n = 4 the segments are 0 to 2:
// segment 0 gets a ray running back from its start, segment 2 one running on from its end. With n
// = 2 the only segment gets both.
CVyMLineElementCollector::ElementInfo::ElementInfo(OdDbMlinePtr mline, int seg, int elem, const OdGeLineSeg3d& line)
  : m_mline(std::move(mline)), m_seg(seg), m_elem(elem), m_line(line)
{
  if (!m_mline || m_mline->closedMline())
    return;
  const int n = m_mline->numVertices();
  const OdGeVector3d along = line.endPoint() - line.startPoint();
  if (seg == 0)
    m_extensionRays.emplace_back(line.startPoint(), -along);
  if (seg == n - 2)
    m_extensionRays.emplace_back(line.endPoint(), along);
}

// Gives 1 for a ray running on past the piece's end, -1 for one running back past its start, and 0
// for one not along the piece.
int CVyMLineElementCollector::ElementInfo::GetExtensionDir(const OdGeRay3d& ray) const
{
  const OdGeVector3d along = m_line.endPoint() - m_line.startPoint();
  const OdGeVector3d dir = ray.direction();
  if (dir.isCodirectionalTo(along))
    return 1;
  if (dir.isCodirectionalTo(-along))
    return -1;
  return 0;
}

// Tries the pieces themselves first, then the rays of a, then those of b, then ray against ray;
// the first hit wins, so a real crossing goes before an extended one. The result is written only
// when true is returned.
bool CVyMLineElementCollector::ElementInfo::Intersect(const ElementInfo& a, const ElementInfo& b, bool extendA,
                                                      bool extendB, CVyMLineIntersectionPoint& result)
{
  if (a.m_mline.get() == b.m_mline.get() && a.m_mline)
  {
    const int d = std::abs(a.m_seg - b.m_seg);
    // Neighbouring segments of one multiline share a vertex, which would otherwise be reported as
    // a crossing.
    if (d <= 1)
      return false;
    if (a.m_mline->closedMline() && d == a.m_mline->numVertices() - 1)
      return false;
  }
  OdGePoint3d point;
  if (a.m_line.intersectWith(b.m_line, point))
  {
    result = CreateIntPt(a, b, point, 0, 0);
    return true;
  }
  if (extendA)
    for (const OdGeRay3d& ray : a.m_extensionRays)
      if (ray.intersectWith(b.m_line, point))
      {
        result = CreateIntPt(a, b, point, a.GetExtensionDir(ray), 0);
        return true;
      }
  if (extendB)
  {
    for (const OdGeRay3d& ray : b.m_extensionRays)
      if (ray.intersectWith(a.m_line, point))
      {
        result = CreateIntPt(a, b, point, 0, b.GetExtensionDir(ray));
        return true;
      }
    if (extendA)
      for (const OdGeRay3d& rayA : a.m_extensionRays)
        for (const OdGeRay3d& rayB : b.m_extensionRays)
        {
          // Parallel rays have no single point of intersection.
          if (rayA.direction().isParallelTo(rayB.direction()))
            continue;
          if (rayA.intersectWith(rayB, point))
          {
            result = CreateIntPt(a, b, point, a.GetExtensionDir(rayA), b.GetExtensionDir(rayB));
            return true;
          }
        }
  }
  return false;
}

bool CVyMLineElementCollector::Collect(OdDbMlinePtr mline, bool allElements)
{
  // Counted on the original, because the copy's style may be cut down to two elements. It is set
  // before drawing, since polylineProc reads it.
  m_lastElement = CVyMlineExt(mline).GetElementCount() - 1;
  m_allElements = allElements;
  m_mline = mline;
  m_polylineCount = 0;
  m_elements.clear();
  CVyMLEditVectorizer vectorizer;
  input().addSourceNode(vectorizer.output());
  CVyDatabasePtr tempDb;
  OdDbMlinePtr copy;
  bool copied = true;
  try
  {
    SimplifyMline(mline, tempDb, copy, allElements);
    if (copy)
    {
      vectorizer.setDatabase(tempDb.get());
      vectorizer.draw(copy.get());
    }
  }
  catch (const OdError&)
  {
    // A multiline that cannot be copied gives no pieces; the caller sees the empty map.
    m_elements.clear();
    copied = false;
  }
  // Reached after a failed copy too. The vectorizer is a local object, so its output has to be
  // detached from input() before it goes out of scope.
  input().removeSourceNode(vectorizer.output());
  // The copy lives in the temporary database and is therefore released before it.
  copy = OdDbMlinePtr();
  tempDb = CVyDatabasePtr();
  return copied;
}

void CVyMLineElementCollector::polylineProc(int numPoints, const OdGePoint3d* points, const OdGeVector3d*,
                                            const OdGeVector3d*, OdGsMarker)
{
  // With all elements drawn, the polyline's number is the element's number. Otherwise the style
  // holds just the two outer elements: for a multiline of 4, the first polyline becomes element 0
  // and the second element 3.
  const int elem = m_allElements ? m_polylineCount : (m_polylineCount == 0 ? 0 : m_lastElement);
  for (int i = 0; i + 1 < numPoints; ++i)
  {
    const std::pair<int, int> key(i, elem);
    // emplace would keep an older piece under the same key, so that one is erased and the later
    // polyline wins.
    m_elements.erase(key);
    m_elements.emplace(key, ElementInfo(m_mline, i, elem, OdGeLineSeg3d(points[i], points[i + 1])));
  }
  ++m_polylineCount;
}

// The pointer leads into the map and is good only until the next Collect clears it. Null means
// that there is no such piece.
const CVyMLineElementCollector::ElementInfo* CVyMLineElementCollector::GetElementAt(int seg, int elem) const
{
  auto found = m_elements.find(std::make_pair(seg, elem));
  return found == m_elements.end() ? nullptr : &found->second;
}

// Gives the segments between the multiline's own vertices, marked with element -2 to tell them
// from drawn elements, which count from 0.
std::list<CVyMLineElementCollector::ElementInfo> CVyMLineElementCollector::GetMainElementList() const
{
  std::list<ElementInfo> out;
  if (!m_mline)
    return out;
  const int n = m_mline->numVertices();
  for (int s = 0; s + 1 < n; ++s)
    out.emplace_back(m_mline, s, -2, OdGeLineSeg3d(m_mline->vertexAt(s), m_mline->vertexAt(s + 1)));
  // A closed multiline has one segment more, from the last vertex back to vertex 0. With 4
  // vertices it is segment 3.
  if (m_mline->closedMline() && n > 0)
    out.emplace_back(m_mline, n - 1, -2, OdGeLineSeg3d(m_mline->vertexAt(n - 1), m_mline->vertexAt(0)));
  return out;
}

std::list<CVyMLineElementCollector::ElementInfo> CVyMLineElementCollector::GetElementList(const ElementMap& elements)
{
  std::list<ElementInfo> out;
  for (const auto& entry : elements)
    out.push_back(entry.second);
  return out;
}

std::list<CVyMLineElementCollector::ElementInfo> CVyMLineElementCollector::GetElementList(const ElementMap& elements,
                                                                                        int elem)
{
  std::list<ElementInfo> out;
  for (const auto& entry : elements)
    if (entry.first.second == elem)
      out.push_back(entry.second);
  return out;
}

std::list<CVyMLineElementCollector::ElementInfo>
CVyMLineElementCollector::GetElementList(const ElementMap& elements, int elem, int segA, int segB)
{
  std::list<ElementInfo> out;
  // The segments may be given in either order and both are included: 3 and 1 give 1, 2 and 3. One
  // without a piece is skipped.
  for (int s = std::min(segA, segB); s <= std::max(segA, segB); ++s)
  {
    auto found = elements.find(std::make_pair(s, elem));
    if (found != elements.end())
      out.push_back(found->second);
  }
  return out;
}

CVyMLineIntersectionPoint CVyMLineElementCollector::CreateIntPt(const ElementInfo& a, const ElementInfo& b,
                                                                const OdGePoint3d& point, int extensionDirA,
                                                                int extensionDirB)
{
  CVyPointOnMline first{a.m_mline, a.m_seg, a.m_elem, extensionDirA, point};
  CVyPointOnMline second{b.m_mline, b.m_seg, b.m_elem, extensionDirB, point};
  return CVyMLineIntersectionPoint(first, second);
}

// Leaves a simplified copy in a database of its own, which the caller must hold for as long as it
// uses the copy. For a null multiline the copy stays null and Collect draws nothing.
void CVyMLineElementCollector::SimplifyMline(OdDbMlinePtr mline, CVyDatabasePtr& tempDb, OdDbMlinePtr& copy,
                                             bool allElements)
{
  CVySystemServices* services = GetVySystemServices();
  CVyApplicationServices* application = services ? services->GetApplicationServices() : nullptr;
  tempDb = application ? application->CreateDatabase(1, 0) : CVyDatabasePtr(new CVyDatabase(true));
  copy = OdDbMlinePtr();
  if (!mline)
    return;
  // A multiline outside a database has no object id to map, so it is cloned directly and appended
  // to the temporary database.
  if (!mline->database())
  {
    copy = OdDbMline::cast(mline->clone().get());
    OdDbBlockTableRecordPtr space = tempDb->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
    space->appendOdDbEntity(copy);
  }
  else
  {
    OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcWblock, tempDb.get());
    mline->database()->wblockCloneObjects({mline->objectId()}, tempDb->getModelSpaceId(), *mapping, OdDb::kDrcReplace,
                                          false);
    OdDbIdPair pair(mline->objectId());
    // Collect catches this error, clears the map and returns false.
    if (!mapping->compute(pair) || !pair.isCloned())
      throw OdError(eNotApplicable, L"The multiline could not be copied");
    copy = pair.value().safeOpenObject(OdDb::kForWrite);
  }
  copy->setStyle(CreateSimplifiedStyle(copy, allElements, tempDb));
  CVyMlineExt(copy).Simplify();
}

OdDbObjectId CVyMLineElementCollector::CreateSimplifiedStyle(OdDbMlinePtr mline, bool allElements, CVyDatabasePtr& db)
{
  OdDbMlineStylePtr source = OdDbMlineStyle::cast(mline->style().openObject().get());
  if (!source)
    return OdDbObjectId();
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(source->clone().get());
  // Miters and caps are lines of their own, and polylineProc would take them for elements, as it
  // numbers whatever polylines arrive.
  style->setFlags(OdUInt16(style->flags() & ~(OdDbMlineStyle::kFillOn | OdDbMlineStyle::kShowMiters |
                                                OdDbMlineStyle::kStartSquareCap | OdDbMlineStyle::kStartInnerArcs |
                                                OdDbMlineStyle::kStartRoundCap | OdDbMlineStyle::kEndSquareCap |
                                                OdDbMlineStyle::kEndInnerArcs | OdDbMlineStyle::kEndRoundCap)));
  // Removing from the back keeps the lower indices valid. Of 5 elements, 3, 2 and 1 go, which
  // leaves the outer two.
  if (!allElements && style->numElements() > 2)
    for (int i = style->numElements() - 2; i >= 1; --i)
      style->removeElementAt(i);
  // The suffix gives the changed style an entry of its own, so that it does not replace one with
  // the source's name in the dictionary.
  const OdString name = source->name() + L"_SIMP";
  style->setName(name);
  OdDbDictionaryPtr dictionary = db->getMLStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  return dictionary->setAt(name, style);
}
