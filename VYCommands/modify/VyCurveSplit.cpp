/*
 * Cuts a curve at one or two points, drops the stretch between two points and puts the remaining
 * pieces into the drawing. VySplitCurve turns the points into ordered parameters, settles the
 * cases that need no cut, and has cut make the pieces. placeOpen or placeClosed then decides by
 * piece index which ones stay, which takes over the picked entity's id and which becomes a new
 * entity. The flags in Split must be set before the pieces are made, since they fix how many cuts
 * there are and so what each index means.
 */
#include "VyCurveSplit.h"

#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdDbSpline.h"
#include "OdResBuf.h"
#include "geometry/VyCurvesHelper.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace
{
// Tolerance for parameters that count as equal to a curve end, and for joining pieces.
const double kTol = 1e-10;

CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandBreak", text));
}

// Where the picked curve and its cut parameters stand.
struct Split
{
  const OdDbCurve* curve;
  OdDbBlockTableRecord* space;
  bool infinite = false;
  bool infiniteOrRay = false;
  bool closed = false;
  bool onePoint = false;
  bool bAtStart = false;
  bool eAtEnd = false;
  // Cut parameters in the order the curve runs, not the order of the picks; b comes before e.
  double b = 0, e = 0;
  // Index of the piece of a circle or ellipse that stays. It becomes 0 when the two picks had to
  // be swapped.
  int keep = 1;
  std::vector<OdDbEntityPtr> pieces;

  OdDbEntity* piece(size_t i) const { return i < pieces.size() ? pieces[i].get() : nullptr; }

  // The piece takes the picked curve's place, id, XData and extension dictionary.
  void replaceBy(OdDbEntity* piece) const
  {
    if (!piece)
      return;
    OdDbObjectPtr picked = curve->objectId().openObject(OdDb::kForWrite);
    // The picked object hands its id to the piece, so the piece must not be in the database yet;
    // pieces that do not replace it go through append and get an id of their own.
    picked->handOverTo(piece, true, true);
  }
  void append(OdDbEntity* piece) const
  {
    if (!piece)
      return;
    piece->setLayer(curve->layerId(), true);
    space->appendOdDbEntity(piece);
  }
  void erasePicked() const { curve->objectId().openObject(OdDb::kForWrite)->erase(true); }
};

OdDbEntityPtr cloneOf(OdDbEntity* entity)
{
  return entity ? OdDbEntityPtr(OdDbEntity::cast(entity->clone().get())) : OdDbEntityPtr();
}

// Fills pieces in the order of the split. A 2D polyline is split as a lightweight copy and its
// pieces are converted back; a piece that cannot be converted back stays lightweight.
bool cut(const OdDbCurve* curve, const OdGeDoubleArray& params, std::vector<OdDbEntityPtr>& pieces)
{
  OdRxObjectPtrArray found;
  if (const auto* polyline2d = dynamic_cast<const OdDb2dPolyline*>(curve))
  {
    OdDbPolylinePtr flat;
    if (!VyCurvesHelper::Convert2dPolylineToPolyline(polyline2d, flat, true) ||
        flat->getSplitCurves(params, found) != eOk)
      return false;
    for (OdRxObjectPtr& piece : found)
      if (OdDbPolylinePtr lightweight = OdDbPolyline::cast(piece.get()))
      {
        OdSmartPtr<OdDb2dPolyline> back;
        VyCurvesHelper::ConvertPolylineTo2dPolyline(lightweight.get(), back, true);
        if (back)
          piece = OdRxObjectPtr(back.get());
      }
  }
  else if (curve->getSplitCurves(params, found) != eOk)
    return false;
  // The cast can leave a null entry, which keeps the later indices in place; that is why the users
  // of pieces test for null.
  for (const OdRxObjectPtr& piece : found)
    pieces.push_back(OdDbEntityPtr(OdDbEntity::cast(piece.get())));
  return true;
}

