#pragma once

#include "OdGeArrays.h"
#include "OdGeCircArc3d.h"
#include "OdGeLinearEnt3d.h"

#include <memory>
#include <vector>

// One solution of a tangency construction: a full circle. Constructions only append to a
// list of these; the rating chooses among them.
struct VyCandidateCircle
{
  OdGePoint3d center;
  double radius = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
};
using VyCandidateCircles = std::vector<VyCandidateCircle>;

// A curve the user picked (world coordinates, a polyline already reduced to its segment) and the
// tangent point recorded on it.
struct VyTangencyPick
{
  std::shared_ptr<OdGeCurve3d> curve;
  OdGePoint3d point;
};

// Circles tangent to lines, circles and points, solved in the working plane. Every input is taken
// into the plane's own coordinates (normal as z axis, elevation of the construction's first input)
// and every candidate is put back into the world, so that picks in a rotated or raised working
// plane are solved as they are seen. An arc counts as its full circle and a segment or ray as its
// infinite line in the constructions; only the rating sees the curves as picked. A circle of
// radius 0 stands for a plain point.
class CVyTangentCircleSolver
{
public:
  enum class Outcome
  {
    kCircle,           // result holds the circle
    kNoCircle,         // nothing fits: "Circle does not exist."
    kBadGeometry,      // "Unable to create an entity with that geometry."
    kCollinearPoints,  // three plain points on one line
    kNothingToDo,      // fewer than two plain points and no tangency
    kUnusablePick      // a pick that is neither linear nor circular
  };

  explicit CVyTangentCircleSolver(const OdGeVector3d& normal);
  const OdGeVector3d& normal() const { return m_normal; }

  // Circles of radius r tangent to both curves.
  void circlesTan2Circle(const OdGeCircArc3d& first, const OdGeCircArc3d& second, double r,
                         VyCandidateCircles& candidates) const;
  void circlesTanLineCircle(const OdGeCircArc3d& circle, const OdGeLinearEnt3d& line, double r,
                            VyCandidateCircles& candidates) const;
  void circlesTan2Line(const OdGeLinearEnt3d& first, const OdGeLinearEnt3d& second, double r,
                       VyCandidateCircles& candidates) const;

  // Circles tangent to three curves. ttt2ConcentricCircles1Circle answers 0 when it solved a
  // concentric pair, 4 when there is none (use ttt3circles) and 5 when there is no solution.
  int ttt2ConcentricCircles1Circle(const OdGeCircArc3d& c1, const OdGeCircArc3d& c2,
                                   const OdGeCircArc3d& c3, VyCandidateCircles& candidates) const;
  void ttt3circles(const OdGeCircArc3d& c1, const OdGeCircArc3d& c2, const OdGeCircArc3d& c3,
                   VyCandidateCircles& candidates) const;
  void ttt2Circles1Line(const OdGeCircArc3d& c1, const OdGeCircArc3d& c2, const OdGeLinearEnt3d& line,
                        VyCandidateCircles& candidates) const;
  void ttt2Lines1Circ(const OdGeLinearEnt3d& line1, const OdGeLinearEnt3d& line2,
                      const OdGeCircArc3d& circle, VyCandidateCircles& candidates) const;
  void ttt2ParLines1Circ(const OdGeLinearEnt3d& line1, const OdGeLinearEnt3d& line2,
                         const OdGeCircArc3d& circle, VyCandidateCircles& candidates) const;
  void ttt3Lines(const OdGeLinearEnt3d& line1, const OdGeLinearEnt3d& line2,
                 const OdGeLinearEnt3d& line3, VyCandidateCircles& candidates) const;

  // The points where the candidate touches each curve, at most one per curve, appended in order.
  static void getTangentPoints(const std::vector<const OdGeCurve3d*>& curves,
                               const VyCandidateCircle& candidate, OdGePoint3dArray& points);
  // The index of the candidate whose tangent points lie closest, along each curve, to the picks;
  // -1 when none touches every curve. Equal ratings keep the earlier candidate.
  static int getBestRatedCircle(const std::vector<const OdGeCurve3d*>& curves,
                                const OdGePoint3dArray& picks, const VyCandidateCircles& candidates);

  // Two or three picks, tangencies and plain points: three give the circle tangent to or through
  // all of them, two the circle with the picks at the ends of a diameter.
  Outcome solve(const std::vector<VyTangencyPick>& tangencies, const OdGePoint3dArray& points,
                VyCandidateCircle& result) const;
  // The Ttr road: a circle of radius r tangent to both picked curves, nearest the picks.
  Outcome solveTtr(const VyTangencyPick& first, const VyTangencyPick& second, double r,
                   VyCandidateCircle& result) const;

private:
  OdGeVector3d m_normal;
};
