#pragma once
#include "CVyVertexTracker.h"
#include "OdDbObjectId.h"
#include "VyCommandPEdit.h"

class OdDbObjectIterator;
class OdDbVertex;

// The current vertex of EDITPOLYLINE's vertex editing: it counts the vertices that can be
// edited (the drawn and frame vertices, not those fitting added), keeps the index of the
// current one and moves it over the vertices shown in the active view, and puts the marker on
// it. It keeps no ids between calls: every call walks the vertices afresh, since the
// operations add and remove vertices. A lightweight polyline is edited in its 2D form.
class CVyPEditTracker : public CVyVertexTracker
{
public:
  CVyPEditTracker(OdDbObjectId polyline, CVyCommandPEdit::PolylineType::Type kind);

  OdSmartPtr<OdDbObjectIterator> GetVertexIterator();
  bool isCorrectVertexType(const OdSmartPtr<OdDbObjectIterator>& it) const;
  OdGePoint3d GetPosition(const OdSmartPtr<OdDbObject>& vertex) const;
  int GetCount() const { return m_count; }
  int GetCurrent() const { return m_current; }
  OdDbObjectId GetCurrentVertex();
  CVyCommandPEdit::PolylineType::Type GetKind() const { return m_kind; }
  OdDbObjectId GetPolyline() const { return m_polyline; }

  bool Update();
  bool Next();
  bool Previous();
  bool Left();
  bool Right();
  bool Up();
  bool Down();
  bool Step(int delta, bool repeat);

  void OnInsert();
  void OnMove() { Update(); }
  void OnStraighten(int);
  void OnBreak(int index);

  bool IsClosed() const;
  void SetUnClosed();

private:
  // Tries the candidates start + delta, start + 2 delta, ... (only the first unless repeat);
  // back to the start when none is shown.
  bool Walk(int delta, bool repeat);
  void Recount();
  bool Shown(const OdGePoint3d& point) const;

  int m_count = 0;
  int m_current = 0;
  CVyCommandPEdit::PolylineType::Type m_kind;
  int m_meshN = 0;
  int m_meshM = 0;
  OdDbObjectId m_polyline;
};
