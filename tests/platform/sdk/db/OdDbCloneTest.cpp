/*
 * Checks how entities and table records are copied within a drawing, into another drawing and out
 * to a new one, along with the undo, group, extents and event behaviour around it. Small helpers
 * build layers, lines and blocks, and the Clone fixture joins them into a source drawing with
 * nested references beside an empty destination. Most tests run a clone through an id mapping,
 * look up source ids in it to find the copies, and then check their names, owners and databases.
 * Translation of references can be deferred; a later call on the same mapping, or the release of
 * the mapping, then completes it.
 */
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbFiler.h"
#include "OdDbIdMapping.h"
#include "OdDbLayerTable.h"
#include "OdDbLine.h"
#include "OdDbLinetypeTable.h"
#include "OdDbText.h"
#include "OdDbTextStyleTable.h"
#include "OdGeMatrix3d.h"

#include <gtest/gtest.h>

#include <set>

// Cloning within a drawing and between drawings: references remapped, records mapped by name.
namespace
{


OdCmColor aci(int index)
{
  OdCmColor c;
  c.setColorIndex(OdUInt16(index));
  return c;
}

// The type must be named at the call when the record is left to the default argument, since
// defaults take no part in deduction. That default is evaluated on each call, so every call gets a
// record of its own. The name is set before the record enters the table.
template <class Rec>
OdDbObjectId addRecord(OdDbObjectId tableId, const wchar_t* name, OdSmartPtr<Rec> rec = Rec::createObject())
{
  rec->setName(name);
  OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
  return table->add(rec);
}

// With a null linetype the record keeps the one it was created with, so callers that only care
// about the colour can leave it out.
OdDbObjectId addLayer(OdDbDatabase* db, const wchar_t* name, int color, OdDbObjectId linetype = OdDbObjectId())
{
  OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
  rec->setColor(aci(color));
  if (!linetype.isNull())
    rec->setLinetypeObjectId(linetype);
  return addRecord<OdDbLayerTableRecord>(db->getLayerTableId(), name, rec);
}

OdDbObjectId append(OdDbObjectId blockId, OdDbEntity* e)
{
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
  return block->appendOdDbEntity(e);
}

// Makes a line from (x, 0, 0) to (x, 10, 0), so x alone tells lines apart and fixes the extents
// tests rely on. The layer is set after appending, through the id, when the line already belongs
// to the drawing.
OdDbObjectId addLine(OdDbObjectId blockId, OdDbObjectId layer, double x)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(x, 0, 0));
  line->setEndPoint(OdGePoint3d(x, 10, 0));
  OdDbObjectId id = append(blockId, line);
  OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite))->setLayer(layer);
  return id;
}

int layerColor(OdDbObjectId layer)
{
  return OdDbLayerTableRecordPtr(layer.safeOpenObject())->color().colorIndex();
}

std::wstring nameOf(OdDbObjectId id)
{
  return OdDbSymbolTableRecord::nameOf(id).c_str();
}

size_t entityCount(OdDbObjectId blockId)
{
  return OdDbBlockTableRecordPtr(blockId.safeOpenObject())->entityIds().size();
}

// A source drawing with a line on a dashed layer, a text in its own style and a reference
// to a block whose line lies on another layer.
class Clone : public ::testing::Test
{
protected:
  // Each record is created before the object that refers to it by id: the linetype before layer
  // "Red", the layer before its line. The order of appending matters too. The line comes first in
  // model space, and in "Inner" the line comes before the nested reference; tests index the entity
  // lists on that basis.
  void SetUp() override
  {
    src = new OdDbDatabase();
    dest = new OdDbDatabase();
    dashed = addRecord<OdDbLinetypeTableRecord>(src->getLinetypeTableId(), L"Dashed");
    red = addLayer(src.get(), L"Red", 1, dashed);
    mono = addRecord<OdDbTextStyleTableRecord>(src->getTextStyleTableId(), L"Mono");
    inner = addRecord<OdDbBlockTableRecord>(src->getBlockTableId(), L"Inner");
    innerLine = addLine(inner, addLayer(src.get(), L"InnerLayer", 3), 5);

    line = addLine(src->getModelSpaceId(), red, 0);
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(L"hello");
    text = OdDbTextPtr(append(src->getModelSpaceId(), text).safeOpenObject(OdDb::kForWrite));
    text->setTextStyle(mono);
    textId = text->objectId();
    // Releases the text opened for writing, so that the tests start with it closed.
    text = nullptr;
    // Inner holds a reference to Deeper: the copy takes both definitions.
    deeper = addRecord<OdDbBlockTableRecord>(src->getBlockTableId(), L"Deeper");
    addLine(deeper, red, 8);
    OdDbBlockReferencePtr nested = OdDbBlockReference::createObject();
    nested->setBlockTableRecord(deeper);
    append(inner, nested);
    OdDbBlockReferencePtr show = OdDbBlockReference::createObject();
    show->setBlockTableRecord(inner);
    showId = append(src->getModelSpaceId(), show);
  }

