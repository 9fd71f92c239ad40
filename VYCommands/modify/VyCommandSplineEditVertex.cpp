/*
 * Edits the vertices of one spline through a keyword menu. OnEdit starts one undo record, turns
 * the spline into control point form and loops over the menu, passing the object id to a handler
 * for adding, deleting, elevating, moving or weighting. The handlers start no undo record of their
 * own, and they open the spline anew for each step instead of holding it open across a prompt.
 * Adding and deleting share modifySpline, while Move and Weight walk from vertex to vertex with a
 * current index and a default direction.
 */
#include "VyCommandSplineEdit.h"

#include "CVyUserIO.h"
#include "OdError.h"
#include "OdGeKnotVector.h"
#include "VyResultCodes.h"
#include "VySplineEditTrackers.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Passed to Qt as the disambiguation, which is part of the key a translation is looked up by, so
// the text has to match the translation files.
const char* const kOption = "Command Option: Upper- and Lowercase letters are relevant.";
// An order is the degree plus one, so this allows degrees up to 25.
constexpr int kMaxOrder = 26;

CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandSplineEdit", text, comment));
}

OdDbSplinePtr openSpline(OdDbObjectId id, OdDb::OpenMode mode = OdDb::kForRead)
{
  return OdDbSpline::cast(id.openObject(mode));
}

// A copy of the definition data, so that points, weights and knots can be changed together and
// written back in one call.
struct Nurbs
{
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray points;
  OdGeDoubleArray knots, weights;
  double pointTolerance = 0.0, knotTolerance = 0.0;
};

Nurbs nurbsOf(const OdDbSpline* spline)
{
  Nurbs n;
  spline->getNurbsData(n.degree, n.rational, n.closed, n.periodic, n.points, n.knots, n.weights, n.pointTolerance,
                       n.knotTolerance);
  return n;
}

// Clamped uniform knots of n points and degree d on 0 to 2.
OdGeKnotVector clampedKnots(int n, int d)
{
  OdGeKnotVector knots(1e-9);
  for (int i = 0; i <= d; ++i)
    knots.append(0.0);
  // m is the number of knot spans, and the vector gets n + d + 1 entries. Six points of degree 3
  // give m = 3 and the knots 0, 0, 0, 0, 2/3, 4/3, 2, 2, 2, 2; four points give m = 1 and no inner
  // knot.
  const int m = n - d;
  for (int i = 1; m >= 2 && i <= m - 1; ++i)
    knots.append(i * (2.0 / m));
  for (int i = 0; i <= d; ++i)
    knots.append(2.0);
  return knots;
}

// The count of vertices that Move and Weight walk through.
int vertexCount(OdDbObjectId id, bool fitPointsToo)
{
  OdDbSplinePtr spline = openSpline(id);
  if (!spline)
    return 0;
  if (spline->type() == OdDbSpline::kControlPoints)
    return spline->numControlPoints();
  // A spline in fit point form counts as 0 unless the caller can handle fit points, as Move does.
  return fitPointsToo ? spline->numFitPoints() : 0;
}

CVyKeywordArray walkOptions()
{
  CVyKeywordArray keywords;
  // The order matters: the walks use direction as an index into this array to show the default, so
  // Next has to stay at 0 and Previous at 1.
  keywords.push_back(L"_Next", tr("Next", kOption));
  keywords.push_back(L"_Previous", tr("Previous", kOption));
  keywords.push_back(L"_Specify", tr("Specify Point", kOption));
  // The trailing space belongs to the source text and makes this another translation key than the
  // "eXit" of OnEdit's menu.
  keywords.push_back(L"_eXit", tr("eXit ", kOption));
  return keywords;
}

// Next and Previous of Move: a step that would leave the vertices bounces back one.
void stepBouncing(bool forward, int last, int& current, int& direction)
{
  // With last = 3 and current = 3, Next goes to 2 and sets direction 1, so an empty answer then
  // goes on to 1 instead of bouncing between 3 and 2.
  if (forward)
  {
    if (current >= last)
    {
      current = std::max(0, current - 1);
      direction = 1;
    }
    else
    {
      ++current;
      direction = 0;
    }
    return;
  }
  if (current <= 0)
  {
    current = std::min(last, current + 1);
    direction = 0;
  }
  else
  {
    --current;
    direction = 1;
  }
}

