/*
 * Asks for two diameters and then places rings until the user ends the loop. Execute() puts the
 * diameters in order, stores them in the drawing and hands them, unchanged from then on, to the
 * preview tracker and to appendRing(). Picked points are turned into the coordinates of the ring's
 * plane before appendRing() builds a closed polyline of one of two kinds.
 */
#include "VyCommandDonut.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbBlockTable.h"
#include "OdDbPolyline.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "VyDonutTracker.h"
#include "VyPolylineType.h"

#include <QCoreApplication>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandDonut", text));
}

// A stored diameter is offered when it is 0 or a normal finite number.
double offeredDiameter(double stored, double fallback)
{
  const double magnitude = std::fabs(stored);
  // Tiny denormal values, infinities and NaN fail these comparisons and give way to the fallback;
  // a stored 1e-310, for instance, is not offered.
  if (stored == 0.0 || (magnitude > DBL_MIN && magnitude < DBL_MAX))
    return stored;
  return fallback;
}

// What the rings of one run share. The pointers are borrowed from Execute(), and inside is not
// greater than outside.
struct Ring
{
  CVyCommandContext* context;
  CVyDatabase* database;
  double inside;
  double outside;
};

// The centre is in plane coordinates and only its x and y are used; the height comes from
// elevation alone.
void appendRing(const Ring& ring, const OdGePoint3d& centre, const OdGeVector3d& normal, double elevation)
{
  CVyDatabase* database = ring.database;
  // The width is the band between the two circles. Diameters 0.5 and 1.0 give 0.25; equal
  // diameters give 0, a plain circle.
  const double width = (ring.outside - ring.inside) * 0.5;
  if (!VyPolylineType::MakesOldPolylines(database))
  {
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setDatabaseDefaults(database, true);
    polyline->setNormal(normal);
    polyline->setElevation(elevation);
    polyline->setThickness(database->getTHICKNESS());
    polyline->setClosed(true);
    polyline->setConstantWidth(width);
    // The width is read back so that the radius fits what the polyline really stores. For 0.5 and
    // 1.0 the centre line has radius (0.25 + 0.5) / 2 = 0.375, and the band runs from 0.25 to 0.5.
    double stored = 0.0;
    polyline->getConstantWidth(stored);
    const double r = (stored + ring.inside) * 0.5;
    // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. Two opposite
    // vertices and the closed flag make the full ring.
    polyline->addVertexAt(0, OdGePoint2d(centre.x - r, centre.y), 1.0, -1.0, -1.0, 0);
    polyline->addVertexAt(1, OdGePoint2d(centre.x + r, centre.y), 1.0, -1.0, -1.0, 0);
    GetActiveBlockTableRecord(ring.context)->appendOdDbEntity(polyline.get());
    return;
  }
  OdSmartPtr<OdDb2dPolyline> polyline = OdDb2dPolyline::createObject();
  polyline->setDatabaseDefaults(database, true);
  polyline->setNormal(normal);
  polyline->setElevation(elevation);
  polyline->setThickness(database->getTHICKNESS());
  polyline->makeClosed();
  polyline->setDefaultStartWidth(width);
  polyline->setDefaultEndWidth(polyline->defaultStartWidth());
  const double w = polyline->defaultStartWidth();
  const double r = (w + ring.inside) * 0.5;
  // The same two half circles as above, here with the width written on each vertex as well.
  for (double side : {-r, r})
  {
    OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::createObject();
    vertex->setStartWidth(w);
    vertex->setEndWidth(w);
    vertex->setPosition(OdGePoint3d(centre.x + side, centre.y, 0.0));
    vertex->setBulge(1.0);
    polyline->appendVertex(vertex.get());
  }
  GetActiveBlockTableRecord(ring.context)->appendOdDbEntity(polyline.get());
}
} // namespace

OdString CVyCommandDonut::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandDonut", "RING",
                                               "Command Name: Needs to be unique and all uppercase."));
}

double CVyCommandDonut::RingElevation(const OdGePlane& plane, double elevation)
{
  // The matrix turns world points into coordinates whose z runs along the normal. With an
  // unrotated plane through (0, 0, 5) and an elevation of 2 the result is 7.
  const OdGePoint3d origin = OdGeMatrix3d::worldToPlane(plane.normal()) * plane.pointOnPlane();
  return origin.z + elevation;
}

// Asks one diameter until it is usable; 0 only where zeroAllowed.
static int askDiameter(CVyUserIO* io, const CVyString& text, double stored, double fallback, double limit,
                       bool zeroAllowed, double& value)
{
  const double offered = offeredDiameter(stored, fallback);
  for (;;)
  {
    io->SetInputFlags(0);
    const CVyString prompt = io->FormatDistancePrompt(text, &offered);
    const int result = io->GetDistance(prompt, &offered, nullptr, value);
    if (result != kVyNormal)
      return result;
    if (value < 0.0 || (value == 0.0 && !zeroAllowed))
    {
      io->PrintMessage(tr("Value must be positive."));
      continue;
    }
    // Larger input is cut to the limit without a message: 5e30 as inside diameter becomes 1e30.
    value = std::min(value, limit);
    return kVyNormal;
  }
}

int CVyCommandDonut::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!document || !database)
    return kVyError;
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  database->GetUcs(origin, xAxis, yAxis);
  const OdGePlane plane(origin, xAxis, yAxis);
  OdGeVector3d normal = plane.normal();
  const double elevation = RingElevation(plane, database->getELEVATION());

  double inside = 0.0, outside = 0.0;
  int result = askDiameter(io, tr("Specify inside diameter"), database->getDONUTID(), 0.5, 1e30, true, inside);
  if (result != kVyNormal)
    return result;
  // Stored at once, so the inside diameter is kept even when the next prompt is cancelled.
  database->setDONUTID(inside);
  // Two diameters of 0 would make a ring of no size at all.
  result = askDiameter(io, tr("Specify outside diameter"), database->getDONUTOD(), 1.0, 1e31, inside > 0.0, outside);
  if (result != kVyNormal)
    return result;
  database->setDONUTOD(outside);
  // Diameters given in reverse are swapped, here and in the drawing. Inside 3 and outside 0 become
  // 0 and 3, a filled disc; this must happen before the tracker and the ring copy the values.
  if (inside > outside)
  {
    std::swap(inside, outside);
    database->setDONUTOD(outside);
    database->setDONUTID(inside);
  }

  CVyDonutTracker tracker(nullptr, document, inside, outside);
  const Ring ring{context, database.get(), inside, outside};
  const CVyString exitText = tr("Exit");
  for (;;)
  {
    io->SetInputFlags(0x200);
    const CVyString prompt = io->FormatTextPrompt(tr("Specify position"), &exitText);
    OdGePoint3d point;
    result = io->GetPoint(prompt, nullptr, nullptr, point, &tracker);
    if (result == kVyKeyword)
    {
      // Enter arrives as an empty keyword and ends the command normally. Rings already placed
      // stay, whichever way the loop ends.
      if (io->GetInputKeyword().isEmpty())
        return kVyNormal;
      continue;
    }
    if (result != kVyNormal)
      return result;
    double height = elevation;
    // With a dynamic UCS the ring lies in the working plane at the height of the picked point
    // itself, and ELEVATION is not added.
    if (CVyUtils::isDynamicUcsEnabled())
    {
      normal = io->GetWorkingPlane().normal();
      height = (OdGeMatrix3d::worldToPlane(normal) * point).z;
    }
    appendRing(ring, OdGeMatrix3d::worldToPlane(normal) * point, normal, height);
  }
}
