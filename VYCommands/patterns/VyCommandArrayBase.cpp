/*
 * Holds the steps that pattern commands share: limits and messages, prompts for distances, angles,
 * cells and directions, the choice of base point and path, and the copying itself. Rectangular and
 * polar creation both turn an item into one matrix and pass it to cloneObjects, which copies all
 * the sources at once and brings their groups up to date. Picked points are taken through a
 * world-to-plane matrix before a width, a height or a sign is read from them. CloneObjectIds
 * leaves the sources hidden, so its caller has to show them again.
 */
#include "VyCommandArrayBase.h"

#include "CVyApplicationServices.h"
#include "CVyArrayDistTracker.h"
#include "CVyCopyCommands.h"
#include "CVyView.h"
#include "OdGePlane.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyElasticRectangCornerPointTracker.h"
#include "CVyGroupsUpdater.h"
#include "CVyMessageBox.h"
#include "CVyNodeAllocator.h"
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"
#include "CVyKeywordArray.h"
#include "CVyUserIO.h"
#include "VyDlgArray.h"
#include "VyResultCodes.h"
#include "CVyUtils.h"
#include "OdDbArc.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbShape.h"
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

// Plane of the current UCS, with its origin and both axes, as cloneObjects passes it to the copy
// service.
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

// The count is 64 bits wide so that a caller can pass a product of rows and columns that would
// overflow an int. A count equal to the limit is still accepted.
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
  // The text goes to the command line when there is one and message boxes would not open a window;
  // without io the message box is the one way left.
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

// Builds a selection filter as a linked chain that the caller must release through the node
// allocator. It returns null when there is no active document, so callers must cope with an absent
// filter.
vyt_resbufW* CVyCommandArrayBase::getFilter(const OdDbObjectId& exclude)
{
  CVySystemServices* services = GetVySystemServices();
  CVyDocument* document = services ? services->GetDocumentManager()->GetActiveDocument() : nullptr;
  NodeAllocator* nodes = document ? document->GetNodeAllocator() : nullptr;
  if (!nodes)
    return nullptr;
  // Group code -4 carries the operators, 8 a layer name and 5 a handle. Conditions standing side
  // by side must all hold, so an entity passes when it is not on the constraint layer and, with
  // the second group, is not the excluded one.
  vyt_resbufW* head = nodes->newTextNode(-4, L"<NOT");
  vyt_resbufW* tail = head->next = nodes->newTextNode(8, L"*ADSK_CONSTRAINTS");
  tail = tail->next = nodes->newTextNode(-4, L"NOT>");
  if (!exclude.isNull())
  {
    tail = tail->next = nodes->newTextNode(-4, L"<NOT");
    tail = tail->next = nodes->newTextNode(5, exclude.getHandle().ascii().c_str());
    // Last node of the chain, so tail need not move on. A further condition would have to advance
    // it first.
    tail->next = nodes->newTextNode(-4, L"NOT>");
  }
  return head;
}

int CVyCommandArrayBase::getAngle(CVyUserIO* io, const CVyString& prompt, double& angle, const double* defaultAngle,
                                  const OdGePoint3d* basePoint)
{
  // The input service already keeps a typed angle's sign and size, counter-clockwise, and a
  // typed full turn stays 2π.
  io->SetInputFlags(0);
  return io->GetAngle(io->FormatAnglePrompt(prompt, defaultAngle), defaultAngle, basePoint, angle);
}

// The last entity alone decides the point, whatever comes before it in the list. The order of the
// tests matters: circles, arcs and ellipses are curves too, and must be caught before the curve
// branch to give their centre instead of their start point. An empty list, an entity that cannot
// be opened or one without valid extents gives the world origin.
OdGePoint3d CVyCommandArrayBase::getBasePoint(const std::vector<OdDbObjectId>& ids, bool useExtentsForBlocks)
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
  // Associative patterns of curves are placed by the middle of their extents.
  CVySystemServices* services = GetVySystemServices();
  const bool associative = services && services->GetApplicationServices()->GetInt(L"PATTERNASSOC") != 0;
  OdDbCurvePtr curve = OdDbCurve::cast(entity.get());
  OdGePoint3d start;
  // A curve whose start point cannot be read falls through to the later tests and in the end to
  // its extents.
  if (curve && !associative && curve->getStartPoint(start) == eOk)
    return start;
  if (OdDbShapePtr shape = OdDbShape::cast(entity.get()))
    return shape->position();
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity.get());
  // With useExtentsForBlocks set, a block reference goes on to the middle of its extents instead
  // of its insertion point.
  if (reference && !useExtentsForBlocks)
    return reference->position();
  if (OdDbOrdinateDimensionPtr ordinate = OdDbOrdinateDimension::cast(entity.get()))
    return ordinate->definingPoint();
  OdGeExtents3d extents;
  if (entity->getGeomExtents(extents) != eOk || !extents.isValidExtents())
    return OdGePoint3d::kOrigin;
  return extents.center();
}

// Copies all sources once with the given matrix. Clones are appended to allClones, so repeated
// calls for one pattern collect every item in a single list.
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
  // Called once after all pairs are added, and also when the counts differ and no pair was added.
  groups.Update();
  if (allClones)
    allClones->insert(allClones->end(), clones.begin(), clones.end());
}