  // Clones from src into the model space of whatever dest is at the time of the call, so a test
  // can swap in a new destination first. An empty list stands for the line, the text and the block
  // reference. The mapping is returned because it is the way from a source id to its copy.
  OdDbIdMappingPtr wblockInto(OdDb::DuplicateRecordCloning drc, OdDbObjectIdArray ids = {})
  {
    if (ids.empty())
      ids = {line, textId, showId};
    OdDbIdMappingPtr m = OdDbIdMapping::createObject(OdDb::kDcWblkObjects, dest.get());
    src->wblockCloneObjects(ids, dest->getModelSpaceId(), *m, drc);
    return m;
  }

  // The ids all belong to src, even where a test replaces dest. The two pointers hold the drawings
  // alive, and one test drops src on purpose.
  OdDbDatabasePtr src, dest;
  OdDbObjectId dashed, red, mono, inner, deeper, innerLine, line, textId, showId;
};

// Follows each reference from the copies and checks that it ends in dest: line to layer to
// linetype, text to style, and block reference to "Inner" to "Deeper". Comparing names alone would
// not do, since an id still pointing into src would carry the same name; hence the database
// checks.
TEST_F(Clone, WblockTakesAlongEveryRecordTheEntitiesUse)
{
  OdDbIdMappingPtr m = wblockInto(OdDb::kDrcIgnore);
  EXPECT_EQ(m->origDb(), src.get());
  EXPECT_EQ(m->destDb(), dest.get());
  EXPECT_EQ(entityCount(dest->getModelSpaceId()), 3u);

  OdDbEntityPtr lineCopy = m->lookup(line).safeOpenObject();
  EXPECT_EQ(lineCopy->database(), dest.get());
  EXPECT_EQ(lineCopy->ownerId(), dest->getModelSpaceId());
  EXPECT_EQ(lineCopy->layerId().database(), dest.get());
  EXPECT_EQ(nameOf(lineCopy->layerId()), L"Red");
  EXPECT_EQ(layerColor(lineCopy->layerId()), 1);
  OdDbLayerTableRecordPtr layerCopy = lineCopy->layerId().safeOpenObject();
  EXPECT_EQ(layerCopy->linetypeObjectId().database(), dest.get());
  EXPECT_EQ(nameOf(layerCopy->linetypeObjectId()), L"Dashed");

  OdDbTextPtr textCopy = m->lookup(textId).safeOpenObject();
  EXPECT_EQ(textCopy->textString(), L"hello");
  EXPECT_EQ(textCopy->textStyle().database(), dest.get());
  EXPECT_EQ(nameOf(textCopy->textStyle()), L"Mono");

  OdDbBlockReferencePtr showCopy = m->lookup(showId).safeOpenObject();
  ASSERT_EQ(showCopy->blockTableRecord().database(), dest.get());
  EXPECT_EQ(nameOf(showCopy->blockTableRecord()), L"Inner");
  const OdDbObjectIdArray innerCopies = OdDbBlockTableRecordPtr(showCopy->blockTableRecord().safeOpenObject())->entityIds();
  ASSERT_EQ(innerCopies.size(), 2u);
  EXPECT_EQ(innerCopies[0], m->lookup(innerLine));
  EXPECT_EQ(nameOf(OdDbEntityPtr(innerCopies[0].safeOpenObject())->layerId()), L"InnerLayer");
  const OdDbObjectId deeperCopy = OdDbBlockReferencePtr(innerCopies[1].safeOpenObject())->blockTableRecord();
  EXPECT_EQ(deeperCopy, m->lookup(deeper));
  EXPECT_EQ(deeperCopy.database(), dest.get());
  EXPECT_EQ(entityCount(deeperCopy), 1u);
  // The back references of the copied block must list the copied reference inside the copy of
  // "Inner", and nothing from the source.
  const OdDbObjectIdArray refs = OdDbBlockTableRecordPtr(deeperCopy.safeOpenObject())->getBlockReferenceIds();
  EXPECT_EQ(refs, OdDbObjectIdArray{innerCopies[1]});

  // compute fills in the pair for a given key. The line was asked for, so it is primary and
  // cloned. Layer "Red" only came along, so it is cloned but not primary. Layer zero already
  // exists in dest, so it is mapped to that record without being cloned.
  OdDbIdPair primary(line), taken(red), standard(src->getLayerZeroId());
  ASSERT_TRUE(m->compute(primary) && m->compute(taken) && m->compute(standard));
  EXPECT_TRUE(primary.isPrimary() && primary.isCloned());
  EXPECT_TRUE(!taken.isPrimary() && taken.isCloned());
  EXPECT_TRUE(!standard.isCloned());
  EXPECT_EQ(standard.value(), dest->getLayerZeroId());
  // The source is untouched.
  EXPECT_EQ(entityCount(src->getModelSpaceId()), 3u);
}

