/*
 * Draws a full ellipse, an elliptical arc or an isocircle, depending on the keywords given at the
 * prompts. EllipseRun leads each road from its first point to make(), which builds the entity;
 * arcs pass through finishArc() for their two angles. The plane is read right after the first
 * point, and the points and axes that follow are worked out in it. An EllipseInfo carries centre,
 * axes, ratio and angles between the prompts. The last step puts either the ellipse or a polyline
 * that follows it into the active space.
 */
#include "VyCommandEllipse.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyDynamicEllipseTracker.h"
#include "CVyDynamicInputTracker.h"
#include "CVyElasticEllipseArcIncludedAngleTracker.h"
#include "CVyElasticEllipseArcNothingTracker.h"
#include "CVyElasticEllipseArcParamTracker.h"
#include "CVyElasticEllipseIsocircleTracker.h"
#include "CVyElasticEllipseRotationTracker.h"
#include "CVyElasticEllipseStandardTracker.h"
#include "CVyUserIO.h"
#include "OdDbPolyline.h"
#include "OdGeEllipArc3d.h"
#include "VyCommandUtils.h"
#include "VyEllipseGeometry.h"
#include "VyEllipsePolyline.h"
#include "VyResultCodes.h"

#include <QCoreApplication>

#include <cmath>
#include <memory>
#include <string>

using namespace VyEllipseGeometry;

namespace
{
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandEllipse", text, comment));
}

// Builds the comment that tells equal option texts of different prompts apart for the translation.
// Callers use c_str() within the same expression, while the temporary string is still alive.
std::string option(const char* group)
{
  return std::string("[GROUP ") + group + "] Command Option: Upper- and Lowercase letters are relevant.";
}

// Shown for a value that makes no drawable ellipse.
CVyString unusableValue()
{
  return tr("Invalid value.");
}

// The axis directions of the current UCS; without a document or database they stay those of the
// world.
struct Plane
{
  OdGeVector3d xAxis = OdGeVector3d::kXAxis, yAxis = OdGeVector3d::kYAxis;
  OdGeVector3d normal() const { return xAxis.crossProduct(yAxis).normal(); }
};

Plane planeOf(CVyDocument* document)
{
  Plane plane;
  OdGePoint3d origin;
  if (document && document->GetDatabase())
    document->GetDatabase()->GetUcs(origin, plane.xAxis, plane.yAxis);
  return plane;
}

// One run of the command: the prompt roads share the points and the plane.
class EllipseRun
{
public:
  // Needs a valid context and an active database: Execute() checks for the database first, because
  // the prompts use it unasked.
  EllipseRun(CVyCommandContext* context, CVyUserIO* io)
    : m_context(context), m_io(io), m_document(context->getDocument()), m_database(GetActiveVyDatabase(context))
  {
  }

  int run();

private:
  bool isometric() const { return m_database->getSysVarInt(L"SNAPSTYL") != 0; }
  // Lays the working plane through the given point, parallel to the UCS. Later axis ends are
  // projected onto it, so a pick at another height cannot tilt the ellipse.
  void readPlane(const OdGePoint3d& through)
  {
    m_normal = planeOf(m_document).normal();
    m_plane = OdGePlane(through, m_normal);
  }
  int axisEnds(bool arc);
  int byCenter(bool arc);
  int isocircle(bool arc);
  int arcStart();
  int otherAxis(const char* group, const OdGePoint3d& center, const OdGePoint3d& axisEnd, const OdGeVector3d& half,
                OtherAxisRule rule, bool arc, bool equalAngleRule);
  int finishArc(EllipseInfo& info, bool equalAngleRule);
  int make(const OdGePoint3d& center, const OdGeVector3d& major, double ratio, double start, double end);

  CVyCommandContext* m_context;
  CVyUserIO* m_io;
  CVyDocument* m_document;
  CVyDatabasePtr m_database;
  // Set by run() or arcStart() just before they call axisEnds(), which takes its first point from
  // here.
  OdGePoint3d m_axisStart;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGePlane m_plane;
};

