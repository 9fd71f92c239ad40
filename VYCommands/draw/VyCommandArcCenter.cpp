/*
 * Draws the arcs whose centre is known before their end. DoCenter settles the centre and the start
 * so that they differ in the plane, then asks for the end point; a keyword there passes both
 * points on to DoAngle or DoLength instead. Each of the three roads repeats its last prompt until
 * VyArcGeometry makes an arc that AppendArc accepts, so an unusable value costs a message and not
 * the command. An answer that is neither a value nor a known keyword ends the road.
 */
#include "VyCommandArc.h"

#include "CVyDynamicInputTracker.h"
#include "CVyUserIO.h"
#include "VyArcGeometry.h"
#include "VyCommandArcRun.h"
#include "VyControlTracker.h"
#include "VyElasticArcIncludedAngleTracker.h"
#include "VyElasticArcTracker.h"

using namespace VyCommandArcText;

namespace
{
const char* const kGroupCenter = "[GROUP CENTER] Command Option: Upper- and Lowercase letters are relevant.";
// Radians: an included angle this close to 0 or to a full turn counts as no arc.
const double kSlack = 1.0e-10;
const double kTwoPi = 6.283185307179586;

// Seen along the normal, the two points are one.
bool samePlacePoint(const OdGePoint3d& a, const OdGePoint3d& b, const OdGeVector3d& normal)
{
  // Compared in the plane because a difference in height alone gives no radius: with the normal
  // along Z, (1,2,0) and (1,2,5) are the same place.
  return (a - b).orthoProject(normal).isZeroLength();
}
}  // namespace

int CVyCommandArc::DoCenter(CVyUserIO* io, CVyDocument* document, OdSmartPtr<CVyDatabase> database,
                            OdSmartPtr<OdDbBlockTableRecord> blockTableRecord, OdGePoint3d start, bool hasStart,
                            const OdGePlane& plane)
{
  const OdGeVector3d n = plane.normal();
  OdGePoint3d center;
  for (;;)
  {
    const int code = GetCenterPoint(io, nullptr, hasStart ? &start : nullptr, center, plane);
    if (code == kVyCancel)
      return kVyCancel;
    // Enter and other answers without a point end the command quietly; only a cancel is reported
    // as one.
    if (code != kVyNormal)
      return kVyNormal;
    // Without a start there is nothing to compare yet; the loop below makes the same check from
    // the other side.
    if (!hasStart || !samePlacePoint(center, start, n))
      break;
    io->PrintMessage(tr("The center must not be the start point."));
  }
  // hasStart does not change, so this loop is left only by break or return, and is skipped
  // altogether when the caller brought a start point.
  while (!hasStart)
  {
    const int code = GetStartPoint(io, nullptr, &center, start, plane);
    if (code == kVyCancel)
      return kVyCancel;
    if (code != kVyNormal)
      return kVyNormal;
    if (!samePlacePoint(center, start, n))
      break;
    io->PrintMessage(tr("The start point must not be the center."));
  }

  CVyKeywordArray options;
  options.push_back(L"_Angle", option("Angle", kGroupCenter));
  options.push_back(L"_chord Length", option("chord Length", kGroupCenter));
  for (;;)
  {
    // The preview is given a pointer into this tracker, so it is declared first and thereby
    // destroyed last.
    CVyControlTracker control;
    std::vector<CVyTracker*> trackers{&control};
    CVyElasticArcEndAngleTracker tracker(nullptr, document, start, center, control.IsControlPressed());
    OdGePoint3d end;
    // The dynamic input offers the arc's angle alone while the end point is asked.
    CVyDynamicInputTracker* dynamicInput = CVyDynamicInputTracker::GetTracker(document);
    if (dynamicInput)
      dynamicInput->setShowOnlyAngleDimInArc(true);
    const int code = GetEndPoint(io, options, &tracker, &trackers, &center, end, plane);
    // Switched back before the answer is looked at, because several of the paths below return and
    // would leave the setting on for later prompts.
    if (dynamicInput)
      dynamicInput->setShowOnlyAngleDimInArc(false);
    const bool ctrl = *control.IsControlPressed();
    if (code == kVyKeyword)
    {
      const CVyString keyword = io->GetInputKeyword();
      if (keyword.EqualsNoCase(L"_ANGLE"))
        return DoAngle(io, document, database, blockTableRecord, start, center, plane);
      if (keyword.EqualsNoCase(L"LENGTH"))
        return DoLength(io, document, database, blockTableRecord, start, center, plane);
      return kVyKeyword;
    }
    // Here the code goes to the caller as it is, unlike at the centre and start prompts.
    if (code != kVyNormal)
      return code;
    // With Ctrl the arc runs clockwise, as the preview showed; it is remembered the way it runs.
    VyArcData arc;
    // The order matters: arc is only worth testing once startCenterEnd has filled it. With centre
    // (0,0) and start (1,0), an end at (5,0) lies in the start's own direction and leaves no
    // sweep. When AppendArc refuses, it has already given its message, so the loop simply asks
    // again.
    if (!VyArcGeometry::startCenterEnd(start, center, end, n, ctrl, arc))
      io->PrintMessage(tr("The end point must not be the center."));
    else if (arc.sweepsNothing())
      io->PrintMessage(tr("The end point must not lie in the direction of the start point."));
    else if (AppendArc(io, document, database, blockTableRecord, arc))
      return kVyNormal;
  }
}

