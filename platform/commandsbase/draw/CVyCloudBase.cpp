/*
 * Builds a revision cloud in two stages: createCurve obtains a base curve from prompts or a picked
 * entity, and cloudBaseMain divides a base into short steps and turns each into an arc of a new
 * polyline. Both work on members: m_context and m_source are set by createCurve, while
 * cloudBaseMain also needs m_base and m_settings filled before it runs. Prompted shapes are
 * computed in coordinates of the working plane and stored as a normal, an elevation and 2D
 * vertices. The last settings of each document are kept in a static map shared by all objects.
 */
#include "CVyCloudBase.h"

#include "CVyCommandContext.h"
#include "CVyCommandsBaseLineTypeBuilder.h"
#include "CVySystemServices.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyElasticEllipseStandardTracker.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbPolyline.h"
#include "OdGeMatrix3d.h"
#include "OdGiWorldDraw.h"
#include "OdGiWorldGeometry.h"
#include "OdResBuf.h"

#include <QCoreApplication>

#include <cmath>
#include <vector>

// Keyed by the document's serial rather than its address, since an address can be taken over by
// another document.
std::map<quint64, CLOUDLINE_COMMAND_DATA> CVyCloudBase::cloud_settings;

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCloudBase", text));
}

const wchar_t* const kCloudApplication = L"PE_CLOUD";

// The preview of the base while its points are given: the points so far and the cursor; as a
// rectangle, the rectangle from the first point to the cursor.
class CloudPathPreview : public CVyEdInputTracker
{
public:
  // The points are copied, so a preview does not see points added later; freehand therefore makes
  // a new one for each prompt.
  CloudPathPreview(CVyDocument* document, const std::vector<OdGePoint3d>& points, bool rectangle)
    : CVyEdInputTracker(document), m_points(points), m_rectangle(rectangle)
  {
  }
  void setValue(const OdGePoint3d& point) override
  {
    m_shown = m_points;
    if (m_rectangle && !m_points.empty())
    {
      // The corners are worked out in plane coordinates so that the sides follow the plane's axes.
      // All take the first corner's z, which flattens a cursor off the plane, and the first point
      // is repeated to close the outline.
      const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(GetWorkingPlane());
      const OdGeMatrix3d toWorld = toPlane.inverse();
      const OdGePoint3d a = toPlane * m_points.front(), b = toPlane * point;
      m_shown = {m_points.front(), toWorld * OdGePoint3d(b.x, a.y, a.z), toWorld * OdGePoint3d(b.x, b.y, a.z),
                 toWorld * OdGePoint3d(a.x, b.y, a.z), m_points.front()};
      return;
    }
    m_shown.push_back(point);
  }
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override
  {
    if (m_shown.size() >= 2)
      worldDraw->geometry().polyline(int(m_shown.size()), m_shown.data());
    return true;
  }

private:
  std::vector<OdGePoint3d> m_points;
  std::vector<OdGePoint3d> m_shown;
  bool m_rectangle;
};

// The plane normal a cloud along the curve lies in.
OdGeVector3d cloudNormal(const OdDbCurve* curve, const OdGeVector3d& workingNormal)
{
  // Curve types that carry a normal give it unchanged; the plane fitting below is for the others.
  if (const OdDbPolyline* p = dynamic_cast<const OdDbPolyline*>(curve))
    return p->normal();
  if (const OdDbCircle* c = dynamic_cast<const OdDbCircle*>(curve))
    return c->normal();
  if (const OdDbArc* a = dynamic_cast<const OdDbArc*>(curve))
    return a->normal();
  if (const OdDbEllipse* e = dynamic_cast<const OdDbEllipse*>(curve))
    return e->normal();
  if (const OdDb2dPolyline* p2 = dynamic_cast<const OdDb2dPolyline*>(curve))
    return p2->normal();
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  // A straight curve lies in many planes, so only kPlanar is accepted; the rest take the working
  // normal.
  if (curve->getPlane(plane, planarity) == eOk && planarity == OdDb::kPlanar)
  {
    const OdGeVector3d n = plane.normal();
    // A fitted plane may face either way. It is turned to the working side, so a normal of
    // (0,0,-1) against (0,0,1) becomes (0,0,1).
    return n.dotProduct(workingNormal) < 0 ? -n : n;
  }
  return workingNormal;
}

