/*
 * Joins one picked curve to an end of the spline being edited and erases the pick. OnJoin asks for
 * the curve, turns away what cannot join, starts the undo step and picks a joiner by class; the
 * joiners differ only in the kind they pass to JoinCurve. JoinCurve turns the curves so that the
 * source ends where the pick starts, merges them and writes the result into the source entity. An
 * OdError on the way ends in OnJoin, which undoes the step.
 */
#include "VyCommandSplineEdit.h"

#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdError.h"
#include "OdGeCircArc3d.h"
#include "OdGeEllipArc3d.h"
#include "OdGeKnotVector.h"
#include "OdGeNurbCurve3d.h"
#include "geometry/VyCurvesHelper.h"
#include "VyResultCodes.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace
{
enum JoinKind
{
  kLine,
  kPolyline,
  kSpline,
  kArc
};

CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandSplineEdit", text));
}

OdDbSplinePtr openSpline(OdDbObjectId id, OdDb::OpenMode mode = OdDb::kForRead)
{
  return OdDbSpline::cast(id.openObject(mode));
}

// Ends match within the library's global tolerance; touches and JoinCurve both rely on this one
// test, so that a pick let through by the first is also lined up by the second.
bool same(const OdGePoint3d& a, const OdGePoint3d& b)
{
  return a.isEqualTo(b, OdGeContext::gTol);
}

// Whether an end of the curve lies on an end of the spline.
bool touches(const OdDbSpline* spline, const OdDbCurve* curve)
{
  OdGePoint3d s0, s1, c0, c1;
  if (spline->getStartPoint(s0) != eOk || spline->getEndPoint(s1) != eOk || curve->getStartPoint(c0) != eOk ||
      curve->getEndPoint(c1) != eOk)
    return false;
  return same(c0, s0) || same(c0, s1) || same(c1, s0) || same(c1, s1);
}

// The kinds that have a joiner; 2D and 3D polylines can be picked but are not joined.
bool joinable(const OdDbCurve* curve)
{
  return OdDbLine::cast(curve).get() || OdDbPolyline::cast(curve).get() || OdDbSpline::cast(curve).get() ||
         OdDbArc::cast(curve).get() || OdDbEllipse::cast(curve).get();
}

void printJoined(CVyUserIO* io, int count)
{
  io->PrintMessage(CVyString(tr("%1 entity joined to source").toQString().arg(count)));
}

// A degree-1 curve through the points, clamped uniform knots on 0 to 2.
OdGeNurbCurve3d polygonCurve(const OdGePoint3dArray& points)
{
  const int n = int(points.size());
  // Gives n + d + 1 knots: three points make 0, 0, 1, 2, 2 and two points make 0, 0, 2, 2. A
  // single point falls to degree 0.
  const int d = n >= 2 ? 1 : n - 1;
  OdGeKnotVector knots(1e-9);
  for (int i = 0; i <= d; ++i)
    knots.append(0.0);
  for (int i = 1; i <= n - d - 1; ++i)
    knots.append(i * 2.0 / (n - d));
  for (int i = 0; i <= d; ++i)
    knots.append(2.0);
  return OdGeNurbCurve3d(d, knots, points);
}

// The spline made here is not added to a database: it only carries geometry for JoinCurve. A curve
// that converts to neither kind of arc throws, which OnJoin answers by undoing the step.
OdDbSplinePtr arcAsSpline(const OdDbCurve* curve)
{
  // A circular arc becomes an elliptical arc.
  std::unique_ptr<OdGeCurve3d> ge = VyCurvesHelper::ConvertToGeObject(curve);
  OdGeEllipArc3d arc;
  if (ge && ge->isKindOf(OdGe::kEllipArc3d))
    arc = static_cast<const OdGeEllipArc3d&>(*ge);
  else if (ge && ge->isKindOf(OdGe::kCircArc3d))
    arc = OdGeEllipArc3d(static_cast<const OdGeCircArc3d&>(*ge));
  else
    throw OdError(eInvalidInput);
  const OdGeNurbCurve3d nurbs(arc);
  int degree;
  bool rational, periodic;
  OdGeKnotVector knots;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  nurbs.getDefinitionData(degree, rational, periodic, knots, points, weights);
  OdDbSplinePtr spline = OdDbSpline::createObject();
  spline->setNurbsData(degree, rational, false, periodic, points, knots, weights, 0.0);
  return spline;
}
} // namespace

