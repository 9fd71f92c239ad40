#include "VyCommandArrayBase.h"

#include "CVyApplicationServices.h"
#include "CVyCopyCommands.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyGroupsUpdater.h"
#include "CVyMessageBox.h"
#include "CVySystemServices.h"
#include "CVyKeywordArray.h"
#include "CVyUserIO.h"
#include "VyResultCodes.h"
#include "CVyUtils.h"
#include "OdDbArc.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDb3dPolyline.h"
#include "OdDbRay.h"
#include "OdGeTol.h"
#include "OdGeExtents3d.h"
#include "VyCommandUtils.h"
#include "geometry/VyPatternPlacement.h"

#include <QCoreApplication>
#include <cmath>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandArrayBase", text));
}

OdGePlane ucsPlane(CVyDatabase* database)
{
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  database->GetUcs(origin, xAxis, yAxis);
  return OdGePlane(origin, xAxis, yAxis);
}
} // namespace

int CVyCommandArrayBase::GetMaxArrayCount()
{
  return VyPatternPlacement::MaxItemCount();
}

bool CVyCommandArrayBase::isInputValid(qint64 count, CVyUserIO* io)
{
  const int limit = GetMaxArrayCount();
  if (count <= limit)
    return true;
  const QString text = tr("Too many entities would be created.\n").toQString() +
                       tr("The current pattern values would create approximately %1 entities exceeding the "
                          "limit of %2 entities.")
                         .toQString()
                         .arg(count)
                         .arg(limit);
  CVySystemServices* services = GetVySystemServices();
  const QString caption = services ? services->GetApplicationServices()->getProductName().toQString() : QString();
  if (io && !CVyMessageBox::UsesWindow(nullptr))
    io->PrintMessage(CVyString(text));
  else
    CVyMessageBox::warning(nullptr, caption, text);
  return false;
}

void CVyCommandArrayBase::write1ElementMsg(CVyUserIO* io)
{
  const CVyString text = tr("One-element Pattern, nothing to do.");
  if (io)
    io->PrintMessage(text);
  else
    CVyMessageBox::information(nullptr, GetVySystemServices()->GetApplicationServices()->getProductName().toQString(),
                               text.toQString());
}

int CVyCommandArrayBase::getAngle(CVyUserIO* io, const CVyString& prompt, double& angle, const double* defaultAngle,
                                  const OdGePoint3d* basePoint)
{
  // The input service already keeps a typed angle's sign and size, counter-clockwise, and a
  // typed full turn stays 2π.
  io->SetInputFlags(0);
  return io->GetAngle(io->FormatAnglePrompt(prompt, defaultAngle), defaultAngle, basePoint, angle);
}

OdGePoint3d CVyCommandArrayBase::getBasePoint(const std::vector<OdDbObjectId>& ids)
{
  if (ids.empty())
    return OdGePoint3d::kOrigin;
  OdDbEntityPtr entity = OdDbEntity::cast(ids.back().openObject().get());
  if (entity.isNull())
    return OdGePoint3d::kOrigin;
  if (OdDbCirclePtr circle = OdDbCircle::cast(entity.get()))
    return circle->center();
  if (OdDbArcPtr arc = OdDbArc::cast(entity.get()))
    return arc->center();
  if (OdDbEllipsePtr ellipse = OdDbEllipse::cast(entity.get()))
    return ellipse->center();
  if (OdDbCurvePtr curve = OdDbCurve::cast(entity.get()))
  {
    OdGePoint3d start;
    if (curve->getStartPoint(start) == eOk)
      return start;
  }
  if (OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity.get()))
    return reference->position();
  OdGeExtents3d extents;
  if (entity->getGeomExtents(extents) != eOk)
    return OdGePoint3d::kOrigin;
  return extents.center();
}

void CVyCommandArrayBase::cloneObjects(CVyDatabase* database, OdDbBlockTableRecord* target,
                                       const std::vector<OdDbObjectId>& ids, const OdGeMatrix3d& matrix,
                                       std::vector<OdDbObjectId>* allClones)
{
  // Copied paper-space viewports keep only their clipping boundary here; their layer
  // overrides are not copied.
  std::vector<OdDbObjectId> viewports;
  CVyUtils::GetNonRectViewports(ids, viewports, true);
  const std::vector<OdDbObjectId> clones =
    CVyCopyCommands::CopyEntities(database, ids, matrix, target, viewports, ucsPlane(database), false);
  CVyGroupsUpdater groups;
  // A copy that could not take the matrix is missing from clones: pair by position only when
  // every source was copied.
  if (clones.size() == ids.size())
    for (size_t i = 0; i < ids.size(); ++i)
      groups.Add(ids[i], clones[i]);
  groups.Update();
  if (allClones)
    allClones->insert(allClones->end(), clones.begin(), clones.end());
}

void CVyCommandArrayBase::createRectangularArray(CVyDatabase* database, OdDbBlockTableRecord* target,
                                                 const std::vector<OdDbObjectId>& ids, int rows, int columns,
                                                 double rowSpacing, double columnSpacing,
                                                 const OdGeMatrix3d& planeToWorld,
                                                 std::vector<OdDbObjectId>* allClones)
{
  VyCommandUtils::TransactionScope transaction(database);
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis, zAxis;
  planeToWorld.getCoordSystem(origin, xAxis, yAxis, zAxis);
  // The grid turns by the snap angle within the working plane.
  const OdGeMatrix3d snap = OdGeMatrix3d::rotation(database->hasSysVar(L"SNAPANG") ? database->getSysVarDouble(L"SNAPANG") : 0.0, zAxis.normal());
  const std::vector<OdGeMatrix3d> items = VyPatternPlacement::Grid(rows, columns, 1, rowSpacing, columnSpacing, 0.0,
                                                                    snap * xAxis, snap * yAxis, zAxis);
  // The first item is the sources themselves.
  for (size_t i = 1; i < items.size(); ++i)
    cloneObjects(database, target, ids, items[i], allClones);
  transaction.End();
}