// The pieces of the base, as parameter ranges: each segment of a polyline, any other curve whole.
std::vector<std::pair<double, double>> piecesOf(const OdDbCurve* curve)
{
  double start = 0.0, end = 0.0;
  curve->getStartParam(start);
  curve->getEndParam(end);
  std::vector<std::pair<double, double>> pieces;
  // Polylines are split at their vertices so that each corner becomes a vertex of the cloud
  // instead of being cut off by an arc.
  const bool segmented = dynamic_cast<const OdDbPolyline*>(curve) || dynamic_cast<const OdDb2dPolyline*>(curve) ||
                         dynamic_cast<const OdDb3dPolyline*>(curve);
  if (!segmented)
    return {{start, end}};
  // Vertices sit at whole parameters: a range of 0 to 3 gives (0,1), (1,2), (2,3). The tolerance
  // avoids a sliver piece when end is barely above a whole number.
  for (double t = start; t < end - 1e-9; t = std::floor(t + 1.0))
    pieces.emplace_back(t, std::min(end, std::floor(t + 1.0)));
  return pieces;
}

OdDbObjectId usableId(OdDbObjectId id, OdDbDatabase* database)
{
  // An id from another drawing or of an erased record becomes null, which sends the callers on to
  // the name.
  return (!id.isNull() && id.database() == database && !id.isErased()) ? id : OdDbObjectId();
}

// The layer of the cloud: the settings' one, made when the settings name a valid layer that
// the drawing lacks (the settings dialog takes such names); else the current one.
OdDbObjectId cloudLayer(const CLOUDLINE_COMMAND_DATA& data, CVyDatabase* database)
{
  OdDbObjectId layer = usableId(data.layerId, database);
  if (!layer.isNull())
    return layer;
  // Opened for reading first; write access is taken only when a layer really has to be added.
  OdDbLayerTablePtr layers = database->getLayerTableId().safeOpenObject();
  layer = layers->getAt(data.layer);
  if (!layer.isNull())
    return layer;
  // A name that cannot become a layer falls back to the current layer instead of failing the
  // cloud.
  if (data.layer.isEmpty() || !CVyUtils::IsValidLayerName(data.layer))
    return database->getCLAYER();
  layers->upgradeOpen();
  OdSmartPtr<OdDbLayerTableRecord> record = OdDbLayerTableRecord::createObject();
  // The name must be set before the record joins the table, which files it by name.
  record->setName(data.layer);
  return layers->add(record);
}

// The linestyle of the cloud: the settings' one, loaded from the standard linestyle file when
// the drawing lacks it; ByLayer, and a message, when it cannot be loaded.
OdDbObjectId cloudLinetype(const CLOUDLINE_COMMAND_DATA& data, CVyDatabase* database, CVyUserIO* io)
{
  OdDbObjectId linetype = usableId(data.lineTypeId, database);
  if (!linetype.isNull())
    return linetype;
  // The drawing's own record of that name wins over the file, so a linetype already there is not
  // loaded again.
  linetype = OdDbSymbolTable::findRecord(database->getLinetypeTableId(), data.lineType);
  if (!linetype.isNull() || data.lineType.isEmpty())
    return linetype.isNull() ? database->getLinetypeByLayerId() : linetype;
  const CVyString path = GetVySystemServices()->FindFile(CVyCommandsBaseLineTypeBuilder::StandardFileName(database));
  if (!path.isEmpty())
    linetype = CVyCommandsBaseLineTypeBuilder::LoadLineType(database, data.lineType, path);
  if (!linetype.isNull())
    return linetype;
  if (io)
    io->PrintMessage(CVyString(
      tr("The linestyle \"%1\" could not be loaded; the cloud is drawn ByLayer.").toQString().arg(data.lineType.toQString())));
  return database->getLinetypeByLayerId();
}

