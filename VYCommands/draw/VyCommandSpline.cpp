/*
 * Draws a spline through fit points or from control vertices. Execute shows the settings and loops
 * over the first prompt, where method, knots and degree can be changed, until a point arrives; it
 * then hands a snapshot of the settings to a SplineRun. That object gathers the points, with undo,
 * close and fit tolerance on the way, asks for end tangents where they apply, and builds the
 * entity last, so a cancel before that leaves the drawing unchanged. Method and knots are kept in
 * the application settings, the degree in a static member.
 */
#include "VyCommandSpline.h"

#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUserIOTracker.h"
#include "OdDbBlockTable.h"
#include "OdGeKnotVector.h"
#include "VyCommandUtils.h"
#include "VyResultCodes.h"
#include "VySplineTangentTracker.h"
#include "VySplineTracker.h"

#include <QCoreApplication>

#include <algorithm>

// Shared by all documents and kept between runs; each run starts from the degree entered last.
int CVyCommandSpline::enteredDegree = 3;

namespace
{
const char* const kOption = "Command Option: Upper- and Lowercase letters are relevant.";
const char* const kMainOption = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";

CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandSpline", text, comment));
}

CVyApplicationServices* settings()
{
  return GetVySystemServices()->GetApplicationServices();
}

// Zero stands for fit points and any other stored value for control vertices; GetMethod writes 0
// and 1 to match.
OdDbSpline::SplineType storedMethod()
{
  return settings()->GetSplineMethod() == 0 ? OdDbSpline::kFitPoints : OdDbSpline::kControlPoints;
}

CVyString knotText(int knots)
{
  // Chords is the fallback for any value not named here, the same choice that GetKnot makes for
  // its default.
  switch (knots)
  {
  case OdGe::kSqrtChord: return tr("Square root");
  case OdGe::kUniform: return tr("Uniform");
  default: return tr("Chords");
  }
}

CVyString nextPrompt(OdDbSpline::SplineType method)
{
  return method == OdDbSpline::kFitPoints ? tr("Specify next fit point") : tr("Specify next control vertex");
}

// The clamped uniform knots of a control-vertex spline of n points: on 0 to 2.
OdGeKnotVector clampedKnots(int n, int d)
{
  OdGeKnotVector knots(1e-9);
  for (int i = 0; i <= d; ++i)
    knots.append(0.0);
  // The inner knots split 0 to 2 evenly. With n = 5 and d = 3 there is one, 1 * 2 / 2 = 1, between
  // four zeros and four twos, which makes the n + d + 1 = 9 knots needed. With n = 4 and d = 3
  // there is none. d must stay below n, which build ensures.
  for (int i = 1; i <= n - d - 1; ++i)
    knots.append(i * 2.0 / (n - d));
  for (int i = 0; i <= d; ++i)
    knots.append(2.0);
  return knots;
}

// One run of the command from the second prompt to the finished spline.
class SplineRun
{
public:
  SplineRun(CVyCommandSpline* command, CVyCommandContext* context, CVyUserIO* io, OdDbSpline::SplineType method,
            OdGe::OdGeKnotParameterization knots, int degree)
    : m_command(command), m_context(context), m_io(io), m_database(GetActiveVyDatabase(context)),
      m_method(method), m_knots(knots), m_degree(degree)
  {
  }

  // Takes the start point and returns kVyCancel or kVyNormal.
  int run(const OdGePoint3d& first);

private:
  bool fitMethod() const { return m_method == OdDbSpline::kFitPoints; }
  int secondPrompt();
  // The point loop; kVyNormal when the point input ended, kVyCancel, or kVyNone to go back to
  // the second prompt.
  int pointLoop();
  CVyKeywordArray loopKeywords(bool close) const;
  int fitTolerance();
  int tangents();
  void build();

