#pragma once

#include "CVyEdInputTracker.h"

// The live preview of a circle while its last value is given: by radius or diameter from a
// fixed centre, on a diameter from a fixed first point, or through two fixed points and the
// cursor. The circle lies in the working plane unless the three-point preview is told to take
// the plane of its points. A position that gives no circle leaves the last one on screen.
class CVyElasticCircleTracker : public CVyEdInputTracker
{
public:
  CVyElasticCircleTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& center);

  void setValue(const OdGePoint3d& value) final;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  const OdGePoint3d& center() const { return m_center; }
  double radius() const { return m_radius; }
  OdGeVector3d normal() const;

protected:
  // Updates the circle for the cursor; answers the point handed on to the chained tracker.
  virtual OdGePoint3d compute(const OdGePoint3d& cursor) = 0;
  void setCircle(const OdGePoint3d& center, double radius);
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }

private:
  OdGePoint3d m_center;
  double m_radius = 0.0;
  OdGeVector3d m_normal;  // zero: the working plane's
  CVyEdInputTracker* m_chained;
};

class CVyElasticCircleRadiusTracker : public CVyElasticCircleTracker
{
public:
  using CVyElasticCircleTracker::CVyElasticCircleTracker;

protected:
  OdGePoint3d compute(const OdGePoint3d& cursor) override;
};

class CVyElasticCircleDiameterTracker : public CVyElasticCircleTracker
{
public:
  using CVyElasticCircleTracker::CVyElasticCircleTracker;

protected:
  OdGePoint3d compute(const OdGePoint3d& cursor) override;
};

class CVyElasticCircle2PointTracker : public CVyElasticCircleTracker
{
public:
  CVyElasticCircle2PointTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& first);

protected:
  OdGePoint3d compute(const OdGePoint3d& cursor) override;

private:
  OdGePoint3d m_first;
};

class CVyElasticCircle3PointTracker : public CVyElasticCircleTracker
{
public:
  // With ownPlane the circle takes the plane of its three points (the base circles of solids).
  CVyElasticCircle3PointTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& first,
                                const OdGePoint3d& second, bool ownPlane);

protected:
  OdGePoint3d compute(const OdGePoint3d& cursor) override;

private:
  OdGePoint3d m_first, m_second;
  bool m_ownPlane;
};
