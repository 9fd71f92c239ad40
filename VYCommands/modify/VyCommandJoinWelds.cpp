/*
 * Works out the welded shapes and changes the drawing. The line, arc and elliptical arc welds
 * first test which entities lie on the source's own line, circle or ellipse, before anything is
 * erased, so a set refused at that stage or a declined question leaves the drawing as it was.
 * Splines grow the source one at a time, and the polyline join relies on the PEdit helpers.
 * Objects read first are released before they are opened again for writing, and the results go
 * back to Execute through the counts and flags in Run.
 */
#include "VyCommandJoin.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDbArc.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"
#include "OdGeLine3d.h"
#include "VyCommandPEdit.h"
#include "geometry/VyCurvesHelper.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

// The welds of each source kind.
namespace
{
constexpr double kTwoPi = 6.283185307179586;
// Serves both for angles in radians and for lengths in drawing units.
constexpr double kTol = 1e-10;

CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandJoin", text));
}

void eraseId(OdDbObjectId id)
{
  if (OdDbObjectPtr object = id.openObject(OdDb::kForWrite))
    object->erase(true);
}

// Angle ranges with the lower value first, between 0 and a full turn; an arc across angle 0 is
// stored as two of them.
typedef std::vector<std::pair<double, double>> Intervals;

// The angles an arc from start to end covers, within one turn.
void addIntervals(Intervals& list, double start, double end)
{
  // Expects both angles within one turn. An arc from 5 to 1 passes angle 0 and is stored as {0, 1}
  // and {5, 2 pi}.
  if (start <= end + kTol)
    list.push_back({start, end});
  else
  {
    list.push_back({0, end});
    list.push_back({start, kTwoPi});
  }
}

// The counterclockwise angle from start to end: from 5 to 1 it is -4 + 6.283 = 2.283. A full turn
// comes out as 0.
double sweepOf(double start, double end)
{
  double s = end - start;
  if (end < start)
    s += kTwoPi;
  if (s >= kTwoPi)
    s -= kTwoPi;
  return s;
}

// The ends do not count as inside: for the range {0, 1} the angle 1 is outside, so an arc that
// begins exactly where the cover stops is treated as a continuation.
bool insideAny(const Intervals& list, double angle)
{
  for (const auto& i : list)
    if (i.first < angle - kTol && angle < i.second - kTol)
      return true;
  return false;
}

// Joins ranges that overlap or touch within the tolerance: {0, 1}, {1, 2}, {5, 6} become {0, 2},
// {5, 6}.
Intervals merged(Intervals list)
{
  std::sort(list.begin(), list.end());
  for (size_t i = 0; i < list.size(); ++i)
    for (size_t j = i + 1; j < list.size();)
    {
      if (!(list[i].second < list[j].first - kTol) && !(list[j].second < list[i].first - kTol))
      {
        list[i] = {std::min(list[i].first, list[j].first), std::max(list[i].second, list[j].second)};
        list.erase(list.begin() + static_cast<long>(j));
        // The widened range may now reach one that was passed over, so the comparison starts
        // again.
        j = i + 1;
      }
      else
        ++j;
    }
  return list;
}

// fmod keeps the sign of its argument, so a negative angle needs a turn added: -1 becomes 5.283,
// and 7 becomes 0.717.
double normalized(double a)
{
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// The merged intervals as one arc: false when they close the turn or leave a gap.
bool asOneArc(const Intervals& list, double& start, double& end)
{
  // One range from 0 and one up to the full turn are the two halves of an arc across angle 0: {0,
  // 1} and {5, 2 pi} give start 5 and end 1.
  if (list.size() == 2 && std::abs(list[0].first) <= kTol && std::abs(list[1].second - kTwoPi) <= kTol)
  {
    start = list[1].first;
    end = list[0].second;
    return true;
  }
  if (list.size() == 1 && !(std::abs(list[0].first) <= kTol && std::abs(list[0].second - kTwoPi) <= kTol))
  {
    start = list[0].first;
    end = list[0].second;
    return true;
  }
  return false;
}
} // namespace

