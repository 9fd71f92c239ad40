#pragma once
#include "CVyGripPointEx.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

class CVyDatabase;

// The plane points are answered in while a grip is edited: the plane of the one entity whose
// grip is hot (when it is flat and its plane is not the view's), or the
// view's own plane at the grip's height. Apply puts it on the active viewport before an
// input, Restore gives the viewport its coordinate system and elevation back afterwards.
class CVyGripWorkingPlane
{
public:
  CVyGripWorkingPlane(CVyDatabase* database, const CVyGripPointExArray& grips, const OdGePoint3d& gripPoint);

  void Apply();
  void Restore();
  bool UsesEntityPlane() const { return m_entityPlane; }

  // Applies the plane for its scope; whatever way the scope is left, the view is given back.
  class Scope
  {
  public:
    explicit Scope(CVyGripWorkingPlane& plane) : m_plane(plane) { m_plane.Apply(); }
    ~Scope() { m_plane.Restore(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    CVyGripWorkingPlane& m_plane;
  };

private:
  void SetView(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, double elevation,
               bool withUcs);
  void ChooseEntityPlane(const CVyGripPointExArray& grips);

  CVyDatabase* m_database;
  OdGePoint3d m_savedOrigin;
  OdGeVector3d m_savedX = OdGeVector3d::kXAxis;
  OdGeVector3d m_savedY = OdGeVector3d::kYAxis;
  double m_savedElevation = 0.0;
  double m_gripElevation = 0.0;
  bool m_entityPlane = false;
  OdGePoint3d m_origin;
  OdGeVector3d m_x;
  OdGeVector3d m_y;
};