// Next and Previous of Weight: at an end the vertex stays and only the direction turns.
void stepStaying(bool forward, int last, int& current, int& direction)
{
  // With last = 3 and current = 3, Next stays at 3 and sets direction 1, so the following empty
  // answer goes to 2. A step inside the range leaves the direction as it was.
  if (forward)
  {
    if (current < last)
      ++current;
    else
      direction = 1;
    return;
  }
  if (current > 0)
    --current;
  else
    direction = 0;
}
} // namespace

int CVyCommandSplineEdit::OnEdit(CVyCommandContext* context, OdDbObjectId id)
{
  CVyUserIO* io = GetVyUserIO(context);
  StartUndoRecord();
  {
    OdDbSplinePtr spline = openSpline(id, OdDb::kForWrite);
    if (!spline)
      return kVyError;
    // The add and delete handlers count with vertexCount(id, false), which gives 0 for a spline in
    // fit point form, so the form is changed before the menu opens. The enclosing block closes the
    // spline before the first prompt.
    spline->setType(OdDbSpline::kControlPoints);
    const Nurbs n = nurbsOf(spline.get());
    spline->setNurbsData(n.degree, n.rational, n.closed, n.periodic, n.points, n.knots, n.weights, n.pointTolerance,
                         n.knotTolerance);
  }
  CVySplineEditVertexTracker tracker(id);
  // The vector holds plain pointers and owns nothing, so the tracker has to outlive each prompt
  // that gets it.
  std::vector<CVyTracker*> trackers{&tracker};
  for (;;)
  {
    CVyKeywordArray keywords;
    keywords.push_back(L"_Vertex", tr("add Vertex", kOption));
    keywords.push_back(L"_Delete", tr("Delete", kOption));
    keywords.push_back(L"_Elevate", tr("Elevate order", kOption));
    keywords.push_back(L"_Move", tr("Move", kOption));
    keywords.push_back(L"_Weight", tr("Weight", kOption));
    keywords.push_back(L"_eXit", tr("eXit", kOption));
    io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt = io->FormatPrompt(tr("Specify vertex option"));
    io->SetInputFlagsAndKeywords(0, keywords);
    CVyString keyword;
    const int result = io->GetKeyword(prompt, CVyString(), keyword, &trackers);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyNone || keyword.isEmpty() || keyword.equalNoCase(L"_EXIT"))
      return kVyNormal;
    int handled = kVyNormal;
    if (keyword.equalNoCase(L"_VERTEX"))
      handled = OnEditAddVertex(context, id);
    else if (keyword.equalNoCase(L"_DELETE"))
      handled = OnEditDeleteVertex(context, id);
    else if (keyword.equalNoCase(L"_ELEVATE"))
      handled = OnEditElevate(context, id);
    else if (keyword.equalNoCase(L"_MOVE"))
      handled = OnEditMove(context, id);
    else if (keyword.equalNoCase(L"_WEIGHT"))
      handled = OnEditWeight(context, id);
    // Only a cancel leaves the menu from inside a handler; other results, failures included, lead
    // back to the menu prompt.
    if (handled == kVyCancel)
      return kVyCancel;
  }
}

// Adds points until the prompt returns something other than a point, and hands that result to
// OnEdit, where a cancel ends the whole edit.
int CVyCommandSplineEdit::OnEditAddVertex(CVyCommandContext* context, OdDbObjectId id)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVySplineEditVertexTracker tracker(id);
  std::vector<CVyTracker*> trackers{&tracker};
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    OdGePoint3d point;
    const int result = io->GetPoint(io->FormatPrompt(tr("Specify a point to add")), nullptr, nullptr, point, nullptr,
                                    CVyString(), 1, &trackers);
    if (result != kVyNormal)
      return result;
    int index = -1;
    if (!getIndexAtPoint(id, point, index))
      continue;
    const int count = vertexCount(id, false);
    // The index names a leg of the control polygon, from vertex index to index + 1, so the new
    // vertex goes in at index + 1. With five vertices the legs are 0 to 3: a point nearest leg 2
    // becomes vertex 3, and the old 3 and 4 move up. A point whose index is 4 lies at the last
    // vertex and is passed over without a message.
    if (index >= 0 && index < count - 1 && !modifySpline(id, point, index + 1, true))
      io->PrintMessage(tr("Cannot add vertex."));
  }
}

