/*
 * Reads and sets polyline widths, spreads a taper over the length, and refits splined polylines.
 * applyTaper ties most of it together: it measures the segments and, for a splined polyline, the
 * control frame, settles the two end widths, then walks the vertices and gives each a share of the
 * change by its length. Lightweight polylines are handled by index, old 2D ones through their
 * vertex iterator. The vertex count, the lengths and that iterator must stay in the same order, or
 * widths land on the wrong vertices.
 */
#include "VyCommandPEdit.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDbPolyline.h"
#include "OdGeCircArc3d.h"
#include "OdGeLineSeg3d.h"
#include "geometry/VyCurvesHelper.h"
#include "VyPEditSettings.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandPEdit", text));
}

const double kWidthTol = 1e-10;

OdDbObjectPtr openId(OdDbObjectId id, OdDb::OpenMode mode = OdDb::kForRead)
{
  return id.isNull() ? OdDbObjectPtr() : id.openObject(mode);
}

// Control vertices shape a spline-fitted polyline but are not points of its drawn curve, so they
// are measured and tapered separately.
bool isControl(const OdDbObject* vertex)
{
  const OdDb2dVertex* v = dynamic_cast<const OdDb2dVertex*>(vertex);
  return v && v->vertexType() == OdDb2dVertex::k2dSplineCtlVertex;
}

// The measure of segment i, false for a segment that does not exist.
bool segmentLength(const OdDbPolyline* polyline, unsigned i, double& length)
{
  switch (polyline->segType(i))
  {
  case OdDbPolyline::kLine:
  {
    OdGeLineSeg3d line;
    polyline->getLineSegAt(i, line);
    length = line.startPoint().distanceTo(line.endPoint());
    return true;
  }
  case OdDbPolyline::kArc:
  {
    OdGeCircArc3d arc;
    polyline->getArcSegAt(i, arc);
    // Arc length is radius times swept angle in radians: radius 2 over a quarter turn gives about
    // 3.14. The absolute value makes the order of the angles irrelevant.
    length = arc.radius() * std::fabs(arc.endAng() - arc.startAng());
    return true;
  }
  case OdDbPolyline::kEmpty:
    return false;
  default:
    length = 0.0;
    return true;
  }
}

// The start width of the first segment and the end width of the last, 0 where there is none.
void endWidths(const OdDbPolyline* polyline, double& firstStart, double& lastEnd)
{
  const unsigned n = polyline->numVerts();
  double s = 0.0, e = 0.0;
  firstStart = 0.0;
  lastEnd = 0.0;
  if (n == 0)
    return;
  polyline->getWidthsAt(0, firstStart, e);
  // A closed polyline has one segment more than an open one. With 4 vertices the last segment is
  // number 3 when closed and 2 when open. The return for n == 0 above keeps n - 1 from wrapping
  // round.
  const unsigned segments = polyline->isClosed() ? n : n - 1;
  if (segments == 0)
  {
    firstStart = 0.0;
    return;
  }
  polyline->getWidthsAt(segments - 1, s, lastEnd);
}
} // namespace

// Gives the whole polyline one width. For an old 2D polyline that means each 2D vertex, spline
// control vertices included, as there the width is stored per vertex.
void CVyCommandPEdit::SetWidth(OdDbObjectId id, double width)
{
  // A value just below zero, down to -1e-10, counts as rounding and becomes 0. Anything lower,
  // infinite or not a number leaves the polyline as it is; NaN needs the second test because it
  // passes the comparison.
  if (width < -kWidthTol || !std::isfinite(width))
    return;
  width = std::max(width, 0.0);
  OdDbObjectPtr object = openId(id, OdDb::kForWrite);
  if (OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object.get()))
    polyline->setConstantWidth(width);
  else if (OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get()))
    for (OdDbObjectIteratorPtr it = old->vertexIterator(); !it->done(); it->step())
      if (OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::cast(it->entity(OdDb::kForWrite).get()))
      {
        vertex->setStartWidth(width);
        vertex->setEndWidth(width);
      }
}

// Returns the one width shared by the polyline, or -1 if widths differ, there are no vertices, or
// the object is neither kind of flat polyline. If one segment runs from 0.5 to 0.8, the answer is
// -1.
double CVyCommandPEdit::GetWidth(OdDbObjectId id)
{
  OdDbObjectPtr object = openId(id);
  if (OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object.get()))
  {
    double constant = 0.0;
    // A constant width of 0 does not settle the matter, so the widths of the segments are compared
    // as well.
    if (polyline->getConstantWidth(constant) == eOk && constant != 0.0)
      return constant;
    const unsigned n = polyline->numVerts();
    if (n == 0)
      return -1.0;
    double s = 0.0, e = 0.0;
    polyline->getWidthsAt(0, s, e);
    if (s != e)
      return -1.0;
    // The last vertex of an open polyline starts no segment, so its widths are not compared.
    const unsigned m = polyline->isClosed() ? n : n - 1;
    for (unsigned i = 1; i < m; ++i)
    {
      double si = 0.0, ei = 0.0;
      polyline->getWidthsAt(i, si, ei);
      if (si != s || ei != s)
        return -1.0;
    }
    return s;
  }
  if (OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get()))
  {
    bool first = true;
    // Stays -1 when there is no 2D vertex to read a width from.
    double s = -1.0;
    for (OdDbObjectIteratorPtr it = old->vertexIterator(); !it->done(); it->step())
    {
      OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::cast(it->entity().get());
      if (!vertex)
        continue;
      if (first)
        s = vertex->startWidth();
      first = false;
      if (std::fabs(vertex->startWidth() - s) > kWidthTol || std::fabs(vertex->endWidth() - s) > kWidthTol)
        return -1.0;
    }
    return s;
  }
  return -1.0;
}

