/*
 * Asks the user for one arc and appends it as the next segment of a polyline, by tangent
 * direction, through point, total angle, centre or radius. Each mode first fills an ArcStart from
 * the last vertex, then prompts with a tracker that previews the arc, and reduces the answers to
 * an end point and a bulge for AddVertex. A prompt that is stopped hands its result code straight
 * back, before any vertex is added. DoDirection and DoSecond go on to BuildWall after adding the
 * vertex, while the other modes end in appendArc, which does not.
 */
#include "VyPlineCommands.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyElasticPlineAngleCenterTracker.h"
#include "CVyElasticPlineAngleRadiusTracker.h"
#include "CVyElasticPlineAngleTracker.h"
#include "CVyElasticPlineArcRadiusTracker.h"
#include "CVyElasticPlineArcTracker.h"
#include "CVyElasticPlineEndAngleTracker.h"
#include "CVyUserIO.h"
#include "OdGeMatrix3d.h"
#include "VyArcGeometry.h"
#include "VyControlTracker.h"
#include "VyElasticArcIncludedAngleTracker.h"
#include "VyElasticArcTracker.h"
#include "VyPlineArcs.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
const double kTwoPi = 6.283185307179586;
// Serves both as an angle in radians in totalAngle and as a relative margin on the diameter in
// DoCenter, so a change moves both limits.
const double kSlack = 1e-10;
// The chord-direction questions offer straight down the working plane.
const double kChordDirectionDefault = 1.5 * 3.141592653589793;

// The text and the comment are both part of the translation lookup, so changing either one loses
// the existing translation.
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyPlineCommands", text, comment));
}

// These strings reach translate as the disambiguation, so that "Angle" under Center and "Angle"
// under Radius can be translated apart.
const char* const kAngleGroup = "[GROUP ANGLE] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kCenterGroup = "[GROUP CENTER] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kRadiusGroup = "[GROUP RADIUS] Command Option: Upper- and Lowercase letters are relevant.";

bool is(const CVyString& keyword, const wchar_t* upper)
{
  return keyword.EqualsNoCase(CVyString(upper));
}

// What every arc of these modes starts from.
struct ArcStart
{
  CVyUserIO* io;
  CVyDocument* document;
  // The last vertex of the polyline, where the new arc begins.
  OdGePoint3d point;
  OdGeVector3d normal;
  // The X axis of the current UCS, from which direction angles are turned about the normal.
  OdGeVector3d xAxis;
};

// Returns false when there is no user IO, no database or no vertex; s is then only partly filled
// and must not be used.
bool arcStart(CVyCommandContext* context, const OdDbObjectId& polyline, ArcStart& s)
{
  s.io = GetVyUserIO(context);
  s.document = context->getDocument();
  const int n = CVyPlineCommands::numVerts(polyline);
  CVyDatabase* database = GetActiveVyDatabase(context);
  if (!s.io || !database || n == 0)
    return false;
  // n is at least 1 here, so n - 1 cannot wrap round when made unsigned.
  s.point = CVyPlineCommands::getPointAt(polyline, unsigned(n - 1));
  s.normal = CVyPlineCommands::GetNormal(polyline);
  OdGePoint3d origin;
  OdGeVector3d y;
  database->GetUcs(origin, s.xAxis, y);
  return true;
}

// Seen along the normal, the two points coincide.
bool samePlace(const OdGePoint3d& a, const OdGePoint3d& b, const OdGeVector3d& normal)
{
  // The projection drops the part along the normal, so with normal (0,0,1) the points (1,2,0) and
  // (1,2,5) count as one place.
  return (b - a).orthoProject(normal).isZeroLength();
}

// A total angle as typed, its sign kept once and its size within a turn; false for no angle or
// a whole turn, which give no segment.
bool totalAngle(double& angle)
{
  // The sign is taken off before fmod and put back below: -450 degrees becomes a size of 90 and
  // returns as -90. Both 360 and 720 leave 0 and are refused; the second test catches a whole turn
  // that rounding left just short.
  const double size = std::fmod(std::fabs(angle), kTwoPi);
  if (size <= kSlack || kTwoPi - size <= kSlack)
    return false;
  angle = angle < 0.0 ? -size : size;
  return true;
}