// Makes one cloneObjects call for each matrix after the first, all inside one transaction. If Grid
// returns 12 matrices for 3 rows and 4 columns, the sources are copied 11 times.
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

// Item i is placed at i * itemAngle, the sources being item 0. With count 6 and itemAngle π/3 the
// copies stand at π/3 up to 5π/3; a count of 1 or less creates nothing.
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

// Width and height are signed differences in the working plane: corners at (1, 2) and (4, 0) give
// 3 and -2, so the order of the picks sets the direction of the pattern.
int CVyCommandArrayBase::DoCells(CVyUserIO* io, const OdGeMatrix3d& worldToPlane, double& width, double& height)
{
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  OdGePoint3d first, second;
  const int result = io->GetPoint(io->FormatPrompt(tr("Specify unit cell")), nullptr, nullptr, first);
  // Leaves before width and height are written, so the caller's values stay untouched.
  if (result == kVyCancel || result == kVyError)
    return result;
  // The cell is shown as a rectangle in solid lines from the first corner to the cursor.
  CVyElasticRectangCornerPointTracker rectangle(nullptr, io->GetDocument(), first, OdGePoint3d(), 0.0, 0.0, 0.0, 0.0,
                                                0.0, 0.0, 0.0);
  rectangle.setContinuousLine(io->GetDocument() ? io->GetDocument()->GetDatabase() : nullptr, true);
  const int corner = io->GetPoint(io->FormatPrompt(tr("Specify other corner")), nullptr, nullptr, second, &rectangle);
  const OdGePoint3d a = worldToPlane * first, b = worldToPlane * second;
  width = b.x - a.x;
  height = b.y - a.y;
  // The result of the second prompt is returned after the sizes have been set, so callers must
  // test it before using them, as askDialogDistance does.
  return corner;
}

// Changes direction only when both prompts succeed.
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
  // The angle is applied from the UCS x axis about the UCS z axis, which gives a unit vector in
  // world coordinates: 0 yields the x axis, π/2 the y axis.
  direction = OdGeVector3d(ucs.getCsXAxis().normal()).rotateBy(angle, ucs.getCsZAxis().normal());
  return kVyNormal;
}

double CVyCommandArrayBase::signedDistance(const CVyArrayDistTracker& tracker, const OdGeMatrix3d& worldToPlane,
                                           int pickMode, double distance)
{
  // Without pick points the distance was not shown by two points, so it keeps the sign it came
  // with.
  if (!tracker.HasPickPoints())
    return distance;
  OdGePoint3d a, b;
  tracker.GetPickPoints(a, b);
  return signedDistance(worldToPlane * a, worldToPlane * b, pickMode, distance);
}

// Takes the sign from the direction between two picks, for pick modes 1 and 2; other modes return
// the distance unchanged. In the plane, with d = (5, -3, 0), mode 1 looks at y and makes 5.83 into
// -5.83, while mode 2 looks at x and keeps it positive.
double CVyCommandArrayBase::signedDistance(const OdGePoint3d& first, const OdGePoint3d& second, int pickMode,
                                           double distance)
{
  if (pickMode != 1 && pickMode != 2)
    return distance;
  const OdGeVector3d d = second - first;
  const double e = 1e-10, t = OdGeContext::gTol.equalPoint();
  bool negative = false;
  // The first component that is practically zero selects the test. If all three differ from zero
  // no branch applies and the distance is returned as it came, as it is for two coincident points.
  if (std::fabs(d.x) <= e)
    negative = pickMode == 1 ? d.y < t && std::fabs(d.y) > e : d.z < t && std::fabs(d.z) > e;
  else if (std::fabs(d.y) <= e)
    negative = pickMode == 1 ? d.z > e : d.x < t;
  else if (std::fabs(d.z) <= e)
    negative = pickMode == 1 ? d.y < t : d.x < t;
  return negative ? -std::fabs(distance) : distance;
}

// In plain mode this is a single prompt that refuses zero. Otherwise a spacing that is already
// non-zero is kept without asking, and a missing one is asked for with a default taken from the
// size of the sources.
int CVyCommandArrayBase::getRowDistance(CVyUserIO* io, double& spacing, const std::vector<OdDbObjectId>& ids,
                                        bool plain)
{
  const CVyString text = tr("Specify spacing between rows");
  CVyArrayDistTracker tracker;
  std::vector<CVyTracker*> trackers{&tracker};
  int result = kVyNormal;
  if (plain)
  {
    io->SetInputFlagsAndKeywords(kVyInputNoZero, CVyKeywordArray());
    // The tracker is not handed to this prompt, unlike the one in the loop below.
    result = io->GetDistance(io->FormatDistancePrompt(text, nullptr), nullptr, nullptr, spacing);
  }
  else
  {
    if (spacing != 0.0)
      return 0;
    OdGeVector3d diagonal;
    getEntitiesExtentVect(ids, diagonal);
    // Half as much again as the diagonal of the sources: extents of 3 by 4 have a diagonal of 5
    // and give 7.5. Sources without extents leave the diagonal at zero length and get 1.0.
    const double defaultSpacing = diagonal.isZeroLength() ? 1.0 : 1.5 * diagonal.length();
    for (;;)
    {
      io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
      result = io->GetDistance(io->FormatDistancePrompt(text, &defaultSpacing), &defaultSpacing, nullptr, spacing,
                               nullptr, CVyString(), 0, &trackers);
      if (result == kVyCancel)
        return result;
      // A zero answer alone repeats the prompt. Any other result leaves the loop and is returned
      // to the caller.
      if (result != kVyNormal || spacing != 0.0)
        break;
      io->PrintMessage(tr("Specify a non-zero real number."));
    }
  }
  // A spacing given by two points runs to the side its direction says, judged in the
  // working plane.
  if (result == kVyNormal)
    spacing = signedDistance(tracker, io->UcsToWorld().inverse(), 2, spacing);
  return result;
}

