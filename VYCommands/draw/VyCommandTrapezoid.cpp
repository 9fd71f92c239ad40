/*
 * Draws a closed four-cornered polyline that is symmetric about an axis starting at a picked
 * midpoint. Execute asks for the point, the angle, the axis length and the two base lengths,
 * builds the corners along the axes of the working plane and then turns them about the midpoint.
 * An old-style polyline is built in either case; depending on VyPolylineType it is added itself or
 * serves as the source of a lightweight one.
 */
#include "VyCommandTrapezoid.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbBlockTable.h"
#include "OdDbPolyline.h"
#include "OdGeMatrix3d.h"
#include "VyPolylineType.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandTrapezoid", text));
}

// A distance prompt without a default: Enter asks again.
int askDistance(CVyUserIO* io, const CVyString& text, const OdGePoint3d* basePoint, double& value)
{
  for (;;)
  {
    io->SetInputFlags(0);
    const int result = io->GetDistance(io->FormatPrompt(text), nullptr, basePoint, value);
    // Only these two results leave the loop, so a caller that sees no cancel can rely on a
    // distance having been given.
    if (result == kVyNormal || result == kVyCancel)
      return result;
  }
}
} // namespace

OdString CVyCommandTrapezoid::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandTrapezoid", "TRAPEZOID",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandTrapezoid::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(context);
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!database || !space)
    return kVyError;

  OdGePoint3d m;
  const OdGePoint3d origin;
  io->SetInputFlags(0x200);
  if (io->GetPoint(io->FormatPointPrompt(tr("Specify midpoint of first side"), &origin), &origin, nullptr, m) ==
      kVyCancel)
    return kVyCancel;
  OdGePoint3d planeOrigin;
  OdGeVector3d x, y;
  database->GetUcs(planeOrigin, x, y);
  x.normalize();
  y.normalize();
  // Taken from the axes of the working plane, so the figure lies parallel to that plane even when
  // it is tilted in the world.
  const OdGeVector3d n = x.crossProduct(y).normal();

  double angle = 0.0;
  for (;;)
  {
    io->SetInputFlags(0);
    const double noTurn = 0.0;
    const int result =
      io->GetDirectionAngle(io->FormatAnglePrompt(tr("Specify insertion angle"), &noTurn), &noTurn, &m, angle);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyNormal)
      break;
  }
  double length = 0.0, h1 = 0.0, h2 = 0.0;
  // The prompts run in this order, and the short-circuit keeps the later ones from appearing after
  // a cancel.
  if (askDistance(io, tr("Specify length of axis"), &m, length) == kVyCancel ||
      askDistance(io, tr("Specify height of first base"), nullptr, h1) == kVyCancel ||
      askDistance(io, tr("Specify height of second base"), nullptr, h2) == kVyCancel)
    return kVyCancel;

  // The corners run around the outline, so the sides do not cross. With m at the origin, length
  // 10, h1 = 6 and h2 = 4 they are (0,3), (0,-3), (10,-2) and (10,2) in x and y.
  OdGePoint3d corners[4] = {m + 0.5 * h1 * y, m - 0.5 * h1 * y, m + length * x - 0.5 * h2 * y,
                            m + length * x + 0.5 * h2 * y};
  // The polyline keeps its corners in the coordinates of its plane, at the height of M.
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(n);
  // The corners all lie in the plane through m across n, and turning about n keeps them there, so
  // one elevation serves for the four.
  const double elevation = (toPlane * m).z;
  OdSmartPtr<OdDb2dPolyline> polyline = OdDb2dPolyline::createObject();
  polyline->setDatabaseDefaults(database, true);
  polyline->setThickness(database->getTHICKNESS());
  polyline->setNormal(n);
  polyline->setElevation(elevation);
  for (OdGePoint3d& corner : corners)
  {
    // The turn comes before the change to plane coordinates because n and m are world values. At a
    // quarter turn the corner (0,3) of the example goes to (-3,0).
    corner.rotateBy(angle, n, m);
    const OdGePoint3d local = toPlane * corner;
    OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::createObject();
    vertex->setDatabaseDefaults(database, true);
    vertex->setPosition(OdGePoint3d(local.x, local.y, elevation));
    polyline->appendVertex(vertex.get());
  }
  // The closed flag supplies the fourth side, so the first corner is not repeated as a vertex.
  polyline->makeClosed();

  if (VyPolylineType::MakesOldPolylines(database))
  {
    space->appendOdDbEntity(polyline.get());
    return kVyNormal;
  }
  OdDbPolylinePtr lightweight = OdDbPolyline::createObject();
  lightweight->setDatabaseDefaults(database, true);
  lightweight->setThickness(database->getTHICKNESS());
  // The old-style polyline is only read here; it is never appended and goes away with its smart
  // pointer.
  lightweight->convertFrom(polyline.get(), false);
  space->appendOdDbEntity(lightweight.get());
  return kVyNormal;
}