// Stretches the source over the other lines. Gaps between collinear lines are bridged: a source
// from 0 to 10 and a line from 12 to 15 give one line from 0 to 15.
void CVyCommandJoin::joinLines(Run& run)
{
  OdSmartPtr<OdDbLine> source = run.source.openObject();
  OdGePoint3d s = source->startPoint(), e = source->endPoint();
  const OdGeLine3d line(s, e);
  Ids working;
  for (OdDbObjectId id : run.ids)
  {
    OdSmartPtr<OdDbLine> other = OdDbLine::cast(id.openObject().get());
    // In a first selection of several, one line off the source's line refuses the whole set. The
    // count is overwritten with the full number and nothing has been changed yet, which leaves the
    // set for the polyline join.
    if (!other || (run.wholeSet() && !(line.isOn(other->startPoint()) && line.isOn(other->endPoint()))))
    {
      run.discarded = static_cast<unsigned>(run.ids.size());
      return;
    }
    if (line.isOn(other->startPoint()) && line.isOn(other->endPoint()))
      working.push_back(id);
    else
      ++run.discarded;
  }
  if (working.empty())
    return;
  for (OdDbObjectId id : working)
  {
    OdSmartPtr<OdDbLine> other = id.openObject();
    for (const OdGePoint3d& p : {other->startPoint(), other->endPoint()})
    {
      // Zero when p lies between s and e, positive when it lies beyond them. For s = 0, e = 10 and
      // p = 12 it is 12 + 2 - 10 = 4, and the nearer end e moves to 12.
      const double off = p.distanceTo(s) + p.distanceTo(e) - s.distanceTo(e);
      if (off < -kTol || off > kTol)
        (p.distanceTo(e) <= p.distanceTo(s) ? e : s) = p;
    }
    // Released first because eraseId opens the same object for writing.
    other.release();
    eraseId(id);
    ++run.welded;
  }
  source.release();
  OdSmartPtr<OdDbLine> writable = run.source.openObject(OdDb::kForWrite);
  writable->setStartPoint(s);
  writable->setEndPoint(e);
}

// Collects the angles the arcs cover, fills the gaps between them and writes the result back as
// one longer arc, or offers a circle when the cover cannot be held by a single arc.
void CVyCommandJoin::joinArcs(Run& run)
{
  OdSmartPtr<OdDbArc> source = run.source.openObject();
  const OdGePoint3d c = source->center();
  const OdGeVector3d n = source->normal();
  const double r = source->radius();
  Ids working;
  for (OdDbObjectId id : run.ids)
  {
    OdSmartPtr<OdDbArc> other = OdDbArc::cast(id.openObject().get());
    // The normals must point the same way, since the start and end angles are compared directly
    // and a flipped normal would reverse their direction.
    const bool coradial = other && other->normal().isEqualTo(n) && other->center().isEqualTo(c) &&
                          std::abs(other->radius() - r) < OdGeContext::gTol.equalVector();
    if (!other || (run.wholeSet() && !coradial))
    {
      run.discarded = static_cast<unsigned>(run.ids.size());
      return;
    }
    if (coradial)
      working.push_back(id);
    else
      ++run.discarded;
  }
  if (working.empty())
    return;
  // Sum of the sweeps of the source and of arcs that start outside the cover; bridged gaps are not
  // included.
  double total = sweepOf(source->startAngle(), source->endAngle());
  Intervals list;
  addIntervals(list, source->startAngle(), source->endAngle());
  double currentEnd = source->endAngle();
  for (OdDbObjectId id : working)
  {
    OdSmartPtr<OdDbArc> other = id.openObject();
    const double start = other->startAngle(), end = other->endAngle();
    // An arc that starts outside the cover also covers the gap before it, counterclockwise from
    // currentEnd. Source 0 to 1 and arc 2 to 3 add {1, 2} and {2, 3}, which merge to {0, 3}. The
    // result depends on the order of the picks.
    if (!insideAny(list, start))
    {
      total += sweepOf(start, end);
      addIntervals(list, currentEnd, start);
      currentEnd = end;
    }
    addIntervals(list, start, end);
  }
  list = merged(list);
  double start = 0, end = 0;
  if (asOneArc(list, start, end))
  {
    source.release();
    OdSmartPtr<OdDbArc> writable = run.source.openObject(OdDb::kForWrite);
    writable->setStartAngle(start);
    writable->setEndAngle(end);
    for (OdDbObjectId id : working)
      eraseId(id), ++run.welded;
    return;
  }
  source.release();
  // Nothing has been erased so far, so answering No leaves all arcs in place.
  HighlightForQuestion(run);
  // Printed when the arcs themselves make up the turn; if bridged gaps close it, just the question
  // appears.
  if (total >= kTwoPi - kTol)
    run.io->PrintMessage(tr("Welding arc segments form a circle."));
  if (!AskYes(run, tr("Do you want to convert to circle?")))
    return;
  // The report opens run.source to choose its wording, so it has to be the circle's id from here
  // on.
  run.source = ArcToCircle(run.source);
  run.converted = true;
  for (OdDbObjectId id : working)
    eraseId(id), ++run.welded;
}

