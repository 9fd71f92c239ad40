#pragma once
#include "OdGiWorldDraw.h"

#include <memory>
#include <vector>

// The traits in force when a primitive was drawn.
struct OdGiTraitsValues
{
  std::uint32_t color = OdGiColor::fromIndex(256);
  OdDbStub* layer = nullptr;
  OdDbStub* lineType = nullptr;
  int lineWeight = -1;
  double lineTypeScale = 1.0;
  double thickness = 0.0;
  OdGiFillType fillType = kOdGiFillNever;
  OdGsMarker marker = kOdGiNullMarker;
};

// One primitive as drawn, in world coordinates (model transforms applied).
struct OdGiRecordedPrimitive
{
  enum Kind
  {
    kPolyline,
    kPolygon,
    kCircle,
    kArc,
    kEllipArc,
    kText,
    kShell,
    kXline,
    kRay
  };
  Kind kind = kPolyline;
  // Vertices of polylines, polygons and shells; the two points of xlines and rays; the
  // position of text.
  std::vector<OdGePoint3d> points;
  std::vector<int> faces;
  OdGePoint3d center;
  double radius = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  OdGeVector3d startVector = OdGeVector3d::kXAxis; // arcs; the major axis of elliptical arcs
  OdGeVector3d minorAxis;
  double startAngle = 0.0;
  double sweepAngle = 0.0; // arcs: counter-clockwise about normal; elliptical arcs: end - start
  OdGiArcType arcType = kOdGiArcSimple;
  OdString text;
  OdGiTextStyle textStyle; // the font and character shape of text
  double height = 0.0;
  OdGeVector3d direction = OdGeVector3d::kXAxis;
  OdGiTraitsValues traits;
  const OdGiDrawable* drawable = nullptr; // the top-level drawable it came from

  // The primitive as points along it: curves are cut into segments whose chord height stays
  // below deviation. Text gives its position; xlines and rays their two points.
  std::vector<OdGePoint3d> samplePoints(double deviation) const;
};

// A view given by its world-to-eye transform and how many drawing units a pixel covers.
class OdGiSimpleViewport : public OdGiViewport
{
public:
  explicit OdGiSimpleViewport(double unitsPerPixel = 1.0,
                              const OdGeMatrix3d& worldToEye = OdGeMatrix3d::kIdentity);
  OdGeMatrix3d getWorldToEyeTransform() const override { return m_worldToEye; }
  OdGeMatrix3d getEyeToWorldTransform() const override { return m_worldToEye.inverse(); }
  double worldUnitsPerPixel(const OdGePoint3d&) const override { return m_unitsPerPixel; }
  void setWorldUnitsPerPixel(double units) { m_unitsPerPixel = units; }
  void setWorldToEyeTransform(const OdGeMatrix3d& m) { m_worldToEye = m; }

private:
  double m_unitsPerPixel;
  OdGeMatrix3d m_worldToEye;
};

// A drawing pass that keeps every primitive drawn, with its traits. The window paints what it
// holds; tests read it to check what a preview shows. Nested drawables (draw()) are drawn into
// the same record, with their own traits set first.
class OdGiRecordingDraw : public OdGiViewportDraw
{
public:
  OdGiRecordingDraw();
  explicit OdGiRecordingDraw(const OdGiViewport& viewport);
  ~OdGiRecordingDraw() override;
  OdGiRecordingDraw(const OdGiRecordingDraw&) = delete;
  OdGiRecordingDraw& operator=(const OdGiRecordingDraw&) = delete;

  // Sets the drawable's traits, then draws it for all views and, when it asks, for this view.
  void drawDrawable(const OdGiDrawable* drawable);

  const std::vector<OdGiRecordedPrimitive>& primitives() const;
  void clear();
  bool isEmpty() const { return primitives().empty(); }
  void setDragging(bool dragging);

  OdGiWorldGeometry& geometry() const override;
  OdGiSubEntityTraits& subEntityTraits() const override;
  const OdGiViewport& viewport() const override;
  // True once the drawable being drawn has given this many primitives: a block that shows
  // blocks that show blocks may stand for more than can be kept.
  static constexpr size_t kMaxPrimitivesPerDrawable = 250000;
  bool regenAbort() const override;
  bool isDragging() const override;
  double deviation(const OdGePoint3d& point) const override;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
