/*
 * Draws one circle per run, from a centre with radius or diameter, through two or three points, or
 * tangent to picked curves. Execute asks for the centre and branches on the keyword. The tangent
 * and point roads collect picks, each a curve with the point where it was touched, or a plain
 * point, and leave the geometry to CVyTangentCircleSolver; the centre road stays in askRadius and
 * may take its radius from a tangent snap. CIRCLERAD carries the radius between runs. A null
 * circle after a normal result means that there is nothing to append.
 */
#include "VyCommandCircle.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyInputPointManager.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbCurveGeometry.h"
#include "OdDbPolyline.h"
#include "OdGeLine3d.h"
#include "OdGeLineSeg3d.h"
#include "VyCmdCircleTracker.h"
#include "VyCommandUtils.h"
#include "VyElasticCircleTracker.h"
#include "VyResultCodes.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
const char* const kOptionComment = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";

CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandCircle", text, comment));
}

struct WorkingPlane
{
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  // Derived from the axes on each call, so it cannot disagree with them.
  OdGeVector3d normal() const { return xAxis.crossProduct(yAxis); }
};

WorkingPlane workingPlane(CVyDatabase* database)
{
  WorkingPlane plane;
  // World axes are the fallback without a database; GetUcs replaces them otherwise.
  plane.xAxis = OdGeVector3d::kXAxis;
  plane.yAxis = OdGeVector3d::kYAxis;
  if (database)
    database->GetUcs(plane.origin, plane.xAxis, plane.yAxis);
  return plane;
}

// The straight or circular piece of the entity at `at`, in world coordinates.
std::shared_ptr<OdGeCurve3d> curveAt(const OdDbEntity* entity, const OdGePoint3d& at)
{
  if (const OdDbPolyline* poly = dynamic_cast<const OdDbPolyline*>(entity))
  {
    OdGePoint3d on;
    double param = 0.0;
    // The parameter is asked for the closest point and not for `at`, because a parameter exists
    // only for points on the curve.
    if (poly->getClosestPointTo(at, on) != eOk || poly->getParamAtPoint(on, param) != eOk)
      return nullptr;
    const unsigned segments = poly->numSegments();
    // Must come before the clamp below: segments is unsigned, and 0 - 1 would wrap to a huge
    // index.
    if (segments == 0)
      return nullptr;
    // The whole part of the parameter is the segment index. With 4 segments, 2.6 gives 2, while
    // the very end, 4.0, would give 4 and is held at 3. The lower bound keeps a slightly negative
    // parameter from being converted to unsigned.
    const unsigned index = std::min(unsigned(std::max(0.0, std::floor(param))), segments - 1);
    if (poly->segType(index) == OdDbPolyline::kLine)
    {
      auto seg = std::make_shared<OdGeLineSeg3d>();
      return poly->getLineSegAt(index, *seg) == eOk ? seg : nullptr;
    }
    if (poly->segType(index) == OdDbPolyline::kArc)
    {
      auto arc = std::make_shared<OdGeCircArc3d>();
      return poly->getArcSegAt(index, *arc) == eOk ? arc : nullptr;
    }
    // Segments that are neither line nor arc have no piece to be tangent to.
    return nullptr;
  }
  OdDbCurveGeometry g;
  if (!OdDbCurveGeometry::of(entity, false, g))
    return nullptr;
  if (g.circular)
    return std::make_shared<OdGeCircArc3d>(g.center, g.normal, g.xAxis, g.radius, g.start, g.start + g.sweep);
  // Only a line limited at both ends becomes a segment; one open at either end is treated as the
  // whole infinite line.
  if (std::isfinite(g.tMin) && std::isfinite(g.tMax))
    return std::make_shared<OdGeLineSeg3d>(g.origin + g.dir * g.tMin, g.origin + g.dir * g.tMax);
  return std::make_shared<OdGeLine3d>(g.origin, g.dir);
}

// Enter takes the offered default; without one it is no answer.
int radiusFlags(bool withDefault)
{
  // Leaving the no-empty bit set would keep Enter from accepting the default.
  return withDefault ? 0x27 & ~kVyInputNoEmpty : 0x27;
}

