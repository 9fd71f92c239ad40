#pragma once
#include "OdGi.h"
#include "OdGiTextStyle.h"
#include "OdString.h"

class OdGeMatrix3d;
class OdGePoint3d;
class OdGeVector3d;
class OdGiDrawable;

// The primitives a drawable draws with, in world coordinates (or in the coordinates of the
// model transform pushed last).
class OdGiGeometry
{
public:
  virtual ~OdGiGeometry() = default;

  // An open chain of points; normal, when given, is the plane of a planar chain.
  virtual void polyline(int numVertices, const OdGePoint3d* vertexList,
                        const OdGeVector3d* normal = nullptr,
                        OdGsMarker baseSubEntMarker = kOdGiNullMarker) = 0;
  // A closed shape; filled when the fill type says so.
  virtual void polygon(int numVertices, const OdGePoint3d* vertexList) = 0;
  virtual void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) = 0;
  // The circle through three points.
  virtual void circle(const OdGePoint3d& first, const OdGePoint3d& second,
                      const OdGePoint3d& third) = 0;
  // From the direction startVector, counter-clockwise about normal by sweepAngle (radians).
  virtual void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                           const OdGeVector3d& startVector, double sweepAngle,
                           OdGiArcType arcType = kOdGiArcSimple) = 0;
  // The arc from start through point to end.
  virtual void circularArc(const OdGePoint3d& start, const OdGePoint3d& point,
                           const OdGePoint3d& end, OdGiArcType arcType = kOdGiArcSimple) = 0;
  // An elliptical arc: centre, the two semi-axes, parameters in radians from the major axis.
  virtual void ellipArc(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                        const OdGeVector3d& minorAxis, double startAngle, double endAngle) = 0;
  // Text at position, along direction, in the plane of normal.
  virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal,
                    const OdGeVector3d& direction, double height, double width, double oblique,
                    const OdString& message) = 0;
  // Text in a text style: its font, width factor and oblique angle. Geometry that shows no
  // fonts draws it as plain text.
  virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal,
                    const OdGeVector3d& direction, double height, const OdString& message,
                    const OdGiTextStyle& style)
  {
    text(position, normal, direction, height, style.widthFactor(), style.obliquingAngle(), message);
  }
  // Faces given as counts followed by vertex indices: {3, 0, 1, 2, 4, 0, 2, 3, 4, ...}.
  virtual void shell(int numVertices, const OdGePoint3d* vertexList, int faceListSize,
                     const int* faceList) = 0;
  // Infinite line through both points; ray from base through the other point.
  virtual void xline(const OdGePoint3d& first, const OdGePoint3d& second) = 0;
  virtual void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) = 0;

  // Draws another drawable inside this one (a block's entities, a tracker's chained preview).
  virtual void draw(const OdGiDrawable* drawable) = 0;

  virtual void pushModelTransform(const OdGeMatrix3d& transform) = 0;
  virtual void popModelTransform() = 0;
};

class OdGiWorldGeometry : public OdGiGeometry
{
};