// The source's "Red" has colour 1 and the destination's has colour 5, so the colours show which
// definition won. Ignoring keeps the destination's record as it is, replacing keeps the record but
// gives it colour 1, and the mangling modes leave it alone and add a second record. Unmangling
// finds no prefix to strip from "Red" and so ends like ignoring.
TEST_F(Clone, DuplicateRecordModes)
{
  struct Case
  {
    OdDb::DuplicateRecordCloning drc;
    const wchar_t* layerName; // the layer the copy of the line lies on
    bool sameRecord;          // the destination's own "Red"
    int destRedColor;         // the colour of the destination's "Red" afterwards
  } cases[] = {
    {OdDb::kDrcIgnore, L"Red", true, 5},
    {OdDb::kDrcReplace, L"Red", true, 1},
    {OdDb::kDrcMangleName, L"$0$Red", false, 5},
    {OdDb::kDrcXrefMangleName, L"source$0$Red", false, 5},
    {OdDb::kDrcUnmangleName, L"Red", true, 5},
  };
  // The base name of this file, "source", becomes the prefix in "source$0$Red". Nothing has to
  // exist on disk, as only the name is used.
  src->setFilename(L"/tmp/source.dxf");
  for (const Case& c : cases)
  {
    SCOPED_TRACE(int(c.drc));
    // A new destination for each mode, since the replacing and mangling runs change the layer
    // table.
    dest = new OdDbDatabase();
    const OdDbObjectId destRed = addLayer(dest.get(), L"Red", 5);
    OdDbIdMappingPtr m = wblockInto(c.drc, {line});
    const OdDbObjectId used = OdDbEntityPtr(m->lookup(line).safeOpenObject())->layerId();
    EXPECT_EQ(nameOf(used), c.layerName);
    EXPECT_EQ(used == destRed, c.sameRecord);
    EXPECT_EQ(layerColor(destRed), c.destRedColor);
    // If the copy uses the destination's record, its colour is that record's colour afterwards, 5
    // or 1 by mode. If a record was added, it must carry the source's colour 1.
    EXPECT_EQ(layerColor(used), c.sameRecord ? c.destRedColor : 1);
  }
}

// Renaming the layer keeps its id, so the line still lies on it. Unmangling strips "plan$0$" and
// leaves "Red". In the empty destination this becomes a new record; in the second one the stripped
// name is already taken, and the line goes onto the existing layer.
TEST_F(Clone, UnmangledNamesComeBack)
{
  OdDbLayerTableRecordPtr(red.safeOpenObject(OdDb::kForWrite))->setName(L"plan$0$Red");
  OdDbIdMappingPtr m = wblockInto(OdDb::kDrcUnmangleName, {line});
  EXPECT_EQ(nameOf(OdDbEntityPtr(m->lookup(line).safeOpenObject())->layerId()), L"Red");
  dest = new OdDbDatabase();
  const OdDbObjectId destRed = addLayer(dest.get(), L"Red", 5);
  m = wblockInto(OdDb::kDrcUnmangleName, {line});
  EXPECT_EQ(OdDbEntityPtr(m->lookup(line).safeOpenObject())->layerId(), destRed);
}

// The destination's "Inner" starts with two lines and the source's also holds two entities, so the
// count of 2 only rules out a merge, which would give 4. The layer of the first entity then proves
// that the contents were really exchanged. The block keeps its id, destInner, throughout.
TEST_F(Clone, ReplacedBlockDefinitionHoldsOnlyTheSourceContents)
{
  const OdDbObjectId destInner = addRecord<OdDbBlockTableRecord>(dest->getBlockTableId(), L"Inner");
  addLine(destInner, dest->getLayerZeroId(), 1);
  addLine(destInner, dest->getLayerZeroId(), 2);
  wblockInto(OdDb::kDrcReplace, {showId});
  const OdDbObjectIdArray ids = OdDbBlockTableRecordPtr(destInner.safeOpenObject())->entityIds();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(nameOf(OdDbEntityPtr(ids[0].safeOpenObject())->layerId()), L"InnerLayer");
}

TEST_F(Clone, PairsAssignedBeforehandRedirectReferences)
{
  const OdDbObjectId blue = addLayer(dest.get(), L"Blue", 5);
  OdDbIdMappingPtr m = OdDbIdMapping::createObject(OdDb::kDcWblkObjects, dest.get());
  // The pair is in the mapping before cloning starts, so the line's reference to "Red" is
  // translated to "Blue". As the key is already mapped, the source's layer is not brought over at
  // all, which the last check confirms.
  m->assign(OdDbIdPair(red, blue, false, true, false));
  src->wblockCloneObjects({line}, dest->getModelSpaceId(), *m, OdDb::kDrcIgnore);
  EXPECT_EQ(OdDbEntityPtr(m->lookup(line).safeOpenObject())->layerId(), blue);
  EXPECT_TRUE(OdDbSymbolTable::findRecord(dest->getLayerTableId(), L"Red").isNull());
}

// Within one drawing only the listed objects are duplicated: two copies take model space from 3 to
// 5 entities, while layer "Red" and block "Inner" stay shared. The undo record must be started
// before the clone so that a single undo takes back both copies.
TEST_F(Clone, DeepCloneKeepsReferencesAndUndoes)
{
  src->startUndoRecord();
  OdDbIdMappingPtr m = OdDbIdMapping::createObject(OdDb::kDcCopy, src.get());
  src->deepCloneObjects({line, showId}, src->getModelSpaceId(), *m);
  const OdDbObjectId copy = m->lookup(line);
  ASSERT_FALSE(copy.isNull());
  EXPECT_NE(copy, line);
  EXPECT_EQ(OdDbEntityPtr(copy.safeOpenObject())->layerId(), red);
  EXPECT_EQ(OdDbBlockReferencePtr(m->lookup(showId).safeOpenObject())->blockTableRecord(), inner);
  EXPECT_EQ(entityCount(src->getModelSpaceId()), 5u);
  EXPECT_EQ(entityCount(inner), 2u); // the block is referenced, not copied

  src->undo();
  EXPECT_EQ(entityCount(src->getModelSpaceId()), 3u);
  // openObject is used because it reports the undone copy as a null pointer. After the redo the
  // same id opens again, with its layer intact.
  EXPECT_TRUE(copy.openObject().isNull());
  src->redo();
  EXPECT_EQ(entityCount(src->getModelSpaceId()), 5u);
  EXPECT_EQ(OdDbEntityPtr(copy.safeOpenObject())->layerId(), red);
}