// The join is one undo step, started only once a curve that touches the source is joined: a
// refused pick takes none.
int CVyCommandSplineEdit::OnJoin(CVyCommandContext* context, OdDbObjectId id, OdDbObjectIdArray)
{
  CVyUserIO* io = GetVyUserIO(context);
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  for (OdRxClass* cls : {OdDbLine::desc(), OdDb2dPolyline::desc(), OdDb3dPolyline::desc(), OdDbPolyline::desc(),
                         OdDbSpline::desc(), OdDbArc::desc(), OdDbEllipse::desc()})
    set->AddClassFilter(cls);
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  OdGePoint3d pick;
  const int result = io->GetEntity(io->FormatPrompt(tr("Specify entity")), set.get(), pick, 2, 0x79);
  if (result == kVyCancel)
    return kVyCancel;
  if (result == kVyError)
  {
    io->PrintMessage(tr("Invalid selection, please select a valid entity."));
    return 0;
  }
  const OdDbObjectIdArray ids = set->Ids();
  if (ids.size() > 1)
    return 0;
  if (ids.empty())
  {
    io->PrintMessage(tr("No valid entities selected."));
    return 0;
  }
  OdDbCurvePtr curve = OdDbCurve::cast(ids.front().openObject());
  OdDbSplinePtr source = openSpline(id);
  // The tests run left to right, so touches gets two valid curves. The source picked as its own
  // partner has to be refused here, since it touches itself and JoinCurve erases the pick.
  if (!curve || !source || ids.front() == id || !joinable(curve.get()) || !touches(source.get(), curve.get()))
  {
    printJoined(io, 0);
    return 0;
  }
  source.release();
  curve.release();
  // The step starts before anything is opened for write, so that it holds the whole join.
  StartUndoRecord();
  // Opened for write because JoinCurve may reverse the pick and erases it in the end.
  curve = OdDbCurve::cast(ids.front().openObject(OdDb::kForWrite));
  int joined = -1;
  try
  {
    if (OdDbLine::cast(curve).get())
      joined = OnJoinLine(context, id, curve);
    else if (OdDbPolyline::cast(curve).get())
      joined = OnJoinPolyline(context, id, curve);
    else if (OdDbSpline::cast(curve).get())
      joined = OnJoinSpline(context, id, curve);
    else if (OdDbArc::cast(curve).get() || OdDbEllipse::cast(curve).get())
      joined = OnJoinArc(context, id, curve);
  }
  catch (const OdError&)
  {
    // Curves that make no single curve: the step taken for them is taken back.
    curve.release();
    // The write handle is dropped before the undo, and JoinCurve's own source handle is gone once
    // the exception has left it.
    DoUndo(id);
    joined = -1;
  }
  // A joiner returns 0 for success and -1 when the source did not open, so 0 is reported as one
  // entity.
  printJoined(io, joined >= 0 ? 1 : 0);
  return 0;
}

int CVyCommandSplineEdit::OnJoinLine(CVyCommandContext*, OdDbObjectId id, OdSmartPtr<OdDbCurve> curve)
{
  return JoinCurve(id, curve, kLine);
}

int CVyCommandSplineEdit::OnJoinPolyline(CVyCommandContext*, OdDbObjectId id, OdSmartPtr<OdDbCurve> curve)
{
  return JoinCurve(id, curve, kPolyline);
}

int CVyCommandSplineEdit::OnJoinSpline(CVyCommandContext*, OdDbObjectId id, OdSmartPtr<OdDbCurve> curve)
{
  return JoinCurve(id, curve, kSpline);
}

