#pragma once

#include "CVyEdInputTracker.h"
#include "VyArcGeometry.h"

// The live preview of an arc while its last value is given. Each cursor position rebuilds the
// arc through the same construction the command uses for the accepted input, so the preview is
// the arc that will be drawn; a position that gives no arc leaves the last one on screen.
// The concrete previews below differ only in what is fixed and what the cursor gives.
class CVyElasticArcTracker : public CVyEdInputTracker
{
public:
  CVyElasticArcTracker(CVyEdInputTracker* chained, CVyDocument* document, const bool* clockwise = nullptr);

  void setValue(const OdGePoint3d& value) final;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  const VyArcData& arc() const { return m_arc; }
  bool hasArc() const { return m_arc.radius > 0.0; }

protected:
  // Builds the arc for the cursor; false leaves the previous arc.
  virtual bool compute(const OdGePoint3d& cursor, VyArcData& arc) const = 0;
  OdGeVector3d normal() const;
  bool clockwise() const { return m_clockwise && *m_clockwise; }
  void setArc(const VyArcData& arc) { m_arc = arc; }

private:
  VyArcData m_arc;
  CVyEdInputTracker* m_chained;
  const bool* m_clockwise;
};

// Start point and centre fixed; the cursor gives the direction in which the arc ends. Honours Ctrl.
class CVyElasticArcEndAngleTracker : public CVyElasticArcTracker
{
public:
  CVyElasticArcEndAngleTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& start,
                               const OdGePoint3d& center, const bool* clockwise);

protected:
  bool compute(const OdGePoint3d& cursor, VyArcData& arc) const override;

private:
  OdGePoint3d m_start, m_center;
};

// Start and second point fixed; the cursor, seen in the working plane (or in the plane given), is
// the end point.
class CVyElasticArcEndPointTracker : public CVyElasticArcTracker
{
public:
  CVyElasticArcEndPointTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& start,
                               const OdGePoint3d& second);
  CVyElasticArcEndPointTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& start,
                               const OdGePoint3d& second, const OdGePlane& plane);

protected:
  bool compute(const OdGePoint3d& cursor, VyArcData& arc) const override;

private:
  OdGePoint3d m_start, m_second;
  bool m_ownPlane = false;
  OdGeVector3d m_planeNormal;
};

// Start point and centre fixed; the cursor's distance from the start point is the chord.
class CVyElasticArcChordLengthTracker : public CVyElasticArcTracker
{
public:
  CVyElasticArcChordLengthTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& start,
                                  const OdGePoint3d& center);
  // The arc about the centre with the radius, beginning at the start angle (in the plane
  // system of the working plane's normal).
  CVyElasticArcChordLengthTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& center,
                                  double radius, double startAngle);

protected:
  bool compute(const OdGePoint3d& cursor, VyArcData& arc) const override;

private:
  OdGePoint3d start() const;

  OdGePoint3d m_start, m_center;
  bool m_byAngle = false;
  double m_radius = 0.0;
  double m_startAngle = 0.0;
};

// Start and end fixed; the cursor is the centre, the end only gives the direction it ends in.
class CVyElasticArcCenterPointTracker : public CVyElasticArcTracker
{
public:
  CVyElasticArcCenterPointTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& start,
                                  const OdGePoint3d& end);

protected:
  bool compute(const OdGePoint3d& cursor, VyArcData& arc) const override;

private:
  OdGePoint3d m_start, m_end;
};

// Start and end fixed; the direction of the cursor seen from the start is the included angle,
// measured from the working plane's X axis. Honours Ctrl.
class CVyElasticArcAngleTracker : public CVyElasticArcTracker
{
public:
  CVyElasticArcAngleTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& start,
                            const OdGePoint3d& end, const bool* clockwise);

protected:
  bool compute(const OdGePoint3d& cursor, VyArcData& arc) const override;

private:
  OdGePoint3d m_start, m_end;
};

// Start and end fixed; the cursor gives the tangent direction at the start.
class CVyElasticArcTangentTracker : public CVyElasticArcTracker
{
public:
  CVyElasticArcTangentTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& start,
                              const OdGePoint3d& end);

protected:
  bool compute(const OdGePoint3d& cursor, VyArcData& arc) const override;

private:
  OdGePoint3d m_start, m_end;
};

// Start and end fixed; the cursor's distance from the end is the radius.
class CVyElasticArcRadiusTracker : public CVyElasticArcTracker
{
public:
  CVyElasticArcRadiusTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& start,
                             const OdGePoint3d& end);

protected:
  bool compute(const OdGePoint3d& cursor, VyArcData& arc) const override;

private:
  OdGePoint3d m_start, m_end;
};

// The arc that leaves the start along a direction (the end of the last line or arc) and ends at
// the cursor.
class CVyElasticArcAppendTracker : public CVyElasticArcTracker
{
public:
  CVyElasticArcAppendTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& start,
                             const OdGeVector3d& tangent);

protected:
  bool compute(const OdGePoint3d& cursor, VyArcData& arc) const override;

private:
  OdGePoint3d m_start;
  OdGeVector3d m_tangent;
};
