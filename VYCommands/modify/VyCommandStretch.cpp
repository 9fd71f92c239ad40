/*
 * Moves the parts of selected entities that lie in the selection window by one displacement.
 * Execute takes the selection, and stretchLists fixes which stretch points of which entity move;
 * the preview tracker and applyStretch then work from the same lists. The displacement comes from
 * two points or from an offset typed in the user coordinate system. The constraints are calculated
 * after the stretch, and an action is added to the recorder at the end if it takes records.
 */
#include "VyCommandStretch.h"

#include "CVyCommandContext.h"
#include "CVyCustomActionData.h"
#include "CVyDbExtension.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "OdGeClipUtils.h"
#include "OdGeExtents3d.h"
#include "VyCommandUtils.h"
#include "VyConstraintsHelper.h"
#include "VyStretchTracker.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandStretch", text, comment));
}

constexpr int kActionKind = 1;

// Which entities stretch and which of their stretch points move, decided once from the
// selection records: the first record that selected an entity with a known way decides.
struct StretchLists
{
  // ids and indices run in parallel: indices[i] holds the numbers of the stretch points of ids[i]
  // that move, and may be empty.
  std::vector<OdDbObjectId> ids;
  std::vector<std::vector<int>> indices;
  std::vector<OdGePoint3d> windowPoints;
  OdGeExtents3d extents;
};

const CVySelectionRecord* decidingRecord(const CVySelectionSet& set, OdDbObjectId id)
{
  for (const CVySelectionRecord& record : set.Records())
  {
    // A pick without points has no area to test stretch points against, so it decides nothing; an
    // entity selected in no other way is left out of the stretch.
    if (record.method == CVySelectionRecord::kPick && record.points.empty())
      continue;
    if (std::find(record.ids.begin(), record.ids.end(), id) != record.ids.end())
      return &record;
  }
  return nullptr;
}

StretchLists stretchLists(const CVySelectionSet& set, const OdGeMatrix3d& toScreen)
{
  StretchLists lists;
  for (OdDbObjectId id : set.Ids())
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity || std::find(lists.ids.begin(), lists.ids.end(), id) != lists.ids.end())
      continue;
    const CVySelectionRecord* record = decidingRecord(set, id);
    if (!record)
      continue;
    std::vector<OdGePoint2d> polygon;
    for (const OdGePoint3d& p : record->points)
    {
      lists.windowPoints.push_back(p);
      lists.extents.addPoint(p);
      // Window and stretch points are compared in screen coordinates, because a selection area is
      // flat only as seen in the view.
      const OdGePoint3d s = toScreen * p;
      polygon.emplace_back(s.x, s.y);
    }
    OdGePoint3dArray points;
    entity->getStretchPoints(points);
    const bool whole = record->method == CVySelectionRecord::kWindow || record->method == CVySelectionRecord::kWPolygon;
    std::vector<int> taken;
    for (int k = 0; k < int(points.size()); ++k)
    {
      const OdGePoint3d s = toScreen * points[k];
      // A window or window polygon takes entities that lie wholly inside, so all their points move
      // without a test. Otherwise each point is tested: a line with one end in the area takes only
      // that end and stretches.
      if (whole || OdGeClipUtils::isPointBelongPoly(OdGePoint2d(s.x, s.y), polygon.data(), int(polygon.size()),
                                                    OdGeContext::gTol))
        taken.push_back(k);
    }
    // Entities without a moving point are listed too; applyStretch passes over them, but their
    // handles still go into the record.
    lists.ids.push_back(id);
    lists.indices.push_back(taken);
  }
  return lists;
}

void applyStretch(OdDbDatabase* database, const StretchLists& lists, const OdGeMatrix3d& toScreen,
                  const OdGeVector3d& displacement)
{
  VyCommandUtils::TransactionScope transaction(database);
  for (size_t i = 0; i < lists.ids.size(); ++i)
  {
    if (lists.indices[i].empty())
      continue;
    OdDbEntityPtr entity = OdDbEntity::cast(lists.ids[i].openObject(OdDb::kForWrite).get());
    if (!entity)
      continue;
    OdGePoint3dArray points;
    entity->getStretchPoints(points);
    // Each index is taken at most once, so equal counts mean that every point moves. The entity is
    // then shifted as a whole and keeps its shape.
    if (lists.indices[i].size() == points.size())
    {
      entity->transformBy(OdGeMatrix3d::translation(displacement));
      continue;
    }
    entity->moveStretchPointsAt(lists.indices[i], displacement);
    if (!entity->isModifiedXData())
      if (CVyDbExtension* extension = GetVyDbExtension())
        extension->MoveXDataHidden(entity.get(), lists.windowPoints, toScreen, displacement);
  }
  transaction.End();
}
} // namespace

