/*
 * Draws a regular polygon as a closed polyline from the number of sides and one side, given by two
 * corners or by a corner and a length. Execute asks for these in turn through askCorner, converts
 * the corners to the plane of the current UCS and has buildPolyline fill in the vertices. The
 * plane is fixed before the second corner is asked for, because the tracker's preview needs the
 * first corner in plane coordinates.
 */
#include "VyCommandNgon.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "VyCommandUtils.h"
#include "VyNgonTracker.h"
#include "VyRegularPolygon.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandNgon", text));
}

// One corner; Enter and stray keywords ask again.
int askCorner(CVyUserIO* io, int flags, const CVyString& text, const OdGePoint3d* base, OdGePoint3d& point,
              CVyEdInputTracker* tracker, double* typedLength)
{
  for (;;)
  {
    io->SetInputFlags(flags);
    point = OdGePoint3d::kOrigin;
    const int result = io->GetPoint(io->FormatPrompt(text), nullptr, base, point, tracker);
    const CVyString typed = io->GetInputKeyword();
    // A number is taken as a length even when GetPoint also made a point of it, and is returned as
    // kVyKeyword so the caller can tell the two apart. Without typedLength the function returns
    // only kVyNormal or kVyCancel.
    if (typedLength && (result == kVyNormal || result == kVyKeyword) && !typed.isEmpty() &&
        io->StringToReal(typed, *typedLength) == kVyNormal)
      return kVyKeyword;
    if (result == kVyNormal || result == kVyCancel)
      return result;
    if (result == kVyKeyword && typed.isEmpty())
      io->PrintMessage(tr("Invalid point."));
  }
}
} // namespace

OdString CVyCommandNgon::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandNgon", "SIMPLEPOLYGON",
                                               "Command Name: Needs to be unique and all uppercase."));
}

// The vertices have zero bulge, so the sides are straight. The closing side comes from the closed
// flag that Execute sets, not from a repeated vertex.
void CVyCommandNgon::buildPolyline(OdSmartPtr<OdDbPolyline> polyline, const OdGePoint2d& first,
                                   const OdGePoint2d& second, unsigned int sides)
{
  for (const OdGePoint2d& p : VyRegularPolygon::SideCornerVertices(first, second, sides))
    polyline->addVertexAt(polyline->numVerts(), p, 0.0, -1.0, -1.0);
}

int CVyCommandNgon::Execute(CVyCommandContext* context)
{
  // Kept between runs as the next default, and changed only by a number within range.
  static int lastNumSides = 4;
  CVyUserIO* io = GetVyUserIO(context);
  if (!io || !GetActiveVyView(context))
    return kVyError;
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!database)
    return kVyError;

  const CVyString outOfRange = tr("Requires an integer between 3 and 1024.");
  io->SetInputFlags(0);
  const CVyString countPrompt = io->FormatIntegerPrompt(tr("Number of sides"), &lastNumSides);
  int sides = lastNumSides;
  for (;;)
  {
    const int def = lastNumSides;
    // Enter leaves the loop with sides still at the default, while 2 or 1025 gets the message and
    // the question again.
    int given = def;
    const int result = io->GetInteger(countPrompt, &def, given);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyNormal)
    {
      if (given >= 3 && given <= 1024)
      {
        sides = lastNumSides = given;
        break;
      }
      io->PrintMessage(outOfRange);
    }
    else if (result == kVyKeyword && io->GetInputKeyword().isEmpty())
      break;
  }

  OdGePoint3d first;
  if (askCorner(io, 0x200, tr("First corner of side"), nullptr, first, nullptr, nullptr) == kVyCancel)
    return kVyCancel;
  const OdGeVector3d normal = database->GetUcsToWorld().getCsZAxis().normal(OdGeContext::gTol);
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  // In plane coordinates x and y place the vertices, and z becomes the elevation of the polyline.
  OdGePoint3d a3 = first;
  a3.transformBy(toPlane);
  const OdGePoint2d a(a3.x, a3.y);

  CVyNgonTracker tracker(nullptr, context->getDocument(), sides, a);
  for (;;)
  {
    OdGePoint3d second;
    double length = 0.0;
    // Text that is no point may be the length of the side: it comes back for the command.
    const int result = askCorner(io, kVyInputArbitraryText, tr("Distance or second corner of side"), &first,
                                 second, &tracker, &length);
    if (result == kVyCancel)
      return kVyCancel;
    OdGePoint2d b;
    if (result == kVyKeyword)
    {
      const OdGeVector3d x = toPlane.getCsXAxis();
      OdGeVector2d u(x.x, x.y);
      u.normalize(OdGeContext::gTol);
      // When the plane's normal is the world Z axis, u is (1,0): from (2,1) a length of 5 gives
      // (7,1).
      b = a + u * length;
    }
    else
    {
      // Only x and y are kept, so a corner picked off the plane is projected onto it.
      second.transformBy(toPlane);
      b = OdGePoint2d(second.x, second.y);
    }
    // Appending comes last, so a failure while building adds nothing to the drawing. The loop then
    // asks for the second corner again with the first corner and the number of sides unchanged.
    const bool drawn = VyCommandUtils::TryToDraw(io, tr("Value is out of range."), [&] {
      OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
      polyline->setDatabaseDefaults(database.get(), true);
      polyline->setThickness(database->getTHICKNESS());
      polyline->setNormal(normal);
      polyline->setElevation(a3.z);
      polyline->setClosed(true);
      buildPolyline(polyline, a, b, unsigned(sides));
      GetActiveBlockTableRecord(context)->appendOdDbEntity(polyline.get());
    });
    if (drawn)
      return kVyNormal;
  }
}