// Repeats the question until the angle passes totalAngle, so on kVyNormal the angle is non-zero,
// signed and less than a turn. Any other result returns at once and leaves the angle unchecked.
int askTotalAngle(const ArcStart& s, int flags, const OdGePoint3d& base, double& angle)
{
  for (;;)
  {
    s.io->SetInputFlags(flags);
    const int result = s.io->GetAngle(s.io->FormatPrompt(tr("Specify total angle")), nullptr, &base, angle);
    if (result != kVyNormal || totalAngle(angle))
      return result;
    s.io->PrintMessage(tr("The total angle must be more than none and less than a whole turn."));
  }
}

// Returns kVyNormal whatever AddVertex answers, so that a mode can end with this call.
int appendArc(const ArcStart& s, const OdDbObjectId& polyline, const OdGePoint3d& end, double bulge,
              double* startWidth, double* endWidth)
{
  CVyPlineCommands::AddVertex(polyline, end, bulge, startWidth, endWidth, s.document, false);
  return kVyNormal;
}

// A radius and then a chord direction: the end of the arc of the total angle.
int chordDirectionEnd(const ArcStart& s, const OdDbObjectId& polyline, double angle, double radius,
                      double* startWidth, double* endWidth)
{
  // Angle and radius already fix the chord length, 2 * radius * sin(angle / 2), so the direction
  // is all that is left to ask. Radius 10 and 90 degrees give a chord of about 14.14.
  CVyElasticPlineAngleRadiusTracker tracker(nullptr, s.document, polyline, angle, s.point, radius);
  s.io->SetInputFlags(0x20);
  double direction = 0.0;
  const int result = s.io->GetDirectionAngle(s.io->FormatPrompt(tr("Specify chord direction")),
                                             &kChordDirectionDefault, &s.point, direction, &tracker);
  if (result != kVyNormal)
    return result;
  const OdGePoint3d end = VyPlineArcs::ChordEnd(s.point, angle, radius, direction, s.xAxis, s.normal);
  // A bulge is the tangent of a quarter of the included angle, so it needs no radius: 90 degrees
  // gives about 0.414, and a negative angle gives a negative, clockwise bulge.
  return appendArc(s, polyline, end, VyPlineArcs::AngleBulge(angle), startWidth, endWidth);
}

int askRadius(const ArcStart& s, double& radius)
{
  // A radius must be above 0.
  s.io->SetInputFlags(0x01 | kVyInputNoZero | kVyInputNoNegative);
  return s.io->GetDistance(s.io->FormatPrompt(tr("Specify radius")), nullptr, &s.point, radius);
}
} // namespace

// Takes the tangent at the last vertex and then an end point; the two together leave one possible
// arc, whose bulge TangentBulge works out. Both width pointers must be non-null, since they are
// dereferenced for BuildWall.
int CVyPlineCommands::DoDirection(CVyCommandContext* context, double* startWidth, double* endWidth,
                                  const OdDbObjectId& polyline)
{
  ArcStart s;
  if (!arcStart(context, polyline, s))
    return kVyError;
  s.io->SetInputFlags(0x20);
  double angle = 0.0;
  const int asked = s.io->GetDirectionAngle(s.io->FormatPrompt(tr("Specify direction tangency")), nullptr, &s.point,
                                            angle, nullptr);
  // A keyword result does not stop the mode. It goes on with the angle as the call left it, and an
  // untouched 0.0 means a tangent along the UCS X axis.
  if (asked != kVyNormal && asked != kVyKeyword)
    return asked;
  OdGeVector3d worldTangent = s.xAxis;
  worldTangent.rotateBy(angle, s.normal);
  // Two forms of the tangent are kept: the tracker takes the one in plane coordinates, while
  // TangentBulge works with world points and needs the world one. They differ as soon as the
  // normal is not the world Z axis.
  OdGeVector3d tangent = worldTangent;
  tangent.transformBy(OdGeMatrix3d::worldToPlane(s.normal));

  CVyElasticPlineArcTracker tracker(nullptr, s.document, polyline, tangent, s.point);
  s.io->SetInputFlags(1);
  const CVyString prompt = s.io->FormatPrompt(tr("Specify arc end point"));
  OdGePoint3d end;
  double bulge = 0.0;
  int result = kVyNormal;
  // No arc leaves along the tangent to an end straight behind the start, or on it.
  do
    result = s.io->GetPoint(prompt, nullptr, &s.point, end, &tracker, tr("Invalid 2d point"));
  while (result == kVyNormal && !VyPlineArcs::TangentBulge(s.point, worldTangent, end, s.normal, bulge));
  if (result != kVyNormal)
    return result;
  // With no vertex added there is no new segment to build a wall on, so BuildWall is skipped.
  if (!AddVertex(polyline, end, bulge, startWidth, endWidth, s.document, false))
    return kVyNormal;
  return BuildWall(context, polyline, *startWidth, *endWidth);
}