int CVyCommandSplineEdit::OnEditDeleteVertex(CVyCommandContext* context, OdDbObjectId id)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVySplineEditVertexTracker tracker(id);
  tracker.selectVertexRuntime(true);
  std::vector<CVyTracker*> trackers{&tracker};
  for (;;)
  {
    // Checked before each prompt, because every deletion takes one vertex away: three vertices
    // allow one more deletion, and the two that remain end the handler.
    if (vertexCount(id, false) < 3)
    {
      io->PrintMessage(tr("Cannot delete beyond this."));
      return kVyNormal;
    }
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    OdGePoint3d point;
    const int result = io->GetPoint(io->FormatPrompt(tr("Specify control vertex to delete")), nullptr, nullptr,
                                    point, nullptr, CVyString(), 1, &trackers);
    // The vertex comes from the point answered by the tracker's rule, so that a typed point
    // works as a pick does.
    int vertex = -1;
    if (result == kVyNormal)
      if (OdDbSplinePtr spline = openSpline(id))
        vertex = CVySplineHelper::vertexAtPoint(spline.get(), point);
    if (result != kVyNormal)
    {
      if (tracker.currentVertex() < 0)
        io->PrintMessage(tr("Not a control vertex"));
      return result;
    }
    if (vertex < 0)
    {
      io->PrintMessage(tr("Not a control vertex"));
      continue;
    }
    // The point argument plays no part in a deletion, so the origin merely fills its place.
    if (!modifySpline(id, OdGePoint3d::kOrigin, vertex, false))
    {
      io->PrintMessage(tr("Cannot delete beyond this."));
      return kVyNormal;
    }
  }
}

int CVyCommandSplineEdit::OnEditElevate(CVyCommandContext* context, OdDbObjectId id)
{
  CVyUserIO* io = GetVyUserIO(context);
  OdDbSplinePtr spline = openSpline(id);
  if (!spline)
    return kVyError;
  // The present order is both the default and the lower limit, since elevating can only raise the
  // degree. It is read first so that the spline can be released before the prompt.
  const int order = spline->degree() + 1;
  spline.release();
  for (;;)
  {
    io->SetInputFlags(0);
    int value = order;
    const int result = io->GetInteger(io->FormatIntegerPrompt(tr("Specify new order"), &order), &order, value);
    if (result != kVyNormal)
      return result;
    if (value >= order && value <= kMaxOrder)
    {
      // elevateDegree takes the degree to reach, not the number of steps: a cubic has order 4, and
      // the answer 6 passes 5.
      if (OdDbSplinePtr target = openSpline(id, OdDb::kForWrite))
        target->elevateDegree(value - 1);
      return kVyNormal;
    }
    io->PrintMessage(CVyString(tr("Requires an integer between %1 and %2.").toQString().arg(order).arg(kMaxOrder)));
  }
}

// Projects the point onto the polyline made from the spline and reads the leg from the parameter
// there, which has whole numbers at the vertices. The index means something only when the result
// is true.
bool CVyCommandSplineEdit::getIndexAtPoint(OdDbObjectId id, OdGePoint3d point, int& index)
{
  OdDbSplinePtr spline = openSpline(id);
  OdDb3dPolylinePtr polygon;
  if (!spline || !convertSplineToPolyline(id, polygon))
    return false;
  OdGePoint3d closest;
  double param = 0.0;
  if (polygon->getClosestPointTo(point, closest) != eOk || polygon->getParamAtPoint(closest, param) != eOk)
    return false;
  // The small addition keeps rounding from dropping a vertex to the leg before it: 1.9999999999
  // gives 2, not 1.
  index = int(param + 1e-9);
  if (index != 0)
    return true;
  // Points before the start of the polygon are turned away.
  OdGePoint3d a, b;
  spline->getControlPointAt(0, a);
  spline->getControlPointAt(1, b);
  const OdGeVector3d along = a - b;
  // Two coinciding first points give no direction to measure along, and the division below would
  // be by zero.
  if (along.isZeroLength())
    return true;
  // The point is dropped onto the line of the first leg and has to land nearer to b than a is.
  // With a = (0,0) and b = (10,0), the point (3,4) lands at (3,0), and 7 < 10 accepts it; (-2,1)
  // lands at (-2,0), and 12 < 10 fails.
  const OdGePoint3d foot = b + along * ((point - b).dotProduct(along) / along.lengthSqrd());
  return foot.distanceTo(b) < a.distanceTo(b);
}