// The copy goes into the table that already holds "Red", and names there must be unique, so it
// receives a prefix while the original keeps its name. The rest of the record, here colour 1, is
// carried over.
TEST_F(Clone, DeepCloneOfARecordGetsAFreeName)
{
  OdDbIdMappingPtr m = OdDbIdMapping::createObject(OdDb::kDcCopy, src.get());
  src->deepCloneObjects({red}, src->getLayerTableId(), *m);
  const OdDbObjectId copy = m->lookup(red);
  EXPECT_EQ(nameOf(copy), L"$0$Red");
  EXPECT_EQ(layerColor(copy), 1);
  EXPECT_EQ(nameOf(red), L"Red");
}

// Three refusals: a deep clone whose owner lies in another drawing, a clone between drawings
// called on a drawing that does not own the ids, and inserting a drawing into itself. The first is
// caught by hand so that its error code can be checked as well.
TEST_F(Clone, WrongDatabasesAreRefused)
{
  OdDbIdMappingPtr m = OdDbIdMapping::createObject(OdDb::kDcCopy);
  try
  {
    src->deepCloneObjects({line}, dest->getModelSpaceId(), *m);
    FAIL() << "deep clone into another drawing";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eWrongDatabase);
  }
  EXPECT_EQ(entityCount(dest->getModelSpaceId()), 0u);
  OdDbIdMappingPtr m2 = OdDbIdMapping::createObject(OdDb::kDcWblkObjects, dest.get());
  EXPECT_THROW(dest->wblockCloneObjects({line}, dest->getModelSpaceId(), *m2, OdDb::kDrcIgnore), OdError);
  EXPECT_THROW(src->insert(L"Self", src.get()), OdError);
}

// The source's model space becomes the contents of a new block definition. "Clip" is taken, so the
// new one is called "Clip_1" and the existing definition keeps its single line. The source's
// INSBASE becomes the origin of the block, and the layers its entities use come along into dest.
TEST_F(Clone, InsertUnderTheNameOfAnExistingBlockMakesANewDefinition)
{
  const OdDbObjectId existing = addRecord<OdDbBlockTableRecord>(dest->getBlockTableId(), L"Clip");
  addLine(existing, dest->getLayerZeroId(), 99);
  src->setINSBASE(OdGePoint3d(1, 2, 0));

  const OdDbObjectId made = dest->insert(L"Clip", src.get());
  ASSERT_NE(made, existing);
  OdDbBlockTableRecordPtr block = made.safeOpenObject();
  EXPECT_EQ(block->getName(), L"Clip_1");
  EXPECT_EQ(block->origin(), OdGePoint3d(1, 2, 0));
  EXPECT_EQ(block->entityIds().size(), 3u);
  EXPECT_EQ(entityCount(existing), 1u);
  EXPECT_FALSE(OdDbSymbolTable::findRecord(dest->getLayerTableId(), L"Red").isNull());
  EXPECT_EQ(entityCount(src->getModelSpaceId()), 3u);
}

TEST_F(Clone, InsertIntoModelSpaceTransforms)
{
  dest->insert(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)), src.get());
  ASSERT_EQ(entityCount(dest->getModelSpaceId()), 3u);
  // The first entity is the copy of the fixture's line, as the order in model space is kept. Its
  // start moves from (0, 0, 0) to (100, 0, 0).
  OdDbLinePtr copy = OdDbBlockTableRecordPtr(dest->getModelSpaceId().safeOpenObject())->entityIds()[0].safeOpenObject();
  EXPECT_EQ(copy->startPoint(), OdGePoint3d(100, 0, 0));
}