CVyCommandStretch::CVyCommandStretch()
{
  AddFlags(0x2);
}

OdString CVyCommandStretch::localName() const
{
  return tr("STRETCH", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandStretch::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!document || !database)
    return kVyError;
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  CVyActionRecorder* recorder = document->GetActionRecorder();
  // Read once, so that the handles gathered before the prompts and the action added at the end
  // depend on the same answer.
  const bool record = recorder && recorder->TakesRecord();

  if (!io->Preselection().empty())
  {
    io->GetSelection(CVyString(), set.get());
    io->PrintMessage(CVyString(tr("Stretching selected entities by last window...%1 found").toQString().arg(set->Count(), 0, 10)));
  }
  if (set->IsEmpty())
  {
    io->PrintMessage(tr("Specify entities to stretch by CWindow or CPolygon..."));
    io->SetInputFlags(0);
    const int result = io->GetSelection(CVyString(), set.get());
    if (result == kVyNone)
      return kVyNormal;
    if (result != kVyNormal)
      return result;
  }

  // Without an active view the matrix is the identity, and the tests use world x and y.
  const OdGeMatrix3d toScreen = document->GetActiveView() ? document->GetActiveView()->GetWorldToScreen() : OdGeMatrix3d();
  const StretchLists lists = stretchLists(*set, toScreen);
  std::vector<CVyCustomActionData> values;
  if (record)
    VyCommandUtils::AppendHandlesAndClasses(lists.ids, values);
  // Made before the entities change and calculated after applyStretch, so the two calls have to
  // keep this order around the stretch.
  VyConstraints::Helper constraints(document, 1);

  OdGePoint3d ucsOrigin;
  OdGeVector3d xAxis, yAxis;
  database->GetUcs(ucsOrigin, xAxis, yAxis);
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Displacement"),
                     tr("Displacement", "Command Option: Upper- and Lowercase letters are relevant."));
  io->SetInputFlagsAndKeywords(0, keywords);
  OdGePoint3d from;
  int result = io->GetPoint(io->FormatPrompt(tr("Specify from point")), nullptr, nullptr, from);
  OdGeVector3d displacement;
  // Typed points are in the user coordinate system: a displacement is their offset from its
  // origin, as MOVE takes it.
  if (result == kVyKeyword)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    OdGePoint3d second;
    result = io->GetPoint(io->FormatPrompt(tr("Specify displacement")), &ucsOrigin, nullptr, second);
    if (result != kVyNormal)
      return result;
    // With the user origin at (100,0,0), a typed 5,0 arrives as (105,0,0) and gives the
    // displacement (5,0,0).
    displacement = second - ucsOrigin;
  }
  else if (result == kVyNormal)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    // The hint is set only while the prompt is formatted and is cleared at once, so it does not
    // reach later prompts.
    io->SetEnterHint(tr("Enter to use from point as displacement"));
    const CVyString prompt = io->FormatPrompt(tr("Specify destination"));
    io->SetEnterHint(CVyString());
    OdGePoint3d second;
    {
      CVyStretchTracker tracker(lists.ids, lists.indices, from);
      result = io->GetPoint(prompt, nullptr, &from, second, &tracker);
    }
    if (result == kVyNormal)
      displacement = second - from;
    else if (result == kVyKeyword)
      displacement = from - ucsOrigin;
    else
      return result;
  }
  else
    return result;

  {
    // Held only for this block, so it has ended before addAction is called below.
    CVyRecordSwitchOff switchOff(recorder);
    applyStretch(database.get(), lists, toScreen, displacement);
    constraints.Calculate();
  }
  // Recorded once the stretch is made, so that a failed one leaves no record.
  if (record)
  {
    const OdGePoint3d low = lists.extents.minPoint(), high = lists.extents.maxPoint();
    const bool empty = lists.windowPoints.empty();
    // The corners are stored as upper left and lower right: window points (2,1) and (8,5) give
    // (2,5) and (8,1). Without window points the extents hold nothing to read, so an inverted pair
    // is written, with its left x greater than its right.
    values.push_back(CVyCustomActionData(empty ? OdGePoint3d(1e20, -1e20, 0) : OdGePoint3d(low.x, high.y, 0)));
    values.push_back(CVyCustomActionData(empty ? OdGePoint3d(-1e20, 1e20, 0) : OdGePoint3d(high.x, low.y, 0)));
    // The displacement is stored as the point it reaches from the origin.
    values.push_back(CVyCustomActionData(OdGePoint3d::kOrigin + displacement, true));
    recorder->addAction(kActionKind, values);
  }
  return kVyNormal;
}