void CVyCommandArrayBase::createPolarArray(CVyDatabase* database, OdDbBlockTableRecord* target,
                                           const std::vector<OdDbObjectId>& ids, const OdGePoint3d& centre,
                                           const OdGePoint3d& basePoint, int count, double itemAngle,
                                           bool rotateItems, const OdGeVector3d& normal,
                                           std::vector<OdDbObjectId>* allClones)
{
  VyCommandUtils::TransactionScope transaction(database);
  for (int i = 1; i < count; ++i)
    cloneObjects(database, target, ids,
                 VyPatternPlacement::PolarItem(centre, basePoint, i * itemAngle, rotateItems, normal), allClones);
  transaction.End();
}

int CVyCommandArrayBase::DoCells(CVyUserIO* io, const OdGeMatrix3d& worldToPlane, double& width, double& height)
{
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  OdGePoint3d first, second;
  const int result = io->GetPoint(io->FormatPrompt(tr("Specify unit cell")), nullptr, nullptr, first);
  if (result == kVyCancel || result == kVyError)
    return result;
  const int corner = io->GetPoint(io->FormatPrompt(tr("Specify other corner")), nullptr, &first, second);
  const OdGePoint3d a = worldToPlane * first, b = worldToPlane * second;
  width = b.x - a.x;
  height = b.y - a.y;
  return corner;
}

int CVyCommandArrayBase::getTangentDir(CVyUserIO* io, OdGeVector3d& direction)
{
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  OdGePoint3d first;
  int result = io->GetPoint(io->FormatPrompt(tr("Specify first tangent point")), nullptr, nullptr, first);
  if (result != kVyNormal)
    return result;
  const double zero = 0.0;
  double angle = 0.0;
  result = io->GetDirectionAngle(io->FormatPrompt(tr("Specify second tangent point")), &zero, &first, angle);
  if (result != kVyNormal)
    return result;
  const OdGeMatrix3d& ucs = io->UcsToWorld();
  direction = OdGeVector3d(ucs.getCsXAxis().normal()).rotateBy(angle, ucs.getCsZAxis().normal());
  return kVyNormal;
}

double CVyCommandArrayBase::signedDistance(CVyUserIO* io, const OdGeMatrix3d& worldToPlane, int pickMode,
                                           double distance)
{
  OdGePoint3d a, b;
  if (!io->LastDistancePoints(a, b) || (pickMode != 1 && pickMode != 2))
    return distance;
  const OdGeVector3d d = worldToPlane * b - worldToPlane * a;
  const double e = 1e-10, t = OdGeContext::gTol.equalPoint();
  bool negative = false;
  if (std::fabs(d.x) <= e)
    negative = pickMode == 1 ? d.y < t && std::fabs(d.y) > e : d.z < t && std::fabs(d.z) > e;
  else if (std::fabs(d.y) <= e)
    negative = pickMode == 1 ? d.z > e : d.x < t;
  else if (std::fabs(d.z) <= e)
    negative = pickMode == 1 ? d.y < t : d.x < t;
  return negative ? -std::fabs(distance) : distance;
}

bool CVyCommandArrayBase::isRefusedPath(const OdDbEntity* entity)
{
  // Rays and infinite lines have no length; 3D polylines have no plane for the items.
  return !entity || !entity->isKindOf(OdDbCurve::desc()) || entity->isKindOf(OdDbRay::desc()) ||
         entity->isKindOf(OdDbXline::desc()) || entity->isKindOf(OdDb3dPolyline::desc());
}

void CVyCommandArrayBase::getEntitiesExtentVect(const std::vector<OdDbObjectId>& ids, OdGeVector3d& diagonal)
{
  OdGeExtents3d all;
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    OdGeExtents3d one;
    if (entity && entity->getGeomExtents(one) == eOk && one.isValidExtents())
      all.addExt(one);
  }
  if (all.isValidExtents())
    diagonal = all.maxPoint() - all.minPoint();
}

bool CVyCommandArrayBase::CloneObjectIds(CVyCommandContext* context, const std::vector<OdDbObjectId>& ids,
                                         std::vector<OdDbObjectId>& clones)
{
  CVyDatabase* database = GetActiveVyDatabase(context);
  OdDbBlockTableRecordPtr target = GetActiveBlockTableRecord(context);
  if (!database || !target)
    return false;
  std::vector<OdDbObjectId> copies;
  try
  {
    cloneObjects(database, target.get(), ids, OdGeMatrix3d(), &copies);
  }
  catch (const OdError&)
  {
    return false;
  }
  if (copies.size() != ids.size())
    return false;
  for (size_t i = 0; i < ids.size(); ++i)
    if (OdDbEntityPtr entity = OdDbEntity::cast(ids[i].openObject(OdDb::kForWrite).get()))
    {
      database->HideEntity(entity.get(), true, false);
      clones.push_back(copies[i]);
    }
  return true;
}