// Null and entities that are not curves are refused as well, so askPath can measure the length of
// whatever passes.
bool CVyCommandArrayBase::isRefusedPath(const OdDbEntity* entity)
{
  // Rays and infinite lines have no length; 3D polylines have no plane for the items.
  return !entity || !entity->isKindOf(OdDbCurve::desc()) || entity->isKindOf(OdDbRay::desc()) ||
         entity->isKindOf(OdDbXline::desc()) || entity->isKindOf(OdDb3dPolyline::desc());
}

// Entities without valid extents are skipped. If none has any, diagonal is not written, so the
// caller must initialise it.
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

// Copies the entities in place, using the identity matrix, and hides the originals so that the
// copies can stand in for them. Returning false means no source has been hidden and clones is
// unchanged.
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
  // Copies are matched to sources by position below, which holds only if every source was copied.
  if (copies.size() != ids.size())
    return false;
  // A source that cannot be opened for writing is neither hidden nor represented in clones, so
  // clones may be shorter than ids.
  for (size_t i = 0; i < ids.size(); ++i)
    if (OdDbEntityPtr entity = OdDbEntity::cast(ids[i].openObject(OdDb::kForWrite).get()))
    {
      database->HideEntity(entity.get(), true, false);
      clones.push_back(copies[i]);
    }
  return true;
}

// A point picked on screen may lie in front of or behind the path's plane, so it is moved along
// the view direction onto it. Looking straight down z at a path in the plane z = 0, a pick at (2,
// 3, 5) becomes (2, 3, 0). The pick is returned unchanged without a view, for a curve without a
// plane, or when the projection fails.
OdGePoint3d CVyCommandArrayBase::pickOnPathPlane(const OdDbEntity* path, const OdGePoint3d& pick, const CVyView* view)
{
  OdGePlane plane;
  OdDb::Planarity planarity;
  OdGePoint3d projected;
  if (!view || path->getPlane(plane, planarity) != eOk || planarity == OdDb::kNonPlanar ||
      !plane.project(pick, view->GetViewDirection(), projected))
    return pick;
  return projected;
}

// Takes either a distance or the cell keyword. viaCells tells the caller which prompt the result
// comes from, because askDistance treats an error differently in the two cases.
int CVyCommandArrayBase::askDialogDistance(CVyUserIO* io, CVyDlgArray& dialog, const OdGeMatrix3d& toPlane,
                                           const CVyString& prompt, bool& viaCells)
{
  viaCells = false;
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Cell"),
                     CVyString(QCoreApplication::translate(
                       "CVyCommandArrayBase", "Cell", "[GROUP CELL] Command Option: Upper- and Lowercase letters are relevant.")));
  io->SetInputFlagsAndKeywords(0, keywords);
  const double zero = 0.0;
  double distance = 0.0;
  CVyArrayDistTracker tracker;
  std::vector<CVyTracker*> trackers{&tracker};
  const int result = io->GetDistance(prompt, &zero, nullptr, distance, nullptr, CVyString(), 0, &trackers);
  if (result == kVyKeyword)
  {
    // Compared with the global keyword, so the test does not depend on the translated one.
    if (!io->GetInputKeyword().equalNoCase(CVyString(L"_Cell")))
      return kVyNormal;
    viaCells = true;
    double width = 0.0, height = 0.0;
    const int cells = DoCells(io, toPlane, width, height);
    if (cells == kVyNormal)
      dialog.setCells(width, height);
    return cells;
  }
  if (result == kVyNormal)
    dialog.setDist(signedDistance(tracker, toPlane, dialog.pickMode(), distance), 0.0);
  return result;
}

int CVyCommandArrayBase::askDialogAngle(CVyUserIO* io, CVyDlgArray& dialog, const OdGeMatrix3d& toPlane)
{
  OdGePoint3d axis;
  dialog.getAxisPoint(axis);
  // The axis point is one of the dialog's, in the working plane.
  const OdGePoint3d base = toPlane.inverse() * axis;
  double angle = 0.0;
  const int result = getAngle(io, CVyString(dialog.pickPrompt()), angle, nullptr, &base);
  if (result == kVyNormal)
    dialog.setAngle(angle);
  return result;
}