// Weights follow the control points one for one, and the new clamped knots make the spline
// non-periodic, so both are written to match.
bool CVyCommandSplineEdit::modifySpline(OdDbObjectId id, OdGePoint3d point, int index, bool add)
{
  OdDbSplinePtr spline = openSpline(id, OdDb::kForWrite);
  if (!spline)
    return false;
  try
  {
    if (spline->type() == OdDbSpline::kControlPoints)
    {
      Nurbs n = nurbsOf(spline.get());
      const int count = int(n.points.size());
      // An index equal to the count is valid only for adding, where it appends.
      if (index < 0 || index > count || (!add && index == count))
        return false;
      if (add)
      {
        n.points.insert(n.points.begin() + index, point);
        if (n.rational)
          n.weights.insert(n.weights.begin() + index, 1.0);
      }
      else
      {
        n.points.erase(n.points.begin() + index);
        if (n.rational && index < int(n.weights.size()))
          n.weights.erase(n.weights.begin() + index);
      }
      const int size = int(n.points.size());
      // The degree has to stay below the number of points. Deleting from a cubic with four points
      // leaves three, so the degree falls to 2 and the knots become 0, 0, 0, 2, 2, 2. Adding
      // points later does not raise it again.
      const int degree = std::min(n.degree, size - 1);
      spline->setNurbsData(degree, n.rational, n.closed, false, n.points, clampedKnots(size, degree), n.weights,
                           n.pointTolerance);
      return true;
    }
    OdGePoint3dArray fit;
    int degree;
    double tolerance;
    bool tangents;
    OdGeVector3d start, end;
    spline->getFitData(fit, degree, tolerance, tangents, start, end);
    if (index < 0 || index > int(fit.size()) || (!add && index == int(fit.size())))
      return false;
    if (add)
      fit.insert(fit.begin() + index, point);
    else if (fit.size() >= 3)
      fit.erase(fit.begin() + index);
    else
      return false;
    spline->setFitData(fit, degree, tolerance, start, end);
  }
  catch (const OdError&)
  {
    // A shape the library refuses is reported as false, which the callers turn into their message.
    return false;
  }
  return true;
}

// Sets current to the vertex at a point the user gives; each other way out leaves it unchanged. A
// cancel ends only this prompt, and since nothing is returned, Move or Weight goes on with its
// own.
void CVyCommandSplineEdit::SpecifyPoint(CVyCommandContext* context, OdDbObjectId id, int& current)
{
  CVyUserIO* io = GetVyUserIO(context);
  for (;;)
  {
    CVyKeywordArray keywords;
    keywords.push_back(L"_eXit", tr("eXit ", kOption));
    io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt = io->FormatOptionsPrompt(keywords.At(0).local, tr("Specify existing point on spline"));
    CVySplineEditVertexTracker tracker(id);
    tracker.selectVertexRuntime(true);
    std::vector<CVyTracker*> trackers{&tracker};
    OdGePoint3d point;
    const int result = io->GetPoint(prompt, nullptr, nullptr, point, nullptr, CVyString(), 0, &trackers);
    if (result == kVyNormal)
    {
      // No vertex at the point keeps the current one.
      if (OdDbSplinePtr spline = openSpline(id))
      {
        const int vertex = CVySplineHelper::vertexAtPoint(spline.get(), point);
        if (vertex >= 0)
          current = vertex;
      }
      return;
    }
    if (result == kVyCancel)
      return;
    if (result == kVyKeyword)
    {
      const CVyString keyword = io->GetInputKeyword();
      if (keyword.isEmpty() || keyword.equalNoCase(L"_EXIT"))
        return;
    }
  }
}