// Appends one entry per measured segment and one per control vertex, and adds to total, so the
// caller passes empty vectors and a total of 0. The result is the number of vertices, not of
// entries: an open polyline of 4 vertices gives 4 with 3 lengths. On 0 the two end widths have not
// been set.
unsigned CVyCommandPEdit::getPolylineSegmentsLength(OdDbObjectId id, std::vector<double>& lengths,
                                                    std::vector<bool>& control, double& total, double& firstStart,
                                                    double& lastEnd)
{
  OdDbObjectPtr object = openId(id);
  OdSmartPtr<OdDbPolyline> flat = OdDbPolyline::cast(object.get());
  OdDbObjectIteratorPtr vertices;
  unsigned n = 0;
  if (OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get()))
  {
    for (OdDbObjectIteratorPtr it = old->vertexIterator(); !it->done(); it->step())
      ++n;
    if (!VyCurvesHelper::Convert2dPolylineToPolyline(old.get(), flat, true) || !flat)
      return 0;
    vertices = old->vertexIterator();
  }
  else if (flat)
    n = flat->numVerts();
  else
    return 0;

  // Numbers the segments of the flat polyline. It moves on only at vertices that are not control
  // vertices, while k counts them all.
  int j = -1;
  for (unsigned k = 0; k < n; ++k)
  {
    if (vertices && !vertices->done())
    {
      OdDbObjectPtr vertex = vertices->entity();
      vertices->step();
      if (isControl(vertex.get()))
      {
        // Control vertices are marked beside the lengths: no length can be taken for a mark.
        lengths.push_back(0.0);
        control.push_back(true);
        continue;
      }
    }
    ++j;
    double length = 0.0;
    if (!segmentLength(flat.get(), unsigned(j), length))
      continue;
    lengths.push_back(length);
    control.push_back(false);
    total += length;
  }
  endWidths(flat.get(), firstStart, lastEnd);
  return n;
}

// Measures the control frame of a splined 2D polyline and returns the number of control points, or
// 0 for other objects. Control points (0,0), (3,4) and (3,10) give the lengths 5, 6 and 0, total
// 11, result 3.
int CVyCommandPEdit::getSplinedPlineCntrlSegmentsLength(OdDbObjectId id, std::vector<double>& lengths, double& total)
{
  OdDbObjectPtr object = openId(id);
  OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get());
  if (!old || (old->polyType() != OdDb2dPolyline::k2dQuadSplinePoly &&
               old->polyType() != OdDb2dPolyline::k2dCubicSplinePoly))
    return 0;
  std::vector<OdGePoint2d> points;
  for (OdDbObjectIteratorPtr it = old->vertexIterator(); !it->done(); it->step())
  {
    OdDbObjectPtr vertex = it->entity();
    if (isControl(vertex.get()))
    {
      const OdGePoint3d p = OdDb2dVertex::cast(vertex.get())->position();
      points.emplace_back(p.x, p.y);
    }
  }
  for (size_t i = 1; i < points.size(); ++i)
  {
    const double d = points[i - 1].distanceTo(points[i]);
    lengths.push_back(d);
    total += d;
  }
  // The last control point starts no frame segment. Its 0 gives every control point an entry, so
  // applyTaper can use one index for both.
  if (!points.empty())
    lengths.push_back(0.0);
  return int(points.size());
}

bool CVyCommandPEdit::isSplinedPline(OdDbObjectId id)
{
  OdDbObjectPtr object = openId(id);
  if (OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get()))
    return old->polyType() == OdDb2dPolyline::k2dQuadSplinePoly ||
           old->polyType() == OdDb2dPolyline::k2dCubicSplinePoly;
  if (OdSmartPtr<OdDb3dPolyline> poly3d = OdDb3dPolyline::cast(object.get()))
    return poly3d->polyType() == OdDb3dPolyline::k3dQuadSplinePoly ||
           poly3d->polyType() == OdDb3dPolyline::k3dCubicSplinePoly;
  return false;
}