void appendCircle(CVyCommandContext* context, CVyDatabase* database, OdDbCircle* circle)
{
  circle->setDatabaseDefaults(database, true);
  circle->setThickness(database->getTHICKNESS());
  GetActiveBlockTableRecord(context)->appendOdDbEntity(circle);
}

// Running snaps of the tangent constructions: tangent only while the prompt is open.
class TangentSnapsOnly
{
public:
  // Saves the running modes before replacing them; without a manager the object does nothing.
  explicit TangentSnapsOnly(CVyUserIO* io) : m_manager(io->GetInputPointManager())
  {
    if (m_manager)
    {
      m_saved = m_manager->GetRunningModes();
      m_manager->SetRunningModes(CVyInputPointManager::kTan);
    }
  }
  // Runs however the scope is left, so the user's own snaps come back after a cancel or an
  // exception too.
  ~TangentSnapsOnly()
  {
    if (m_manager)
      m_manager->SetRunningModes(m_saved);
  }

private:
  CVyInputPointManager* m_manager;
  int m_saved = 0;
};
} // namespace

OdString CVyCommandCircle::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandCircle", "CIRCLE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

// Appends one pick for the entity the tracker holds. On false the list is unchanged, which lets
// pointRoad treat the same input as a plain point.
bool CVyCommandCircle::GetEntityInfoFromTracker(const CVyCmdCircleTracker& tracker,
                                                std::vector<VyTangencyPick>& curvePicks)
{
  const OdDbFullSubentPath& path = tracker.GetEntity();
  if (path.objectIds().empty())
    return false;
  // The last id of a subentity path is the entity itself; ids before it are the block references
  // that contain it.
  OdDbEntityPtr entity = OdDbEntity::cast(path.objectIds().back().openObject().get());
  if (!entity)
    return false;
  std::shared_ptr<OdGeCurve3d> curve = curveAt(entity.get(), tracker.GetPoint());
  if (!curve)
    return false;
  curvePicks.push_back({curve, tracker.GetPoint()});
  return true;
}

// The code does not tell whether a circle was made: kVyNormal is also returned after a message
// about an impossible one. Callers have to test circle, which stays null in that case.
int CVyCommandCircle::CalculateTTTCircle(CVyCommandContext* context, const std::vector<VyTangencyPick>& curvePicks,
                                         const OdGePoint3dArray& plainPicks, const OdGeVector3d& normal,
                                         OdDbCirclePtr& circle)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!context || !io)
    return kVyError;
  CVyTangentCircleSolver solver(normal);
  VyCandidateCircle found;
  switch (solver.solve(curvePicks, plainPicks, found))
  {
  case CVyTangentCircleSolver::Outcome::kCircle:
    // Points that coincide give a circle of no size, far ones one beyond the numbers drawn.
    if (!VyCommandUtils::TryToDraw(io, tr("Unable to create an entity with that geometry."), [&] {
          circle = OdDbCircle::createObject();
          circle->setCenter(found.center);
          circle->setNormal(found.normal);
          circle->setRadius(found.radius);
        }))
      circle.release();
    // Reached with a circle or, if drawing failed, with the pointer released, so that a half-set
    // circle is not appended by the caller.
    return kVyNormal;
  case CVyTangentCircleSolver::Outcome::kNoCircle:
    io->PrintMessage(tr("Circle does not exist."));
    return kVyNormal;
  case CVyTangentCircleSolver::Outcome::kBadGeometry:
    io->PrintMessage(tr("Unable to create an entity with that geometry."));
    return kVyNormal;
  case CVyTangentCircleSolver::Outcome::kCollinearPoints:
    io->PrintMessage(tr("The points lie on one line: no circle passes through them."));
    return kVyNormal;
  // The one outcome reported as an error; the others have either a circle or a message for the
  // user.
  case CVyTangentCircleSolver::Outcome::kUnusablePick:
    return kVyError;
  case CVyTangentCircleSolver::Outcome::kNothingToDo:
    break;
  }
  return kVyNormal;
}