// Elliptical arcs of the source's ellipse are welded when they continue its span, as arcs of a
// circle are: an arc that leaves a gap, or lies elsewhere, is discarded rather than erased.
void CVyCommandJoin::joinEllipticalArcs(Run& run)
{
  OdSmartPtr<OdDbEllipse> source = run.source.openObject();
  const double tol = OdGeContext::gTol.equalVector();
  const double a0 = source->startAngle();
  // Angles are measured from the source's start, so the source covers 0 to reach. Equal start and
  // end angles mean the full ellipse.
  double reach = normalized(source->endAngle() - a0);
  if (reach == 0)
    reach = kTwoPi;
  Ids accepted;
  std::vector<std::pair<double, double>> spans; // from the source's start, in (0, 2 pi]
  for (OdDbObjectId id : run.ids)
  {
    OdSmartPtr<OdDbEllipse> other = OdDbEllipse::cast(id.openObject().get());
    if (!other)
      continue;
    // The axes are compared as vectors, direction and length together, so an ellipse of the same
    // outline whose axes are stored the other way round does not match.
    const bool same = (other->normal() - source->normal()).length() < tol &&
                      (other->minorAxis() - source->minorAxis()).length() < tol &&
                      (other->majorAxis() - source->majorAxis()).length() < tol &&
                      other->center().distanceTo(source->center()) < tol;
    if (!same)
    {
      ++run.discarded;
      continue;
    }
    const double from = normalized(other->startAngle() - a0);
    double to = normalized(other->endAngle() - a0);
    // Keeps the end after the start when the arc runs past the source's start angle: from 5 to 1
    // becomes 5 to 7.283. Equal angles become a full turn.
    if (to <= from + kTol)
      to += kTwoPi;
    accepted.push_back(id);
    spans.push_back({from, to});
  }
  // Grow the reach by every arc that starts within it, until none does.
  std::vector<bool> used(accepted.size(), false);
  // Repeated passes make the pick order irrelevant. With a source from 1 to 2, reach is 1; if 3 to
  // 4 is picked before 2 to 3, the first pass takes just the second arc, and the next pass takes
  // the other for a reach of 3.
  for (bool grew = true; grew;)
  {
    grew = false;
    for (size_t i = 0; i < accepted.size(); ++i)
      if (!used[i] && spans[i].first <= reach + kTol)
      {
        used[i] = true;
        reach = std::min(kTwoPi, std::max(reach, spans[i].second));
        grew = true;
      }
  }
  Ids welded;
  // Arcs of the same ellipse that the reach never got to count as discarded and stay in the
  // drawing.
  for (size_t i = 0; i < accepted.size(); ++i)
    used[i] ? welded.push_back(accepted[i]) : (void)++run.discarded;
  if (welded.empty())
    return;
  source.release();
  // Less than a full turn: the start angle stays and the end moves to a0 + reach, 4 in the example
  // above.
  if (reach < kTwoPi - kTol)
  {
    for (OdDbObjectId id : welded)
      eraseId(id), ++run.welded;
    OdSmartPtr<OdDbEllipse> writable = run.source.openObject(OdDb::kForWrite);
    writable->setEndAngle(a0 + reach);
    return;
  }
  HighlightForQuestion(run);
  run.io->PrintMessage(tr("Welding elliptical arcs form an ellipse."));
  // Asked before any arc is erased; on No the drawing is unchanged.
  if (!AskYes(run, tr("Do you want to convert to ellipse?")))
    return;
  for (OdDbObjectId id : welded)
    eraseId(id), ++run.welded;
  OdSmartPtr<OdDbEllipse> writable = run.source.openObject(OdDb::kForWrite);
  writable->setEndAngle(a0 + kTwoPi);
  run.converted = true;
}

void CVyCommandJoin::joinSplines(Run& run)
{
  // Open for writing through the whole loop, because each join works on the source as the previous
  // ones left it. Each spline is tried once, in pick order.
  OdSmartPtr<OdDbSpline> source = run.source.openObject(OdDb::kForWrite);
  for (OdDbObjectId id : run.ids)
  {
    OdSmartPtr<OdDbSpline> other = OdDbSpline::cast(id.openObject().get());
    if (!other)
      continue;
    OdSmartPtr<OdRxObject> joined;
    // A joined result that is not a spline counts as a failure too, since its shape is put into
    // the source spline below.
    if (!VyCurvesHelper::JoinDbObjects(source.get(), other.get(), joined, 0, OdGeTol(kTol, kTol)) ||
        !OdDbSpline::cast(joined.get()))
    {
      ++run.discarded;
      continue;
    }
    // The source keeps its id and properties and takes the joined shape.
    source->setFromGeCurve(OdDbSpline::cast(joined.get())->geCurve());
    other.release();
    eraseId(id);
    ++run.welded;
  }
}