// Covers two forms. With a list, the new drawing gets only those entities and the records they
// need, so the text style "Mono" is absent; the given point becomes INSBASE and does not shift the
// geometry. Without a list, the whole drawing is copied, header values included.
TEST_F(Clone, WblockOfSelectionAndOfTheWholeDrawing)
{
  src->updateExt();
  OdDbDatabasePtr part = src->wblock({line}, OdGePoint3d(3, 4, 5));
  EXPECT_EQ(part->getINSBASE(), OdGePoint3d(3, 4, 5));
  EXPECT_EQ(part->getEXTMIN(), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(part->getEXTMAX(), OdGePoint3d(0, 10, 0));
  ASSERT_EQ(entityCount(part->getModelSpaceId()), 1u);
  EXPECT_TRUE(OdDbSymbolTable::findRecord(part->getTextStyleTableId(), L"Mono").isNull());

  src->setLTSCALE(2.5);
  OdDbDatabasePtr whole = src->wblock();
  EXPECT_EQ(whole->numObjects(), src->numObjects());
  EXPECT_EQ(whole->getLTSCALE(), 2.5);
  EXPECT_EQ(entityCount(whole->getModelSpaceId()), 3u);
  // The full copy keeps the handles of the source, so a source handle finds its counterpart
  // directly, with no mapping needed.
  const OdDbObjectId lineCopy = whole->getOdDbObjectId(line.getHandle());
  ASSERT_FALSE(lineCopy.isNull());
  OdDbEntityPtr e = lineCopy.safeOpenObject();
  EXPECT_EQ(e->ownerId(), whole->getModelSpaceId());
  EXPECT_EQ(e->layerId().database(), whole.get());
  EXPECT_EQ(e->layerId().getHandle(), red.getHandle());
  EXPECT_EQ(whole->getLayerZeroId().getHandle(), src->getLayerZeroId().getHandle());
  // New objects of the copy do not take handles of the source's objects.
  OdDbObjectId added = addLine(whole->getModelSpaceId(), whole->getLayerZeroId(), 7);
  EXPECT_TRUE(src->getOdDbObjectId(added.getHandle()).isNull());
}
} // namespace

namespace
{
// Looking up a layer by name needs a drawing to search. A loose line has none and reports
// eNotInDatabase until setDatabaseDefaults supplies one. Failures come back as codes, and the
// unknown name "nowhere" leaves the layer set earlier in place, as the last check shows.
TEST(EntityNames, AnEntityOutsideADrawingFindsNamesInTheDrawingOfItsDefaults)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  const OdDbObjectId walls = addLayer(db.get(), L"walls", 2);
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_EQ(line->setLayer(L"walls"), eNotInDatabase);
  line->setDatabaseDefaults(db.get());
  EXPECT_EQ(line->setLayer(L"walls"), eOk);
  EXPECT_EQ(line->setLayer(L"nowhere"), eKeyNotFound);
  EXPECT_EQ(line->setLinetype(L"Continuous"), eOk);
  append(db->getModelSpaceId(), line);
  EXPECT_EQ(line->layerId(), walls);
}
} // namespace

namespace
{
// An empty model space gives a reversed box, with the minimum at 1e20 and the maximum at -1e20.
// Lines at x = -2 and x = 30 then give (-2, 0) to (30, 10), while the one at 500 is in paper space
// and does not count. After the erase the maximum falls back to -2, so the box is computed anew
// and not merely widened.
TEST(Extents, UpdateExtTakesTheBoxOfModelSpace)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  db->updateExt();
  EXPECT_EQ(db->getEXTMIN(), OdGePoint3d(1e20, 1e20, 1e20));
  EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(-1e20, -1e20, -1e20));
  addLine(db->getModelSpaceId(), db->getLayerZeroId(), -2);
  const OdDbObjectId far = addLine(db->getModelSpaceId(), db->getLayerZeroId(), 30);
  addLine(db->getPaperSpaceId(), db->getLayerZeroId(), 500);
  db->updateExt();
  EXPECT_EQ(db->getEXTMIN(), OdGePoint3d(-2, 0, 0));
  EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(30, 10, 0));
  OdDbEntityPtr(far.safeOpenObject(OdDb::kForWrite))->erase();
  db->updateExt();
  EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(-2, 10, 0));
}
} // namespace

#include "OdDbDictionary.h"
#include "OdDbGroup.h"

#include <QTemporaryDir>

namespace
{
// A group and its entities refer to each other: the group lists the entities, and each entity
// names the group among its persistent reactors. That link lets the count follow an erase from 2
// to 1 and back to 2 on undo, and both directions must survive writing and reading.
TEST(Groups, FollowTheirEntitiesThroughEraseUndoAndFiles)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  const OdDbObjectId a = addLine(db->getModelSpaceId(), db->getLayerZeroId(), 1);
  const OdDbObjectId b = addLine(db->getModelSpaceId(), db->getLayerZeroId(), 2);
  OdDbObjectId groupId;
  {
    OdDbDictionaryPtr groups = db->getGroupDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    OdDbGroupPtr g = OdDbGroup::createObject();
    // setAt comes before the appends because it yields the group's id, which is what the entities
    // then hold as their reactor.
    groupId = groups->setAt(L"Pair", g);
    g->append(a);
    g->append(b);
    g->setDescription(L"two lines");
  }
  EXPECT_EQ(OdDbEntityPtr(a.safeOpenObject())->getPersistentReactors(), std::vector<OdDbObjectId>{groupId});
  OdDbDatabasePtr other = new OdDbDatabase();
  const OdDbObjectId foreign = addLine(other->getModelSpaceId(), other->getLayerZeroId(), 3);
  // An entity of another drawing is refused, since a group can list only entities of its own
  // drawing.
  EXPECT_THROW(OdDbGroupPtr(groupId.safeOpenObject(OdDb::kForWrite))->append(foreign), OdError);