int EllipseRun::run()
{
  CVyKeywordArray keywords;
  keywords.push_back(L"_Elliptical arc", tr("Elliptical arc", option("MAIN").c_str()));
  keywords.push_back(L"_Center", tr("Center", option("MAIN").c_str()));
  if (isometric())
    keywords.push_back(L"_Isocircle", tr("Isocircle", "Command Option: Upper- and Lowercase letters are relevant."));
  m_io->SetInputFlagsAndKeywords(1, keywords);
  const CVyString prompt = m_io->FormatPrompt(tr("Specify axis start point"));
  // Arc joins the keywords after the prompt has been formatted, so it is accepted as input though
  // it was not registered when the prompt text was made.
  keywords.push_back(L"_Arc", tr("Arc", option("MAIN").c_str()));
  m_io->SetInputFlagsAndKeywords(0x201, keywords);
  OdGePoint3d a;
  const int result = m_io->GetPoint(prompt, nullptr, nullptr, a);
  readPlane(a);
  if (result == kVyKeyword)
  {
    const CVyString keyword = m_io->GetInputKeyword();
    if (keyword.isEmpty())
      return kVyNormal;
    // A keyword of two words is compared by its first word alone; Arc is a second way to the same
    // road.
    if (keyword.equalNoCase(L"_ELLIPTICAL") || keyword.equalNoCase(L"_ARC"))
      return arcStart();
    if (keyword.equalNoCase(L"_Center"))
      return byCenter(false);
    if (keyword.equalNoCase(L"_Isocircle"))
      return isocircle(false);
  }
  if (result == kVyCancel)
    return kVyCancel;
  m_axisStart = a;
  return axisEnds(false);
}
int EllipseRun::axisEnds(bool arc)
{
  const OdGePoint3d a = m_axisStart;
  OdGePoint3d b;
  // Repeats until there is a second point apart from the first; only a cancel leaves early.
  for (;;)
  {
    m_io->SetInputFlags(1);
    const int result = m_io->GetPoint(m_io->FormatPrompt(tr("Specify axis end point")), nullptr, &a, b);
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyNormal)
      continue;
    // The projection comes before the comparison, so a point straight above the start also counts
    // as equal to it. Without that the axis could have no length.
    b = b.orthoProject(m_plane);
    if (!b.isEqualTo(a))
      break;
    m_io->PrintMessage(tr("End point cannot be the same as the start point."));
  }
  // The two points span the whole axis, so the centre is halfway. From (0, 0) to (10, 0) it is (5,
  // 0); the full ellipse takes the half axis (5, 0), the arc takes (-5, 0) and so points back at
  // the first point.
  const OdGePoint3d c = a + (b - a) * 0.5;
  if (arc)
    return otherAxis("AXISEND", c, b, a - c, OtherAxisRule::kArcByAxis, true, true);
  return otherAxis("OTHERAXISEND", c, b, b - c, OtherAxisRule::kFullEllipse, false, false);
}

int EllipseRun::byCenter(bool arc)
{
  OdGePoint3d c, b;
  m_io->SetInputFlags(0x201);
  int result = m_io->GetPoint(m_io->FormatPrompt(tr("Specify center point")), nullptr, nullptr, c);
  readPlane(c);
  if (result == kVyCancel)
    return kVyCancel;
  m_io->SetInputFlags(1);
  result = m_io->GetPoint(m_io->FormatPrompt(tr("Specify axis end point")), nullptr, &c, b);
  if (result == kVyCancel)
    return kVyCancel;
  b = b.orthoProject(m_plane);
  // The centre lies in the plane by construction, so only the axis end needed projecting. An axis
  // of no length ends the command with a message instead of a new prompt.
  if ((b - c).isZeroLength())
  {
    m_io->PrintMessage(unusableValue());
    return kVyNormal;
  }
  return otherAxis(arc ? "CENTERSTART" : "CENTEREND", c, b, b - c,
                   arc ? OtherAxisRule::kArcByCenter : OtherAxisRule::kFullEllipse, arc, false);
}