// Finds the radius at which a circle about center touches the snapped curve, working in the plane
// through origin. kVyNone means that nothing was snapped and radius is untouched; kVyError means a
// curve that cannot be used. With kVyNormal radius may still be the caller's value, and
// tangentPoint may be unset, so neither should be assumed to be new.
int CVyCommandCircle::getCircleParametersFromSnapPoint(const OdGePoint3d& origin, const OdGeVector3d& normal,
                                                       const CVyCmdCircleTracker& tracker, const OdGePoint3d& center,
                                                       OdGePoint3d& tangentPoint, double& radius)
{
  if (tracker.GetEntity().objectIds().empty())
    return kVyNone;
  std::vector<VyTangencyPick> picks;
  if (!GetEntityInfoFromTracker(tracker, picks))
    return kVyError;
  const OdGeCurve3d& curve = *picks.front().curve;
  // Made unit length because flat multiplies by n twice and would otherwise scale the offset it
  // removes.
  const OdGeVector3d n = normal.normal();
  // Drops a point onto the plane along n: with the origin at zero and n along Z, (3,4,5) becomes
  // (3,4,0).
  auto flat = [&](const OdGePoint3d& p) { return p - n * (p - origin).dotProduct(n); };
  const OdGePoint3d c = flat(center);
  const OdGePoint3d snap = flat(tracker.GetPoint());
  if (curve.isKindOf(OdGe::kLinearEnt3d))
  {
    const OdGeLinearEnt3d& line = static_cast<const OdGeLinearEnt3d&>(curve);
    OdGeVector3d dir = line.direction();
    // Only the part of the direction lying in the plane counts, as the line is judged by its
    // projection.
    dir -= n * dir.dotProduct(n);
    if (dir.isZeroLength())
      return kVyError;  // seen end-on: no line in the plane
    dir.normalize();
    const OdGePoint3d p = flat(line.pointOnLine());
    // Foot of the perpendicular from the centre: for a line through (0,0) along X and a centre at
    // (3,4), the foot is (3,0) and the radius 4.
    const OdGePoint3d foot = p + dir * (c - p).dotProduct(dir);
    // A centre on the line itself would give a radius of zero, so the radius from the prompt is
    // kept.
    if (foot.distanceTo(c) > 1e-10)
    {
      tangentPoint = foot;
      radius = foot.distanceTo(c);
    }
    return kVyNormal;
  }
  // The cast relies on curveAt, which returns only lines, segments and circular arcs; the linear
  // ones have been dealt with above.
  const OdGeCircArc3d& arc = static_cast<const OdGeCircArc3d&>(curve);
  // A tilted circle appears as an ellipse in this plane, for which the two-point construction
  // below does not hold.
  if (!arc.normal().isParallelTo(n))
    return kVyError;
  const OdGePoint3d cc = flat(arc.center());
  const OdGeVector3d toCentre = c - cc;
  // The tolerance grows with the distance to the snap, since large coordinates carry larger
  // rounding. It also protects the normalisation below from a zero vector.
  if (toCentre.length() <= std::max(1e-10, 1e-10 * c.distanceTo(snap)))
  {
    // Concentric: every point of the curve is as far.
    radius = arc.radius();
    return kVyNormal;
  }
  const OdGeVector3d u = toCentre.normal();
  // The touching points lie on the line through both centres. For a curve of radius 2 about (0,0)
  // and a centre at (5,0) they are (2,0), giving radius 3, and (-2,0), giving 7.
  const OdGePoint3d nearSide = cc + u * arc.radius(), farSide = cc - u * arc.radius();
  // The side nearer the snap is the one the user pointed at; a tie goes to the near side.
  tangentPoint = nearSide.distanceTo(snap) <= farSide.distanceTo(snap) ? nearSide : farSide;
  radius = tangentPoint.distanceTo(c);
  return kVyNormal;
}

