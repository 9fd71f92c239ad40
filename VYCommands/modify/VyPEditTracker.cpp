/*
 * Keeps one current vertex for polyline and mesh vertex editing and puts the marker on it. An
 * index counts editable vertices only, so GetVertexIterator and isCorrectVertexType together
 * define what it means, and counting and searching both go through that pair. A move tries a
 * candidate index, lets Update check that the vertex exists and is shown, and puts the old index
 * back otherwise. After an edit that adds or removes vertices, the matching On method has to run
 * so that count and index agree with the polyline again.
 */
#include "VyPEditTracker.h"

#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"
#include "CVyView.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbPolygonMesh.h"
#include "OdDbPolygonMeshVertex.h"
#include "OdDbPolyline.h"

typedef CVyCommandPEdit::PolylineType PT;

CVyPEditTracker::CVyPEditTracker(OdDbObjectId polyline, PT::Type kind) : m_kind(kind), m_polyline(polyline)
{
  // For a mesh this first iterator also reads the row length that Left, Right, Up and Down depend
  // on. The pass goes on after a shown vertex is found because it counts as well; when none is
  // shown, the index stays 0 and the marker stays on the first editable vertex.
  OdDbObjectIteratorPtr it = GetVertexIterator();
  bool found = false;
  for (; it && !it->done(); it->step())
  {
    if (!isCorrectVertexType(it))
      continue;
    OdDbObjectPtr vertex = it->entity();
    const OdGePoint3d position = GetPosition(vertex);
    if (m_count == 0)
      SetPoint(position);
    if (!found && Shown(position))
    {
      found = true;
      m_current = m_count;
      SetPoint(position);
    }
    ++m_count;
  }
}

OdSmartPtr<OdDbObjectIterator> CVyPEditTracker::GetVertexIterator()
{
  switch (m_kind)
  {
  case PT::kPolyline:
  case PT::k2dPolyline:
  {
    // A lightweight polyline has no vertex objects to iterate, hence the 2D form. A null iterator
    // is a valid answer, which the loops treat as no vertices.
    OdSmartPtr<OdDb2dPolyline> old = m_kind == PT::kPolyline
                                         ? CVyCommandPEdit::ConvertTo2D(m_polyline)
                                         : OdDb2dPolyline::cast(m_polyline.openObject().get());
    return old ? old->vertexIterator() : OdDbObjectIteratorPtr();
  }
  case PT::k3dPolyline:
  {
    OdSmartPtr<OdDb3dPolyline> poly3d = OdDb3dPolyline::cast(m_polyline.openObject().get());
    return poly3d ? poly3d->vertexIterator() : OdDbObjectIteratorPtr();
  }
  case PT::kPolygonMesh:
  {
    OdSmartPtr<OdDbPolygonMesh> mesh = OdDbPolygonMesh::cast(m_polyline.openObject().get());
    if (!mesh)
      return OdDbObjectIteratorPtr();
    if (m_meshM == 0)
      m_meshM = mesh->mSize();
    // Mesh vertices come row by row with N to a row, so with N = 4 the index 6 is row 1, column 2.
    if (m_meshN == 0)
      m_meshN = mesh->nSize();
    return mesh->vertexIterator();
  }
  default:
    return OdDbObjectIteratorPtr();
  }
}

bool CVyPEditTracker::isCorrectVertexType(const OdSmartPtr<OdDbObjectIterator>& it) const
{
  OdDbObjectPtr vertex = it->entity();
  if (OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::cast(vertex.get()))
    return v->vertexType() == OdDb2dVertex::k2dVertex || v->vertexType() == OdDb2dVertex::k2dSplineCtlVertex;
  if (OdSmartPtr<OdDb3dPolylineVertex> v = OdDb3dPolylineVertex::cast(vertex.get()))
    return v->vertexType() != OdDb3dPolylineVertex::k3dFitVertex;
  return OdDbPolygonMeshVertex::cast(vertex.get()) != nullptr;
}

OdGePoint3d CVyPEditTracker::GetPosition(const OdSmartPtr<OdDbObject>& vertex) const
{
  if (OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::cast(vertex.get()))
  {
    // A 2D vertex stores plane coordinates, and its owner knows the plane; without an owner the
    // stored position is returned as it is.
    OdSmartPtr<OdDb2dPolyline> owner = OdDb2dPolyline::cast(v->ownerId().openObject().get());
    return owner ? owner->vertexPosition(*v) : v->position();
  }
  if (OdSmartPtr<OdDb3dPolylineVertex> v = OdDb3dPolylineVertex::cast(vertex.get()))
    return v->position();
  if (OdSmartPtr<OdDbPolygonMeshVertex> v = OdDbPolygonMeshVertex::cast(vertex.get()))
    return v->position();
  return OdGePoint3d::kOrigin;
}

OdDbObjectId CVyPEditTracker::GetCurrentVertex()
{
  // The type test comes first in the condition, so only editable vertices raise the index. With
  // drawn, fitted, drawn and m_current 1, the third object is returned; an index past the end
  // gives a null id.
  int index = -1;
  for (OdDbObjectIteratorPtr it = GetVertexIterator(); it && !it->done(); it->step())
    if (isCorrectVertexType(it) && ++index == m_current)
      return it->objectId();
  return OdDbObjectId();
}