// Gets the second axis from a distance or, after the Rotation keyword, from an angle, and lets the
// geometry helpers turn either into major axis, minor axis and ratio. A full ellipse is drawn
// straight away; an arc goes on to finishArc() with these axes.
int EllipseRun::otherAxis(const char* group, const OdGePoint3d& center, const OdGePoint3d& axisEnd,
                          const OdGeVector3d& half, OtherAxisRule rule, bool arc, bool equalAngleRule)
{
  CVyKeywordArray keywords;
  keywords.push_back(L"_Rotation", tr("Rotation", option(group).c_str()));
  CVyElasticEllipseStandardTracker preview(nullptr, m_document, center, axisEnd, half);
  m_io->SetInputFlagsAndKeywords(7, keywords);
  const CVyString prompt = m_io->FormatPrompt(tr("Specify other axis end point"));
  // The dynamic input knows whether the axis belongs to an elliptical arc until the command
  // is done with this ellipse, however it ends.
  CVyDynamicInputTracker* dynamicInput = CVyDynamicInputTracker::GetTracker(m_document);
  if (dynamicInput)
    dynamicInput->setInsideEllipticalArcCommand(arc);
  // A guard for the end of the scope: its deleter clears the arc flag on each return and does not
  // delete the tracker. With a null tracker the deleter does not run.
  const std::unique_ptr<CVyDynamicInputTracker, void (*)(CVyDynamicInputTracker*)> leaveArc(
    dynamicInput, [](CVyDynamicInputTracker* t) { t->setInsideEllipticalArcCommand(false); });
  CVyDynamicEllipseTracker dynamic(center, axisEnd, half);
  // The list points at a local tracker and is passed only when dynamic input exists.
  std::vector<CVyTracker*> deferred{&dynamic};
  double distance = 0.0;
  int result = m_io->GetDistance(prompt, nullptr, &center, distance, &preview, CVyString(), 0,
                                 dynamicInput ? &deferred : nullptr);
  // It dimensions the distance being asked for, nothing after.
  dynamic.stopTracker();
  Axes axes;
  if (result == kVyKeyword)
  {
    if (!m_io->GetInputKeyword().equalNoCase(L"_Rotation"))
      return kVyNormal;
    double rotation = 0.0;
    CVyElasticEllipseRotationTracker rotationPreview(nullptr, m_document, center, axisEnd, half);
    m_io->SetInputFlags(1);
    result = m_io->GetAngle(m_io->FormatAnglePrompt(tr("Specify rotation"), nullptr), nullptr, &center, rotation,
                            &rotationPreview);
    if (result != kVyNormal)
      return result;
    // A right angle, or one within a hair of it, would flatten the ellipse into a line.
    if (!AxesFromRotation(half, rotation, m_normal, axes))
    {
      m_io->PrintMessage(unusableValue());
      return kVyNormal;
    }
  }
  else if (result != kVyNormal)
    return result == kVyCancel ? kVyCancel : kVyNormal;
  else if (!AxesFromDistance(half, distance, m_normal, rule, axes))
  {
    m_io->PrintMessage(unusableValue());
    return kVyNormal;
  }
  // A full ellipse is an arc from 0 to two pi, so both kinds end in the same call.
  if (!arc)
    return make(center, axes.major, axes.ratio, 0.0, kTwoPi);
  EllipseInfo info;
  info.center = center;
  info.majorAxis = axes.major;
  info.minorAxis = axes.minor;
  info.radiusRatio = axes.ratio;
  return finishArc(info, equalAngleRule);
}

// The start angle must come first, because the previews and the total angle of the second prompt
// build on it. A switch to parametric input at the first prompt carries over to the second.
int EllipseRun::finishArc(EllipseInfo& info, bool equalAngleRule)
{
  bool parametric = false;
  int result = CVyCommandEllipse::getArcStartAngle(m_io, m_document, info, parametric);
  if (result != kVyNormal)
    return result;
  result = CVyCommandEllipse::getArcEndAngle(m_database.get(), m_io, m_document, info, parametric);
  if (result != kVyNormal)
    return result;
  double end = info.endAngle;
  // Equal angles would leave no sweep to tell apart from a full turn. Moving the end back by pi
  // leaves half a turn between them: 1.0 and 1.0 become 1.0 and about -2.14. Only arcs begun by
  // their axis ends ask for this.
  if (equalAngleRule && info.startAngle == info.endAngle)
    end -= kPi;
  return make(info.center, info.majorAxis, info.radiusRatio, info.startAngle, end);
}