// Every piece carries the picked curve's XData.
void giveXData(const OdDbCurve* curve, std::vector<OdDbEntityPtr>& pieces)
{
  OdResBufPtr xdata = curve->xData();
  if (!xdata)
    return;
  for (OdDbEntityPtr& piece : pieces)
    if (piece)
      piece->setXData(xdata.get());
}

// Joins two pieces across the start of a closed curve and puts the result in the picked curve's
// place. When the join fails, nothing has been replaced yet.
bool joinInto(const Split& s, OdDbEntity* a, OdDbEntity* b)
{
  OdRxObjectPtr joined;
  if (!VyCurvesHelper::JoinDbObjects(a, b, joined, 1, OdGeTol(kTol, kTol)))
    return false;
  OdDbEntityPtr entity = OdDbEntity::cast(joined.get());
  s.replaceBy(entity.get());
  return true;
}

int placeOpen(Split& s)
{
  if (s.onePoint)
  {
    OdDbEntityPtr first = cloneOf(s.piece(0));
    if (first)
      first->setLayer(s.curve->layerId(), true);
    s.replaceBy(first.get());
    s.append(s.piece(1));
  }
  else if (s.bAtStart || s.eAtEnd)
  {
    // One cut lies on an end of the curve, so there was a single parameter and there are two
    // pieces. With parameters 0 to 10 and cuts at 0 and 4, piece 1 (4 to 10) stays; with cuts at 6
    // and 10, piece 0 (0 to 6) stays.
    OdDbEntityPtr kept = cloneOf(s.piece(s.bAtStart ? 1 : 0));
    if (kept)
    {
      s.erasePicked();
      s.append(kept.get());
    }
  }
  else
  {
    // Two inner cuts give three pieces and the middle one is dropped: cuts at 3 and 7 on 0 to 10
    // keep 0 to 3 under the old id and add 7 to 10 as a new entity.
    s.replaceBy(s.piece(0));
    s.append(s.piece(2));
  }
  return kVyNormal;
}

int placeClosed(Split& s)
{
  const bool joinable = dynamic_cast<const OdDbSpline*>(s.curve) || dynamic_cast<const OdDbPolyline*>(s.curve);
  if (s.onePoint)
  {
    // Circles, ellipses and other curves that are neither splines nor lightweight polylines stay
    // unchanged when cut at one point.
    if (!joinable)
      return kVyNormal;
    // A closed cut at one point may come back as one piece already opened there.
    if (s.pieces.size() == 1)
      s.replaceBy(s.piece(0));
    else if (s.pieces.size() >= 2 && !joinInto(s, s.piece(0), s.piece(1)))
      return kVyError;
    return kVyNormal;
  }
  if (dynamic_cast<const OdDbCircle*>(s.curve) || dynamic_cast<const OdDbEllipse*>(s.curve))
  {
    // The order of the picks chooses the arc. Picks at 1 and 5 keep piece 1; picks at 5 and 1 are
    // swapped to the same two cuts but keep piece 0.
    if (OdDbEntity* kept = s.piece(size_t(s.keep)))
    {
      s.erasePicked();
      s.append(kept);
    }
    return kVyNormal;
  }
  if (s.bAtStart)
    s.replaceBy(s.piece(1));
  else if (s.eAtEnd)
    s.replaceBy(s.piece(0));
  else if (s.pieces.size() >= 3)
    return joinInto(s, s.piece(0), s.piece(2)) ? kVyNormal : kVyError;
  else
    s.replaceBy(s.piece(1)); // the piece from the second point runs over the seam to the first
  return kVyNormal;
}
} // namespace