void applyProperties(OdDbEntity* cloud, const CLOUDLINE_COMMAND_DATA& data, CVyDatabase* database, CVyUserIO* io)
{
  // The defaults come first because they set layer, linetype, colour and lineweight too; later
  // they would undo the calls below.
  cloud->setDatabaseDefaults(database, true);
  // Ids of another drawing (or of erased records) are no use here: the names decide then.
  cloud->setLayer(cloudLayer(data, database));
  cloud->setLinetype(cloudLinetype(data, database, io));
  cloud->setColor(data.lineColor);
  cloud->setLineWeight(data.lineWeight);
  // Extended data needs its application name registered in the drawing before it is attached.
  database->registerApp(kCloudApplication);
  // The application's name alone would be no extended data at all: one integer goes with it.
  OdResBufPtr xdata = OdResBuf::newRb(1001, OdString(kCloudApplication));
  OdResBufPtr mark = OdResBuf::newRb(1070, OdInt32(1));
  xdata->setNext(mark.get());
  cloud->setXData(xdata.get());
}
} // namespace

bool CVyCloudBase::FindSettings(const CVyDocument* document, CLOUDLINE_COMMAND_DATA& data)
{
  if (!document)
    return false;
  // Without stored settings, data keeps what the caller put in it.
  const auto it = cloud_settings.find(document->GetSerial());
  if (it == cloud_settings.end())
    return false;
  data = it->second;
  return true;
}

void CVyCloudBase::saveSettings(CVyCommandContext* context, CLOUDLINE_COMMAND_DATA data)
{
  if (context && context->getDocument())
    cloud_settings[context->getDocument()->GetSerial()] = data;
}

bool CVyCloudBase::createCurve(CVyCommandContext* context, OdSmartPtr<OdDbCurve>& curve, CLOUDLINE_COMMAND_DATA& data,
                               OdSmartPtr<OdDbObject> picked)
{
  // The prompt helpers read m_context. The picked entity is remembered so that cloudBaseMain can
  // erase it once the cloud has replaced it.
  m_context = context;
  m_source = picked;
  curve = OdSmartPtr<OdDbCurve>();
  if (data.cloudType == 3)
  {
    // This test must come before the general curve one, which an old 2D polyline would also pass.
    // Either way the base is a separate object and the picked entity is not changed here.
    if (OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(picked.get()))
      curve = old->curveAsPolyline();
    else if (OdDbCurve* source = OdDbCurve::cast(picked.get()).get())
      curve = OdDbCurve::cast(source->clone().get());
    return !curve.isNull();
  }
  int result = kVyCancel;
  if (data.cloudType == 0)
    result = rectangle(curve);
  else if (data.cloudType == 1)
    result = ellipse(curve);
  else
    result = freehand(curve, data.radius);
  return result == kVyNormal && !curve.isNull();
}

int CVyCloudBase::rectangle(OdSmartPtr<OdDbCurve>& curve)
{
  CVyUserIO* io = GetVyUserIO(m_context);
  CVyDocument* document = m_context->getDocument();
  OdGePoint3d first, second;
  io->SetInputFlags(0);
  int result = io->GetPoint(io->FormatPrompt(tr("Specify first corner")), nullptr, nullptr, first);
  if (result != kVyNormal)
    return result;
  const OdGePlane plane = io->GetWorkingPlane();
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(plane.normal());
  const OdGePoint3d a = toPlane * first;
  OdGePoint3d b;
  for (;;)
  {
    CloudPathPreview preview(document, {first}, true);
    io->SetInputFlags(0);
    result = io->GetPoint(io->FormatPrompt(tr("Specify opposite corner")), nullptr, &first, second, &preview);
    if (result != kVyNormal)
      return result;
    b = toPlane * second;
    // Both sides need some length in the plane. A second point that differs only in height or
    // along one axis is refused and asked for again.
    if (std::fabs(b.x - a.x) > 1e-10 && std::fabs(b.y - a.y) > 1e-10)
      break;
    io->PrintMessage(CVyUtils::getBaseString(0));
  }
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->setNormal(plane.normal());
  // The first corner's height holds for the whole rectangle; the opposite corner's is dropped.
  polyline->setElevation(a.z);
  // Counter-clockwise from the first corner, whichever way the opposite corner lies.
  const bool ccw = (b.x - a.x) * (b.y - a.y) > 0;
  // With a = (0,0) and b = (-4,3) the product is -12, so the order is (0,0), (0,3), (-4,3),
  // (-4,0), still counter-clockwise.
  const OdGePoint2d corners[4] = {{a.x, a.y}, ccw ? OdGePoint2d(b.x, a.y) : OdGePoint2d(a.x, b.y), {b.x, b.y},
                                  ccw ? OdGePoint2d(a.x, b.y) : OdGePoint2d(b.x, a.y)};
  for (unsigned i = 0; i < 4; ++i)
    polyline->addVertexAt(i, corners[i]);
  polyline->setClosed(true);
  curve = polyline;
  return kVyNormal;
}