int CVyCommandArc::DoAngle(CVyUserIO* io, CVyDocument* document, OdSmartPtr<CVyDatabase> database,
                           OdSmartPtr<OdDbBlockTableRecord> blockTableRecord, OdGePoint3d start, OdGePoint3d center,
                           const OdGePlane& plane)
{
  const OdGeVector3d n = plane.normal();
  // Measured in the plane, so a height difference does not lengthen it: a start at (3,4,5) from
  // the centre, with the normal along Z, gives 5.
  const double radius = (start - center).orthoProject(n).length();
  const double startAngle = VyArcGeometry::ocsAngle(start - center, n);
  // This build has no dynamic-input boxes: the angle is the direction in the drawing's convention.
  const bool dynamicInput = false;
  for (;;)
  {
    CVyControlTracker control;
    CVyElasticArcIncludedAngleTracker tracker(nullptr, document, center, radius, startAngle, dynamicInput,
                                              control.IsControlPressed());
    io->SetInputFlags(1);
    const CVyString prompt = io->FormatAnglePrompt(tr("Specify total angle"), nullptr);
    double angle = 0.0;
    const int code = io->GetAngle(prompt, nullptr, &center, angle, &tracker);
    if (code != kVyNormal)
      return code;
    bool clockwise = false;
    // This has to come before the range test, which judges the adjusted angle, and before another
    // request replaces the last input text.
    tracker.AdjustAngleValue(angle, clockwise, database, io->GetLastInputText(), dynamicInput,
                             *control.IsControlPressed());
    VyArcData arc;
    // Both ends are excluded: an angle of 0 draws nothing, and a full turn would be a circle with
    // no distinct end.
    if (angle > kSlack && angle < kTwoPi - kSlack && VyArcGeometry::startCenterAngle(start, center, angle, n, arc))
    {
      // The other arc between the same two points, run clockwise from the start.
      if (clockwise)
        arc.reverse();
      if (AppendArc(io, document, database, blockTableRecord, arc))
        return kVyNormal;
      // AppendArc has told the user why; going on to the message below would blame the angle as
      // well.
      continue;
    }
    io->PrintMessage(tr("The included angle must be more than 0 and less than a full turn."));
  }
}

int CVyCommandArc::DoLength(CVyUserIO* io, CVyDocument* document, OdSmartPtr<CVyDatabase> database,
                            OdSmartPtr<OdDbBlockTableRecord> blockTableRecord, OdGePoint3d start, OdGePoint3d center,
                            const OdGePlane& plane)
{
  const OdGeVector3d n = plane.normal();
  // One preview serves all tries, since start and centre stay the same whatever chord is refused.
  CVyElasticArcChordLengthTracker tracker(nullptr, document, start, center);
  for (;;)
  {
    io->SetInputFlags(1);
    const CVyString prompt = io->FormatPrompt(tr("Specify chord length"));
    double chord = 0.0;
    // The start is the base point, so a picked point gives the chord as its distance from where
    // the arc begins.
    const int code = io->GetDistance(prompt, nullptr, &start, chord, &tracker);
    if (code != kVyNormal)
      return code;
    VyArcData arc;
    // No two points of a circle are further apart than its diameter: with start and centre 5
    // apart, a chord of 10 is the longest possible.
    if (VyArcGeometry::startCenterChord(start, center, chord, n, arc))
    {
      if (AppendArc(io, document, database, blockTableRecord, arc))
        return kVyNormal;
      continue;
    }
    io->PrintMessage(tr("The chord must be longer than 0 and not longer than the diameter."));
  }
}
