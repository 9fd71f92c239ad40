#pragma once
#include "OdGeExtents3d.h"
#include "VyPowerTrimGeo.h"

class CVyDocument;
class CVyView;

// The searches of power trim over the whole drawing, for one request at one point.
class PowerTrimCalculator
{
public:
  PowerTrimCalculator(const OdDbCurvePtr& curve, const OdGePoint3d& point, CVyView* view, CVyDocument* document)
    : m_curve(curve), m_point(point), m_view(view), m_document(document)
  {
  }
  // Every intersection of the curve with the entities the view shows crossing the box (the
  // curve's own extents when none) goes to the visitor, neither extended.
  void intersectModel(const OdDbCurve* curve, IPointVisitor& visitor, const OdGeExtents3d* box = nullptr) const;
  // The intersection with the drawing nearest the curve's start (not at the start, nor at
  // the end of a bounded curve); an unbounded curve is walked out in doubling steps.
  bool findFirstIntersection(OdDbCurve* curve, OdGePoint3d& point) const;

private:
  double pixelSize() const;

  OdDbCurvePtr m_curve;
  OdGePoint3d m_point;
  CVyView* m_view;
  CVyDocument* m_document;
};