// Turns the source and the other entities into polylines where needed, lets PEdit join them and
// prints the outcome itself; that is why a failed join also returns kVyNormal and Execute adds no
// report.
int CVyCommandJoin::joinAsPolyline(Run& run)
{
  OdDbEntityPtr source = OdDbEntity::cast(run.source.openObject().get());
  if (!source)
    return kVyNone;
  const bool lightweight = OdDbPolyline::cast(source.get()) != nullptr;
  const bool isPolyline = lightweight || OdDb2dPolyline::cast(source.get());
  OdSmartPtr<OdDbPolyline> pattern;
  // A source of a class derived from OdDbPolyline is cloned before the join changes it; the copy
  // is handed to ConvertToNew at the end.
  if (lightweight && source->isA() != OdDbPolyline::desc())
    pattern = OdDbPolyline::cast(source->clone().get());
  source.release();
  CVyDatabase* database = run.context->getDocument()->GetDatabase();

  // The entities that were polylines from the start, each with true for a lightweight one and
  // false for a 2D one. Their state after the join tells whether anything was welded.
  std::vector<std::pair<OdDbObjectId, bool>> polylines;
  if (isPolyline)
    polylines.push_back({run.source, lightweight});
  for (OdDbObjectId id : run.ids)
  {
    OdDbObjectPtr object = id.openObject();
    if (OdDbPolyline::cast(object.get()))
      polylines.push_back({id, true});
    else if (OdDb2dPolyline::cast(object.get()))
      polylines.push_back({id, false});
  }
  CVyCommandPEdit::ConvertedObjects converted;
  OdDbObjectIdArray sources(1, run.source);
  CVyCommandPEdit::ConvertToPolylines(run.context, sources, run.xAxis, run.normal, converted, false);
  // Checked before the other entities are converted, so Execute can fall back to the normal
  // report.
  if (!isPolyline && (converted.empty() || sources.empty()))
    return kVyNone;
  OdDbObjectIdArray others(run.ids.begin(), run.ids.end());
  CVyCommandPEdit::ConvertToPolylines(run.context, others, run.xAxis, run.normal, converted, false);
  // Every polyline made from a line or an arc takes the source's properties and first widths.
  double startWidth = 0, endWidth = 0;
  OdDbEntityPtr look = OdDbEntity::cast(sources.front().openObject().get());
  OdSmartPtr<OdDbPolyline> widths = OdDbPolyline::cast(look.get());
  // A 2D polyline is converted to a lightweight one here just to read its widths.
  if (const OdDb2dPolyline* old = OdDb2dPolyline::cast(look.get()).get())
    VyCurvesHelper::Convert2dPolylineToPolyline(old, widths, false);
  if (widths && widths->numVerts() > 1)
    widths->getWidthsAt(0, startWidth, endWidth);
  for (const CVyCommandPEdit::ConvertedObject& record : converted)
  {
    OdSmartPtr<OdDbPolyline> made = OdDbPolyline::cast(record.polylineId.openObject(OdDb::kForWrite).get());
    if (!made || !look)
      continue;
    made->setPropertiesFrom(look.get());
    // Widths belong to segments, so the loop ends one short of the vertex count.
    for (unsigned i = 0; i + 1 < made->numVerts(); ++i)
      made->setWidthsAt(i, startWidth, endWidth);
  }
  // Released before the join, which has to change this object.
  look.release();
  std::vector<CVyString> messages;
  // Starts as failure; the checks after the join clear it. The messages are held back until the
  // outcome is known.
  bool failed = true;
  CVyCommandPEdit::DoSingleJoin(sources, others, polylines, OdSmartPtr<CVyDatabase>(database), run.xAxis, run.normal,
                                failed, !isPolyline, converted,
                                [&messages](const CVyString& text) { messages.push_back(text); });
  if (lightweight || !isPolyline)
    for (const CVyCommandPEdit::ConvertedObject& record : converted)
      if (record.joined)
        CVyCommandPEdit::ConvertToNew(record.polylineId, nullptr);
  for (const auto& entry : polylines)
  {
    if (entry.second)
    {
      if (!CVyCommandPEdit::ConvertToNew(entry.first, pattern.get()))
        failed = false;
    }
    else
    {
      // Opened with erased objects allowed: a 2D polyline that is gone was absorbed by the join,
      // which counts as success.
      OdDbObjectPtr object = entry.first.openObject(OdDb::kForRead, true);
      if (!object || object->isErased())
        failed = false;
    }
  }
  if (failed)
    run.io->PrintMessage(tr("Could not weld entities."));
  else
    for (const CVyString& text : messages)
      run.io->PrintMessage(text);
  return kVyNormal;
}