int CVyCloudBase::ellipse(OdSmartPtr<OdDbCurve>& curve)
{
  CVyUserIO* io = GetVyUserIO(m_context);
  CVyDocument* document = m_context->getDocument();
  OdGePoint3d a, b;
  io->SetInputFlags(0);
  int result = io->GetPoint(io->FormatPrompt(tr("Specify axis start point")), nullptr, nullptr, a);
  if (result != kVyNormal)
    return result;
  const OdGeVector3d normal = io->GetWorkingPlane().normal();
  for (;;)
  {
    io->SetInputFlags(0);
    result = io->GetPoint(io->FormatPrompt(tr("Specify axis end point")), nullptr, &a, b);
    if (result != kVyNormal)
      return result;
    // Moves the end point into the plane through the start: with normal (0,0,1) and a at the
    // origin, (10,0,3) becomes (10,0,0). It comes before the equality test, so a point straight
    // above the start is refused too.
    b = b - normal * (b - a).dotProduct(normal);
    if (!b.isEqualTo(a))
      break;
    io->PrintMessage(tr("End point cannot be the same as the start point."));
  }
  const OdGePoint3d centre = a + (b - a) * 0.5;
  const OdGeVector3d half = b - centre;
  double distance = 0.0;
  for (;;)
  {
    CVyElasticEllipseStandardTracker preview(nullptr, document, centre, b, half);
    io->SetInputFlags(0);
    result = io->GetDistance(io->FormatPrompt(tr("Specify other axis end point")), nullptr, &centre, distance,
                             &preview);
    if (result != kVyNormal)
      return result;
    distance = std::fabs(distance);
    if (distance > 1e-10)
      break;
    io->PrintMessage(CVyUtils::getBaseString(0));
  }
  OdSmartPtr<OdDbEllipse> ellipse = OdDbEllipse::createObject();
  const double length = half.length();
  // The major axis must be the longer one, with a ratio of at most 1. For a half axis of 5, a
  // distance of 2 keeps it as major with ratio 0.4; a distance of 8 makes the perpendicular the
  // major axis with ratio 5/8 = 0.625.
  if (distance <= length)
    ellipse->set(centre, normal, half, distance / length);
  else
    ellipse->set(centre, normal, normal.crossProduct(half).normal() * distance, length / distance);
  curve = ellipse;
  return kVyNormal;
}