  // Not owned; needed for the command's DoUndo.
  CVyCommandSpline* m_command;
  CVyCommandContext* m_context;
  CVyUserIO* m_io;
  OdDbDatabasePtr m_database;
  OdDbSpline::SplineType m_method;
  OdGe::OdGeKnotParameterization m_knots;
  // Applies to control vertices; a fit spline is built with degree 3.
  int m_degree;
  OdGePoint3dArray m_points;
  // The point entered last and the base of the next prompt. It follows a repeated point too,
  // although such a point is not stored in m_points.
  OdGePoint3d m_last;
  double m_fitTolerance = 0.0;
  // Stay as constructed unless a point is given at the tangent prompts.
  OdGeVector3d m_startTangent, m_endTangent;
  bool m_closed = false;
};

int SplineRun::run(const OdGePoint3d& first)
{
  m_points.push_back(first);
  int result = kVyNone;
  // kVyNone comes back from the loop when undo has left just the start point, so the second prompt
  // again finds exactly one point in the list.
  while (result == kVyNone)
  {
    if (secondPrompt() == kVyCancel)
      return kVyCancel;
    result = pointLoop();
  }
  if (result == kVyCancel)
    return kVyCancel;
  // A closed spline has no free ends, and control vertices define their own end directions, so
  // neither is asked for tangents.
  if (!m_closed && fitMethod() && tangents() == kVyCancel)
    return kVyCancel;
  // Repeated points are not stored, so the input can end with a single one, and then nothing is
  // drawn.
  if (m_points.size() >= 2)
    build();
  return kVyNormal;
}

// Asks for the point after the start. A point within tolerance of the start is not stored, and the
// loop then goes on with one point.
int SplineRun::secondPrompt()
{
  const OdGePoint3d first = m_points.front();
  m_io->SetInputFlagsAndKeywords(1, CVyKeywordArray());
  OdGePoint3d point;
  const int result = m_io->GetPoint(m_io->FormatPrompt(nextPrompt(m_method)), nullptr, &first, point);
  if (result == kVyCancel)
    return kVyCancel;
  if (result == kVyNormal && point.distanceTo(first) > OdGeContext::gTol.equalPoint())
    m_points.push_back(point);
  m_last = result == kVyNormal ? point : first;
  return kVyNormal;
}

CVyKeywordArray SplineRun::loopKeywords(bool close) const
{
  CVyKeywordArray keywords;
  if (close)
    keywords.push_back(L"_Close", tr("Close", kOption));
  keywords.push_back(L"_Undo", tr("Undo", kMainOption));
  if (fitMethod())
    keywords.push_back(L"_Fit tolerance", tr("Fit tolerance", kOption));
  return keywords;
}

