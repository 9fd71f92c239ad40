/*
 * Types EXPLODE and checks the parts it leaves, their place and owner, the message about what
 * could not be exploded, and the recorded action. ExplodeSession draws the inputs: definitions
 * that may nest another block, references with a given placement, and arrays of inserts. An entity
 * counts as exploded when its id is erased, and its parts are then found as the entities left in
 * the drawing. Further tests cover a selection made beforehand and a run that picks a single
 * entity.
 */
#include "CVyCustomActionData.h"
#include "CVyDatabase.h"
#include "CVyUserIO.h"
#include "OdDbArc.h"
#include "OdDbBlockReference.h"
#include "OdDbMInsertBlock.h"
#include "OdDbPolyline.h"
#include "OdDbProxyEntity.h"
#include "VyModifyTestUtils.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VyModifyTest;

// EXPLODE typed at the prompt.
namespace
{
struct ExplodeSession
{
  VyTestSession session;
  CVyDocument* doc() const { return session.Document(); }
  CVyDatabase* db() const { return doc()->GetDatabase(); }
  QString Run(const QStringList& lines) { return session.Run(lines); }

  // Block `name` holding a line (0,0)-(1,0), and a reference to `inner` when given.
  OdDbObjectId block(const wchar_t* name, OdDbObjectId inner = OdDbObjectId())
  {
    // The record joins the block table first, so that what is appended later enters a record of
    // this database.
    OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
    btr->setName(name);
    OdDbSymbolTablePtr table = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = table->add(btr);
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setDatabaseDefaults(db());
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    btr->appendOdDbEntity(line);
    if (!inner.isNull())
    {
      // Appended after the line, so a reference to this block explodes into the line first and the
      // nested reference second.
      OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
      ref->setDatabaseDefaults(db());
      ref->setBlockTableRecord(inner);
      ref->setPosition(OdGePoint3d(0, 5, 0));
      btr->appendOdDbEntity(ref);
    }
    return id;
  }

  OdDbObjectId reference(OdDbObjectId block, const OdGePoint3d& at = OdGePoint3d(), double rotation = 0.0,
                         const OdGeScale3d& scale = OdGeScale3d(1, 1, 1))
  {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(block);
    ref->setPosition(at);
    ref->setRotation(rotation);
    ref->setScaleFactors(scale);
    return addEntity(doc(), ref.get());
  }

  // A two by two array of inserts in a single entity, which EXPLODE is expected to leave whole.
  OdDbObjectId array(OdDbObjectId block)
  {
    OdSmartPtr<OdDbMInsertBlock> ref = OdDbMInsertBlock::createObject();
    ref->setBlockTableRecord(block);
    ref->setRows(2);
    ref->setColumns(2);
    return addEntity(doc(), ref.get());
  }

  size_t count() const { return entitiesIn(doc()).size(); }
  // Counts objects of class T and of classes derived from it.
  template <class T>
  size_t countOf() const
  {
    size_t n = 0;
    for (const OdDbEntityPtr& e : entitiesIn(doc()))
      n += e->isKindOf(T::desc()) ? 1 : 0;
    return n;
  }
};
} // namespace

TEST(VyCommandExplodeTest, AFilletedRectangleBecomesLinesAndArcsAndOneUndoGivesItBack)
{
  ExplodeSession s;
  OdSmartPtr<OdDbPolyline> rect = OdDbPolyline::createObject();
  // A bulge is the tangent of a quarter of the arc's angle. A quarter circle has pi / 2, so the
  // bulge is tan(pi / 8), about 0.414.
  const double b = std::tan(M_PI / 8);
  rect->addVertexAt(0, OdGePoint2d(1, 0));
  // A bulge belongs to the segment that starts at its vertex: this one rounds the corner from
  // (9,0) to (10,1).
  rect->addVertexAt(1, OdGePoint2d(9, 0), b);
  rect->addVertexAt(2, OdGePoint2d(10, 1));
  rect->addVertexAt(3, OdGePoint2d(10, 4), b);
  rect->addVertexAt(4, OdGePoint2d(9, 5));
  rect->addVertexAt(5, OdGePoint2d(1, 5), b);
  rect->addVertexAt(6, OdGePoint2d(0, 4));
  rect->addVertexAt(7, OdGePoint2d(0, 1), b);
  // The closing segment from (0,1) to (1,0) takes the bulge of vertex 7 and is the fourth arc.
  // Without it the count would be four lines and three arcs.
  rect->setClosed(true);
  const OdDbObjectId id = addEntity(s.doc(), rect.get());
  const QString out = s.Run({"EXPLODE", "L", ""});
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(s.countOf<OdDbLine>(), 4u);
  EXPECT_EQ(s.countOf<OdDbArc>(), 4u);
  EXPECT_FALSE(out.contains("Cannot explode")) << out.toStdString();
  s.Run({"U"});
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(s.count(), 1u);
}

