/*
 * Drives the helpers shared by the pattern commands: the selection filter, the choice of entities
 * to copy, the base point and the unit cell request. Most checks call static functions of
 * CVyCommandArrayBase directly, while the selection test types a whole LINEARPATTERN run and looks
 * at the lines it leaves. Each test draws into its own BaseSession, which puts the application
 * settings back at the end. Constraint utilities are registered outside the session, so a test
 * that sets them has to reset them itself.
 */
#include "CVyApplicationServices.h"
#include "CVyConstraintUtils.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyElasticRectangCornerPointTracker.h"
#include "CVyFilterChain.h"
#include "CVyNodeAllocator.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbCircle.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbShape.h"
#include "OdGiRecordingDraw.h"
#include "VyCommandArrayBase.h"
#include "../modify/VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

using namespace VyModifyTest;

namespace
{
CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

// A session whose settings are put back afterwards, without snaps that would move picks.
struct BaseSession
{
  // The order of the members matters: the session is built before the settings are read through
  // app(). At the end the destructor body restores them while the session still exists.
  VyTestSession session;
  QVariantMap settings = app()->SnapshotSettings();
  BaseSession() { session.Document()->GetDatabase()->setOSMODE(0); }
  ~BaseSession() { app()->RestoreSettings(settings); }
  CVyDocument* doc() const { return session.Document(); }
  CVyDatabase* db() const { return doc()->GetDatabase(); }
  // Copies of lines other than the given ones, by start point.
  std::vector<OdGePoint3d> copiesBesides(const std::vector<OdDbObjectId>& kept)
  {
    // Anything that is not a line is dropped by the cast, so a stray circle or block would not
    // show up in the result.
    std::vector<OdGePoint3d> starts;
    for (const OdDbEntityPtr& e : entitiesIn(doc()))
      if (std::find(kept.begin(), kept.end(), e->objectId()) == kept.end())
        if (OdDbLine* l = OdDbLine::cast(e.get()).get())
          starts.push_back(l->startPoint());
    return starts;
  }
};

// Flattens the linked chain into pairs so that one comparison covers codes, texts and order. It
// reads the text of each node, so it suits only chains made of string nodes.
std::vector<std::pair<int, QString>> nodesOf(const vyt_resbufW* head)
{
  std::vector<std::pair<int, QString>> nodes;
  for (const vyt_resbufW* n = head; n; n = n->next)
    nodes.push_back({n->groupCode, QString::fromWCharArray(n->value.text)});
  return nodes;
}
} // namespace

TEST(VyCommandArrayBaseTest, TheFilterRefusesConstraintLayersAndTheExcludedEntity)
{
  BaseSession s;
  NodeAllocator* nodes = s.doc()->GetNodeAllocator();
  // Counted before the first chain is made. The same number after both releases shows that
  // getFilter's nodes all went back to the allocator.
  const int before = nodes->liveNodes();
  const OdDbObjectId path = addLine(s.doc(), {0, 0, 0}, {5, 0, 0});
  using Nodes = std::vector<std::pair<int, QString>>;
  // A null id gives only the layer condition: three nodes, with group code 8 for the layer name
  // and -4 for the operators.
  vyt_resbufW* plain = CVyCommandArrayBase::getFilter(OdDbObjectId());
  EXPECT_EQ((Nodes{{-4, "<NOT"}, {8, "*ADSK_CONSTRAINTS"}, {-4, "NOT>"}}), nodesOf(plain));
  // A real id adds a second NOT group on the handle, code 5, making six nodes. An entity must get
  // past both groups.
  vyt_resbufW* excluding = CVyCommandArrayBase::getFilter(path);
  const QString handle = QString::fromWCharArray(path.getHandle().ascii().c_str());
  EXPECT_EQ((Nodes{{-4, "<NOT"}, {8, "*ADSK_CONSTRAINTS"}, {-4, "NOT>"}, {-4, "<NOT"}, {5, handle}, {-4, "NOT>"}}),
            nodesOf(excluding));
  // The chain does what it says when a selection uses it.
  const OdDbObjectId other = addLine(s.doc(), {0, 5, 0}, {5, 5, 0});
  // The chain is read before its nodes are released below. Both lines are drawn the same way, so
  // only the handle group can tell them apart.
  const CVyFilterChain chain = CVyFilterChain::FromNodes(excluding);
  EXPECT_FALSE(chain.Passes(OdDbEntity::cast(path.openObject().get()).get()));
  EXPECT_TRUE(chain.Passes(OdDbEntity::cast(other.openObject().get()).get()));
  nodes->releaseChain(plain);
  nodes->releaseChain(excluding);
  EXPECT_EQ(before, nodes->liveNodes());
}