// Adds points until Enter, Close, a cancel or an undo back to the start. The keyword list follows
// the number of points: Close is offered from three on.
int SplineRun::pointLoop()
{
  CVyKeywordArray keywords = loopKeywords(false);
  bool closeOffered = false;
  for (;;)
  {
    if (!closeOffered && m_points.size() >= 3)
    {
      keywords = loopKeywords(true);
      closeOffered = true;
    }
    // Made anew on each pass, so that the preview starts from the current points and tolerance.
    CVySplineTracker tracker(nullptr, m_points, m_fitTolerance, m_database, m_method, m_knots, m_degree);
    CVyUserIOTracker wrapped(&tracker);
    std::vector<CVyTracker*> trackers{&wrapped};
    const OdGePoint3d previous = m_last;
    m_io->SetInputFlagsAndKeywords(0, keywords);
    if (fitMethod())
      m_io->SetEnterHint(tr("Enter for start tangency"));
    OdGePoint3d point;
    const int result = m_io->GetPoint(m_io->FormatPrompt(nextPrompt(m_method)), nullptr, &previous, point, nullptr,
                                      CVyString(), 0, &trackers);
    if (result == kVyNormal)
    {
      m_last = point;
      // A point on top of the one before would add a zero-length span, so it moves the base point
      // but is not stored.
      if (point.distanceTo(previous) > OdGeContext::gTol.equalPoint())
        m_points.push_back(point);
      continue;
    }
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyKeyword)
      return kVyNormal;
    const CVyString keyword = m_io->GetInputKeyword();
    if (keyword.isEmpty())
    {
      m_last = previous;
      return kVyNormal;
    }
    if (keyword.equalNoCase(L"_CLOSE"))
    {
      m_closed = true;
      // A fit curve closes by passing through its start again: (0,0), (4,0), (4,3) gets a fourth
      // point (0,0), unless the last one is already there. Control vertices are left as they are,
      // and build does the closing.
      if (fitMethod() && m_last.distanceTo(m_points.front()) > OdGeContext::gTol.equalPoint())
        m_points.push_back(m_points.front());
      return kVyNormal;
    }
    if (keyword.equalNoCase(L"_FIT") && fitMethod())
    {
      if (fitTolerance() != kVyNormal)
        return kVyNormal;
      continue;
    }
    if (!keyword.equalNoCase(L"_UNDO"))
      return kVyNormal;
    if (m_points.size() < 2)
      return kVyNone;
    // Also moves the base point back to the new end of the list.
    m_command->DoUndo(m_points, m_last);
    if (m_points.size() == 1)
      return kVyNone;
    // Going from three points to two withdraws Close, and clearing the flag lets the next third
    // point bring it back. From four to three the list needs no change.
    if (m_points.size() == 2)
    {
      keywords.Clear();
      if (fitMethod())
        keywords.push_back(L"_Fit tolerance", tr("Fit tolerance", kOption));
      keywords.push_back(L"_Undo", tr("Undo", kMainOption));
      closeOffered = false;
    }
  }
}

// A negative tolerance would only be refused when the spline is built, losing the points, so
// the input refuses it and asks again.
int SplineRun::fitTolerance()
{
  CVySplinePreviewTracker preview(nullptr, m_database, m_points, m_fitTolerance);
  m_io->SetInputFlags(kVyInputNoNegative);
  const CVyString prompt = m_io->FormatRealPrompt(tr("Specify fit tolerance"), &m_fitTolerance);
  // The input goes into a copy, and the tolerance changes only when a value was really given.
  double value = m_fitTolerance;
  const int result = m_io->GetDistance(prompt, &m_fitTolerance, &m_last, value, &preview);
  if (result == kVyNormal)
    m_fitTolerance = value;
  return result;
}

// Asks for the directions at both ends, each shown by a point. An answer without a point leaves
// that tangent unset; a cancel gives up the whole spline.
int SplineRun::tangents()
{
  const OdGePoint3d first = m_points.front();
  CVySplineTangentTracker tracker(nullptr, m_database, m_points, m_fitTolerance, false, true);
  m_io->SetInputFlags(0);
  OdGePoint3d point;
  int result = m_io->GetPoint(m_io->FormatPrompt(tr("Specify start tangency")), nullptr, &first, point, &tracker);
  if (result == kVyCancel)
    return kVyCancel;
  // The point lies before the start, so the vector runs from it into the curve: start (0,0) and
  // point (-1,0) give (1,0).
  if (result == kVyNormal)
    m_startTangent = first - point;
  else if (result == kVyKeyword && m_io->GetInputKeyword().isEmpty())
    tracker.clearTangents();
  // Turns the preview from the start tangent to the end tangent, so it has to happen before the
  // next prompt.
  tracker.setTangentTracking(false);
  m_io->SetInputFlags(0);
  result = m_io->GetPoint(m_io->FormatPrompt(tr("Specify end tangency")), nullptr, &m_last, point, &tracker);
  if (result == kVyCancel)
    return kVyCancel;
  // Here the point lies beyond the end: last point (10,0) and point (12,0) give (2,0). Both
  // tangents thus follow the direction of travel.
  if (result == kVyNormal)
    m_endTangent = point - m_last;
  return kVyNormal;
}