int CVyCloudBase::freehand(OdSmartPtr<OdDbCurve>& curve, double radius)
{
  CVyUserIO* io = GetVyUserIO(m_context);
  CVyDocument* document = m_context->getDocument();
  // One slot is made in advance to receive the start point.
  std::vector<OdGePoint3d> points(1);
  io->SetInputFlags(0);
  int result = io->GetPoint(io->FormatPrompt(tr("Specify start point")), nullptr, nullptr, points[0]);
  if (result != kVyNormal)
    return result;
  bool closed = false;
  while (!closed)
  {
    CloudPathPreview preview(document, points, false);
    OdGePoint3d next;
    io->SetInputFlags(0);
    io->SetEnterHint(tr("Enter to end the path"));
    result = io->GetPoint(io->FormatPrompt(tr("Specify next point")), nullptr, &points.back(), next, &preview);
    // Enter arrives as a keyword result with an empty keyword and leaves the path open.
    if (result == kVyKeyword && io->GetInputKeyword().isEmpty())
      break;
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyNormal || next.isEqualTo(points.back()))
      continue;
    // Back within one radius of the start: the path closes there.
    closed = points.size() >= 3 && next.distanceTo(points.front()) <= radius;
    // The closing click is not stored, since the closed flag draws the last side. With radius 10
    // and three points so far, a click 8 from the start closes the path and one 12 away is added.
    if (!closed)
      points.push_back(next);
  }
  // A start point alone has no length to put arcs on, so it counts as a cancel.
  if (points.size() < 2)
    return kVyCancel;
  const OdGeVector3d normal = io->GetWorkingPlane().normal();
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->setNormal(normal);
  // The path lies at the height of its first point; the z of later points is dropped.
  polyline->setElevation((toPlane * points[0]).z);
  for (unsigned i = 0; i < points.size(); ++i)
  {
    const OdGePoint3d p = toPlane * points[i];
    polyline->addVertexAt(i, OdGePoint2d(p.x, p.y));
  }
  polyline->setClosed(closed);
  curve = polyline;
  return kVyNormal;
}

