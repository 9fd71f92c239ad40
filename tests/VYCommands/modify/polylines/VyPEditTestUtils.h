/*
 * Builds the entities that the polyline editing tests work on and runs commands against them.
 * PEditDrawing owns the session, and its creating methods add an entity to that session's document
 * and hand back the id, not the object, so that a test can look the entity up again after a
 * command has changed it. The as template does that lookup by class, and ScopedPlineType holds a
 * host setting for the length of a scope. Ids and database pointers are of use only while the
 * drawing they came from exists.
 */
#pragma once
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbArc.h"
#include "OdDbLine.h"
#include "OdDbPolygonMesh.h"
#include "OdDbPolygonMeshVertex.h"
#include "VyPlineTestUtils.h"

#include <vector>

// Drawings for the polyline editing tests.
struct PEditDrawing
{
  VyTestSession session;

  CVyDatabase* db() { return session.Document()->GetDatabase(); }

  // Bulges may be fewer than points; the missing ones are 0, so {0.5} bends the first segment
  // alone. The width applies to both ends of every vertex, the last included.
  OdDbObjectId lightweight(const std::vector<OdGePoint2d>& points, const std::vector<double>& bulges = {},
                           bool closed = false, double width = 0.0)
  {
    OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
    for (size_t i = 0; i < points.size(); ++i)
      polyline->addVertexAt(unsigned(i), points[i], i < bulges.size() ? bulges[i] : 0.0, width, width);
    polyline->setClosed(closed);
    addEntity(session.Document(), polyline);
    return polyline->objectId();
  }

  OdDbObjectId old(const std::vector<OdGePoint2d>& points, const std::vector<double>& bulges = {},
                   bool closed = false)
  {
    OdSmartPtr<OdDb2dPolyline> polyline = OdDb2dPolyline::createObject();
    // The polyline joins the drawing before it gets its vertices, since these are objects of their
    // own here and not plain data as in the lightweight form.
    addEntity(session.Document(), polyline);
    for (size_t i = 0; i < points.size(); ++i)
    {
      OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::createObject();
      vertex->setPosition(OdGePoint3d(points[i].x, points[i].y, 0));
      vertex->setBulge(i < bulges.size() ? bulges[i] : 0.0);
      polyline->appendVertex(vertex.get());
    }
    polyline->setClosed(closed);
    return polyline->objectId();
  }

  OdDbObjectId poly3d(const std::vector<OdGePoint3d>& points)
  {
    OdSmartPtr<OdDb3dPolyline> polyline = OdDb3dPolyline::createObject();
    addEntity(session.Document(), polyline);
    for (const OdGePoint3d& p : points)
    {
      OdSmartPtr<OdDb3dPolylineVertex> vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPosition(p);
      polyline->appendVertex(vertex.get());
    }
    return polyline->objectId();
  }

  OdDbObjectId line(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(a);
    line->setEndPoint(b);
    addEntity(session.Document(), line);
    return line->objectId();
  }

  OdDbObjectId arc(const OdGePoint3d& center, double radius, double startDeg, double endDeg)
  {
    OdSmartPtr<OdDbArc> arc = OdDbArc::createObject();
    arc->setCenter(center);
    arc->setRadius(radius);
    // The angles are given in degrees and stored in radians, so 90 becomes about 1.5708.
    arc->setStartAngle(startDeg * M_PI / 180.0);
    arc->setEndAngle(endDeg * M_PI / 180.0);
    addEntity(session.Document(), arc);
    return arc->objectId();
  }

  // A mesh of 2 rows (M) of 3 vertices (N) at z = row.
  OdDbObjectId mesh3x2()
  {
    OdSmartPtr<OdDbPolygonMesh> mesh = OdDbPolygonMesh::createObject();
    mesh->setMSize(2);
    mesh->setNSize(3);
    addEntity(session.Document(), mesh);
    // N runs fastest, so vertex (m, n) has index m * 3 + n: the first row is 0 to 2, the second 3
    // to 5. Tests that walk the mesh rely on this order.
    for (int m = 0; m < 2; ++m)
      for (int n = 0; n < 3; ++n)
      {
        OdSmartPtr<OdDbPolygonMeshVertex> vertex = OdDbPolygonMeshVertex::createObject();
        vertex->setPosition(OdGePoint3d(n * 10.0, m * 10.0, m));
        mesh->appendVertex(vertex.get());
      }
    return mesh->objectId();
  }

  QString run(const QStringList& lines) { return session.Run(lines); }
  // Matches a part of the prompt text. A test that counts the prompts of a later run clears the
  // transcript first.
  QStringList prompts(const char* containing) { return session.CommandLine().Prompts().filter(containing); }
};

// Opens for reading, and the result is null when the object is of another class, which is how
// tests ask what form a polyline has now. Release it before a command or an undo changes the
// object.
template <class T>
OdSmartPtr<T> as(OdDbObjectId id)
{
  return T::cast(id.openObject().get());
}

// Sets the host's polyline type for the scope.
class ScopedPlineType
{
public:
  // The old value is read before the body sets the new one.
  ScopedPlineType(OdDbDatabase* db, OdInt16 type) : m_db(db), m_saved(db->appServices()->getPLINETYPE())
  {
    db->appServices()->setPLINETYPE(type);
  }
  // Also runs when a failed assertion leaves the test early, so the setting does not leak into the
  // next case.
  ~ScopedPlineType() { m_db->appServices()->setPLINETYPE(m_saved); }

private:
  // Not owned; the database has to outlive this object.
  OdDbDatabase* m_db;
  OdInt16 m_saved;
};