void SplineRun::build()
{
  VyCommandUtils::TryToDraw(m_io, tr("Unable to create the spline."), [&] {
    OdDbSplinePtr spline = OdDbSpline::createObject();
    spline->setDatabaseDefaults(m_database.get(), true);
    spline->setType(m_method);
    if (fitMethod())
    {
      spline->setFitData(m_points, 3, m_fitTolerance, m_startTangent, m_endTangent, m_knots);
    }
    else
    {
      const int n = int(m_points.size());
      // A spline needs at least one point more than its degree. With degree 3, two vertices give
      // degree 1, a straight line, and three give degree 2.
      const int d = std::min(m_degree, n - 1);
      spline->setNurbsData(d, false, false, false, m_points, clampedKnots(n, d), OdGeDoubleArray(), 0.0);
    }
    // Works on the finished geometry, so it has to follow whichever of the two data calls was
    // made.
    if (m_closed)
      oddbSplineMakeClosed(spline.get());
    // Comes last, so an exception from a step above leaves no half-made spline in the drawing.
    GetActiveBlockTableRecord(m_context)->appendOdDbEntity(spline.get());
  });
}
} // namespace

CVyCommandSpline::CVyCommandSpline()
{
  AddFlags(2);
}

OdString CVyCommandSpline::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandSpline", "SPLINE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

// Returns to the first prompt after each change of a setting, including one that was cancelled,
// and leaves with a point, an existing entity or a cancel.
int CVyCommandSpline::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  int degree = enteredDegree;
  io->SetInputFlags(0x201);
  for (;;)
  {
    // Read again on each pass, which is how a choice made in GetMethod or GetKnot reaches the
    // settings line and the keywords.
    OdDbSpline::SplineType method = storedMethod();
    OdGe::OdGeKnotParameterization knots = OdGe::OdGeKnotParameterization(settings()->GetSplineKnots());
    const bool fit = method == OdDbSpline::kFitPoints;
    io->PrintMessage(CVyString(tr("Active settings: Method=%1, %2=%3")
                                 .toQString()
                                 .arg(fit ? tr("Fit").toQString() : tr("CV").toQString())
                                 .arg(fit ? tr("Knot").toQString() : tr("Degree").toQString())
                                 .arg(fit ? knotText(knots).toQString() : QString::number(degree))));
    CVyKeywordArray keywords = handleSplineSettingsInput(context, method);
    const CVyString prompt =
      io->FormatPrompt(fit ? tr("Specify start fit point") : tr("Specify start control vertex"));
    // Added after the prompt has been formatted. Entity and Object lead to the same conversion.
    keywords.push_back(L"_Object", tr("Object", kOption));
    io->SetInputFlagsAndKeywords(0, keywords);
    OdGePoint3d first;
    const int result = io->GetPoint(prompt, nullptr, nullptr, first);
    if (result == kVyNormal)
      return SplineRun(this, context, io, method, knots, degree).run(first);
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyKeyword)
      continue;
    const CVyString keyword = io->GetInputKeyword();
    if (keyword.equalNoCase(L"_ENTITY") || keyword.equalNoCase(L"_OBJECT"))
      return createSplineFromEntity(context);
    if (keyword.equalNoCase(L"_METHOD"))
      GetMethod(context, method);
    else if (keyword.equalNoCase(L"_KNOTS"))
      GetKnot(context, knots);
    else if (keyword.equalNoCase(L"_DEGREE"))
      GetDegree(context, degree);
  }
}