namespace
{
// Constraints that hold the first entity they are shown.
struct HoldingConstraints : CVyConstraintUtils
{
  // Drops the first id when there are at least two; a single id or an empty list comes back
  // unchanged. The tell flag is kept for the test to check.
  std::vector<OdDbObjectId> FilterIds(const std::vector<OdDbObjectId>& ids, CVyUserIO*, bool tell) override
  {
    told = tell;
    return ids.size() > 1 ? std::vector<OdDbObjectId>(ids.begin() + 1, ids.end()) : ids;
  }
  bool told = false;
};
} // namespace

TEST(VyCommandArrayBaseTest, PatternSelectionLeavesOutConstraintLayersAndWhatConstraintsHold)
{
  struct Case
  {
    const char* name;
    bool constraints;
    bool preselected;
  };
  const Case cases[] = {{"selected with ALL", false, false},
                        {"selected before the command", false, true},
                        {"constraints hold the first", true, false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A new session for each case, so copies and the extra layer of one case cannot count in the
    // next.
    BaseSession s;
    OdDbLayerTablePtr layers = s.db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"DIM_ADSK_CONSTRAINTS");
    const OdDbObjectId layerId = layers->add(layer);
    layers.release();
    const OdDbObjectId first = addLine(s.doc(), {0, 0, 0}, {1, 0, 0});
    const OdDbObjectId second = addLine(s.doc(), {0, 5, 0}, {1, 5, 0});
    const OdDbObjectId held = addLine(s.doc(), {0, 9, 0}, {1, 9, 0});
    // The layer name ends in the text the filter looks for, so this line must not be copied
    // although both ways of selecting offer it.
    OdDbEntity::cast(held.openObject(OdDb::kForWrite).get())->setLayer(layerId);
    HoldingConstraints utils;
    if (c.constraints)
      SetConstraintUtils(&utils);
    QStringList lines{"LINEARPATTERN"};
    if (c.preselected)
      s.doc()->GetCurrentSelection()->AddIds({first, second, held});
    else
      lines << "ALL" << "";
    // One row of two columns 10 apart: the line at (0,0) gets a copy at (10,0) and the line at
    // (0,5) one at (10,5).
    lines << "1" << "2" << "10";
    const QString transcript = s.session.Run(lines);
    // The utilities live only for this pass of the loop, so they are unregistered before they go
    // out of scope and before the next session runs.
    SetConstraintUtils(nullptr);
    const std::vector<OdGePoint3d> expected =
      c.constraints ? std::vector<OdGePoint3d>{{10, 5, 0}} : std::vector<OdGePoint3d>{{10, 0, 0}, {10, 5, 0}};
    // The count catches extra copies; the loop below then looks for each expected point in
    // whatever order the copies were made.
    EXPECT_EQ(expected.size(), s.copiesBesides({first, second, held}).size()) << transcript.toStdString();
    for (const OdGePoint3d& p : expected)
    {
      const std::vector<OdGePoint3d> copies = s.copiesBesides({first, second, held});
      EXPECT_TRUE(std::any_of(copies.begin(), copies.end(), [&](const OdGePoint3d& q) { return q.isEqualTo(p); }))
        << transcript.toStdString();
    }
    // Stays false when the utilities were not registered; with them, the command must have asked
    // for the user to be told.
    EXPECT_EQ(c.constraints, utils.told);
  }
}