  db->startUndoRecord();
  OdDbEntityPtr(a.safeOpenObject(OdDb::kForWrite))->erase();
  EXPECT_EQ(OdDbGroupPtr(groupId.safeOpenObject())->numEntities(), 1);
  db->undo();
  EXPECT_EQ(OdDbGroupPtr(groupId.safeOpenObject())->numEntities(), 2);

  // Renaming the group also changes its key in the dictionary, which is why it is looked up as
  // "Twins" after reading the file and no longer as "Pair".
  EXPECT_EQ(OdDbGroupPtr(groupId.safeOpenObject(OdDb::kForWrite))->setName(L"Twins"), eOk);
  QTemporaryDir dir;
  const OdString path(dir.filePath("groups.dxf"));
  db->writeFile(path);
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(path);
  OdDbDictionaryPtr groups = back->getGroupDictionaryId().safeOpenObject();
  OdDbGroupPtr g = OdDbGroup::cast(groups->getAt(L"Twins", OdDb::kForRead).get());
  ASSERT_TRUE(g.get());
  EXPECT_EQ(g->name(), L"Twins");
  EXPECT_EQ(g->description(), L"two lines");
  const auto ids = g->allEntityIds();
  ASSERT_EQ(ids.size(), 2u);
  // Ids belong to one open drawing, so the entities read back are matched by handle. The reactor
  // is compared with the id that the group has in the new drawing.
  EXPECT_EQ(ids[0].getHandle(), a.getHandle());
  EXPECT_EQ(OdDbEntityPtr(ids[1].safeOpenObject())->getPersistentReactors(), std::vector<OdDbObjectId>{g->objectId()});
}
} // namespace

#include "OdRxEventReactor.h"

namespace
{
// Leaves layer "Red" of the origin alone, as a table copy that keeps the destination's does.
class KeepRed : public OdRxEventReactor
{
public:
  std::vector<std::string> events;
  // Must be set before the reactor is registered, as beginWblockObjects uses it as the key of its
  // pair.
  OdDbObjectId red;
  // Reference counting is left empty because the reactor lives on the test's stack and must not be
  // deleted by whoever releases it.
  void addRef() override {}
  void release() override {}
  void beginDeepClone(OdDbDatabase*, OdDbIdMapping&) override { events.push_back("begin"); }
  // Runs before any record has been cloned, so the pair added here decides where "Red" goes. It
  // maps the origin's layer to the record of that name in the destination, which must already
  // exist by then.
  void beginWblockObjects(OdDbDatabase* from, OdDbIdMapping& m) override
  {
    events.push_back("wblock");
    m.assign(OdDbIdPair(red, OdDbSymbolTable::findRecord(m.destDb()->getLayerTableId(), L"Red"), false, true, true));
  }
  void beginDeepCloneXlation(OdDbIdMapping&) override { events.push_back("xlation"); }
  void endDeepClone(OdDbIdMapping&) override { events.push_back("end"); }
  void beginInsert(OdDbDatabase*, const OdString&, OdDbDatabase*) override { events.push_back("insert"); }
  void endInsert(OdDbDatabase*) override { events.push_back("inserted"); }
};

TEST_F(Clone, EventReactorsSeeEachStepAndMayChangeTheMapping)
{
  KeepRed reactor;
  reactor.red = red;
  const OdDbObjectId destRed = addLayer(dest.get(), L"Red", 5);
  odedEditor()->addReactor(&reactor);
  OdDbIdMappingPtr m = wblockInto(OdDb::kDrcReplace, {line});
  // The editor outlives this test and the reactor does not, so it has to be taken off before it
  // goes out of scope.
  odedEditor()->removeReactor(&reactor);
  EXPECT_EQ(reactor.events, (std::vector<std::string>{"begin", "wblock", "xlation", "end"}));
  EXPECT_EQ(layerColor(destRed), 5) << "the reactor's pair wins over replace";
  EXPECT_EQ(OdDbEntityPtr(m->lookup(line).safeOpenObject())->layerId(), destRed);
}
} // namespace

namespace
{
// The last argument of deepCloneObjects defers translation. The first call copies the reference
// and leaves its block id waiting; the second copies "Inner" and then translates both, so the
// copied reference points to the copied block. Translated at once, it would have kept the original
// "Inner", as a single clone of the reference does.
TEST_F(Clone, DeferredTranslationSeesTheClonesOfLaterCalls)
{
  OdDbIdMappingPtr m = OdDbIdMapping::createObject(OdDb::kDcCopy, src.get());
  src->deepCloneObjects({showId}, src->getModelSpaceId(), *m, true);
  src->deepCloneObjects({inner}, src->getBlockTableId(), *m, false);
  const OdDbObjectId innerCopy = m->lookup(inner);
  EXPECT_EQ(nameOf(innerCopy), L"$0$Inner");
  EXPECT_EQ(entityCount(innerCopy), 2u);
  EXPECT_EQ(OdDbBlockReferencePtr(m->lookup(showId).safeOpenObject())->blockTableRecord(), innerCopy);

  // A mapping dropped while translation waits finishes it.
  OdDbObjectId lineCopy;
  {
    OdDbIdMappingPtr waiting = OdDbIdMapping::createObject(OdDb::kDcCopy, src.get());
    src->deepCloneObjects({line}, src->getModelSpaceId(), *waiting, true);
    lineCopy = waiting->lookup(line);
    // Deleting the pair makes the mapping forget the copy, but the copy itself remains in the
    // drawing. Its id is therefore fetched beforehand, and its layer must still be right after the
    // mapping has gone.
    EXPECT_TRUE(waiting->del(line));
    EXPECT_TRUE(waiting->lookup(line).isNull());
  }
  EXPECT_EQ(OdDbEntityPtr(lineCopy.safeOpenObject())->layerId(), red);
}
} // namespace