// Builds the options that suit the method, Degree for control vertices and Knots for fit points,
// and sets them on the input, so that the prompt formatted next is made with them in force.
CVyKeywordArray CVyCommandSpline::handleSplineSettingsInput(CVyCommandContext* context, OdDbSpline::SplineType method)
{
  CVyKeywordArray keywords;
  keywords.push_back(L"_Method", tr("Method", kOption));
  if (method == OdDbSpline::kControlPoints)
    keywords.push_back(L"_Degree", tr("Degree", kOption));
  else
    keywords.push_back(L"_Knots", tr("Knots", kOption));
  keywords.push_back(L"_Entity", tr("Entity", kOption));
  if (CVyUserIO* io = GetVyUserIO(context))
    io->SetInputFlagsAndKeywords(0, keywords);
  return keywords;
}

int CVyCommandSpline::GetMethod(CVyCommandContext* context, OdDbSpline::SplineType& method)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyKeywordArray keywords;
  keywords.push_back(L"_Fit", tr("Fit", kMainOption));
  keywords.push_back(L"_CV", tr("CV", kMainOption));
  io->SetInputFlagsAndKeywords(0, keywords);
  const bool fit = method == OdDbSpline::kFitPoints;
  // The index follows the order of the two keywords above, so the current method is offered as the
  // default.
  const CVyString prompt = io->FormatOptionsPrompt(keywords.At(fit ? 0 : 1).local, tr("Specify method"));
  CVyString answer;
  const int result = io->GetKeyword(prompt, fit ? L"_Fit" : L"_CV", answer);
  // An answer that matches neither name leaves both the method and the stored setting alone.
  if (answer.equalNoCase(L"_FIT"))
  {
    method = OdDbSpline::kFitPoints;
    settings()->SetSplineMethod(0);
  }
  else if (answer.equalNoCase(L"_CV"))
  {
    method = OdDbSpline::kControlPoints;
    settings()->SetSplineMethod(1);
  }
  return result;
}

int CVyCommandSpline::GetKnot(CVyCommandContext* context, OdGe::OdGeKnotParameterization& knots)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyKeywordArray keywords;
  keywords.push_back(L"_Chord", tr("Chords", kMainOption));
  keywords.push_back(L"_SquareRoot", tr("Square root", kMainOption));
  keywords.push_back(L"_Uniform", tr("Uniform", kMainOption));
  io->SetInputFlagsAndKeywords(0, keywords);
  // This number is at once the position in the keyword list, the position in globals below, the
  // stored setting and the enum value. Square root, for example, is 1 in all four, so a new entry
  // or another order must be made in all of them.
  const int current = knots == OdGe::kSqrtChord ? 1 : knots == OdGe::kUniform ? 2 : 0;
  const CVyString prompt = io->FormatOptionsPrompt(keywords.At(current).local, tr("Specify knot computational method"));
  CVyString answer;
  const int result = io->GetKeyword(prompt, keywords.At(current).global, answer);
  const wchar_t* const globals[] = {L"_CHORD", L"_SQUAREROOT", L"_UNIFORM"};
  for (int i = 0; i < 3; ++i)
    if (answer.equalNoCase(globals[i]))
    {
      knots = OdGe::OdGeKnotParameterization(i);
      settings()->SetSplineKnots(i);
    }
  return result;
}

// Changes the caller's degree on a valid entry and keeps it for later runs. The degree is limited
// further in build when there are too few points for it.
int CVyCommandSpline::GetDegree(CVyCommandContext* context, int& degree)
{
  CVyUserIO* io = GetVyUserIO(context);
  io->SetInputFlags(0);
  const CVyString prompt = io->FormatIntegerPrompt(tr("Enter degree of spline"), &degree);
  int value = degree;
  const int result = io->GetInteger(prompt, &degree, value, 1, 12);
  if (result == kVyNormal)
    degree = value;
  enteredDegree = degree;
  return result;
}

// Takes off the last point but never the start: from A, B, C it leaves A, B with last at B, and a
// list of one point is not touched.
int CVyCommandSpline::DoUndo(OdGePoint3dArray& points, OdGePoint3d& last)
{
  if (points.size() >= 2)
  {
    points.pop_back();
    last = points.back();
  }
  return kVyNormal;
}