// Works on 2D and 3D polylines and returns false for anything else, or when neither step is asked
// for. Straightening comes first, so that the fit starts from the bare frame.
bool CVyCommandPEdit::updateSplinedPline(const OdSmartPtr<OdDbObject>& object, bool straighten, bool fit)
{
  OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get());
  OdSmartPtr<OdDb3dPolyline> poly3d = OdDb3dPolyline::cast(object.get());
  if (!old && !poly3d)
    return false;
  // The overload taking an id opens the object for reading, so write access has to be gained here.
  object->upgradeOpen();
  if (straighten)
    old ? old->straighten() : poly3d->straighten();
  if (fit)
    old ? old->splineFit() : poly3d->splineFit();
  return straighten || fit;
}

bool CVyCommandPEdit::updateSplinedPline(OdDbObjectId id, bool straighten, bool fit)
{
  return updateSplinedPline(openId(id), straighten, fit);
}

// Makes the width run evenly from a starting to an ending value along the polyline. With single,
// the polyline's own end widths are the starting values; otherwise those kept in the settings are
// used, so widths entered once can serve further calls with ask off.
int CVyCommandPEdit::applyTaper(CVyCommandContext* context, OdDbObjectId id, CVyUserIO* io, bool ask, bool single)
{
  // Opens and releases at once, so an object that cannot be written is skipped before the user is
  // asked anything.
  if (!openId(id, OdDb::kForWrite))
    return kVyNormal;
  std::vector<double> lengths, controlLengths;
  std::vector<bool> control;
  double total = 0.0, controlTotal = 0.0, firstStart = 0.0, lastEnd = 0.0;
  const unsigned n = getPolylineSegmentsLength(id, lengths, control, total, firstStart, lastEnd);
  if (n == 0)
    return kVyNormal;
  const int m = getSplinedPlineCntrlSegmentsLength(id, controlLengths, controlTotal);

  CVyDocument* document = context ? context->getDocument() : nullptr;
  PEditSettings* settings = document ? GetSettingsCache(document->GetDatabase()) : nullptr;
  double w0 = single || !settings ? firstStart : settings->taperStartWidth;
  double w1 = single || !settings ? lastEnd : settings->taperEndWidth;
  if (ask && io)
  {
    io->beginInput(4);
    // The polyline's own width is given as the default only when one polyline is edited; otherwise
    // the prompt gets none.
    const double* def = single ? &firstStart : nullptr;
    int result = io->GetDistance(io->FormatDistancePrompt(tr("Specify new starting PolyLine width"), def), def,
                                 nullptr, w0);
    if (result != kVyNormal)
      return result;
    io->beginInput(4);
    def = single ? &lastEnd : nullptr;
    result = io->GetDistance(io->FormatDistancePrompt(tr("Specify new ending PolyLine width"), def), def, nullptr,
                             w1);
    if (result != kVyNormal)
      return result;
  }
  // Reached only when both widths are settled; a cancelled prompt returns earlier and leaves the
  // stored pair alone.
  if (settings)
  {
    settings->taperStartWidth = w0;
    settings->taperEndWidth = w1;
  }

  // Opened for writing again only now, so the object is not held open during the prompts.
  OdDbObjectPtr object = openId(id, OdDb::kForWrite);
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object.get());
  OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get());
  OdDbObjectIteratorPtr vertices;
  if (old)
    vertices = old->vertexIterator();
  else if (polyline)
    polyline->setConstantWidth(w0 == w1 ? w0 : 0.0);
  else
    return kVyNormal;

  // A polyline without length has no distance to spread the change over: every segment
  // keeps the starting width.
  const double rise = total > 0.0 ? (w1 - w0) / total : 0.0;
  const double controlRise = controlTotal > 0.0 ? (w1 - w0) / controlTotal : 0.0;
  // a and b are the start and end width at the current curve vertex, d and c the same for control
  // vertices. The two runs advance separately, each by its own length. From 1 to 3 over lengths 4
  // and 6, rise is 0.2 and the segments get 1 to 1.8 and 1.8 to 3.
  double a = w0, b = w0, c = w0, d = w0;
  int k = -1;
  for (unsigned i = 0; i < n; ++i)
  {
    if (w0 == w1)
      a = b = w0;
    else if (i < lengths.size())
    {
      if (control[i])
      {
        ++k;
        const double x = k < m ? controlLengths[size_t(k)] : 0.0;
        a = b;
        d = c;
        c = c + controlRise * x;
      }
      else
      {
        a = b;
        b = b + rise * lengths[i];
      }
    }
    if (polyline)
    {
      if (i < polyline->numVerts())
        polyline->setWidthsAt(i, a, b);
    }
    else if (vertices && !vertices->done())
    {
      OdDbObjectPtr entity = vertices->entity(OdDb::kForWrite);
      if (OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::cast(entity.get()))
      {
        const bool ctl = vertex->vertexType() == OdDb2dVertex::k2dSplineCtlVertex;
        vertex->setStartWidth(ctl ? d : a);
        vertex->setEndWidth(ctl ? c : b);
      }
      // Steps on even if the entity is not a 2D vertex, to keep the iterator level with i.
      vertices->step();
    }
  }
  return kVyNormal;
}
