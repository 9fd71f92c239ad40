/*
 * Draws a regular polygon as one closed polyline, either on a picked side or around a centre. The
 * number of sides is asked first, then the centre prompt decides between the two ways. Picks
 * arrive in world coordinates and are turned into plane coordinates before the corners are worked
 * out, and the polyline gets the working plane's normal and the height of the first pick. The side
 * count and the corner or side choice are remembered per document. If drawing fails, only the last
 * prompt is repeated.
 */
#include "VyCommandPolygon.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbPolyline.h"
#include "VyPolylineType.h"
#include "OdError.h"
#include "VyElasticPolygonCircumscribedTracker.h"
#include "VyElasticPolygonEdgeTracker.h"
#include "VyElasticPolygonInscribedTracker.h"
#include "VyCommandUtils.h"
#include "VyRegularPolygon.h"

#include <QCoreApplication>

#include <memory>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandPolygon", text, comment));
}

// These texts are passed to Qt as the disambiguation, part of the key a translation is looked up
// by, so the same word can be translated differently for the two prompts.
const char* const kCenterGroup = "[PICK CENTER] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kDistanceGroup = "[GROUP DISTANCE] Command Option: Upper- and Lowercase letters are relevant.";

// Said when the polygon's corners would lie beyond the numbers a drawing holds.
CVyString tooLarge()
{
  return tr("Value is out of range.");
}

// The comparison ignores case, so callers may pass either _SIDE or _Inscribed.
bool is(const CVyString& keyword, const wchar_t* upper)
{
  return keyword.EqualsNoCase(CVyString(upper));
}

// The snap angle, 0 where the drawing does not keep one.
double snapAngle(const CVyDatabase* database)
{
  try
  {
    return database->getSysVarDouble(L"SNAPANG");
  }
  catch (const OdError&)
  {
    return 0.0;
  }
}

// Without the application services the answer is 5. The range is not checked here: Execute
// replaces a count outside 3 to 1024.
int defaultSides()
{
  CVySystemServices* services = GetVySystemServices();
  CVyApplicationServices* app = services ? services->GetApplicationServices() : nullptr;
  return app ? static_cast<OdInt16>(app->GetInt(L"POLYSIDES")) : 5;
}

// The closed polyline through the corners (plane coordinates of normal) at the given height; a
// lightweight one stores them last corner first.
void appendPolygon(CVyCommandContext* context, CVyDatabase* database, const OdGePoint3dArray& corners,
                   const OdGeVector3d& normal, double elevation)
{
  if (VyPolylineType::MakesOldPolylines(database))
  {
    // The old polyline takes its vertices in the order worked out, whole.
    OdSmartPtr<OdDb2dPolyline> polyline = OdDb2dPolyline::createObject();
    polyline->setDatabaseDefaults(database, true);
    polyline->setThickness(database->getTHICKNESS());
    polyline->makeClosed();
    polyline->setNormal(normal);
    for (const OdGePoint3d& p : corners)
    {
      OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::createObject();
      // The vertex takes the whole point, z included, whereas the lightweight branch below keeps
      // only x and y and leaves the height to the elevation.
      vertex->setPosition(p);
      polyline->appendVertex(vertex.get());
    }
    polyline->setElevation(elevation);
    GetActiveBlockTableRecord(context)->appendOdDbEntity(polyline.get());
    return;
  }
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  polyline->setDatabaseDefaults(database, true);
  polyline->setThickness(database->getTHICKNESS());
  polyline->setClosed(true);
  polyline->setNormal(normal);
  // Inserting at index 0 pushes the earlier corners back, so A, B, C are stored as C, B, A and the
  // direction of travel is reversed. The bulge of 0 makes the sides straight.
  for (const OdGePoint3d& p : corners)
    polyline->addVertexAt(0, OdGePoint2d(p.x, p.y), 0.0, -1.0, -1.0);
  polyline->setElevation(elevation);
  // Appending comes last, so an exception while the vertices are being built leaves nothing in the
  // drawing.
  GetActiveBlockTableRecord(context)->appendOdDbEntity(polyline.get());
}
} // namespace

