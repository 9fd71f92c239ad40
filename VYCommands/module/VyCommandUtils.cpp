/*
 * Offers helpers for commands that draw solids, record actions and control undo. The geometry
 * functions turn picked points into a placement or a signed height and fall back to a plain result
 * when a direction is unusable. The small scope classes change a setting or open a block in the
 * constructor and put it back in the destructor, so leaving early or by exception restores it too.
 */
#include "VyCommandUtils.h"

#include "CVyApplicationServices.h"
#include "CVyCustomActionData.h"
#include "CVySystemServices.h"
#include "OdDbDatabase.h"
#include "OdDbObject.h"

#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyDynamicInputTracker.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "OdError.h"
#include "OdGeTol.h"

#include <cmath>

namespace
{
const double kZeroDistance = 1e-10;

// A vector with an infinite or NaN length, or one that is zero within tolerance, cannot be
// normalised into a direction.
bool isUsable(const OdGeVector3d& v)
{
  return std::isfinite(v.length()) && !v.isZeroLength(OdGeContext::gTol);
}

CVyApplicationServices* applicationServices()
{
  CVySystemServices* services = GetVySystemServices();
  return services ? services->GetApplicationServices() : nullptr;
}
} // namespace

// Only OdError is turned into false; other exceptions pass through. Without a user input the
// failure is still returned, just not printed.
bool VyCommandUtils::TryToDraw(CVyUserIO* userIO, const CVyString& message, const std::function<void()>& draw)
{
  try
  {
    draw();
    return true;
  }
  catch (const OdError&)
  {
    if (userIO)
      userIO->PrintMessage(message);
    return false;
  }
}

// Z runs from p1 to p2 and X follows the normal, which should be perpendicular to that line
// because it is not straightened. From (0,0,0) to (0,0,10) with normal (1,0,0), Y becomes (0,1,0)
// and the origin is (0,0,5), or p1 when atFirstPoint is set.
OdGeMatrix3d VyCommandUtils::getSolidTransform(const OdGePoint3d& p1, const OdGePoint3d& p2,
                                               const OdGeVector3d& normal, bool atFirstPoint)
{
  const OdGeVector3d d = p2 - p1;
  const OdGePoint3d origin = atFirstPoint ? p1 : p1 + d * 0.5;
  OdGeMatrix3d result;
  // Without two independent directions no frame can be built, so the solid is only moved to the
  // origin point. Coinciding points end here.
  if (!isUsable(d) || !isUsable(normal) || d.isParallelTo(normal))
    return result.setToTranslation(origin.asVector());
  OdGeVector3d zAxis = d;
  zAxis.normalize();
  OdGeVector3d xAxis = normal;
  xAxis.normalize();
  const OdGeVector3d yAxis = zAxis.crossProduct(xAxis);
  return result.setCoordSystem(origin, xAxis, yAxis, zAxis);
}

// The vector is not used. The active view decides, and without a document the null view makes the
// other overload look along the world Z axis.
double VyCommandUtils::getHeight(const OdGeMatrix3d& workingPlane, const OdGePoint3d& point, const OdGeVector3d&)
{
  CVyDocument* document = ACTIVE_DOCUMENT();
  return getHeight(workingPlane, point, document ? document->GetActiveView() : nullptr);
}

double VyCommandUtils::getHeight(const OdGeMatrix3d& workingPlane, const OdGePoint3d& point, const CVyView* view)
{
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis, zAxis;
  workingPlane.getCoordSystem(origin, xAxis, yAxis, zAxis);
  if (!isUsable(zAxis))
    return 0.0;
  zAxis.normalize();
  const OdGeVector3d viewDirection = view ? view->GetViewDirection() : OdGeVector3d::kZAxis;
  const OdGeVector3d d = point - origin;

  // Looking straight along Z, cursor movement shows no height, so the distance from the origin
  // stands in for it, negative below the plane. An offset of (3,4,0) gives 5 and (3,0,-4) gives
  // -5.
  if (viewDirection.isParallelTo(zAxis))
  {
    const double length = d.length();
    if (std::fabs(d.dotProduct(zAxis)) <= kZeroDistance)
      return length;
    return d.dotProduct(zAxis) > 0.0 ? length : -length;
  }

  // The upright plane through the origin that faces the viewer: spanned by (view x Z) and Z.
  const OdGeVector3d across = viewDirection.crossProduct(zAxis);
  OdGeVector3d facing = across.crossProduct(zAxis);
  facing.normalize();
  // The line of sight through the point meets that plane at Q.
  const double along = facing.dotProduct(viewDirection);
  // Solves for the step along the view that brings the point onto the plane. With Z up, view
  // (1,0,-1) and offset (2,0,0), facing is (-1,0,0), t is -2, Q lies at (0,0,2) and the height is
  // 2. The guard avoids dividing by almost zero and keeps the point itself.
  const double t = std::fabs(along) < 1e-12 ? 0.0 : -facing.dotProduct(d) / along;
  const OdGePoint3d q = point + viewDirection * t;
  // Seen from the side, a box command's height boxes follow the cursor on the screen.
  if (CVyDynamicInputTracker* dynamicInput = CVyDynamicInputTracker::GetTracker(ACTIVE_DOCUMENT()))
    if (dynamicInput->IsInsideBoxCommand())
      dynamicInput->setUseUpdatedRawScreenPoint(true);
  return (q - origin).dotProduct(zAxis);
}