// Places vertices at even distances along each piece of m_base, then gives each segment the bulge
// of an arc of the settings' radius. Every refusal comes before the cloud is made, so an unusable
// radius or base leaves the drawing as it was.
int CVyCloudBase::cloudBaseMain(bool append)
{
  if (m_base.isNull() || !m_context)
    return kVyError;
  const double r = m_settings.radius;
  // Written as a negated comparison so that a radius that is not a number is refused too.
  if (!(r > 0.0) || !std::isfinite(r))
    return kVyError;
  CVyDatabase* database = m_context->getDocument()->GetDatabase();
  const OdDbCurve* base = m_base.get();
  const bool closed = base->isClosed();
  const std::vector<std::pair<double, double>> pieces = piecesOf(base);
  // The chord of a 120 degree arc of radius r, which is the longest step allowed: r = 10 gives
  // about 17.32.
  const double step = std::sqrt(3.0) * r;

  // Count first: a radius far below the size of the base must not build millions of points.
  std::vector<std::pair<double, double>> spans; // start distance and length of each piece
  std::vector<int> steps;
  double arcs = 0.0;
  for (const auto& piece : pieces)
  {
    double d0 = 0.0, d1 = 0.0;
    base->getDistAtParam(piece.first, d0);
    base->getDistAtParam(piece.second, d1);
    const double length = d1 - d0;
    // Pieces without length, as between two equal vertices, are left out because they would put
    // two vertices on one spot.
    if (!(length > 1e-12))
      continue;
    // Rounding up keeps steps within the limit: a length of 100 with a step of 17.32 gives 5.77,
    // so 6 steps of 16.67. A piece shorter than one step still gets one.
    double n = std::max(1.0, std::ceil(length / step));
    // A closed curve in one piece, such as a circle, needs three points to enclose an area; a
    // small one would otherwise get one or two.
    if (closed && pieces.size() == 1)
      n = std::max(n, 3.0);
    arcs += n;
    // The count is a double and is checked before the cast below, so a huge number cannot overflow
    // the int.
    if (arcs > kMaxArcs)
      return kVyError;
    // spans and steps grow together and share their index.
    spans.emplace_back(d0, length);
    steps.push_back(int(n));
  }
  if (spans.empty())
    return kVyError;

  std::vector<OdGePoint3d> points;
  for (size_t i = 0; i < spans.size(); ++i)
    for (int k = 0; k < steps[i]; ++k)
    {
      double t = 0.0;
      OdGePoint3d p;
      // k stops before the end of the piece, because the next piece starts at that point and it
      // must not be stored twice.
      base->getParamAtDist(spans[i].first + spans[i].second * k / steps[i], t);
      base->getPointAtParam(t, p);
      points.push_back(p);
    }
  // No piece follows the last one of an open base, so its end is added here; a closed base returns
  // to its first point.
  if (!closed)
  {
    OdGePoint3d end;
    base->getEndPoint(end);
    points.push_back(end);
  }

  const OdGeVector3d normal = cloudNormal(base, database->GetUcsNormal());
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  std::vector<OdGePoint2d> flat;
  for (const OdGePoint3d& p : points)
  {
    const OdGePoint3d q = toPlane * p;
    flat.emplace_back(q.x, q.y);
  }
  // Arcs bow out of the area: to the right of a counter-clockwise base, to the left of an
  // open one.
  double area = 0.0;
  for (size_t i = 0; i < flat.size(); ++i)
  {
    const OdGePoint2d& p = flat[i];
    const OdGePoint2d& q = flat[(i + 1) % flat.size()];
    // Twice the signed area, positive for a counter-clockwise outline; the modulo joins the last
    // point to the first. Only the sign is used.
    area += p.x * q.y - q.x * p.y;
  }
  // A positive bulge runs counter-clockwise from vertex to vertex and so lies to the right of the
  // chord, outside a counter-clockwise outline.
  double sign = closed ? (area >= 0 ? 1.0 : -1.0) : -1.0;
  if (m_settings.reverse)
    sign = -sign;

  OdDbPolylinePtr cloud = OdDbPolyline::createObject();
  applyProperties(cloud, m_settings, database, GetVyUserIO(m_context));
  cloud->setNormal(normal);
  cloud->setElevation((toPlane * points[0]).z);
  const unsigned count = unsigned(flat.size());
  for (unsigned i = 0; i < count; ++i)
  {
    const bool last = i + 1 == count;
    double bulge = 0.0;
    // The last vertex of an open cloud starts no segment, so it keeps a bulge and widths of 0.
    if (!last || closed)
    {
      const double chord = (flat[(i + 1) % count] - flat[i]).length();
      // A bulge is the tangent of a quarter of the arc's angle, and the asin is half that angle.
      // For r = 10 and a chord of 17.32 the asin is 60 degrees, so the bulge is tan 30 = 0.577.
      // The min keeps asin in its range; at the limit the arc is a half circle.
      bulge = sign * std::tan(std::asin(std::min(1.0, chord / (2.0 * r))) / 2.0);
    }
    // Calligraphy widens each arc from 0 to a quarter of the radius: 2.5 for r = 10.
    const double endWidth = m_settings.style == 1 && (!last || closed) ? r / 4.0 : 0.0;
    cloud->addVertexAt(i, flat[i], bulge, 0.0, endWidth);
  }
  cloud->setClosed(closed);
  if (!append)
    return kVyNormal;
  // The cloud joins the drawing before the source is erased.
  GetActiveBlockTableRecord(m_context)->appendOdDbEntity(cloud.get());
  if (!m_source.isNull())
  {
    m_source->upgradeOpen();
    m_source->erase(true);
    // Released so that another run on this object does not erase it again.
    m_source = OdSmartPtr<OdDbObject>();
  }
  return kVyNormal;
}

int CVyCloudBase::ObtainNewRadius(CLOUDLINE_COMMAND_DATA& data)
{
  CVyUserIO* io = GetVyUserIO(m_context);
  if (!io)
    return kVyError;
  for (;;)
  {
    const double present = data.radius;
    // The flags ask the prompt to refuse zero and negative values; the test below still checks the
    // result, including that it is finite.
    io->SetInputFlags(kVyInputNoZero | kVyInputNoNegative);
    double radius = present;
    const int result =
      io->GetDistance(io->FormatDistancePrompt(tr("Specify arc radius"), &present), &present, nullptr, radius);
    if (result != kVyNormal)
      return result;
    if (radius > 0.0 && std::isfinite(radius))
    {
      // Both copies are updated: data is the caller's, while cloudBaseMain reads m_settings.
      // Another result leaves both unchanged.
      data.radius = radius;
      m_settings.radius = radius;
      return kVyNormal;
    }
    io->PrintMessage(tr("Value must be positive and nonzero."));
  }
}