TEST(VyCommandExplodeTest, AReferenceGivesItsTransformedPartsOneLevelDeepToItsOwner)
{
  ExplodeSession s;
  const OdDbObjectId inner = s.block(L"INNER");
  const OdDbObjectId outer = s.block(L"OUTER", inner);
  // Unequal scales and a quarter turn, so a wrong order of scaling, turning and moving would show
  // in the parts.
  const OdDbObjectId ref = s.reference(outer, OdGePoint3d(100, 0, 0), M_PI / 2, OdGeScale3d(2, 3, 1));
  s.Run({"EXPLODE", "L", ""});
  EXPECT_TRUE(ref.isErased());
  const std::vector<OdDbEntityPtr> parts = entitiesIn(s.doc());
  // Two parts only: the nested reference comes out as a reference and is not exploded in turn.
  ASSERT_EQ(parts.size(), 2u);
  // (1,0) doubled along X and turned a quarter: (100, 2).
  EXPECT_TRUE(lineIs(parts[0]->objectId(), {100, 0, 0}, {100, 2, 0}));
  OdDbBlockReferencePtr nested = OdDbBlockReference::cast(parts[1].get());
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->blockTableRecord(), inner);
  // The nested position (0,5) is scaled by 3 along Y to (0,15), turned a quarter to (-15,0) and
  // moved by 100 to (85,0).
  EXPECT_TRUE(samePoint({85, 0, 0}, nested->position()));
  for (const OdDbEntityPtr& part : parts)
    EXPECT_EQ(part->ownerId(), s.db()->getModelSpaceId());

  // The parts are the Previous selection now.
  s.Run({"MOVE", "P", "", "0,0", "0,10"});
  // MOVE with P shifts the line by 10 along Y without picking it again, which works only if
  // EXPLODE stored its parts as the previous selection.
  EXPECT_TRUE(lineIs(parts[0]->objectId(), {100, 10, 0}, {100, 12, 0}));
}

