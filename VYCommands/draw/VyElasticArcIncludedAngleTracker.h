#pragma once

#include "VyElasticArcTracker.h"

#include <limits>

class CVyDatabase;
class CVyString;

// The arc of known centre, radius and start angle while its included angle is given. The
// cursor direction seen from the centre is the angle: with dynamic input the sweep from the
// start direction, counter-clockwise; without it the absolute direction in the drawing's
// ANGBASE and ANGDIR. Sweeping the cursor across the reference direction within a quarter turn
// of it sets the way the arc runs; Ctrl (the direction flag) reverses it.
// AdjustAngleValue turns the accepted input into the included angle and the way of the arc.
class CVyElasticArcIncludedAngleTracker : public CVyElasticArcTracker
{
public:
  CVyElasticArcIncludedAngleTracker(CVyEdInputTracker* chained, CVyDocument* document, const OdGePoint3d& center,
                                    double radius, double startAngle, bool dynamicInput, const bool* clockwise);

  // angle: in, what the angle request gave; out, the included angle in [0, 2pi]. clockwise:
  // out, true when the arc runs clockwise from its start (callers set it false first).
  void AdjustAngleValue(double& angle, bool& clockwise, const CVyDatabase* database, const CVyString& inputText,
                        bool dynamicInput, bool control) const;

  bool crossingDirection() const { return m_crossing; }

protected:
  bool compute(const OdGePoint3d& cursor, VyArcData& arc) const override;

private:
  double relativeAngle(const OdGePoint3d& cursor) const;
  void trackCrossing(double relative) const;

  OdGePoint3d m_center;
  double m_radius;
  double m_startAngle;
  bool m_clockwiseConvention = false;
  double m_reference = 0.0;
  double m_planeOffset = 0.0;
  // The crossing state follows the cursor; compute is its only writer.
  mutable double m_previous = std::numeric_limits<double>::quiet_NaN();
  mutable bool m_crossing = false;
};