// Adds one pick per prompt, in prompt order, and returns kVyNormal only when all are there. On any
// other code picks may be partly filled and must not be used.
int CVyCommandCircle::askTangencies(CVyCommandContext* context, int mode, const std::vector<const char*>& prompts,
                                    std::vector<VyTangencyPick>& picks)
{
  CVyUserIO* io = GetVyUserIO(context);
  for (size_t i = 0; i < prompts.size(); ++i)
  {
    for (;;)
    {
      // New for each try, so that an entity snapped in a refused try cannot pass for the answer to
      // the next one.
      CVyCmdCircleTracker tracker(context->getDocument(), mode);
      std::vector<CVyTracker*> deferred{&tracker};
      const int flags = i == 0 ? 0x201 : 1;
      io->SetInputFlags(flags);
      const CVyString prompt = io->FormatPrompt(tr(prompts[i]));
      io->SetInputFlags(flags);
      OdGePoint3d point;
      int result;
      {
        // The inner block ends the snap override as soon as the point is given, before any message
        // or return.
        TangentSnapsOnly snaps(io);
        result = io->GetPoint(prompt, nullptr, nullptr, point, nullptr, CVyString(), 0, &deferred);
      }
      if (result != kVyNormal)
        return result;
      // Typed text means typed coordinates, even if the cursor happened to rest on a curve.
      if (io->GetLastInputText().isEmpty() && !tracker.GetEntity().objectIds().empty())
      {
        // A snapped entity without a usable straight or circular piece ends the option instead of
        // repeating the prompt.
        if (!GetEntityInfoFromTracker(tracker, picks))
          return kVyError;
        break;
      }
      io->PrintMessage(tr("Use a Tangent ESnap"));
    }
  }
  return kVyNormal;
}

// Leaves circle null when none exists. The normal is not set here: Execute does it for this option
// before appending.
int CVyCommandCircle::executeOptionTTR(CVyCommandContext* context, OdDbCirclePtr& circle)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* database = GetActiveVyDatabase(context);
  if (!io || !database)
    return kVyError;
  std::vector<VyTangencyPick> picks;
  int result = askTangencies(context, CVyCmdCircleTracker::kTangentRadius,
                             {"Specify first tangency", "Specify second tangency"}, picks);
  if (result != kVyNormal)
    return result;

  double radius = database->getCIRCLERAD();
  // A stored radius of practically zero is not offered, and Enter is then no answer either.
  const bool offer = radius > 1e-10;
  io->SetInputFlags(radiusFlags(offer) & 7);
  // The second tangency is the base point, so the radius can be shown by a pick from there. It
  // exists because askTangencies has returned kVyNormal for two prompts.
  result = io->GetDistance(io->FormatDistancePrompt(tr("Specify radius"), offer ? &radius : nullptr),
                           offer ? &radius : nullptr, &picks[1].point, radius);
  if (result != kVyNormal)
    return result;
  // Stored before the solver runs, so the radius is the next default even if no circle fits.
  database->setCIRCLERAD(radius);

  CVyTangentCircleSolver solver(workingPlane(database).normal());
  VyCandidateCircle found;
  if (solver.solveTtr(picks[0], picks[1], radius, found) != CVyTangentCircleSolver::Outcome::kCircle)
  {
    io->PrintMessage(tr("Circle does not exist."));
    return kVyNormal;
  }
  if (!VyCommandUtils::TryToDraw(io, tr("Circle does not exist."), [&] {
        circle = OdDbCircle::createObject();
        circle->setCenter(found.center);
        circle->setRadius(found.radius);
      }))
    circle.release();
  return kVyNormal;
}

int CVyCommandCircle::executeOptionTTT(CVyCommandContext* context, OdDbCirclePtr& circle)
{
  std::vector<VyTangencyPick> picks;
  const int result =
    askTangencies(context, CVyCmdCircleTracker::kTangentTangentTangent,
                  {"Specify first tangency", "Specify second tangency", "Specify third tangency"}, picks);
  if (result != kVyNormal)
    return result;
  // The plain points are empty because askTangencies accepts nothing but curves.
  return CalculateTTTCircle(context, picks, OdGePoint3dArray(), workingPlane(GetActiveVyDatabase(context)).normal(),
                            circle);
}