TEST(VyCommandExplodeTest, WhatStaysIsToldInOneLine)
{
  const struct
  {
    const char* name;
    std::vector<const char*> kinds; // line, array, fixed (not explodable), xref, block
    // One kind of leftover decides the text. A line beside a fixed block is told as one entity
    // that cannot be exploded, and an xref beside a line as one external reference. A lone array
    // or fixed block gives the text that there is nothing to explode, while two arrays, or a fixed
    // block beside one that explodes, are counted.
    const char* message;
    // How many of the drawn entities must be erased afterwards; only the ordinary block ever is.
    size_t exploded;
  } cases[] = {
    {"a line", {"line"}, "Cannot explode 1 entity.", 0},
    {"two lines", {"line", "line"}, "Cannot explode 2 entities.", 0},
    {"an array alone", {"array"}, "There is nothing to explode.", 0},
    {"two arrays", {"array", "array"}, "2 entities were not able to be exploded.", 0},
    {"a fixed block", {"fixed"}, "There is nothing to explode.", 0},
    {"a fixed block and a block", {"fixed", "block"}, "1 entities were not able to be exploded.", 1},
    {"an xref and a line", {"xref", "line"}, "1 entity was an external reference.", 0},
    {"two xrefs", {"xref", "xref"}, "2 entities were external references.", 0},
    {"a line and a fixed block", {"line", "fixed"}, "Cannot explode 1 entity.", 0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    ExplodeSession s;
    const OdDbObjectId plain = s.block(L"PLAIN");
    const OdDbObjectId fixed = s.block(L"FIXED");
    // The flag sits on the definition, so it holds for every reference to this block.
    OdDbBlockTableRecordPtr(fixed.safeOpenObject(OdDb::kForWrite))->setExplodable(false);
    const OdDbObjectId xref = s.block(L"XREF");
    // A path on the definition makes its references count as external ones.
    OdDbBlockTableRecordPtr(xref.safeOpenObject(OdDb::kForWrite))->setPathName(L"other.dxf");
    std::vector<OdDbObjectId> made;
    // Copied into a string so that the comparisons below look at the text and not at pointers.
    for (const std::string kind : c.kinds)
    {
      if (kind == "line")
        made.push_back(addLine(s.doc(), {0, 0, 0}, {1, 1, 0}));
      else if (kind == "array")
        made.push_back(s.array(plain));
      else
        made.push_back(s.reference(kind == "fixed" ? fixed : kind == "xref" ? xref : plain));
    }
    const QString out = s.Run({"EXPLODE", "ALL", ""});
    EXPECT_TRUE(out.contains(c.message)) << out.toStdString();
    size_t erased = 0;
    for (OdDbObjectId id : made)
      erased += id.isErased() ? 1 : 0;
    EXPECT_EQ(erased, c.exploded);
  }
}

TEST(VyCommandExplodeTest, APreselectionIsTakenAndAProxyIsPassedOver)
{
  ExplodeSession s;
  const OdDbObjectId ref = s.reference(s.block(L"PLAIN"));
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
  const OdDbObjectId kept = addEntity(s.doc(), proxy.get());
  // Lets go of the proxy before the command has to open it.
  proxy = nullptr;
  // With a selection already made the command must not ask for one, so no answers follow its name.
  s.doc()->getUserIO()->SetPreselection({ref, kept});
  const QString out = s.Run({"EXPLODE"});
  EXPECT_FALSE(out.contains("Select entities")) << out.toStdString();
  EXPECT_TRUE(ref.isErased());
  EXPECT_FALSE(kept.isErased());
  // The search respects case, so the typed EXPLODE doesn't match. It does catch each of the
  // messages about entities left over.
  EXPECT_FALSE(out.contains("explode")) << "a proxy is counted nowhere: " << out.toStdString();
}

TEST(VyCommandExplodeTest, AProgramRunPicksOneEntity)
{
  ExplodeSession s;
  const OdDbObjectId ref = s.reference(s.block(L"PLAIN"), OdGePoint3d(10, 0, 0));
  // A second target, because the loop runs the command twice and the first reference is gone after
  // the first pass.
  const OdDbObjectId other = s.reference(s.block(L"OTHER"), OdGePoint3d(10, 10, 0));
  CVyHostSession::Interaction interaction;
  interaction.commandLineOnly = true;
  s.session.Host().SetInteraction(interaction);
  // The run must behave the same with either value of QAFLAGS.
  for (int qaFlags : {0, 1})
  {
    SCOPED_TRACE(qaFlags);
    s.db()->setQAFLAGS(OdInt16(qaFlags));
    const OdDbObjectId target = qaFlags ? other : ref;
    // The pick lies halfway along the block's line, from x = 10 to 11. No Enter follows, as one
    // pick has to complete the command.
    const QString out = s.Run({"EXPLODE", qaFlags ? "10.5,10" : "10.5,0"});
    EXPECT_TRUE(out.contains("Specify entity")) << out.toStdString();
    EXPECT_TRUE(target.isErased());
  }
}

TEST(VyCommandExplodeTest, ARecordingGetsTheExplodedReferencesAlsoWhenThereAreNone)
{
  ExplodeSession s;
  const OdDbObjectId ref = s.reference(s.block(L"PLAIN"));
  CVyActionRecorder* recorder = s.doc()->GetActionRecorder();
  recorder->StartRecording();
  s.Run({"EXPLODE", "L", ""});
  // A fresh line for L to find. It can't be exploded, yet the run must still be recorded, with
  // empty lists.
  addLine(s.doc(), {0, 0, 0}, {3, 3, 0});
  s.Run({"EXPLODE", "L", ""});
  const std::vector<CVyActionRecorder::Action> actions = recorder->StopRecording();
  // Points into the list of actions, which must stay unchanged while these are used.
  std::vector<const CVyActionRecorder::Action*> explodes;
  for (const auto& action : actions)
    if (action.kind == 55)
      explodes.push_back(&action);
  ASSERT_EQ(explodes.size(), 2u);
  // Handles first and class names second, one entry in each for the exploded reference.
  ASSERT_EQ(explodes[0]->values.size(), 2u);
  EXPECT_EQ(explodes[0]->values[0].GetHandles(), std::vector<std::uint64_t>{OdUInt64(ref.getHandle())});
  EXPECT_EQ(explodes[0]->values[1].GetClasses().size(), 1u);
  EXPECT_TRUE(explodes[1]->values[0].GetHandles().empty());
  EXPECT_TRUE(explodes[1]->values[1].GetClasses().empty());
  EXPECT_TRUE(recorder->IsCapturingInputs());
}
