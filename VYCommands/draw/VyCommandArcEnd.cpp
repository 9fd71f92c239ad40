/*
 * Draws the arcs given by start and end point. StartAndEnd asks for the end, then for a centre or
 * one of three keywords. A centre is used at once and asked again if it makes no arc, while the
 * angle, direction and radius branches each fill one shared arc that is appended at the bottom.
 * Several answers that give no value fall back to ThreePoints, which takes over the same run.
 */
#include "VyCommandArc.h"

#include "CVyUserIO.h"
#include "VyArcGeometry.h"
#include "VyCommandArcRun.h"
#include "VyControlTracker.h"
#include "VyElasticArcTracker.h"

#include <cmath>

using namespace VyCommandArcText;

namespace
{
const char* const kGroupEnd = "[GROUP END] Command Option: Upper- and Lowercase letters are relevant.";

// A negative angle smaller than this is taken as rounding of zero.
const double kSlack = 1.0e-10;
const double kTwoPi = 6.283185307179586;

// The included angle from the start to the end, counter-clockwise, in [0, 2pi), and whether the
// arc runs the other way round: ANGDIR, a minus sign typed and Ctrl each turn it. The service
// gives a typed angle with ANGDIR already applied (90 comes back as -90 in a clockwise drawing),
// a picked direction in the drawing's own sense.
bool clockwiseArc(double& angle, const CVyDatabase* database, const CVyString& input, bool control)
{
  const QString text = input.toQString().trimmed();
  const bool anglesClockwise = database->getANGDIR() != 0;
  // Inequality of two flags works as a toggle: ANGDIR and Ctrl together cancel each other.
  bool clockwise = anglesClockwise != control;
  // Text with a comma is a coordinate, whose minus sign says nothing about the turn: "-90" toggles
  // the direction, "-3,4" does not.
  if (text.split(QLatin1Char(',')).size() <= 1)
    clockwise = clockwise != text.startsWith(QLatin1Char('-'));
  angle = std::fmod(angle, kTwoPi);
  // A typed -90 becomes 270 here with clockwise set; the caller builds the 270 degree arc and then
  // takes the other one, 90 degrees run clockwise. A value a hair below zero is left alone, or it
  // would turn into almost a full turn.
  if (angle < -kSlack)
    angle += kTwoPi;
  return clockwise;
}
}  // namespace