int CVyCommandCircle::pointRoad(CVyCommandContext* context, bool threePoint)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* database = GetActiveVyDatabase(context);
  // The inputs are sorted into these two lists; together they hold one entry for each prompt
  // answered.
  std::vector<VyTangencyPick> curvePicks;
  OdGePoint3dArray plainPicks;
  OdGeVector3d normal;
  const std::vector<const char*> prompts =
    threePoint ? std::vector<const char*>{"Specify first point", "Specify second point", "Specify third point"}
               : std::vector<const char*>{"Specify diameter start point", "Specify diameter end point"};
  OdGePoint3d first, second;
  for (size_t i = 0; i < prompts.size(); ++i)
  {
    std::unique_ptr<CVyEdInputTracker> preview;
    const OdGePoint3d* base = nullptr;
    // The preview is drawn through first and second, which is only right while both are plain
    // points. Once a pick is tangent to a curve, the circle need not pass through the picked
    // point.
    if (curvePicks.empty() && threePoint && i == 2)
      preview.reset(new CVyElasticCircle3PointTracker(nullptr, context->getDocument(), first, second, false));
    if (curvePicks.empty() && !threePoint && i == 1)
    {
      preview.reset(new CVyElasticCircle2PointTracker(nullptr, context->getDocument(), first));
      // Only the diameter end is measured from an earlier point; the three-point prompts have no
      // base.
      base = &first;
    }
    CVyCmdCircleTracker tracker(context->getDocument(), CVyCmdCircleTracker::kPointPrompt);
    std::vector<CVyTracker*> deferred{&tracker};
    io->SetInputFlags(i == 0 ? 0x200 : 0);
    const CVyString prompt = io->FormatPrompt(tr(prompts[i]));
    OdGePoint3d point;
    int result;
    // Only a point or a cancel leaves this loop; Enter and other answers repeat the prompt.
    do
    {
      io->SetInputFlags(0x200);
      result = io->GetPoint(prompt, nullptr, base, point, preview.get(), CVyString(), 0, &deferred);
    } while (result != kVyNormal && result != kVyCancel);
    if (result == kVyCancel)
      return kVyCancel;
    if (i == 0)
    {
      // The circle takes its normal from the working plane as it stands after the first point.
      normal = workingPlane(database).normal();
      first = point;
    }
    if (i == 1)
      second = point;
    // Only a pick can be a tangent snap; a typed point is the point typed.
    const bool picked = io->GetLastInputText().isEmpty();
    // The order of the two conditions matters, because GetEntityInfoFromTracker adds to curvePicks
    // when it succeeds. A typed point must not get that far, or it would be counted in both lists.
    if (!(picked && GetEntityInfoFromTracker(tracker, curvePicks)))
      plainPicks.push_back(point);
  }
  OdDbCirclePtr circle;
  const int result = CalculateTTTCircle(context, curvePicks, plainPicks, normal, circle);
  // Null after an impossible construction, whose message has been given already.
  if (circle)
    appendCircle(context, database, circle.get());
  return result;
}

namespace
{
// The radius prompt, or the diameter one after "Diameter"; a pick may snap tangent to a curve.
int askRadius(CVyCommandContext* context, const OdGePoint3d& center, const WorkingPlane& plane, double& radius)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* database = GetActiveVyDatabase(context);
  CVyCmdCircleTracker tangent(context->getDocument(), CVyCmdCircleTracker::kPointPrompt);
  // This tracker records what a pick was snapped to; it is read only after the prompt has
  // returned.
  std::vector<CVyTracker*> deferred{&tangent};
  CVyElasticCircleRadiusTracker radiusPreview(nullptr, context->getDocument(), center);
  CVyKeywordArray keywords;
  keywords.push_back(L"_Diameter", tr("Diameter", "Command Option: Upper- and Lowercase letters are relevant."));
  const double remembered = database->getCIRCLERAD();
  // Starts from the stored value, which is also what Enter accepts when the prompt offers it.
  radius = remembered;
  const bool offerRadius = remembered > 1e-10;
  io->SetInputFlagsAndKeywords(radiusFlags(offerRadius), keywords);
  int result = io->GetDistance(io->FormatDistancePrompt(tr("Specify radius"), offerRadius ? &remembered : nullptr),
                               offerRadius ? &remembered : nullptr, &center, radius, &radiusPreview,
                               tr("Requires numeric radius, point on circumference, or \"D\"."), 0, &deferred);
  if (result == kVyKeyword)
  {
    // An unknown word is handed back as it is, which ends the command in Execute.
    if (!io->GetInputKeyword().equalNoCase(L"_DIAMETER"))
      return kVyKeyword;
    CVyElasticCircleDiameterTracker diameterPreview(nullptr, context->getDocument(), center);
    // The diameter default is derived from the stored radius, as only the radius is kept: 2.5 is
    // offered as 5.
    const double doubled = 2.0 * remembered;
    const bool offerDiameter = doubled > 1e-10;
    double diameter = doubled;
    io->SetInputFlags(radiusFlags(offerDiameter));
    result = io->GetDistance(io->FormatDistancePrompt(tr("Specify diameter"), offerDiameter ? &doubled : nullptr),
                             offerDiameter ? &doubled : nullptr, &center, diameter, &diameterPreview);
    if (result != kVyNormal)
      return result;
    // Back to a radius for the caller: 8 gives 4. Tangent snaps play no part on this road.
    radius = diameter * 0.5;
  }
  else if (result != kVyNormal)
    return result;
  else if (io->LastInputWasPick())
  {
    // Only a pick can be a tangent snap: a typed radius, or Enter for the remembered one, is
    // that radius wherever the cursor was left.
    OdGePoint3d tangentPoint;
    const int snapped = CVyCommandCircle::getCircleParametersFromSnapPoint(plane.origin, plane.normal(), tangent,
                                                                           center, tangentPoint, radius);
    // kVyNone is the ordinary pick in empty space, where the radius from the distance prompt
    // stands. Anything else but success, such as a curve tilted to the plane, is passed on.
    if (snapped != kVyNone && snapped != kVyNormal)
      return snapped;
  }
  return kVyNormal;
}
} // namespace

