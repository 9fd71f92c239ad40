#pragma once
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"
#include "OdGi.h"
#include "OdString.h"

// The receiving end of a drawing conveyor: the primitives a drawable drew, in world
// coordinates, as the node before it hands them on.
class OdGiConveyorGeometry
{
public:
  virtual ~OdGiConveyorGeometry() = default;
  virtual void polylineProc(int numPoints, const OdGePoint3d* points, const OdGeVector3d* normal,
                            const OdGeVector3d* extrusion, OdGsMarker baseSubEntMarker) = 0;
  virtual void polygonProc(int numPoints, const OdGePoint3d* points, const OdGeVector3d* normal,
                           const OdGeVector3d* extrusion) = 0;
  virtual void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                          const OdGeVector3d* extrusion) = 0;
  virtual void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                               const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType,
                               const OdGeVector3d* extrusion) = 0;
  virtual void ellipArcProc(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                            const OdGeVector3d& minorAxis, double startAngle, double sweepAngle) = 0;
  virtual void textProc(const OdGePoint3d& position, const OdGeVector3d& direction,
                        const OdGeVector3d& normal, double height, const OdString& message) = 0;
  virtual void shellProc(int numVertices, const OdGePoint3d* vertices, int faceListSize,
                         const int* faceList) = 0;
  virtual void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) = 0;
  virtual void rayProc(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) = 0;
};

// A geometry that ignores every primitive: the base of nodes that take only some of them, and
// the destination of an output that leads nowhere.
class OdGiEmptyGeometry : public OdGiConveyorGeometry
{
public:
  // The shared geometry of outputs that lead nowhere.
  static OdGiConveyorGeometry& kVoid();

  void polylineProc(int, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*, OdGsMarker) override {}
  void polygonProc(int, const OdGePoint3d*, const OdGeVector3d*, const OdGeVector3d*) override {}
  void circleProc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d*) override {}
  void circularArcProc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double, OdGiArcType,
                       const OdGeVector3d*) override
  {
  }
  void ellipArcProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, double) override {}
  void textProc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, double, const OdString&) override {}
  void shellProc(int, const OdGePoint3d*, int, const int*) override {}
  void xlineProc(const OdGePoint3d&, const OdGePoint3d&) override {}
  void rayProc(const OdGePoint3d&, const OdGePoint3d&) override {}
};
