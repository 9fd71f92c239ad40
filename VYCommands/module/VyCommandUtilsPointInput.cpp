// Length input as a point, shared by the modelling commands.
#include "VyCommandUtils.h"

#include "CVyApplicationServices.h"
#include "CVyCommandState.h"
#include "CVyDocument.h"
#include "CVyEdInputTracker.h"
#include "CVyInputPointManager.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "geometry/VyCurvesHelper.h"
#include "CVyView.h"
#include "OdGeExtents3d.h"

#include <QCoreApplication>
#include <cmath>

namespace
{
// GetPointEx holds both the distance of a picked point and the size of a typed value against this
// bound: where zero is refused, 1e-11 is turned down and 1e-9 passes.
const double kZeroLength = 1e-10;

QString tr(const char* text)
{
  return QCoreApplication::translate("VyCommandUtils", text);
}

// A typed distance goes to the cursor's side of the plane only with dynamic input on and a
// document that is not running a script or a modal dialog.
bool typedDistanceFollowsCursor(CVyEdInputTracker* tracker, const OdGePoint3d& base,
                                const OdGeVector3d& direction)
{
  if (!tracker)
    return false;
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  if (!app || app->GetInt(L"DYNMODE") <= 0)
    return false;
  CVyDocument* document = tracker->GetVyDocument();
  if (!document || !document->GetInputPointManager() || !document->GetCommandState())
    return false;
  if (document->GetCommandState()->IsBusy())
    return false;
  if (direction.isZeroLength())
    return false;
  const OdGePoint3d cursor = document->GetInputPointManager()->CurrentPoint();
  // The turn comes first and the move to the base second; in the other order the base itself would
  // be turned about the world origin.
  const OdGeMatrix3d planeToWorld = OdGeMatrix3d::planeToWorld(direction.normal()).preMultBy(
    OdGeMatrix3d::translation(base.asVector()));
  // With direction +z, a base at z 5 and the cursor 3 below it, the height is -3 and the answer
  // true: a typed 4 then lands at z 1, a typed -4 at z 9.
  return VyCommandUtils::getHeight(planeToWorld, cursor, direction) < 0.0;
}

// Compares the reply with the first word of each global name, ignoring case and one leading
// underscore on either side, so _UNDO matches Undo. Options without a name are skipped, so an
// empty reply matches nothing.
bool matchesOption(const CVyKeywordArray& options, QString reply)
{
  if (reply.startsWith('_'))
    reply = reply.mid(1);
  for (int i = 0; i < options.Count(); ++i)
  {
    QString first = options.At(i).global.toQString().trimmed().section(' ', 0, 0);
    if (first.startsWith('_'))
      first = first.mid(1);
    if (!first.isEmpty() && first.compare(reply, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}
} // namespace

int VyCommandUtils::GetPointEx(CVyUserIO* io, CVyKeywordArray& options, const CVyString& prompt,
                               const double* defaultDistance, const OdGePoint3d* basePoint, OdGePoint3d* result,
                               CVyEdInputTracker* tracker, const OdGeVector3d& direction, const OdGePlane* plane,
                               const CVyString& invalidMessage, bool flag,
                               std::vector<CVyTracker*>* deferredTrackers, int pointOptions,
                               CVyKeywordArray* hiddenOptions)
{
  if (!io || !basePoint || !result)
    return kVyError;
  const bool refuseZero = (pointOptions & kPointExNoZero) != 0;
  // A zero direction would lay every distance off at the base point: keep it, but never
  // divide by its length.
  const OdGeVector3d unit = direction.isZeroLength() ? OdGeVector3d() : direction.normal();
  for (;;)
  {
    // A fresh copy for each round: the hidden options are added to it below, and in the caller's
    // list they would pile up with every retry.
    CVyKeywordArray working = options;
    io->SetInputFlagsAndKeywords(kVyInputArbitraryText, working);
    // The prompt is built while only the shown options are set; the second call below then makes
    // the hidden ones acceptable too.
    const CVyString shown = io->FormatDistancePrompt(prompt, defaultDistance);
    if (hiddenOptions)
    {
      for (int i = 0; i < hiddenOptions->Count(); ++i)
        working.Add(hiddenOptions->At(i).global, hiddenOptions->At(i).local);
      io->SetInputFlagsAndKeywords(kVyInputArbitraryText, working);
    }

    const int rc = io->GetPoint(shown, nullptr, basePoint, *result, tracker, invalidMessage, flag ? 1 : 0,
                                deferredTrackers, plane);
    if (rc == kVyNormal)
    {
      if (refuseZero && basePoint->distanceTo(*result) <= kZeroLength)
      {
        io->PrintMessage(CVyString(tr("Value must be non zero.")));
        continue;
      }
      return kVyNormal;
    }
    if (rc != kVyKeyword)
      return rc;

    const bool reverse = typedDistanceFollowsCursor(tracker, *basePoint, direction);
    // The preset is stored before the reply is read, so that an option returns with it. The
    // cursor's side does not turn it round, and without a default it is the base point.
    const double preset = defaultDistance ? *defaultDistance : 0.0;
    *result = *basePoint + unit * preset;

    const QString reply = io->GetInputKeyword().toQString().trimmed();
    double value = 0.0;
    // The number is tried before the options, so a reply that reads as a number counts as a
    // distance even where an option has that name.
    if (io->StringToReal(CVyString(reply), value) == kVyNormal)
    {
      if (refuseZero && std::fabs(value) <= kZeroLength)
      {
        io->PrintMessage(CVyString(tr("Value must be non zero.")));
        continue;
      }
      OdGeVector3d offset = unit * value;
      if (reverse)
        offset = -offset;
      *result = *basePoint + offset;
      return kVyNormal;
    }
    if (matchesOption(working, reply))
      return kVyKeyword;
    io->PrintMessage(CVyString(tr("Requires a valid numeric distance or a second point, or on option keyword.")));
  }
}

bool VyCommandUtils::GetViewportToleranceForFindIntersect(const CVyView* view, OdGeTol& tol)
{
  if (!view || view->GetPixelHeight() <= 0)
  {
    tol = OdGeContext::gTol;
    return false;
  }
  const double halfHeight = view->GetHeight() / 2.0;
  // A height of 100 on 800 by 400 pixels gives a half height of 50 and a half width of 50 * 800 /
  // 400 = 100. The check above keeps the divisor from being zero.
  const double halfWidth = halfHeight * view->GetPixelWidth() / view->GetPixelHeight();
  const OdGePoint3d c = view->GetCenter();
  OdGeExtents3d extents(OdGePoint3d(c.x - halfWidth, c.y - halfHeight, c.z),
                        OdGePoint3d(c.x + halfWidth, c.y + halfHeight, c.z));
  const OdGeTol fitted = VyCurvesHelper::NormalizeGeometricTolerance(OdGeContext::gTol, extents);
  double point = fitted.equalPoint();
  // A coarse point tolerance is pulled down to the geometric mean of itself and a floor tied to
  // the size of the coordinates: 0.01 with a reach of 1e8 has the floor 1e-8 and becomes 1e-5. The
  // product is tested because it can underflow to zero, which would make the tolerance zero.
  if (point > 0.001)
  {
    const OdGeExtents3d symmetric = geConvertToSymmetricExtents(extents);
    const double reach = symmetric.maxPoint().asVector().length();
    const double floor = reach * 1e-16;
    if (point > floor && point * floor > 0.0)
      point = std::sqrt(point * floor);
  }
  tol = OdGeTol(point, 1e-10);
  return true;
}