int EllipseRun::isocircle(bool arc)
{
  EllipseInfo info;
  // The axes start at zero length and are filled only when a usable radius was given.
  info.majorAxis = info.minorAxis = OdGeVector3d();
  const int result = CVyCommandEllipse::getIsocircleCommon(m_database.get(), m_io, m_document, info, m_plane);
  if (result == kVyNone)
    return kVyNormal;  // no usable radius: told, nothing to draw
  if (result != kVyNormal)
    return result;
  if (!arc)
    return make(info.center, info.majorAxis, info.radiusRatio, 0.0, kTwoPi);
  return finishArc(info, false);
}

// The arc's own first prompt. Its keywords lead to the same roads as those of run(), but with arc
// set, so they end in finishArc().
int EllipseRun::arcStart()
{
  CVyKeywordArray keywords;
  keywords.push_back(L"_Center", tr("Center", option("AXISSTART").c_str()));
  if (isometric())
    keywords.push_back(L"_Isocircle", tr("Isocircle", "Command Option: Upper- and Lowercase letters are relevant."));
  m_io->SetInputFlagsAndKeywords(0x201, keywords);
  OdGePoint3d a;
  const int result = m_io->GetPoint(m_io->FormatPrompt(tr("Specify axis start point")), nullptr, nullptr, a);
  readPlane(a);
  if (result == kVyCancel)
    return kVyCancel;
  if (result == kVyKeyword)
  {
    const CVyString keyword = m_io->GetInputKeyword();
    if (keyword.equalNoCase(L"_Center"))
      return byCenter(true);
    if (keyword.equalNoCase(L"_Isocircle"))
      return isocircle(true);
  }
  m_axisStart = a;
  return axisEnds(true);
}

// Builds the entity inside TryToDraw(), with the normal that readPlane() stored, so that must have
// run before. The return value is kVyNormal whether or not anything could be drawn.
int EllipseRun::make(const OdGePoint3d& center, const OdGeVector3d& major, double ratio, double start, double end)
{
  // Values the drawing cannot hold, in the ellipse or in the polyline that PELLIPSE makes of it.
  VyCommandUtils::TryToDraw(m_io, tr("Invalid value specified."), [&] {
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->setDatabaseDefaults(m_database.get(), true);
    ellipse->set(center, m_normal, major, ratio, start, end);
    CVyCommandEllipse::appendEllipseToSpace(GetActiveBlockTableRecord(m_context), ellipse, m_database);
  });
  return kVyNormal;
}

// A typed angle counts from the major axis; a picked direction, which the service measures
// from ANGBASE, counts from the plane's X axis and is turned onto the major axis.
double inputAngle(CVyUserIO* io, CVyDocument* document, const EllipseInfo& info, double value, bool parametric)
{
  const Plane plane = planeOf(document);
  const OdGeVector3d normal = plane.normal();
  double typed = 0.0;
  // Only the success of this parse matters: it tells typed input from a pick, and the parsed
  // number itself is not used. A typed parameter is still converted to an angle, while a typed
  // angle is taken as it is.
  if (io->StringToAngle(io->GetLastInputText(), typed) == kVyNormal)
    return parametric ? AngleFromParameter(info.majorAxis, info.minorAxis, normal, value) : value;
  const CVyDatabase* db = document->GetDatabase();
  // Undoes the service's way of measuring. With ANGBASE at 90 degrees and a value of 30, the world
  // direction is 120, or 60 when ANGDIR makes angles run clockwise.
  const double world = db->getANGDIR() ? db->getANGBASE() - value : db->getANGBASE() + value;
  return AngleOfDirection(world, plane.xAxis, info.majorAxis, info.minorAxis, normal, parametric);
}
} // namespace

OdString CVyCommandEllipse::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandEllipse", "ELLIPSE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandEllipse::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  // The database is tested before EllipseRun is built, since its methods use it without asking
  // again.
  if (!io || !GetActiveVyDatabase(context))
    return kVyError;
  EllipseRun run(context, io);
  return run.run();
}