// After the start point the end point, then the centre, included angle, start direction or radius.
int CVyCommandArc::StartAndEnd(Run& run)
{
  CVyUserIO* io = run.io;
  if (GetEndPoint(io, nullptr, nullptr, &run.start, run.end, run.plane) == kVyCancel)
    return kVyCancel;
  CVyKeywordArray options;
  options.push_back(L"_Angle", option("Angle", kGroupEnd));
  options.push_back(L"_Direction", option("Direction", kGroupEnd));
  options.push_back(L"_Radius", option("Radius", kGroupEnd));
  CVyElasticArcCenterPointTracker centerTracker(nullptr, run.document, run.start, run.end);
  CVyString keyword;
  for (;;)
  {
    OdGePoint3d center;
    const int code = GetCenterPoint(io, options, &centerTracker, nullptr, center, run.plane);
    if (code == kVyCancel)
      return kVyCancel;
    if (code == kVyNormal)
    {
      VyArcData arc;
      // On this road the arc is not turned by Ctrl: the direction argument is fixed to false.
      if (!VyArcGeometry::startCenterEnd(run.start, center, run.end, run.normal, false, arc))
        io->PrintMessage(tr("The center must differ from the start and the end point."));
      else if (arc.sweepsNothing())
        io->PrintMessage(tr("The end point must not lie in the direction of the start point."));
      else if (AppendArc(run.io, run.document, run.database, run.blockTableRecord, arc))
        return kVyNormal;
      // Reached after a message from here or from AppendArc, so the centre is asked again with the
      // same start and end.
      continue;
    }
    // An answer that is neither point, keyword nor cancel switches to the three-point road.
    if (code != kVyKeyword)
      return ThreePoints(run);
    keyword = io->GetInputKeyword();
    break;
  }
  // No option was named, so the command ends with nothing drawn.
  if (keyword.isEmpty())
    return kVyNormal;

  // Filled by exactly one of the branches below; each path that does not fill it returns before
  // the append.
  VyArcData arc;
  if (keyword.EqualsNoCase(L"_ANGLE"))
  {
    CVyControlTracker control;
    std::vector<CVyTracker*> trackers{&control};
    CVyElasticArcAngleTracker tracker(nullptr, run.document, run.start, run.end, control.IsControlPressed());
    // Tested before asking, because no included angle can span a chord of no length.
    if (run.start.isEqualTo(run.end))
    {
      io->PrintMessage(noArc());
      return kVyNormal;
    }
    for (;;)
    {
      io->SetInputFlags(1);
      const CVyString prompt = io->FormatAnglePrompt(tr("Specify total angle"), nullptr);
      double angle = 0.0;
      const int code = io->GetAngle(prompt, nullptr, &run.start, angle, &tracker);
      if (code == kVyCancel)
        return kVyCancel;
      if (code != kVyNormal)
        return ThreePoints(run);
      const bool clockwise = clockwiseArc(angle, run.database, io->GetLastInputText(), *control.IsControlPressed());
      // The angle is already normalised and the direction split off, so the arc is first built
      // from the angle alone and turned afterwards.
      if (VyArcGeometry::startEndAngle(run.start, run.end, angle, false, run.normal, arc))
      {
        // The other arc over the chord, run clockwise from the start to the end.
        if (clockwise)
          arc.reverse();
        break;
      }
      io->PrintMessage(tr("The included angle must be more than 0 and less than a full turn."));
    }
  }
  else if (keyword.EqualsNoCase(L"_DIRECTION"))
  {
    CVyElasticArcTangentTracker tracker(nullptr, run.document, run.start, run.end);
    for (;;)
    {
      io->SetInputFlags(1);
      const CVyString prompt = io->FormatAnglePrompt(tr("Specify tangent direction for the start point of arc"),
                                                     nullptr);
      double direction = 0.0;
      const int code = io->GetDirectionAngle(prompt, nullptr, &run.start, direction, &tracker);
      if (code == kVyCancel)
        return kVyCancel;
      if (code != kVyNormal)
        return ThreePoints(run);
      // The direction is an angle from the run's x axis about its normal: with the axis along X
      // and the normal along Z, 90 degrees gives a tangent along Y.
      OdGeVector3d tangent = run.xAxis;
      tangent.rotateBy(direction, run.normal);
      // Fails, for one, when the end lies on the line of the tangent, since no arc can leave that
      // line and come back to it.
      if (VyArcGeometry::startEndDirection(run.start, tangent, run.end, run.normal, arc))
        break;
      io->PrintMessage(tr("Unsupported angle."));
    }
  }
  else if (keyword.EqualsNoCase(L"_RADIUS"))
  {
    // An end point on the start point has no chord to span.
    if (run.start.isEqualTo(run.end))
      return ThreePoints(run);
    CVyElasticArcRadiusTracker tracker(nullptr, run.document, run.start, run.end);
    for (;;)
    {
      io->SetInputFlags(1);
      const CVyString prompt = io->FormatPrompt(tr("Specify radius of arc"));
      double radius = 0.0;
      // Based on the end point, so a pick gives the radius as its distance from there.
      const int code = io->GetDistance(prompt, nullptr, &run.end, radius, &tracker);
      if (code == kVyCancel)
        return kVyCancel;
      // A circle through both points needs a radius of at least half their distance: points 6
      // apart need 3 or more. Other answers than a distance or a cancel repeat the prompt without
      // a message.
      if (code == kVyNormal && VyArcGeometry::startEndRadius(run.start, run.end, radius, run.normal, arc))
        break;
      if (code == kVyNormal)
        io->PrintMessage(tr("Radius is too small."));
    }
  }
  else
    return ThreePoints(run);
  // The three keyword branches meet here. The command ends whether or not the arc was accepted;
  // AppendArc gives the message if it was not.
  AppendArc(run.io, run.document, run.database, run.blockTableRecord, arc);
  return kVyNormal;
}
