#pragma once
// Conversions between our geometry and OpenCASCADE's. Internal to the geometry library: never
// include it from a public header.
#include "OdGeNurbCurve3d.h"

#include <Geom_BSplineCurve.hxx>
#include <Standard_Failure.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

struct OdGeNurbCurve3d::Occ
{
  Handle(Geom_BSplineCurve) curve;
};

namespace OdGeOcc
{
inline gp_Pnt toOcc(const OdGePoint3d& p)
{
  return gp_Pnt(p.x, p.y, p.z);
}

inline gp_Vec toOcc(const OdGeVector3d& v)
{
  return gp_Vec(v.x, v.y, v.z);
}

inline OdGePoint3d fromOcc(const gp_Pnt& p)
{
  return {p.X(), p.Y(), p.Z()};
}

inline OdGeVector3d fromOcc(const gp_Vec& v)
{
  return {v.X(), v.Y(), v.Z()};
}

// A spline of ours from an OpenCASCADE B-spline.
OdGeNurbCurve3d fromOcc(const Handle(Geom_BSplineCurve)& curve);
}