// Puts the arc through the last vertex, a point picked on it and a picked end point. Both width
// pointers must be non-null for the BuildWall call.
int CVyPlineCommands::DoSecond(CVyCommandContext* context, double* startWidth, double* endWidth,
                               const OdDbObjectId& polyline)
{
  ArcStart s;
  if (!arcStart(context, polyline, s))
    return kVyError;
  s.io->SetInputFlags(1);
  OdGePoint3d through;
  int result = s.io->GetPoint(s.io->FormatPrompt(tr("Specify through point")), nullptr, &s.point, through, nullptr,
                              tr("Invalid 2D point."));
  if (result != kVyNormal)
    return result;
  // Both picked points take the z of the last vertex, whatever height they were picked at, so the
  // three points given to threePoints share one z.
  through.z = s.point.z;

  s.io->SetInputFlags(1);
  const CVyString prompt = s.io->FormatPrompt(tr("Specify arc end point"));
  OdGePoint3d end;
  {
    // The inner block ends the tracker's life with the prompt, before the polyline gets its new
    // vertex.
    CVyElasticArcEndPointTracker tracker(nullptr, s.document, s.point, through, s.io->GetWorkingPlane());
    result = s.io->GetPoint(prompt, nullptr, &through, end, &tracker, tr("Invalid 2D point."));
  }
  if (result != kVyNormal)
    return result;
  end.z = through.z;
  // Points that make no arc add nothing; the arc prompt comes back.
  VyArcData arc;
  if (end.isEqualTo(s.point) || end.isEqualTo(through) ||
      !VyArcGeometry::threePoints(s.point, through, end, s.normal, arc))
    return kVyNormal;
  if (!AddVertex(polyline, end, VyArcGeometry::bulge(arc, s.normal), startWidth, endWidth, s.document, false))
    return kVyNormal;
  return BuildWall(context, polyline, *startWidth, *endWidth);
}

// Asks the total angle first, then completes the arc with an end point, a centre, or a radius and
// chord direction. The angle alone fixes the bulge, so the three ways differ only in how they find
// the end.
int CVyPlineCommands::DoAngle(CVyCommandContext* context, double* startWidth, double* endWidth,
                              const OdDbObjectId& polyline)
{
  ArcStart s;
  if (!arcStart(context, polyline, s))
    return kVyError;
  double angle = 0.0;
  int result = askTotalAngle(s, 0x23, s.point, angle);
  if (result != kVyNormal)
    return result;

  // The keywords are set before FormatPrompt makes the prompt and again before each GetPoint; both
  // calls must get the same list.
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Center"), tr("Center", kAngleGroup));
  keywords.push_back(CVyString(L"_Radius"), tr("Radius", kAngleGroup));
  s.io->SetInputFlagsAndKeywords(1, keywords);
  const CVyString prompt = s.io->FormatPrompt(tr("Specify arc end point"));
  const CVyString invalid = tr("2D Point or option keyword required.");
  CVyElasticPlineAngleTracker tracker(nullptr, s.document, polyline, angle);
  OdGePoint3d end;
  do
  {
    s.io->SetInputFlagsAndKeywords(1, keywords);
    result = s.io->GetPoint(prompt, nullptr, &s.point, end, &tracker, invalid);
  } while (result == kVyNormal && samePlace(end, s.point, s.normal));
  // Any end away from the start will do, because the radius follows from the chord: 180 degrees
  // over a chord of 10 gives radius 5.
  if (result == kVyNormal)
    return appendArc(s, polyline, end, VyPlineArcs::AngleBulge(angle), startWidth, endWidth);
  if (result != kVyKeyword)
    return result;

  // Read before the next prompt, which takes an input of its own.
  const CVyString keyword = s.io->GetInputKeyword();
  if (is(keyword, L"_CENTER"))
  {
    CVyElasticPlineAngleCenterTracker centerTracker(nullptr, s.document, polyline, angle, s.point);
    OdGePoint3d center;
    for (;;)
    {
      s.io->SetInputFlags(1);
      result = s.io->GetPoint(s.io->FormatPrompt(tr("Specify center point")), nullptr, &s.point, center,
                              &centerTracker, tr("Invalid 2D point"));
      if (result != kVyNormal || !samePlace(center, s.point, s.normal))
        break;
      s.io->PrintMessage(tr("The center must not be the start point."));
    }
    if (result != kVyNormal)
      return result;
    // The end is the start turned about the centre. Start (0,0), centre (5,0) and 90 degrees about
    // (0,0,1) end at (5,-5).
    return appendArc(s, polyline, VyPlineArcs::Rotated(s.point, center, angle, s.normal),
                     VyPlineArcs::AngleBulge(angle), startWidth, endWidth);
  }
  if (is(keyword, L"_RADIUS"))
  {
    double radius = 0.0;
    result = askRadius(s, radius);
    if (result != kVyNormal)
      return result;
    return chordDirectionEnd(s, polyline, angle, radius, startWidth, endWidth);
  }
  // Reached with a keyword that matches neither option.
  return kVyError;
}

