// What a recorded run of TRIM or EXTEND leaves for the action recorder.
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdDbSpline.h"
#include "VyTrimExtendRun.h"
#include "geometry/VyCurvesHelper.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kTrimAction = 6;
constexpr int kExtendAction = 7;

// A null class gives an empty name, so a class list still gets its entry and stays level with the
// handles.
CVyString classOf(const OdRxClass* cls)
{
  return cls ? CVyString(cls->name()) : CVyString();
}

// 0 is recorded as a full turn, a full turn as 0.
double normalised(double a)
{
  const double turn = 2 * M_PI;
  // The remainder takes the sign of the angle: -90 degrees stays -90 here and becomes 270 below,
  // while 450 becomes 90.
  double r = std::fmod(a, turn);
  // The test is on the angle, not on the remainder. Both 0 and a full turn leave remainder 0, and
  // only the angle itself tells them apart.
  if (a <= 0)
    r += turn;
  return r;
}

void appendPoint(std::vector<double>& numbers, const OdGePoint3d& p)
{
  numbers.insert(numbers.end(), {p.x, p.y, p.z});
}

// The six numbers that describe a trimmed piece; none for classes without them.
void appendNumbers(const OdDbEntity* entity, std::vector<double>& numbers)
{
  // The numbers are appended without separators, and a class that matches no branch, such as a
  // circle, adds nothing. A reader therefore has to step through the list with the help of the
  // classes recorded beside it. The raw pointers stay valid because the caller holds the entity.
  if (const OdDbLine* line = OdDbLine::cast(entity).get())
  {
    appendPoint(numbers, line->startPoint());
    appendPoint(numbers, line->endPoint());
  }
  else if (const OdDbRay* ray = OdDbRay::cast(entity).get())
  {
    appendPoint(numbers, ray->basePoint());
    // A ray has no end, so a point one unit along it gives the direction: base (1,2,0) and
    // direction (0,1,0) are recorded as 1, 2, 0, 1, 3, 0.
    appendPoint(numbers, ray->basePoint() + ray->unitDir());
  }
  else if (const OdDbArc* arc = OdDbArc::cast(entity).get())
  {
    double s = 0, e = 0;
    arc->getStartParam(s);
    arc->getEndParam(e);
    appendPoint(numbers, arc->center());
    numbers.insert(numbers.end(), {arc->radius(), normalised(s), normalised(e)});
  }
  else if (const OdDbEllipse* ellipse = OdDbEllipse::cast(entity).get())
  {
    appendPoint(numbers, ellipse->center());
    const OdGeVector3d major = ellipse->majorAxis();
    // The ratio turns the major length into the minor one: length 10 and ratio 0.4 give 10, 4. The
    // closing 0.0 fills the entry up to six numbers.
    numbers.insert(numbers.end(), {major.length(), major.length() * ellipse->radiusRatio(), 0.0});
  }
  else if (VyCurvesHelper::IsDbObjectPolyline(entity))
  {
    const OdDbCurve* curve = OdDbCurve::cast(entity).get();
    OdGePoint3d a, b;
    // Parameters 0 and 1 bound the first segment of a polyline; later segments are not recorded.
    curve->getPointAtParam(0.0, a);
    curve->getPointAtParam(1.0, b);
    appendPoint(numbers, a);
    appendPoint(numbers, b);
  }
  else if (const OdDbSpline* spline = OdDbSpline::cast(entity).get())
  {
    OdGePoint3d a, b;
    spline->getControlPointAt(0, a);
    spline->getControlPointAt(1, b);
    appendPoint(numbers, a);
    appendPoint(numbers, b);
  }
}
} // namespace

// Appends two parallel lists, handles and classes; an edge that cannot be opened is missing from
// both. It has to run before RecordFinal, which hands the collected records to the recorder, and
// its place in the call order decides where the edges stand among them.
void CVyTrimExtendContainer::RecordEdges(Run& run)
{
  std::vector<std::uint64_t> handles;
  std::vector<CVyString> classes;
  for (const OdDbObjectId& id : run.edgeSet->Ids())
  {
    OdDbObjectPtr object = id.openObject();
    if (!object)
      continue;
    handles.push_back(object->getDbHandle());
    classes.push_back(classOf(object->isA()));
  }
  run.actionRecords.push_back(CVyCustomActionData::Handles(handles));
  run.actionRecords.push_back(CVyCustomActionData::Classes(classes));
}