int CVyCommandSplineEdit::OnEditMove(CVyCommandContext* context, OdDbObjectId id)
{
  CVyUserIO* io = GetVyUserIO(context);
  // Read once, since moving a vertex does not change the count.
  const int last = vertexCount(id, true) - 1;
  int current = 0, direction = 0;
  for (;;)
  {
    const CVyKeywordArray keywords = walkOptions();
    CVyCVSplineVertexTracker tracker(id, 2);
    std::vector<CVyTracker*> trackers{&tracker};
    OdDbSplinePtr spline = openSpline(id);
    // The form decides what current counts: fit points or control points. The same flag picks the
    // setter after the prompt.
    const bool fit = spline && spline->type() == OdDbSpline::kFitPoints;
    spline.release();
    CVySplineEditFitpointTracker fitTracker(id);
    if (fit)
    {
      trackers.push_back(&fitTracker);
      fitTracker.setCurrentFitIndex(current);
    }
    tracker.setCurrentVertex(current);
    OdGePoint3d position;
    tracker.getCurrentPoint(position);
    io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt = io->FormatOptionsPrompt(keywords.At(direction).local, tr("Specify new position"));
    OdGePoint3d point;
    const int result = io->GetPoint(prompt, nullptr, &position, point, nullptr, CVyString(), 0, &trackers);
    if (result == kVyNormal)
    {
      if (OdDbSplinePtr target = openSpline(id, OdDb::kForWrite))
      {
        if (fit)
          target->setFitPointAt(current, point);
        else
          target->setControlPointAt(current, point);
      }
      // The current vertex stays after a move, so it can be moved again; only the keywords walk
      // on.
      continue;
    }
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyKeyword)
      continue;
    const CVyString keyword = io->GetInputKeyword();
    // An empty keyword takes the default shown in the prompt, which direction selects.
    if (keyword.equalNoCase(L"_NEXT") || (keyword.isEmpty() && direction == 0))
      stepBouncing(true, last, current, direction);
    else if (keyword.equalNoCase(L"_PREVIOUS") || (keyword.isEmpty() && direction == 1))
      stepBouncing(false, last, current, direction);
    else if (keyword.equalNoCase(L"_SPECIFY"))
      SpecifyPoint(context, id, current);
    else if (keyword.equalNoCase(L"_EXIT"))
      return kVyNormal;
  }
}

// A weight that is zero or negative makes no curve, so the input refuses it and asks again.
int CVyCommandSplineEdit::OnEditWeight(CVyCommandContext* context, OdDbObjectId id)
{
  CVyUserIO* io = GetVyUserIO(context);
  const int last = vertexCount(id, false) - 1;
  int current = 0, direction = 0;
  for (;;)
  {
    const CVyKeywordArray keywords = walkOptions();
    CVyCVSplineVertexTracker tracker(id, 1);
    tracker.setCurrentVertex(current);
    double weight = 1.0;
    tracker.getCurrentWeight(weight);
    weight = std::fabs(weight);
    io->SetInputFlagsAndKeywords(kVyInputNoZero | kVyInputNoNegative, keywords);
    const CVyString prompt = io->FormatOptionsPrompt(keywords.At(direction).local, tr("Specify new weight"));
    double value = weight;
    std::vector<CVyTracker*> trackers{&tracker};
    const int result = io->GetReal(prompt, &weight, value, &trackers);
    if (result == kVyNormal)
    {
      // An unchanged weight is not written, so the spline is not opened for write for it.
      if (std::fabs(weight - value) > 1e-10)
        if (OdDbSplinePtr target = openSpline(id, OdDb::kForWrite))
          target->setWeightAt(current, value);
      // Unlike the keywords, an answered weight walks on by the bouncing rule: at the last of four
      // vertices with direction 0, current goes from 3 to 2 and the default becomes Previous.
      stepBouncing(direction == 0, last, current, direction);
      continue;
    }
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyKeyword)
      continue;
    const CVyString keyword = io->GetInputKeyword();
    if (keyword.equalNoCase(L"_NEXT") || (keyword.isEmpty() && direction == 0))
      stepStaying(true, last, current, direction);
    else if (keyword.equalNoCase(L"_PREVIOUS") || (keyword.isEmpty() && direction == 1))
      stepStaying(false, last, current, direction);
    else if (keyword.equalNoCase(L"_SPECIFY"))
      SpecifyPoint(context, id, current);
    else if (keyword.equalNoCase(L"_EXIT"))
      return kVyNormal;
  }
}
