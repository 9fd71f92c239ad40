/*
 * Adds arc segments to the polyline being entered, tangential to what came before unless an option
 * defines the arc another way. DoArc repeats ArcPass, which takes one end point or keyword per
 * prompt; the again flag asks for another prompt, while a new mode or an error code hands control
 * back to the segment loop. ArcKeyword carries out the options and DoArcClose the closing arc.
 * Points are in world coordinates but GetDirectionVector answers in plane coordinates, so tangents
 * are converted before they meet points.
 */
#include "VyPlineCommands.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyElasticPlineArcTracker.h"
#include "CVyUserIO.h"
#include "OdGeMatrix3d.h"
#include "VyPlineArcs.h"
#include "VyPolySolidData.h"
#include "VyPreviousPointHandler.h"

#include <QCoreApplication>

#include <cmath>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyPlineCommands", text, comment));
}

const char* const kArcGroup = "[GROUP ARC] Command Option: Upper- and Lowercase letters are relevant.";

bool is(const CVyString& keyword, const wchar_t* upper)
{
  return keyword.EqualsNoCase(CVyString(upper));
}

// The offer follows the state of the input. Closing needs at least one segment, a wall path has no
// Angle, CEnter, Radius or width options, and a boundary loses only the width options.
CVyKeywordArray arcKeywords(int vertices, bool polySolid, CVyPlineCommands::KeywordsType type)
{
  const bool widths = !polySolid && type == CVyPlineCommands::kPolylineKeywords;
  CVyKeywordArray keywords;
  auto add = [&](const wchar_t* global, const char* local) { keywords.push_back(CVyString(global), tr(local, kArcGroup)); };
  if (!polySolid)
  {
    add(L"_Angle", "Angle");
    add(L"_CEnter", "CEnter");
  }
  if (vertices >= 2)
    add(L"_CLose", "CLose");
  add(L"_Direction", "Direction");
  if (widths)
    add(L"_Halfwidth", "Halfwidth,H");
  add(L"_Line", "Line");
  if (!polySolid)
    add(L"_Radius", "Radius");
  add(L"_Through point", "Through point");
  add(L"_Undo", "Undo");
  if (widths)
    add(L"_Width", "Width");
  return keywords;
}

OdGeVector3d toWorld(OdGeVector3d v, const OdGeVector3d& normal)
{
  v.transformBy(OdGeMatrix3d::planeToWorld(normal));
  return v;
}
} // namespace

int CVyPlineCommands::DoArc(int& mode, CVyCommandContext* context, const OdDbObjectId& polyline, double& startWidth,
                            double& endWidth, bool requirePolyline)
{
  if (!GetVyUserIO(context))
    return kVyError;
  for (;;)
  {
    bool again = false;
    const int result = ArcPass(mode, context, polyline, startWidth, endWidth, requirePolyline, again);
    if (!again)
      return result;
  }
}

int CVyPlineCommands::ArcPass(int& mode, CVyCommandContext* context, const OdDbObjectId& polyline,
                              double& startWidth, double& endWidth, bool requirePolyline, bool& again)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDocument* document = context->getDocument();
  POLYSOLID_DATA data;
  const bool polySolid = getPolySolidData(data);
  const int n = numVerts(polyline);
  // An empty polyline has no end to draw from, and n - 1 below would wrap to a huge unsigned
  // index.
  if (n == 0)
    return kVyError;

  // "Second pt" is accepted without being shown: it joins the list after the prompt text.
  CVyKeywordArray keywords = arcKeywords(n, polySolid, m_keywordsType);
  io->SetInputFlagsAndKeywords(0, keywords);
  io->SetEnterHint(tr("Enter to exit"));
  const CVyString prompt = io->FormatPrompt(tr("Specify arc end point"));
  keywords.push_back(CVyString(L"_Second pt"), tr("Second pt", kArcGroup));
  io->SetInputFlagsAndKeywords(0, keywords);

  const OdGePoint3d start = getPointAt(polyline, unsigned(n - 1));
  const OdGeVector3d normal = GetNormal(polyline);
  OdGeVector3d tangent = GetDirectionVector(polyline);
  // The first arc goes on tangentially from whatever the document drew last.
  if (n == 1 && CVyPreviousPointHandler::IsValidPreviousData(document))
  {
    // Filled only while it is zero, so a direction already set during this input is kept;
    // CreatePLINE clears it at the start. It is a world vector, hence the turn into the plane
    // below.
    if (startDirection.isZeroLength())
      startDirection = CVyPreviousPointHandler::GetPreviousDirection(document);
    if (!startDirection.isZeroLength())
    {
      tangent = startDirection;
      tangent.transformBy(OdGeMatrix3d::worldToPlane(normal));
    }
  }
  const OdGeVector3d worldTangent = toWorld(tangent, normal);

  CVyElasticPlineArcTracker tracker(nullptr, document, polyline, tangent, start);
  OdGePoint3d end;
  double bulge = 0.0;
  int result = kVyNormal;
  // An end on the start, or straight behind it on the tangent line, has no tangent arc: the
  // prompt comes back.
  do
    result = io->GetPoint(prompt, nullptr, &start, end, &tracker, tr("Invalid 2D point."));
  while (result == kVyNormal && !VyPlineArcs::TangentBulge(start, worldTangent, end, normal, bulge));

  // Enter arrives here as well, as an empty keyword.
  if (result == kVyKeyword)
    return ArcKeyword(io->GetInputKeyword(), mode, context, polyline, startWidth, endWidth, requirePolyline,
                      polySolid, again);
  if (result != kVyNormal)
    return result;
  // On a wall path an end equal to the last vertex is refused. Nothing was added then, so no wall
  // is built and the prompt comes back.
  const bool added = AddVertex(polyline, end, bulge, &startWidth, &endWidth, document, polySolid);
  const int wall = added ? BuildWall(context, polyline, startWidth, endWidth) : kVyNormal;
  // BuildWall also gives kVyNormal after it has taken back a segment that crosses the path, so the
  // user can pick another end. Any other wall failure leaves arc mode.
  again = wall == kVyNormal;
  return wall;
}