// Fills the record for an isocircle from a centre and a radius or diameter. The result is
// kVyNormal with axes set, kVyCancel, or kVyNone after a message about an unusable radius; callers
// may use the axes only after kVyNormal.
int CVyCommandEllipse::getIsocircleCommon(CVyDatabase* database, CVyUserIO* io, CVyDocument* document,
                                          EllipseInfo& info, const OdGePlane& plane)
{
  const Plane axes = planeOf(document);
  info.center = OdGePoint3d::kOrigin;
  info.startAngle = 0.0;
  info.endAngle = kTwoPi;
  info.radiusRatio = kIsoRatio;
  io->SetInputFlags(1);
  int result = io->GetPoint(io->FormatPrompt(tr("Specify center point:")), nullptr, nullptr, info.center);
  info.center = info.center.orthoProject(plane);
  if (result == kVyCancel)
    return kVyCancel;
  CVyKeywordArray keywords;
  keywords.push_back(L"_Diameter", tr("Diameter", option("CENTEREND").c_str()));
  CVyElasticEllipseIsocircleTracker preview(nullptr, document, info.center, false);
  io->SetInputFlagsAndKeywords(7, keywords);
  double radius = 0.0;
  result = io->GetDistance(io->FormatPrompt(tr("Specify radius")), nullptr, &info.center, radius, &preview);
  // Diameter asks again with the same preview in its other mode, and the new result replaces the
  // first. A diameter of 10 gives a radius of 5.
  if (result == kVyKeyword && io->GetInputKeyword().equalNoCase(L"_Diameter"))
  {
    double diameter = 0.0;
    preview.SetDiameterMode(true);
    io->SetInputFlags(7);
    result = io->GetDistance(io->FormatPrompt(tr("Specify diameter")), nullptr, &info.center, diameter, &preview);
    radius = diameter * 0.5;
  }
  if (result == kVyCancel)
    return kVyCancel;
  // No usable radius: the record has no axes, so there is nothing to draw.
  if (result != kVyNormal || !(radius > OdGeContext::gTol.equalVector()))
  {
    io->PrintMessage(unusableValue());
    return kVyNone;
  }
  // The system variable names the isometric plane in use, and the UCS axes give the directions in
  // which the isocircle is laid.
  const Axes iso = IsocircleAxes(database->getSysVarInt(L"SNAPISOPAIR"), axes.xAxis, axes.yAxis, radius);
  info.majorAxis = iso.major;
  info.minorAxis = iso.minor;
  info.radiusRatio = iso.ratio;
  return kVyNormal;
}

// Asks until there is an angle or a cancel. The mode is passed by reference, so the caller learns
// which way of input was last in use.
int CVyCommandEllipse::getArcStartAngle(CVyUserIO* io, CVyDocument* document, EllipseInfo& info, bool& parametricMode)
{
  for (;;)
  {
    const char* comment = "[GROUP STARTANGLE] Command Option: Upper- and Lowercase letters are relevant.";
    CVyKeywordArray keywords;
    if (parametricMode)
      keywords.push_back(L"_Angle", tr("Angle", comment));
    else
      keywords.push_back(L"_Parameter", tr("Parameter", comment));
    io->SetInputFlagsAndKeywords(1, keywords);
    const CVyString prompt =
      io->FormatAnglePrompt(tr(parametricMode ? "Specify start vector" : "Specify start angle"), nullptr);
    if (parametricMode)
    {
      // Added after the prompt was formatted, so this keyword is accepted although the prompt text
      // was made without it.
      keywords.push_back(L"_Included angle", tr("Included angle", comment));
      io->SetInputFlagsAndKeywords(1, keywords);
    }
    CVyElasticEllipseArcNothingTracker preview(nullptr, document, info.center, info.majorAxis, info.radiusRatio);
    double value = 0.0;
    const int result = io->GetAngle(prompt, nullptr, &info.center, value, &preview);
    if (result == kVyKeyword)
    {
      // Each keyword offered here means a change of mode, so any keyword that is not empty flips
      // it. The next round then offers the opposite one.
      if (!io->GetInputKeyword().isEmpty())
        parametricMode = !parametricMode;
      continue;
    }
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyNormal)
      continue;
    // In both modes the record holds an angle from the major axis, whichever way it was entered.
    info.startAngle = NormalizeStartAngle(inputAngle(io, document, info, value, parametricMode));
    return kVyNormal;
  }
}