int CVyCommandCircle::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!database || !GetActiveVyView(context))
    return kVyError;

  CVyKeywordArray keywords;
  keywords.push_back(L"_3Point", tr("3Point,3P", kOptionComment));
  keywords.push_back(L"_2Point", tr("2Point,2P", kOptionComment));
  keywords.push_back(L"_Ttr", tr("Ttr", kOptionComment));
  keywords.push_back(L"_TTT", tr("TTT", kOptionComment));
  io->SetInputFlagsAndKeywords(0x201, keywords);
  OdGePoint3d center;
  int result = io->GetPoint(io->FormatPrompt(tr("Specify center point")), nullptr, nullptr, center);
  // Read once after the first prompt and kept for all radius tries, so that preview, snap and
  // circle agree on one plane.
  const WorkingPlane plane = workingPlane(database.get());
  if (result == kVyKeyword)
  {
    const CVyString keyword = io->GetInputKeyword();
    if (keyword.equalNoCase(L"_3POINT"))
      return pointRoad(context, true);
    if (keyword.equalNoCase(L"_2Point"))
      return pointRoad(context, false);
    OdDbCirclePtr circle;
    if (keyword.equalNoCase(L"_Ttr") || keyword.equalNoCase(L"_TTT"))
    {
      const bool ttr = keyword.equalNoCase(L"_Ttr");
      result = ttr ? executeOptionTTR(context, circle) : executeOptionTTT(context, circle);
      // A normal code without a circle means that the user has had the reason, so nothing is left
      // to do.
      if (result != kVyNormal || !circle)
        return result;
      // The TTT road has set its normal from the solver's result; only the Ttr circle still lacks
      // one.
      if (ttr)
        circle->setNormal(workingPlane(database.get()).normal());
      appendCircle(context, database.get(), circle.get());
      return kVyNormal;
    }
    // Enter, or a word no option knows: nothing to draw.
    return kVyNormal;
  }
  if (result != kVyNormal)
    return result;  // a cancel, or a request that gave no centre: never a circle at the origin

  for (;;)
  {
    double radius = 0.0;
    result = askRadius(context, center, plane, radius);
    if (result != kVyNormal)
      return result;
    // Written as a negated comparison so that a radius that is not a number is refused along with
    // zero and negative ones.
    if (!(radius > 0.0))
      return kVyError;
    // A radius beyond the numbers a drawing holds is asked again.
    const bool drawn = VyCommandUtils::TryToDraw(io, tr("Value is out of range."), [&] {
      OdDbCirclePtr circle = OdDbCircle::createObject();
      circle->setCenter(center);
      circle->setNormal(plane.normal());
      circle->setRadius(radius);
      // Comes last in the block, so a radius refused by setRadius leaves nothing in the drawing.
      appendCircle(context, database.get(), circle.get());
    });
    if (drawn)
    {
      // Stored only after the circle is drawn, so an out-of-range value does not become the next
      // default.
      database->setCIRCLERAD(radius);
      return kVyNormal;
    }
  }
}