int VySplitCurve(const OdDbCurve* curve, const OdGePoint3d& first, const OdGePoint3d& second,
                 OdDbBlockTableRecord* space, CVyUserIO* io)
{
  if (!curve || !space)
    return kVyError;
  Split s{curve, space};
  s.infinite = dynamic_cast<const OdDbXline*>(curve) != nullptr;
  s.infiniteOrRay = dynamic_cast<const OdDbRay*>(curve) != nullptr;
  s.closed = curve->isClosed();

  // The picks need not lie on the curve: they are first moved to its closest points, as a
  // parameter is asked for a point on the curve.
  OdGePoint3d p1, p2;
  double t1 = 0, t2 = 0;
  if (curve->getClosestPointTo(first, p1) != eOk || curve->getClosestPointTo(second, p2) != eOk ||
      curve->getParamAtPoint(p1, t1) != eOk || curve->getParamAtPoint(p2, t2) != eOk)
    return kVyError;
  double start = 0, end = 0;
  const OdResult rs = curve->getStartParam(start), re = curve->getEndParam(end);
  if ((rs == eNotApplicable && !s.infinite) || (re == eNotApplicable && !s.infiniteOrRay))
    return kVyError;

  // Angles repeat after a full turn, so the bounds and both cuts are brought into one range before
  // they are compared.
  if (VyCurvesHelper::HasDbObjectCenter(curve, nullptr, true))
  {
    VyCurvesHelper::NormalizeArcBounds(start, end, 1, 1, 0.0, nullptr, -1);
    s.b = t1;
    s.e = t2;
    VyCurvesHelper::NormalizeArcBoundTo(s.b, start, end, 1, 1, 0.0);
    VyCurvesHelper::NormalizeArcBoundTo(s.e, start, end, 1, 1, 0.0);
    if (s.b > s.e)
    {
      std::swap(s.b, s.e);
      s.keep = 0;
    }
  }
  else if (end >= start || s.infiniteOrRay)
  {
    s.b = std::min(t1, t2);
    s.e = std::max(t1, t2);
  }
  else
  {
    // Here the parameters fall from start to end, so the larger one comes first along the curve.
    s.b = std::max(t1, t2);
    s.e = std::min(t1, t2);
  }
  s.onePoint = std::fabs(t1 - t2) <= OdGeContext::gTol.equalPoint();
  s.bAtStart = std::fabs(start - s.b) <= kTol && !s.infinite;
  s.eAtEnd = std::fabs(end - s.e) <= kTol && !s.infiniteOrRay;
  const bool eAtStart = std::fabs(start - s.e) <= kTol;

  if (s.closed && s.onePoint && io)
  {
    if (dynamic_cast<const OdDbCircle*>(curve))
      io->PrintMessage(tr("Arc cannot be full 360 degrees."));
    else if (dynamic_cast<const OdDbEllipse*>(curve) || dynamic_cast<const OdDbSpline*>(curve))
      io->PrintMessage(tr("Cannot split a closed, periodic curve at only one point."));
  }
  // Both cuts lie on the same end, so there is nothing to remove and the drawing stays as it is.
  if ((s.bAtStart && eAtStart && !s.infinite) ||
      (std::fabs(s.b - end) <= kTol && !s.infiniteOrRay && s.eAtEnd))
    return kVyNormal;

  OdGeDoubleArray params;
  if (s.onePoint)
    params.push_back(s.b);
  else if (s.closed)
    params = {s.b, s.e};
  else if (s.bAtStart && s.eAtEnd)
  {
    // The cuts lie on both ends of an open curve, so the stretch between them is the whole curve
    // and nothing remains to place.
    s.erasePicked();
    return kVyNormal;
  }
  else
  {
    // A cut on an end is left out, as there is nothing beyond it. placeOpen relies on this when it
    // counts pieces.
    if (!s.bAtStart)
      params.push_back(s.b);
    if (!s.eAtEnd)
      params.push_back(s.e);
  }
  if (!cut(curve, params, s.pieces))
    return kVyError;
  // Has to come before placing, so that pieces appended as new entities or joined already carry
  // the XData.
  giveXData(curve, s.pieces);
  return s.closed ? placeClosed(s) : placeOpen(s);
}