TEST(VyCommandArrayBaseTest, TheBasePointFollowsTheLastEntityAndTheAssociativeSetting)
{
  BaseSession s;
  const OdDbObjectId line = addLine(s.doc(), {2, 0, 0}, {6, 2, 0});
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter({50, 50, 0});
  circle->setRadius(3);
  const OdDbObjectId circleId = addEntity(s.doc(), circle.get());
  OdDbShapePtr shape = OdDbShape::createObject();
  shape->setPosition({7, 8, 0});
  const OdDbObjectId shapeId = addEntity(s.doc(), shape.get());
  struct Case
  {
    const char* name;
    std::vector<OdDbObjectId> ids;
    int associative;
    OdGePoint3d expected;
  };
  // The two cases with a line differ only in the setting: plain patterns take its start (2,0),
  // associative ones its middle, ((2+6)/2, (0+2)/2) = (4,1).
  const Case cases[] = {
    {"nothing selected", {}, 0, {0, 0, 0}},
    {"the last entity counts", {line, circleId}, 1, {50, 50, 0}},
    {"a line while patterns are plain", {circleId, line}, 0, {2, 0, 0}},
    {"a line while patterns are associative", {circleId, line}, 1, {4, 1, 0}},
    {"a shape", {shapeId}, 0, {7, 8, 0}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    app()->SetInt(L"PATTERNASSOC", c.associative);
    EXPECT_TRUE(samePoint(c.expected, CVyCommandArrayBase::getBasePoint(c.ids)));
  }
}

TEST(VyCommandArrayBaseTest, TheUnitCellIsShownAsARectangleInSolidLines)
{
  BaseSession s;
  // A dashed current linestyle: the cell's rectangle keeps to solid lines.
  OdDbLinetypeTablePtr linetypes = s.db()->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
  dashed->setName(L"CELLDASHED");
  // Made current before the tracker exists, so a tracker that followed the current linetype would
  // fail the check on linetypeId below.
  s.db()->setCELTYPE(linetypes->add(dashed));
  linetypes.release();

  CVyElasticRectangCornerPointTracker tracker(nullptr, s.doc(), {1, 1, 0}, OdGePoint3d(), 0, 0, 0, 0, 0, 0, 0);
  tracker.setContinuousLine(s.db(), true);
  tracker.setValue({-4, 3, 0});
  ASSERT_EQ(4u, tracker.Preview()->numVerts());
  // The outline leaves the fixed corner along X first, then along Y. It has four vertices, with
  // the first one not repeated at the end.
  const OdGePoint3d corners[] = {{1, 1, 0}, {-4, 1, 0}, {-4, 3, 0}, {1, 3, 0}};
  for (unsigned i = 0; i < 4; ++i)
  {
    OdGePoint3d p;
    tracker.Preview()->getPointAt(i, p);
    EXPECT_TRUE(samePoint(corners[i], p)) << i;
  }
  EXPECT_EQ(s.db()->getLinetypeContinuousId(), tracker.Preview()->linetypeId());

  // Asked for a cell, the corner request shows it at the cursor; the cell is measured in the
  // working plane, signed.
  CVyUserIO* io = s.doc()->BindUserIO(&s.session.CommandLine());
  size_t shown = 0;
  io->SetPreviewListener([&](const OdGiRecordingDraw& preview) {
    for (const OdGiRecordedPrimitive& p : preview.primitives())
      if (p.kind == OdGiRecordedPrimitive::kPolyline && p.points.size() >= 4)
        shown = p.points.size();
  });
  s.session.CommandLine().Pick({0, 0, 0});
  // The cursor moves between the two corners so that there is a moment at which a rectangle can be
  // previewed.
  s.session.CommandLine().MoveCursor({-2, 5, 0});
  s.session.CommandLine().Type("-5,3");
  double width = 0, height = 0;
  // The inverse matrix takes world points into the working plane. The size is the second corner
  // less the first, -5 - 0 and 3 - 0, so a cell drawn to the left keeps its minus sign.
  EXPECT_EQ(kVyNormal, CVyCommandArrayBase::DoCells(io, io->UcsToWorld().inverse(), width, height));
  // The listener writes to a local variable, so it is removed before that variable goes away.
  io->SetPreviewListener(nullptr);
  EXPECT_GE(shown, 4u);
  EXPECT_DOUBLE_EQ(-5.0, width);
  EXPECT_DOUBLE_EQ(3.0, height);
}
