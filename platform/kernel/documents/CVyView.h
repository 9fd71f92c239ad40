#pragma once
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

class OdGeExtents3d;

// A document's view of its drawing: what part of the plane is shown in a window of how many
// pixels. Picking and snapping turn pixel sizes into drawing units through it.
class CVyView
{
public:
  OdGePoint3d GetCenter() const { return m_center; }
  void SetCenter(const OdGePoint3d& center) { m_center = center; }
  // The height of the shown area in drawing units; always positive.
  double GetHeight() const { return m_height; }
  void SetHeight(double height);
  // The direction from the drawing towards the viewer, a unit vector; (0, 0, 1) in plan view.
  OdGeVector3d GetViewDirection() const { return m_direction; }
  // A zero vector is refused.
  bool SetViewDirection(const OdGeVector3d& direction);
  int GetPixelWidth() const { return m_pixelWidth; }
  int GetPixelHeight() const { return m_pixelHeight; }
  void SetPixelSize(int width, int height);

  // Shows the extents whole, with a margin, in plan; invalid extents (an empty drawing) show
  // 10 units around the origin. Window and headless documents zoom alike.
  void ZoomExtents(const OdGeExtents3d& extents);

  // Drawing units per pixel.
  double GetUnitsPerPixel() const { return m_height / m_pixelHeight; }
  double PixelsToUnits(double pixels) const { return pixels * GetUnitsPerPixel(); }
  // Between world points and window pixels (origin top left, y down); z is dropped.
  OdGePoint3d WorldToPixel(const OdGePoint3d& world) const;
  OdGePoint3d PixelToWorld(double px, double py) const;
  // The same mapping as a matrix, world to screen pixels; z is scaled like x and y.
  OdGeMatrix3d GetWorldToScreen() const;
  // World to eye coordinates (the view's centre at the origin, looking down its -Z) and back.
  OdGeMatrix3d GetWorldToEye() const;
  OdGeMatrix3d GetEyeToWorld() const;

private:
  OdGePoint3d m_center;
  OdGeVector3d m_direction{0.0, 0.0, 1.0};
  double m_height = 10.0;
  int m_pixelWidth = 1024;
  int m_pixelHeight = 768;
};