// Works like the start angle, with the total angle as a further way in. The mode is a copy here,
// so switching it does not reach the caller. The start angle in the record must already be set.
int CVyCommandEllipse::getArcEndAngle(CVyDatabase* database, CVyUserIO* io, CVyDocument* document,
                                      EllipseInfo& info, bool parametricMode)
{
  for (;;)
  {
    const char* comment = "[GROUP ENDANGLE] Command Option: Upper- and Lowercase letters are relevant.";
    CVyKeywordArray keywords;
    if (parametricMode)
      keywords.push_back(L"_Angle", tr("Angle", comment));
    else
      keywords.push_back(L"_Parametric vectors", tr("Parametric vectors", comment));
    keywords.push_back(L"_Total angle", tr("Total angle", comment));
    io->SetInputFlagsAndKeywords(1, keywords);
    const CVyString prompt =
      io->FormatAnglePrompt(tr(parametricMode ? "Specify end vector" : "Specify end angle"), nullptr);
    if (parametricMode)
    {
      keywords.push_back(L"_Included angle", tr("Included angle", comment));
      io->SetInputFlagsAndKeywords(1, keywords);
    }
    CVyElasticEllipseArcTracker byAngle(nullptr, document, info.center, info.majorAxis, info.radiusRatio,
                                        info.startAngle);
    CVyElasticEllipseArcParamTracker byParameter(nullptr, document, info.center, info.majorAxis, info.minorAxis,
                                                 info.radiusRatio, info.startAngle);
    double value = 0.0;
    // The cast gives both branches one pointer type, which the conditional expression needs since
    // the trackers are of different classes.
    int result = io->GetAngle(prompt, nullptr, &info.center, value,
                              parametricMode ? static_cast<CVyEdInputTracker*>(&byParameter) : &byAngle);
    if (result == kVyKeyword)
    {
      const CVyString keyword = io->GetInputKeyword();
      // These three keywords switch the mode, each compared by its first word. Afterwards, as with
      // an empty keyword, the loop asks again.
      if (keyword.equalNoCase(L"_PARAMETRIC") || keyword.equalNoCase(L"_ANGLE") || keyword.equalNoCase(L"_INCLUDED"))
        parametricMode = !parametricMode;
      else if (keyword.equalNoCase(L"_TOTAL"))
      {
        io->SetInputFlags(1);
        CVyElasticEllipseArcIncludedAngleTracker sweep(nullptr, document, info.center, info.majorAxis,
                                                       info.radiusRatio, info.startAngle,
                                                       database && database->getANGDIR(),
                                                       database ? database->getANGBASE() : 0.0);
        double total = 0.0;
        // The total is a sweep and not a direction, so it bypasses inputAngle() and is combined
        // with the start angle instead. Any result other than a value leaves the function and does
        // not return to the end angle prompt.
        result = io->GetAngle(io->FormatAnglePrompt(tr("Specify total angle"), nullptr), nullptr, &info.center, total,
                              &sweep);
        if (result != kVyNormal)
          return result;
        info.endAngle = EndFromTotalAngle(info.startAngle, total);
        return kVyNormal;
      }
      continue;
    }
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyNormal)
      continue;
    info.endAngle = NormalizeEndAngle(inputAngle(io, document, info, value, parametricMode));
    return kVyNormal;
  }
}

void CVyCommandEllipse::appendEllipseToSpace(OdDbBlockTableRecordPtr space, OdDbEllipsePtr ellipse,
                                             CVyDatabasePtr database)
{
  VyEllipsePolyline approximation;
  // Without PELLIPSE, or when no polyline can follow the ellipse, the ellipse itself goes in.
  if (!database->getPELLIPSE() || !VyEllipsePolyline::Build(ellipse->geCurve(), approximation))
  {
    space->appendOdDbEntity(ellipse.get());
    return;
  }
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  // The polyline takes the place of the ellipse, which is then not added to the drawing. It gets
  // its own defaults and thickness from the database; nothing is copied from the ellipse entity.
  polyline->setDatabaseDefaults(database.get(), false);
  polyline->setThickness(database->getTHICKNESS());
  polyline->setNormal(approximation.normal);
  polyline->setElevation(approximation.elevation);
  // Vertices and bulges run in parallel: the bulge at an index shapes the segment that leaves that
  // vertex, so there must be at least as many bulges as vertices. On a closed polyline the last
  // one shapes the segment back to the first vertex.
  for (size_t i = 0; i < approximation.vertices.size(); ++i)
    polyline->addVertexAt(unsigned(i), approximation.vertices[i], approximation.bulges[i]);
  polyline->setClosed(approximation.closed);
  space->appendOdDbEntity(polyline.get());
}