void VyCommandUtils::AppendHandlesAndClasses(const std::vector<OdDbObjectId>& ids,
                                             std::vector<CVyCustomActionData>& values)
{
  std::vector<std::uint64_t> handles;
  std::vector<CVyString> classes;
  for (OdDbObjectId id : ids)
  {
    OdDbObjectPtr object = id.openObject();
    // An object that does not open is left out of both lists, so entry i of the handles and entry
    // i of the classes describe the same object. Both values are appended even when empty.
    if (!object)
      continue;
    handles.push_back(std::uint64_t(object->getDbHandle().value()));
    classes.push_back(CVyString(object->isA()->name()));
  }
  values.push_back(CVyCustomActionData::Handles(handles));
  values.push_back(CVyCustomActionData::Classes(classes));
}

void VyCommandUtils::SetLastPointUnrecorded(OdDbDatabase* database, const OdGePoint3d& point)
{
  // The earlier state is restored instead of plain false, so recording that a caller had already
  // disabled stays disabled.
  const bool disabled = database->isUndoRecordingDisabled();
  database->disableUndoRecording(true);
  database->setLASTPOINT(point);
  database->disableUndoRecording(disabled);
}

// The count holds how many steps the running command may still take back. A step from 1 to 0
// prints the message at once, and a failed undo sets the count to 0 so that later calls undo
// nothing more.
void VyCommandUtils::UndoCountedStep(OdDbDatabase* database, int& count, CVyUserIO* io, const CVyString& allUndone)
{
  if (database->hasUndo() && count > 0)
  {
    try
    {
      database->undo();
      --count;
    }
    catch (const OdError&)
    {
      count = 0;
    }
  }
  if (count == 0)
    io->PrintMessage(allUndone);
}

VyCommandUtils::UndoBlock::UndoBlock(OdDbDatabase* database) : m_database(database)
{
  m_database->blockUndoRecording(true);
}

VyCommandUtils::UndoBlock::~UndoBlock()
{
  m_database->startUndoRecord();
  m_database->blockUndoRecording(false);
}

VyCommandUtils::PickStyleOff::PickStyleOff()
{
  CVyApplicationServices* app = applicationServices();
  // Zero means there is nothing to restore, and it also covers missing application services.
  m_saved = app ? app->GetInt(L"PICKSTYLE") : 0;
  if (app && m_saved != 0)
    app->SetInt(L"PICKSTYLE", 0);
}

VyCommandUtils::PickStyleOff::~PickStyleOff()
{
  CVyApplicationServices* app = applicationServices();
  if (app && m_saved != 0)
    app->SetInt(L"PICKSTYLE", m_saved);
}

VyCommandUtils::TransactionScope::TransactionScope(OdDbDatabase* database) : m_database(database)
{
  m_database->startTransaction();
}

VyCommandUtils::TransactionScope::~TransactionScope()
{
  // Work is rolled back unless End was reached.
  if (m_database)
    m_database->abortTransaction();
}

void VyCommandUtils::TransactionScope::End()
{
  m_database->endTransaction();
  // Cleared only after the transaction has ended; if ending it throws, the destructor still
  // aborts.
  m_database = nullptr;
}

// An answer counts as given by point when it was picked or when the typed text does not parse as
// an angle, such as a coordinate. With clockwise units a point answer of 0.5 becomes -0.5, while a
// typed angle is returned unchanged.
double VyCommandUtils::TurnOfAngleAnswer(const CVyUserIO* io, double answer)
{
  const CVyString typed = io->GetLastInputText();
  double value = 0.0;
  const bool byPoint =
    io->LastInputWasPick() || (!typed.isEmpty() && !io->GetUnitsFormatter().ParseAngle(typed.toQString(), value));
  return byPoint && io->GetUnitsFormatter().AnglesClockwise() ? -answer : answer;
}