// Fixes the circle first, from the last vertex and a centre, then asks how far to run on it: to an
// end point, by a total angle or by a chord length.
int CVyPlineCommands::DoCenter(CVyCommandContext* context, double* startWidth, double* endWidth,
                               const OdDbObjectId& polyline)
{
  ArcStart s;
  if (!arcStart(context, polyline, s))
    return kVyError;
  OdGePoint3d center;
  int result = kVyNormal;
  // A centre on the start gives no circle to run on.
  for (;;)
  {
    s.io->SetInputFlags(1);
    result = s.io->GetPoint(s.io->FormatPrompt(tr("Specify center point")), nullptr, &s.point, center, nullptr,
                            tr("Invalid 2D point"));
    if (result != kVyNormal || !samePlace(center, s.point, s.normal))
      break;
    s.io->PrintMessage(tr("The center must not be the start point."));
  }
  if (result != kVyNormal)
    return result;

  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Angle"), tr("Angle", kCenterGroup));
  keywords.push_back(CVyString(L"_Length"), tr("Length", kCenterGroup));
  s.io->SetInputFlagsAndKeywords(1, keywords);
  const CVyString prompt = s.io->FormatPrompt(tr("Specify arc end point"));
  CVyElasticPlineEndAngleTracker tracker(nullptr, s.document, polyline, s.point, center);
  // Reports whether Ctrl is held. It must outlive the end point prompt, because the Angle option
  // reads the same state afterwards.
  CVyControlTracker control;
  std::vector<CVyTracker*> trackers{&control};
  // The cursor need not lie on the circle: EndAngleArc turns it into the end and the angle that
  // are stored.
  OdGePoint3d cursor, end;
  double angle = 0.0;
  for (;;)
  {
    s.io->SetInputFlagsAndKeywords(1, keywords);
    result = s.io->GetPoint(prompt, nullptr, &center, cursor, &tracker, tr("2D Point or option keyword required."), 0,
                            &trackers);
    if (result != kVyNormal)
      break;
    // An angle of 90 degrees becomes -270 with Ctrl, which reaches the same end the other way
    // round; the bulge goes from about 0.414 to about -2.414.
    if (VyPlineArcs::EndAngleArc(s.point, center, cursor, s.normal, end, angle))
    {
      // With Ctrl the arc runs clockwise to the same end.
      if (*control.IsControlPressed())
        angle -= kTwoPi;
      return appendArc(s, polyline, end, VyPlineArcs::AngleBulge(angle), startWidth, endWidth);
    }
    // A cursor refused for any other reason brings the prompt back without a message.
    if (samePlace(cursor, center, s.normal))
      s.io->PrintMessage(tr("The end point must not be the center."));
  }
  if (result != kVyKeyword)
    return result;

  // Measured across the normal, as samePlace does, so the check on the centre above also keeps
  // this radius from being zero, and the chord option can divide by it.
  const double radius = (s.point - center).orthoProject(s.normal).length();
  const double startAngle = VyArcGeometry::ocsAngle(s.point - center, s.normal);
  const CVyString keyword = s.io->GetInputKeyword();
  if (is(keyword, L"_ANGLE"))
  {
    // No dynamic-input boxes here: the angle is read in the drawing's own convention.
    const bool dynamicInput = false;
    CVyElasticArcIncludedAngleTracker angleTracker(nullptr, s.document, center, radius, startAngle, dynamicInput,
                                                   control.IsControlPressed());
    for (;;)
    {
      s.io->SetInputFlags(0x21);
      result = s.io->GetAngle(s.io->FormatPrompt(tr("Specify total angle")), nullptr, &center, angle, &angleTracker);
      if (result != kVyNormal)
        return result;
      bool clockwise = false;
      // Has to follow GetAngle directly, since it also reads the text last typed.
      angleTracker.AdjustAngleValue(angle, clockwise, GetActiveVyDatabase(context), s.io->GetLastInputText(),
                                    dynamicInput, *control.IsControlPressed());
      // The turn comes off before totalAngle checks the value: 90 degrees clockwise becomes -270,
      // and 0 becomes -360 and is refused.
      if (clockwise)
        angle -= kTwoPi;
      if (totalAngle(angle))
        break;
      s.io->PrintMessage(tr("The total angle must be more than none and less than a whole turn."));
    }
    return appendArc(s, polyline, VyPlineArcs::Rotated(s.point, center, angle, s.normal),
                     VyPlineArcs::AngleBulge(angle), startWidth, endWidth);
  }
  if (is(keyword, L"_LENGTH"))
  {
    CVyElasticArcChordLengthTracker chordTracker(nullptr, s.document, center, radius, startAngle);
    double chord = 0.0;
    for (;;)
    {
      s.io->SetInputFlags(0x23);
      result = s.io->GetDistance(s.io->FormatPrompt(tr("Specify chord length")), nullptr, &s.point, chord,
                                 &chordTracker);
      if (result != kVyNormal)
        return result;
      // A chord no longer than the diameter has an arc.
      if (chord <= 2.0 * radius * (1.0 + kSlack))
        break;
      s.io->PrintMessage(tr("Distance between start and endpoint of arc is greater than the diameter of the arc."));
    }
    // Half the chord over the radius is the sine of half the angle: chord 5 on radius 5 gives 60
    // degrees. For chords up to the diameter the angle stays within 180 degrees, so this is the
    // shorter, counter-clockwise arc. The slack above lets the ratio pass 1 by a hair, where asin
    // would give NaN, hence the min.
    angle = 2.0 * std::asin(std::min(1.0, chord / (2.0 * radius)));
    return appendArc(s, polyline, VyPlineArcs::Rotated(s.point, center, angle, s.normal),
                     VyPlineArcs::AngleBulge(angle), startWidth, endWidth);
  }
  return kVyError;
}