int CVyPlineCommands::ArcKeyword(const CVyString& keyword, int& mode, CVyCommandContext* context,
                                 const OdDbObjectId& polyline, double& startWidth, double& endWidth,
                                 bool requirePolyline, bool polySolid, bool& again)
{
  if (keyword.isEmpty())
  {
    // The segment loop turns kModeAbandoned into a cancel and kModeFinished into a normal end.
    mode = numVerts(polyline) == 1 && requirePolyline ? kModeAbandoned : kModeFinished;
    return kVyNormal;
  }
  if (is(keyword, L"_LINE"))
  {
    mode = kModeLine;
    return kVyNormal;
  }
  // Closing leaves the again flag false, so arc mode ends here even when the close is rejected.
  if (is(keyword, L"_CLOSE"))
    return DoArcClose(mode, context, polyline, startWidth, endWidth);
  int result = kVyError;
  if (is(keyword, L"_ANGLE"))
    result = DoAngle(context, &startWidth, &endWidth, polyline);
  else if (is(keyword, L"_CENTER"))
    result = DoCenter(context, &startWidth, &endWidth, polyline);
  else if (is(keyword, L"_DIRECTION"))
  {
    result = DoDirection(context, &startWidth, &endWidth, polyline);
    // A keyword that ends the direction prompt is no failure; it leads back to the arc prompt.
    if (result == kVyKeyword)
      result = kVyNormal;
  }
  else if (is(keyword, L"_HALFWIDTH"))
    result = DoHalfWidth(context, &startWidth, &endWidth, polyline);
  else if (is(keyword, L"_RADIUS"))
    result = DoRadius(context, &startWidth, &endWidth, polyline);
  else if (is(keyword, L"_SECOND") || is(keyword, L"_THROUGH"))
    result = DoSecond(context, &startWidth, &endWidth, polyline);
  else if (is(keyword, L"_UNDO"))
    result = DoUndo(context, polyline, startWidth, endWidth, polySolid);
  else if (is(keyword, L"_WIDTH"))
    result = DoWidth(context, &startWidth, &endWidth, polyline);
  else
    return kVyError;
  // Only a finished option prompts again; a cancel or an error inside it ends the whole input
  // through the segment loop.
  again = result == kVyNormal;
  return result;
}

int CVyPlineCommands::DoArcClose(int& mode, CVyCommandContext* context, const OdDbObjectId& polyline,
                                 double& startWidth, double& endWidth)
{
  const int n = numVerts(polyline);
  const OdGeVector3d normal = GetNormal(polyline);
  const OdGeVector3d tangent = toWorld(GetDirectionVector(polyline), normal);
  const OdGePoint3d first = getPointAt(polyline, 0);
  const OdGePoint3d last = getPointAt(polyline, unsigned(n - 1));
  const OdGeVector3d chord = first - last;
  const double tol = OdGeContext::gTol.equalPoint();
  double bulge = 0.0;
  // The angle from tangent to chord is half the arc's included angle, and a bulge is the tangent
  // of a quarter of that angle. Leaving along +X with the first vertex in direction +Y gives 90
  // degrees and tan 45 = 1, a counterclockwise semicircle; a first vertex in direction -Y gives
  // -1, a clockwise one.
  if (!chord.isZeroLength())
    bulge = std::tan(0.5 * tangent.angleTo(chord, normal));
  // A bulge near 0 means that the first vertex lies straight ahead, where a straight closing
  // segment is already tangential. A zero chord has no direction to measure an angle from.
  if (!chord.isZeroLength() && std::fabs(bulge) > tol)
  {
    // The first vertex straight behind the last on its tangent: no tangent arc closes.
    if ((last - first).isCodirectionalTo(tangent, OdGeTol(tol, tol)))
      return kVyRejected;
    setBulgeAt(polyline, unsigned(n - 1), bulge);
    // The closing arc ends turned from its chord by half its included angle.
    OdGeVector3d end = chord.normal();
    // For the semicircle with bulge 1, 2 atan(1) is 90 degrees and turns the chord from +Y to -X,
    // the heading in which the arc reaches the first vertex.
    end.rotateBy(2.0 * std::atan(bulge), normal);
    CVyPreviousPointHandler::SetPreviousData(context->getDocument(), first, end, true);
  }
  setClosed(polyline, true);
  POLYSOLID_DATA data;
  if (getPolySolidData(data))
  {
    // makeWall takes the id by non-const reference, so it works on a copy and the caller's id
    // stays as it is.
    OdDbObjectId id = polyline;
    if (!makeWall(context, id, data, true))
    {
      // makeWall gets the data as const, so the reason for its failure is read by asking for the
      // data again. Any status but a self-intersection ends the input with an error.
      getPolySolidData(data);
      if (data.status != POLYSOLID_DATA::kSelfIntersection)
        return kVyError;
      GetVyUserIO(context)->PrintMessage(tr("No self intersection allowed."));
      DoUndo(context, polyline, startWidth, endWidth, true);
      setClosed(polyline, true);
    }
  }
  mode = kModeFinished;
  return kVyNormal;
}
