#pragma once
#include "CVyCommand.h"
#include "OdDbObjectId.h"
#include "OdGePoint2d.h"
#include "OdGePoint3d.h"

class OdDb2dVertex;
class OdDbObject;

// EDITVERTEX: steps through the vertices of one lightweight or 2D polyline and inserts,
// moves, deletes and re-widths them one at a time; each change is made when its option ends.
class CVyCommandVTXEdit : public CVyCommand
{
public:
  CVyCommandVTXEdit() = default;

  OdString globalName() const override { return L"_EDITVERTEX"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1217; }

private:
  // Vertex operations by polyline kind; other entities have no vertices. Points are world
  // points, written in the polyline's plane.
  int numVerts(OdDbObjectId id);
  OdGePoint3d getPointAt(OdDbObjectId id, unsigned int index);
  OdSmartPtr<OdDb2dVertex> getVertexAt(OdSmartPtr<OdDbObject> polyline, unsigned int index);
  void addVertexAt(OdDbObjectId id, unsigned int index, const OdGePoint3d& point);
  void changeVertexPosition(OdDbObjectId id, unsigned int index, const OdGePoint3d& point);
  void removeVertex(OdDbObjectId id, unsigned int index);
  void setWidthsAt(OdDbObjectId id, unsigned int index, double startWidth, double endWidth);
};