// Asks the radius, then either an end point or, with the Angle keyword, a total angle and a chord
// direction.
int CVyPlineCommands::DoRadius(CVyCommandContext* context, double* startWidth, double* endWidth,
                               const OdDbObjectId& polyline)
{
  ArcStart s;
  if (!arcStart(context, polyline, s))
    return kVyError;
  double radius = 0.0;
  int result = askRadius(s, radius);
  if (result != kVyNormal)
    return result;

  CVyElasticPlineArcRadiusTracker tracker(nullptr, s.document, polyline, radius, s.point);
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Angle"), tr("Angle", kRadiusGroup));
  s.io->SetInputFlagsAndKeywords(1, keywords);
  const CVyString prompt = s.io->FormatPrompt(tr("Specify arc end point"));
  for (;;)
  {
    s.io->SetInputFlagsAndKeywords(1, keywords);
    OdGePoint3d end;
    result = s.io->GetPoint(prompt, nullptr, &s.point, end, &tracker, tr("2D Point or option keyword required."));
    if (result == kVyNormal)
    {
      // An end on the start gives no segment; one farther than the diameter no arc.
      if (samePlace(end, s.point, s.normal))
        continue;
      // With radius 5 an end 12 away is beyond the diameter of 10, so RadiusBulge fails and the
      // prompt returns after the message.
      double bulge = 0.0;
      if (VyPlineArcs::RadiusBulge(s.point, end, radius, s.normal, bulge))
        return appendArc(s, polyline, end, bulge, startWidth, endWidth);
      s.io->PrintMessage(tr("Distance between start and endpoint of arc is greater than the diameter of the arc."));
      continue;
    }
    if (result != kVyKeyword)
      return result;
    if (!is(s.io->GetInputKeyword(), L"_ANGLE"))
      return kVyError;
    // This arc runs counter-clockwise: the angle is taken within a turn the positive way.
    double angle = 0.0;
    result = askTotalAngle(s, 0x21 | kVyInputNoZero, s.point, angle);
    if (result != kVyNormal)
      return result;
    // totalAngle left a size strictly between nothing and a turn, so the sum is too: -90 degrees
    // becomes 270.
    if (angle < 0.0)
      angle += kTwoPi;
    return chordDirectionEnd(s, polyline, angle, radius, startWidth, endWidth);
  }
}