void CVyTrimExtendContainer::RecordPick(Run& run, const CVySelectionPoint& pick)
{
  run.pickPoints.push_back(pick.point);
  OdDbEntityPtr entity = pick.path.isNull() ? OdDbEntityPtr() : pick.path->subentPtr(1);
  if (!entity)
    return;
  const std::uint64_t own = entity->getDbHandle();
  // Looks for the entity's own handle among the earlier picks. A trimmed entity keeps its handle
  // but may change class, as a circle becomes an arc, so the class noted at the first pick is used
  // again.
  const auto known = std::find(run.pickedHandles.begin(), run.pickedHandles.end(), own);
  int j = -1;
  // The position in trimResults is also the position in sourceHandles and sourceClasses, so these
  // three lists must stay parallel.
  for (size_t k = 0; k < run.trimResults.size() && j < 0; ++k)
    if (OdDbObjectPtr result = run.trimResults[k].openObject())
      if (std::uint64_t(result->getDbHandle()) == own)
        j = int(k);
  // A piece made by an earlier trim is recorded under the entity it came from. If entity A was cut
  // into A and B, a pick on B is noted with the handle of A.
  const std::uint64_t handle = j >= 0 ? std::uint64_t(run.sourceHandles.at(j)) : own;
  CVyString cls;
  if (known != run.pickedHandles.end())
    cls = run.pickedClasses[known - run.pickedHandles.begin()];
  else
    cls = classOf(j >= 0 ? run.sourceClasses.at(j) : entity->isA());
  run.pickedHandles.push_back(handle);
  run.pickedClasses.push_back(cls);
}

// Closes the run. The records are told apart by position: picked handles, picked classes and pick
// points come first, and a trim adds the handles, classes, points and numbers of its results.
// Changing the order changes the meaning of the recorded action.
void CVyTrimExtendContainer::RecordFinal(Run& run)
{
  run.actionRecords.push_back(CVyCustomActionData::Handles(run.pickedHandles));
  run.actionRecords.push_back(CVyCustomActionData::Classes(run.pickedClasses));
  run.actionRecords.push_back(CVyCustomActionData::Points3d(run.pickPoints));
  CVyActionRecorder* recorder = m_pContext->getDocument()->GetActionRecorder();
  if (run.pickMode == kExtend)
  {
    recorder->addAction(kExtendAction, run.actionRecords);
    return;
  }
  std::vector<std::uint64_t> handles;
  std::vector<CVyString> classes;
  std::vector<OdGePoint3d> points;
  std::vector<double> numbers;
  for (const OdDbObjectId& id : run.trimResults)
  {
    // A result that can no longer be opened is left out of all four lists together, so the others
    // keep their places.
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity)
      continue;
    handles.push_back(entity->getDbHandle());
    classes.push_back(classOf(entity->isA()));
    OdGePoint3dArray grips;
    entity->getGripPoints(grips);
    const bool circle = entity->isA() == OdDbCircle::desc();
    // With fewer than two grips a default point is stored, so the points stay level with the
    // handles. The class test is exact, and a circle gives its second grip where other entities
    // give their first.
    points.push_back(grips.size() >= 2 ? grips[circle ? 1 : 0] : OdGePoint3d());
    appendNumbers(entity.get(), numbers);
  }
  run.actionRecords.push_back(CVyCustomActionData::Handles(handles));
  run.actionRecords.push_back(CVyCustomActionData::Classes(classes));
  run.actionRecords.push_back(CVyCustomActionData::Points3d(points));
  run.actionRecords.push_back(CVyCustomActionData::Reals(numbers));
  recorder->addAction(kTrimAction, run.actionRecords);
}
