#pragma once
#include "CVyEdInputTracker.h"
#include "OdDbEllipse.h"

// Base of the ellipse previews: the ellipse that the ellipse command would make from the
// cursor, worked out by the same geometry as the command's and drawn with the drawing's
// current properties. A cursor that gives no ellipse shows none.
class CVyElasticEllipseTracker : public CVyEdInputTracker
{
public:
  CVyElasticEllipseTracker(CVyEdInputTracker* chained, CVyDocument* document);

  void setValue(const OdGePoint3d& value) override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  // The ellipse for the last cursor position; null while it gives none.
  const OdDbEllipse* Preview() const { return m_shown ? m_ellipse.get() : nullptr; }

protected:
  struct Shape
  {
    OdGePoint3d center;
    OdGeVector3d major;
    double ratio = 1.0;
    double start = 0.0;
    double end = 6.283185307179586;
  };
  // The ellipse for a cursor point on the working plane; false when it gives none.
  virtual bool Compute(const OdGePoint3d& cursor, Shape& shape) const = 0;

  // The working plane of the document as the tracker was built: its axes and normal.
  const OdGeVector3d& XAxis() const { return m_xAxis; }
  const OdGeVector3d& YAxis() const { return m_yAxis; }
  const OdGeVector3d& Normal() const { return m_normal; }
  // The document's drawing, when there is one.
  class CVyDatabase* Database() const;

private:
  OdSmartPtr<OdDbEllipse> m_ellipse;
  bool m_shown = false;
  CVyEdInputTracker* m_chained;
  OdGePoint3d m_origin;
  OdGeVector3d m_xAxis = OdGeVector3d::kXAxis;
  OdGeVector3d m_yAxis = OdGeVector3d::kYAxis;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