namespace
{
TEST_F(Clone, AFailedCloneLeavesNothingBehind)
{
  // A layer cannot go into the block table: the line cloned before it is taken back.
  OdDbIdMappingPtr m = OdDbIdMapping::createObject(OdDb::kDcWblkObjects, dest.get());
  // "Inner" fits the block table and is cloned first; "Red" then fails. The whole call is taken
  // back, including the layer that came along with "Inner" and the pairs entered in the mapping.
  EXPECT_THROW(src->wblockCloneObjects({inner, red}, dest->getBlockTableId(), *m, OdDb::kDrcIgnore), OdError);
  EXPECT_TRUE(OdDbSymbolTable::findRecord(dest->getBlockTableId(), L"Inner").isNull());
  EXPECT_TRUE(OdDbSymbolTable::findRecord(dest->getLayerTableId(), L"InnerLayer").isNull());
  EXPECT_TRUE(m->lookup(inner).isNull());
  // Counts only records that are not erased, as those taken back may still be listed. The two that
  // remain are the model and paper space blocks a new drawing starts with.
  size_t live = 0;
  for (OdDbObjectId id : OdDbBlockTablePtr(dest->getBlockTableId().safeOpenObject())->recordIds())
    live += id.isErased() ? 0 : 1;
  EXPECT_EQ(live, 2u);
}
} // namespace

#include "OdResBuf.h"

namespace
{
// Extended data stores a reference as a bare handle, which would mean a different object, or none,
// in the destination. The text is cloned in the same call as the line, so the mapping has a pair
// for it and the handle can be rewritten. The application name must be registered in the source
// first, and its registration travels along.
TEST_F(Clone, HandlesInXDataFollowTheirClones)
{
  src->registerApp(L"LINK");
  OdResBufPtr head = OdResBuf::newRb(OdResBuf::kDxfRegAppName);
  head->setString(L"LINK");
  OdResBufPtr handle = OdResBuf::newRb(OdResBuf::kDxfXdHandle);
  handle->setHandle(textId.getHandle());
  head->setNext(handle.get());
  OdDbEntityPtr(line.safeOpenObject(OdDb::kForWrite))->setXData(head);

  OdDbIdMappingPtr m = wblockInto(OdDb::kDrcIgnore, {line, textId});
  OdResBufPtr copied = OdDbEntityPtr(m->lookup(line).safeOpenObject())->xData(L"LINK");
  ASSERT_TRUE(copied.get() && copied->next().get());
  EXPECT_EQ(copied->next()->getHandle(), m->lookup(textId).getHandle());
  EXPECT_FALSE(OdDbSymbolTable::findRecord(dest->getRegAppTableId(), L"LINK").isNull());
}
} // namespace

#include "OdDbXrecord.h"

namespace
{
// Only the line is requested, yet model space of the destination ends with two entities. The way
// leads from the line to its extension dictionary, to the record "NOTE" and through its 340 item
// to the text. Each link is checked on the copy: the dictionary is owned by the copied line and
// the record holds the id of the copied text.
TEST_F(Clone, HardReferencesTakeTheirObjectsAlong)
{
  // The line's extension dictionary holds a record that points at the text.
  {
    OdDbEntityPtr e = line.safeOpenObject(OdDb::kForWrite);
    OdDbDictionaryPtr ext = e->createExtensionDictionary().safeOpenObject(OdDb::kForWrite);
    OdDbXrecordPtr rec = OdDbXrecord::createObject();
    OdResBufPtr item = OdResBuf::newRb(340);
    item->setObjectId(textId);
    rec->setFromRbChain(item);
    ext->setAt(L"NOTE", rec);
  }
  OdDbIdMappingPtr m = wblockInto(OdDb::kDrcIgnore, {line});
  const OdDbObjectId textCopy = m->lookup(textId);
  ASSERT_FALSE(textCopy.isNull());
  EXPECT_EQ(textCopy.database(), dest.get());
  EXPECT_EQ(entityCount(dest->getModelSpaceId()), 2u);
  OdDbEntityPtr lineCopy = m->lookup(line).safeOpenObject();
  OdDbDictionaryPtr ext = lineCopy->extensionDictionary().safeOpenObject();
  EXPECT_EQ(ext->ownerId(), lineCopy->objectId());
  OdDbXrecordPtr rec = ext->getAt(L"NOTE", OdDb::kForRead);
  ASSERT_TRUE(rec.get());
  EXPECT_EQ(rec->rbChain()->getObjectId(), textCopy);
}

TEST_F(Clone, AnOwnerCycleEndsTheReferencesItHolds)
{
  // A damaged drawing: the extension dictionary names a dictionary that owns itself.
  OdDbObjectId loop;
  {
    OdDbEntityPtr e = line.safeOpenObject(OdDb::kForWrite);
    OdDbDictionaryPtr ext = e->createExtensionDictionary().safeOpenObject(OdDb::kForWrite);
    OdDbDictionaryPtr self = OdDbDictionary::createObject();
    // The dictionary gets its id by being entered, and only then can it be made its own owner. The
    // entry in the extension dictionary stays, so the clone meets the loop while following the
    // line's references.
    loop = ext->setAt(L"LOOP", self);
    self->setOwnerId(loop);
  }
  OdDbIdMappingPtr m = wblockInto(OdDb::kDrcIgnore, {line});
  OdDbEntityPtr lineCopy = m->lookup(line).safeOpenObject();
  // The damage stays local: the line and its extension dictionary are still copied.
  EXPECT_FALSE(lineCopy->extensionDictionary().isNull());
  EXPECT_TRUE(m->lookup(loop).isNull()) << "what has no owner outside its cycle stays behind";
}
} // namespace