int CVyCommandSplineEdit::OnJoinArc(CVyCommandContext*, OdDbObjectId id, OdSmartPtr<OdDbCurve> curve)
{
  return JoinCurve(id, curve, kArc);
}

// Expects a curve open for write with an end on an end of the source, as OnJoin has checked. The
// source keeps its entity, though its direction may turn.
int CVyCommandSplineEdit::JoinCurve(OdDbObjectId id, OdSmartPtr<OdDbCurve> curve, int kind)
{
  OdDbSplinePtr source = openSpline(id, OdDb::kForWrite);
  if (!source)
    return -1;
  source->setType(OdDbSpline::kControlPoints);
  OdGePoint3d s0, sn;
  source->getStartPoint(s0);
  source->getEndPoint(sn);

  // The picked curve as points (line, polyline) or as a spline (spline, arc).
  OdGePoint3dArray points;
  OdDbSplinePtr other;
  if (kind == kLine)
  {
    OdDbLinePtr line = OdDbLine::cast(curve);
    points = {line->startPoint(), line->endPoint()};
  }
  else if (kind == kPolyline)
  {
    OdDbPolylinePtr polyline = OdDbPolyline::cast(curve);
    for (unsigned i = 0; i < polyline->numVerts(); ++i)
    {
      OdGePoint3d p;
      polyline->getPointAt(i, p);
      points.push_back(p);
    }
  }
  else if (kind == kSpline)
  {
    other = OdDbSpline::cast(curve);
    other->setType(OdDbSpline::kControlPoints);
  }
  else
  {
    other = arcAsSpline(curve.get());
  }
  OdGePoint3d p0;
  if (other)
    other->getStartPoint(p0);
  else
    p0 = points.front();
  // With a source from (0,0) to (10,0) and a line from (-5,0) to (0,0), p0 = (-5,0) lies on
  // neither source end, so the line is reversed and p0 becomes (0,0).
  if (!same(p0, s0) && !same(p0, sn))
  {
    if (other)
    {
      other->reverseCurve();
      other->getStartPoint(p0);
    }
    else
    {
      std::reverse(points.begin(), points.end());
      p0 = points.front();
    }
  }
  // The pick is appended at the end of the source, so the source has to end at p0. In the example
  // it ends at (10,0) and is reversed, and the joined curve runs from (10,0) through (0,0) to
  // (-5,0).
  if (!same(sn, p0))
    source->reverseCurve();

  OdGeNurbCurve3d joined = source->geCurve();
  if (other)
  {
    joined.joinWith(other->geCurve());
  }
  else
  {
    OdGeNurbCurve3d piece = polygonCurve(points);
    // The piece starts at degree 1 and is raised to the source's degree before joining; a cubic
    // source lifts it by 2.
    if (joined.degree() > piece.degree())
      piece.elevateDegree(joined.degree() - piece.degree());
    joined.joinWith(piece);
  }
  const bool closed = kind == kSpline ? other->isClosed() : kind == kArc ? false : source->isClosed();
  int degree;
  bool rational, periodic;
  OdGeKnotVector knots;
  OdGePoint3dArray controlPoints;
  OdGeDoubleArray weights;
  joined.getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
  int oldDegree;
  bool oldRational, oldClosed, oldPeriodic;
  OdGePoint3dArray oldPoints;
  OdGeKnotVector oldKnots;
  OdGeDoubleArray oldWeights;
  double pointTolerance;
  // Read for pointTolerance alone, which is written back with the joined data; the other old
  // values are dropped.
  source->getNurbsData(oldDegree, oldRational, oldClosed, oldPeriodic, oldPoints, oldKnots, oldWeights,
                       pointTolerance);
  source->setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, pointTolerance);
  // Erased last, after the source has taken the joined shape, so an exception before this point
  // leaves the pick unerased.
  curve->erase(true);
  return 0;
}