OdString CVyCommandPolygon::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandPolygon", "POLYGON",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandPolygon::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!database || !GetActiveVyView(context))
    return kVyError;
  // Keyed by the document's lifetime: a new document may reuse a closed one's address.
  const std::uint64_t key = context->getDocument()->GetSerial();
  // POLYSIDES is consulted only when a document has no entry yet. Later runs start from the count
  // stored here, and the 4 in the struct's initialiser is not used on this path.
  auto found = m_settings.find(key);
  if (found == m_settings.end())
    found = m_settings.emplace(key, POLYGON_COMMAND_DATA{0, defaultSides()}).first;
  POLYGON_COMMAND_DATA& settings = found->second;
  // A stored count outside the range, such as 2, is offered as 5. The stored value itself changes
  // only when the prompt below returns kVyNormal.
  int n = settings.numSides >= 3 && settings.numSides <= 1024 ? settings.numSides : 5;

  io->SetInputFlags(0);
  const int def = n;
  int given = n;
  int result = io->GetInteger(io->FormatIntegerPrompt(tr("Specify number of sides"), &def), &def, given, 3, 1024);
  if (result == kVyCancel)
    return kVyCancel;
  if (result == kVyNormal)
    n = settings.numSides = given;

  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Side length"), tr("Side length", kCenterGroup));
  io->SetInputFlagsAndKeywords(1, keywords);
  // The prompt is formatted while only Side length is set. Edge joins the list afterwards, and the
  // longer list is set again for the GetPoint call, so the order of these lines matters.
  CVyString prompt = io->FormatPrompt(tr("Specify center point"));
  keywords.push_back(CVyString(L"_Edge"), tr("Edge", kCenterGroup));
  io->SetInputFlagsAndKeywords(0x201, keywords);
  OdGePoint3d center;
  result = io->GetPoint(prompt, nullptr, nullptr, center);
  if (result == kVyKeyword)
  {
    const CVyString keyword = io->GetInputKeyword();
    // An empty keyword, as well as Side length and Edge, leads into the one-side branch. Other
    // keywords end the command.
    if (!keyword.isEmpty() && !is(keyword, L"_SIDE") && !is(keyword, L"_EDGE"))
      return kVyKeyword;

    OdGePoint3d start, end;
    // Answers that carry no point ask again.
    for (result = kVyError; result != kVyNormal;)
    {
      io->SetInputFlags(0x200);
      result = io->GetPoint(io->FormatPrompt(tr("Specify start point")), nullptr, nullptr, start);
      if (result == kVyCancel)
        return kVyCancel;
    }
    const OdGeVector3d normal = io->GetWorkingPlane().normal();
    // This matrix turns world coordinates about the world origin without shifting them, so the z
    // of a transformed point is its height along the normal, which is what the polyline needs as
    // elevation.
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
    CVyElasticPolygonEdgeTracker tracker(nullptr, context->getDocument(), n, start);
    for (result = kVyError; result != kVyNormal;)
    {
      io->SetInputFlags(0);
      result = io->GetPoint(io->FormatPrompt(tr("Specify side length")), nullptr, &start, end, &tracker);
      if (result == kVyCancel)
        return kVyCancel;
      if (result != kVyNormal)
        continue;
      // A side of no length gives no polygon.
      if (end.isEqualTo(start, OdGeContext::gTol))
      {
        io->PrintMessage(tr("Value must be nonzero."));
        result = kVyError;
        continue;
      }
      // Copies are transformed because start must stay in world coordinates: it is the base point
      // again if the drawing fails and the side is asked once more.
      OdGePoint3d a = start, b = end;
      a.transformBy(toPlane);
      b.transformBy(toPlane);
      if (!VyCommandUtils::TryToDraw(io, tooLarge(), [&] {
            // The height comes from the start point alone; a difference in height at the second
            // pick does not move the polygon.
            appendPolygon(context, database.get(), VyRegularPolygon::EdgeVertices(a, b, n), normal, a.z);
          }))
        result = kVyError;
    }
    return kVyNormal;
  }
  if (result != kVyNormal)
    return result;

  const OdGeVector3d normal = io->GetWorkingPlane().normal();
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  CVyKeywordArray options;
  options.push_back(CVyString(L"_COrner"), tr("COrner", kDistanceGroup));
  options.push_back(CVyString(L"_Side"), tr("Side", kDistanceGroup));
  io->SetInputFlagsAndKeywords(0, options);
  // Taken by value, so the two keywords appended below cannot invalidate it. A stored 1 proposes
  // Side, and other values propose Corner.
  const CVyKeywordArray::Keyword stored = options.At(settings.distanceOption == 1 ? 1 : 0);
  // As with Edge above, the prompt is formatted before Inscribed and Circumscribed are added. They
  // are second names for Corner and Side.
  prompt = io->FormatOptionsPrompt(stored.local, tr("Specify distance option"));
  options.push_back(CVyString(L"_Inscribed"), tr("Inscribed in circle", kDistanceGroup));
  options.push_back(CVyString(L"_Circumscribed"), tr("Circumscribed about circle", kDistanceGroup));
  io->SetInputFlagsAndKeywords(0, options);
  CVyString option;
  result = io->GetKeyword(prompt, stored.global, option);
  if (result != kVyNormal)
    return result;

  std::unique_ptr<CVyEdInputTracker> tracker;
  bool inscribed = true;
  if (is(option, L"_CORNER") || is(option, L"_Inscribed"))
  {
    // The choice is stored at once, so it is proposed next time even if the distance prompt is
    // then cancelled.
    settings.distanceOption = 0;
    tracker = std::make_unique<CVyElasticPolygonInscribedTracker>(nullptr, context->getDocument(), n, center);
  }
  else if (is(option, L"_SIDE") || is(option, L"_Circumscribed"))
  {
    settings.distanceOption = 1;
    inscribed = false;
    tracker = std::make_unique<CVyElasticPolygonCircumscribedTracker>(nullptr, context->getDocument(), n, center);
  }
  else
    return kVyNormal;

  // The centre is needed in two forms: c in plane coordinates for the corner calculation, and
  // center in world coordinates as the base point of the prompt.
  OdGePoint3d c = center;
  c.transformBy(toPlane);
  for (;;)
  {
    // Text that is no point may still be a radius: it comes back for the command to read.
    io->SetInputFlags(0x27 | kVyInputArbitraryText);
    OdGePoint3d at;
    result = io->GetPoint(io->FormatPrompt(tr("Specify distance")), nullptr, &center, at, tracker.get(),
                          tr("Point or radius required"));
    double radius = 0.0;
    const CVyString typed = io->GetInputKeyword();
    // Text that reads as a number takes precedence over a point. Typing 5 gives radius 5, typing
    // abc prints the message and asks again, and an empty answer ends the command with kVyKeyword.
    const bool isRadius = (result == kVyNormal || result == kVyKeyword) && !typed.isEmpty() &&
                          io->StringToReal(typed, radius) == kVyNormal;
    if (result == kVyKeyword && !isRadius)
    {
      if (typed.isEmpty())
        return result;
      io->PrintMessage(tr("Point or radius required"));
      continue;
    }
    if (result != kVyNormal && !isRadius)
      return result;

    OdGePoint3dArray corners;
    OdGePoint3d p = at;
    p.transformBy(toPlane);
    // Serves only the zero test: a typed radius is laid along x, so a radius of 0 and a pick on
    // the centre are refused by the same check.
    const OdGeVector3d u = isRadius ? OdGeVector3d(radius, 0, 0) : p - c;
    if (u.isZeroLength(OdGeContext::gTol))
    {
      io->PrintMessage(tr("Value must be nonzero."));
      continue;
    }
    const double snap = snapAngle(database.get());
    // A picked point fixes both the size and the direction of the polygon. A typed radius has no
    // direction, so the snap angle is passed along with it.
    if (isRadius)
      corners = inscribed ? VyRegularPolygon::TypedCornerVertices(c, radius, n, snap)
                          : VyRegularPolygon::TypedSideVertices(c, radius, n, snap);
    else
      corners = inscribed ? VyRegularPolygon::CornerVertices(c, p, n) : VyRegularPolygon::SideVertices(c, p, n);
    // On failure the loop asks for the distance again, with centre, side count and tracker
    // unchanged.
    if (!VyCommandUtils::TryToDraw(io, tooLarge(), [&] { appendPolygon(context, database.get(), corners, normal, c.z); }))
      continue;
    return kVyNormal;
  }
}