namespace
{
// Both runs copy "Red" while neither has been completed, so the second must allow for the copy
// that the first has already made. Releasing the mappings completes the runs one after the other,
// and the results are "$0$Red" and "$1$Red".
TEST_F(Clone, RecordsClonedInOneDeferredRunTakeDistinctNames)
{
  OdDbIdMappingPtr first = OdDbIdMapping::createObject(OdDb::kDcCopy, src.get());
  src->deepCloneObjects({red}, src->getLayerTableId(), *first, true);
  OdDbIdMappingPtr second = OdDbIdMapping::createObject(OdDb::kDcCopy, src.get());
  src->deepCloneObjects({red}, src->getLayerTableId(), *second, true);
  first = nullptr;
  second = nullptr;
  std::set<std::wstring> names;
  // Inserting into the set reports false for a name seen before, so one pass over the table finds
  // any duplicate among the layers.
  for (OdDbObjectId id : OdDbLayerTablePtr(src->getLayerTableId().safeOpenObject())->recordIds())
    EXPECT_TRUE(names.insert(nameOf(id)).second) << nameOf(id).size();
  EXPECT_TRUE(names.count(L"$0$Red") && names.count(L"$1$Red"));
}
} // namespace

namespace
{
// The order of the two releases is the point. The fixture gives up the source first, while the
// copied line still waits for its layer; dropping the mapping then completes the translation,
// which needs the source's "Red". The id of the copy belongs to dest and remains valid.
TEST_F(Clone, AWaitingTranslationKeepsItsOriginAlive)
{
  OdDbIdMappingPtr m = OdDbIdMapping::createObject(OdDb::kDcWblkObjects, dest.get());
  src->wblockCloneObjects({line}, dest->getModelSpaceId(), *m, OdDb::kDrcIgnore, true);
  const OdDbObjectId copy = m->lookup(line);
  src = nullptr;
  m = nullptr;
  EXPECT_EQ(nameOf(OdDbEntityPtr(copy.safeOpenObject())->layerId()), L"Red");
}
} // namespace

namespace
{
TEST_F(Clone, AnAnonymousBlockIsNeverTheDestinationsOfTheSameName)
{
  // Both drawings hold a "*U1"; the copy of the origin's comes as a new block of its own.
  const OdDbObjectId srcAnon = addRecord<OdDbBlockTableRecord>(src->getBlockTableId(), L"*U1");
  addLine(srcAnon, red, 3);
  OdDbBlockReferencePtr show = OdDbBlockReference::createObject();
  show->setBlockTableRecord(srcAnon);
  const OdDbObjectId showAnon = append(src->getModelSpaceId(), show);
  const OdDbObjectId destAnon = addRecord<OdDbBlockTableRecord>(dest->getBlockTableId(), L"*U1");
  // The destination is not renewed between the modes, so each pass adds another anonymous block.
  // The exact number is therefore left open and only the "*U" start is checked, along with the
  // name not being "*U1".
  for (OdDb::DuplicateRecordCloning drc : {OdDb::kDrcIgnore, OdDb::kDrcReplace, OdDb::kDrcUnmangleName})
  {
    OdDbIdMappingPtr m = wblockInto(drc, {showAnon});
    const OdDbObjectId block = OdDbBlockReferencePtr(m->lookup(showAnon).safeOpenObject())->blockTableRecord();
    EXPECT_NE(block, destAnon);
    EXPECT_EQ(entityCount(block), 1u);
    // Under kDrcReplace a match by name would have filled this block with the source's line,
    // giving 1 instead of 0.
    EXPECT_EQ(entityCount(destAnon), 0u) << "the destination's block is left alone";
    EXPECT_EQ(nameOf(block).substr(0, 2), L"*U");
    EXPECT_NE(nameOf(block), L"*U1");
  }
  // Within its drawing the copy of a reference keeps its block; a copy of the block itself is
  // anonymous again.
  OdDbIdMappingPtr m = OdDbIdMapping::createObject(OdDb::kDcCopy, src.get());
  src->deepCloneObjects({srcAnon}, src->getBlockTableId(), *m);
  // The source holds "*U1" already, so the copy takes the next free number instead of a mangled
  // name such as "$0$*U1".
  EXPECT_EQ(nameOf(m->lookup(srcAnon)), L"*U2");
}
} // namespace