// Whether the point is on screen in the active view; without a view every point counts as
// shown, so that the marker can still be walked.
bool CVyPEditTracker::Shown(const OdGePoint3d& point) const
{
  CVySystemServices* services = GetVySystemServices();
  CVyDocumentManager* documents = services ? services->GetDocumentManager() : nullptr;
  CVyDocument* document = documents ? documents->GetActiveDocument() : nullptr;
  CVyView* view = document ? document->GetActiveView() : nullptr;
  if (!view)
    return true;
  const OdGePoint3d pixel = view->WorldToPixel(point);
  return pixel.x >= 0.0 && pixel.y >= 0.0 && pixel.x <= view->GetPixelWidth() && pixel.y <= view->GetPixelHeight();
}

bool CVyPEditTracker::Update()
{
  const OdDbObjectId id = GetCurrentVertex();
  OdDbObjectPtr vertex = id.isNull() ? OdDbObjectPtr() : id.openObject();
  if (!OdDbVertex::cast(vertex.get()))
    return false;
  const OdGePoint3d position = GetPosition(vertex);
  if (!Shown(position))
    return false;
  SetPoint(position);
  return true;
}

// True means that the marker sits on a shown vertex, not that it moved, since a failed search ends
// with the start's own Update. With five vertices, current 1 and vertices 2 and 3 off screen, Next
// lands on 4.
bool CVyPEditTracker::Walk(int delta, bool repeat)
{
  const int start = m_current;
  for (int i = start + delta; i >= 0 && i < m_count; i += delta)
  {
    m_current = i;
    if (Update())
      return true;
    if (!repeat)
      break;
  }
  m_current = start;
  return Update();
}

bool CVyPEditTracker::Next()
{
  return Walk(1, true);
}

bool CVyPEditTracker::Previous()
{
  if (m_current == 0 || m_current > m_count)
    return Update();
  return Walk(-1, true);
}

bool CVyPEditTracker::Right()
{
  // The last vertex of its row goes no further.
  if (m_current + 1 >= m_count || m_meshN == 0 || (m_current + 1) % m_meshN == 0)
    return false;
  return Walk(1, false);
}

bool CVyPEditTracker::Left()
{
  // Index - 1 would belong to the row before: with N = 4, index 4 starts row 1 and 4 % 4 is 0.
  if (m_current <= 0 || m_meshN == 0 || m_current % m_meshN == 0)
    return false;
  return Walk(-1, false);
}

bool CVyPEditTracker::Up()
{
  // A row up is m_meshN indices further, from 2 to 6 with N = 4. A stride of 0 must not reach
  // Walk, which would try one hidden vertex forever.
  return m_meshN == 0 ? Update() : Walk(m_meshN, true);
}

bool CVyPEditTracker::Down()
{
  return m_meshN == 0 ? Update() : Walk(-m_meshN, true);
}

// Searches as Walk does, but gives false when no candidate was shown, so the caller can tell a
// refused step from a move.
bool CVyPEditTracker::Step(int delta, bool repeat)
{
  if (delta == 0)
    return Update();
  const int start = m_current;
  for (int i = start + delta; i >= 0 && i < m_count; i += delta)
  {
    m_current = i;
    if (Update())
      return true;
    if (!repeat)
      break;
  }
  m_current = start;
  Update();
  return false;
}

void CVyPEditTracker::Recount()
{
  m_count = 0;
  for (OdDbObjectIteratorPtr it = GetVertexIterator(); it && !it->done(); it->step())
    if (isCorrectVertexType(it))
      ++m_count;
}

void CVyPEditTracker::OnInsert()
{
  Recount();
  Update();
}

void CVyPEditTracker::OnStraighten(int)
{
  Recount();
  if (m_current >= m_count)
    m_current = 0;
  Update();
}

void CVyPEditTracker::OnBreak(int index)
{
  m_count = 0;
  m_current = 0;
  if (m_polyline.isNull())
    return;
  Recount();
  // The index is held within the new count: 7 with five vertices left becomes 4, and a negative
  // one leaves the first vertex current.
  if (index >= 0 && m_count > 0)
    m_current = std::min(index, m_count - 1);
  Update();
}

bool CVyPEditTracker::IsClosed() const
{
  OdSmartPtr<OdDbCurve> curve = OdDbCurve::cast(m_polyline.isNull() ? nullptr : m_polyline.openObject().get());
  return curve && !OdDbPolygonMesh::cast(curve.get()) && curve->isClosed();
}

void CVyPEditTracker::SetUnClosed()
{
  OdDbObjectPtr object = m_polyline.isNull() ? OdDbObjectPtr() : m_polyline.openObject(OdDb::kForWrite);
  if (OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object.get()))
    polyline->setClosed(false);
  else if (OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get()))
    old->makeOpen();
  else if (OdSmartPtr<OdDb3dPolyline> poly3d = OdDb3dPolyline::cast(object.get()))
    poly3d->makeOpen();
}
