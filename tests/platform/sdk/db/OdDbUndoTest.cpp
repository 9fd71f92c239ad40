#include "OdDbDatabase.h"
#include "OdDbLayerTable.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbObjectExtras.h"
#include "OdDbUndoRecordName.h"

#include <gtest/gtest.h>

// The undo model that commands rely on, rule by rule. Each test changes the colour of layers
// (one field of one object) and the header, and reads back what undo and redo give.
namespace
{
class Undo : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db = new OdDbDatabase();
    for (const wchar_t* name : {L"A", L"B", L"C"})
    {
      OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
      OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
      rec->setName(name);
      rec->setColor(color(1));
      layers.push_back(table->add(rec));
    }
  }

  static OdCmColor color(int index)
  {
    OdCmColor c;
    c.setColorIndex(OdUInt16(index));
    return c;
  }

  void paint(int layer, int index)
  {
    OdDbLayerTableRecordPtr rec = layers[size_t(layer)].safeOpenObject(OdDb::kForWrite);
    rec->setColor(color(index));
  }

  int colorOf(int layer) const
  {
    OdDbLayerTableRecordPtr rec = layers[size_t(layer)].safeOpenObject(OdDb::kForRead, true);
    return rec->color().colorIndex();
  }

  // A command: one record, one change.
  void command(int layer, int index)
  {
    db->startUndoRecord();
    paint(layer, index);
  }

  OdResult undoCode()
  {
    try
    {
      db->undo();
      return eOk;
    }
    catch (const OdError& e)
    {
      return e.code();
    }
  }

  OdDbDatabasePtr db;
  std::vector<OdDbObjectId> layers;
};
} // namespace

TEST_F(Undo, RecordsUndoAndRedoInOrder)
{
  EXPECT_FALSE(db->hasUndo()) << "building the drawing is no step";
  command(0, 2);
  command(0, 3);
  command(1, 4);
  EXPECT_TRUE(db->hasUndo());
  db->undo();
  EXPECT_EQ(colorOf(1), 1);
  EXPECT_EQ(colorOf(0), 3);
  db->undo();
  EXPECT_EQ(colorOf(0), 2);
  EXPECT_TRUE(db->hasRedo());
  db->redo();
  EXPECT_EQ(colorOf(0), 3);
  db->redo();
  EXPECT_EQ(colorOf(1), 4);
  EXPECT_FALSE(db->hasRedo());
  EXPECT_THROW(db->redo(), OdError);
  db->undo();
  db->undo();
  db->undo();
  EXPECT_EQ(colorOf(0), 1);
  EXPECT_FALSE(db->hasUndo());
  EXPECT_EQ(undoCode(), eNoUndoRecord);
}

TEST_F(Undo, ARecordSavesAnObjectOnceAndRestoresItsFirstState)
{
  db->startUndoRecord();
  paint(0, 2);
  paint(0, 3);
  paint(0, 4);
  db->undo();
  EXPECT_EQ(colorOf(0), 1);
}

TEST_F(Undo, AChangeAfterUndoClearsRedo)
{
  command(0, 2);
  db->undo();
  EXPECT_TRUE(db->hasRedo());
  db->startUndoRecord();
  EXPECT_TRUE(db->hasRedo()) << "an empty record changes nothing";
  paint(1, 5);
  EXPECT_FALSE(db->hasRedo());
  // A change without a new record after undo is a step of its own.
  command(2, 6);
  db->undo();
  paint(2, 7);
  db->undo();
  EXPECT_EQ(colorOf(2), 1);
  EXPECT_EQ(colorOf(1), 5);
}

TEST_F(Undo, OpenBlockUndoesSubRecordsThenStopsAtItsStart)
{
  command(2, 9); // before the block
  db->blockUndoRecording(true);
  EXPECT_TRUE(db->isUndoBlockStarted());
  paint(0, 2);
  db->startUndoRecord();
  paint(1, 3);
  db->undo();
  EXPECT_EQ(colorOf(1), 1) << "the newest sub-record";
  EXPECT_EQ(colorOf(0), 2);
  db->undo();
  EXPECT_EQ(colorOf(0), 1);
  EXPECT_EQ(undoCode(), eUndoGroupStart);
  EXPECT_EQ(colorOf(2), 9) << "nothing before the block is touched";
  db->blockUndoRecording(false);
  EXPECT_FALSE(db->isUndoBlockStarted());
  db->undo();
  EXPECT_EQ(colorOf(2), 1);
}

TEST_F(Undo, ClosedBlockIsOneStep)
{
  db->blockUndoRecording(true);
  paint(0, 2);
  db->startUndoRecord();
  paint(1, 3);
  db->startUndoRecord();
  paint(0, 4);
  db->blockUndoRecording(false);
  command(2, 5);
  EXPECT_EQ(db->numUndoRecords(), 2);
  db->undo();
  EXPECT_EQ(colorOf(2), 1);
  db->undo();
  EXPECT_EQ(colorOf(0), 1);
  EXPECT_EQ(colorOf(1), 1);
  EXPECT_FALSE(db->hasUndo());
  db->redo();
  EXPECT_EQ(colorOf(0), 4);
  EXPECT_EQ(colorOf(1), 3);
}

TEST_F(Undo, MarksAndUndoBack)
{
  command(0, 2);
  db->startUndoRecord();
  db->setUndoMark();
  paint(1, 3);
  command(2, 4);
  EXPECT_EQ(db->getUNDOMARKS(), 1);
  db->undoBack();
  EXPECT_EQ(colorOf(2), 1);
  EXPECT_EQ(colorOf(1), 1);
  EXPECT_EQ(colorOf(0), 2) << "changes before the mark stay";
  EXPECT_EQ(db->getUNDOMARKS(), 0);
  // A mark on a record without changes is still a place to go back to.
  db->startUndoRecord();
  db->setUndoMark();
  command(1, 7);
  db->undoBack();
  EXPECT_EQ(colorOf(1), 1);
  EXPECT_EQ(colorOf(0), 2);
}

TEST_F(Undo, UndoBackStopsAtAnOpenGroup)
{
  command(0, 2);
  db->setUndoMark();
  db->blockUndoRecording(true);
  paint(1, 3);
  db->undo();
  try
  {
    db->undoBack();
    FAIL();
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eUndoGroupStart);
  }
  EXPECT_EQ(colorOf(0), 2);
}

TEST_F(Undo, EraseAndNewObjectsAreUndone)
{
  db->startUndoRecord();
  {
    OdDbObjectPtr o = layers[0].safeOpenObject(OdDb::kForWrite);
    o->erase();
  }
  OdDbObjectId added;
  {
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
    rec->setName(L"New");
    added = table->add(rec);
  }
  db->undo();
  EXPECT_FALSE(layers[0].isErased());
  EXPECT_TRUE(added.isErased());
  OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject();
  EXPECT_FALSE(table->has(L"New"));
  EXPECT_TRUE(table->has(L"A"));
  table = nullptr;
  db->redo();
  EXPECT_TRUE(layers[0].isErased());
  EXPECT_FALSE(added.isErased());
  EXPECT_EQ(OdDbSymbolTableRecord::nameOf(added), OdString(L"New"));
}

TEST_F(Undo, HandOverToIsUndone)
{
  db->startUndoRecord();
  OdDbLayerTableRecordPtr replacement = OdDbLayerTableRecord::createObject();
  {
    OdDbLayerTableRecordPtr old = layers[0].safeOpenObject(OdDb::kForWrite);
    replacement->setName(L"A");
    replacement->setColor(color(6));
    EXPECT_EQ(old->handOverTo(replacement), eOk);
    EXPECT_TRUE(old->objectId().isNull());
  }
  EXPECT_EQ(replacement->objectId(), layers[0]);
  replacement = nullptr;
  EXPECT_EQ(colorOf(0), 6);
  const OdDbHandle handle = layers[0].getHandle();
  db->undo();
  EXPECT_EQ(colorOf(0), 1);
  EXPECT_EQ(layers[0].getHandle(), handle);
  db->redo();
  EXPECT_EQ(colorOf(0), 6);
}

TEST_F(Undo, HeaderVariablesAreRecorded)
{
  db->startUndoRecord();
  db->setFILLETRAD(5);
  db->setCLAYER(layers[1]);
  db->undo();
  EXPECT_DOUBLE_EQ(db->getFILLETRAD(), 0);
  EXPECT_EQ(db->getCLAYER(), db->getLayerZeroId());
  db->redo();
  EXPECT_DOUBLE_EQ(db->getFILLETRAD(), 5);
  EXPECT_EQ(db->getCLAYER(), layers[1]);
}

TEST_F(Undo, DisabledRecordingAndClearUndo)
{
  db->startUndoRecord();
  db->disableUndoRecording(true);
  paint(0, 2);
  db->disableUndoRecording(false);
  EXPECT_EQ(db->numUndoRecords(), 1) << "the step, without the change";
  db->undo();
  EXPECT_EQ(colorOf(0), 2);
  command(0, 3);
  db->clearUndo();
  EXPECT_FALSE(db->hasUndo());
  EXPECT_FALSE(db->hasRedo());
}

TEST_F(Undo, AbortedTransactionGivesBackTheObjects)
{
  command(0, 2);
  db->startTransaction();
  paint(0, 5);
  paint(1, 6);
  db->startTransaction();
  paint(2, 7);
  db->endTransaction();
  EXPECT_EQ(db->numActiveTransactions(), 1);
  db->abortTransaction();
  EXPECT_EQ(colorOf(0), 2);
  EXPECT_EQ(colorOf(1), 1);
  EXPECT_EQ(colorOf(2), 1) << "the inner, ended transaction is part of the outer";
  EXPECT_THROW(db->endTransaction(), OdError);
  db->undo();
  EXPECT_EQ(colorOf(0), 1);
}

// Tables find records through an index of their names: it follows renames, undo and redo.
TEST_F(Undo, TableLookupFollowsRenamesAndUndo)
{
  auto find = [&](const wchar_t* name) {
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject();
    return table->getAt(name);
  };
  auto rename = [&](int layer, const wchar_t* name) {
    OdDbLayerTableRecordPtr rec = layers[size_t(layer)].safeOpenObject(OdDb::kForWrite);
    rec->setName(name);
  };
  ASSERT_EQ(find(L"a"), layers[0]);
  rename(0, L"Walls");
  EXPECT_TRUE(find(L"A").isNull());
  EXPECT_EQ(find(L"WALLS"), layers[0]);

  db->startUndoRecord();
  rename(0, L"Roof");
  OdDbObjectId floor;
  {
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
    rec->setName(L"Floor");
    floor = table->add(rec);
  }
  EXPECT_EQ(find(L"roof"), layers[0]);
  db->undo();
  EXPECT_EQ(find(L"walls"), layers[0]);
  EXPECT_TRUE(find(L"Roof").isNull());
  EXPECT_TRUE(find(L"Floor").isNull());
  db->redo();
  EXPECT_EQ(find(L"ROOF"), layers[0]);
  EXPECT_EQ(find(L"floor"), floor);
  EXPECT_TRUE(find(L"Walls").isNull());
  OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject();
  EXPECT_TRUE(table->has(floor));
  EXPECT_EQ(table->recordIds().size(), 5u) << "0, Roof, B, C and Floor";
}

namespace
{
// Runs a sequence of undo calls on layer A, each change giving it the next colour (2, 3, ...):
// r startUndoRecord, c change, B and b a block begun and ended, G and g a command group begun
// and ended, f a command group ended by reverting it, u undo, U undo that must meet the start
// of a group (290), N undo with nothing left, x redo.
struct Sequence
{
  const char* steps;
  int colour; // of layer A at the end
  int records; // steps left in the history
};

class UndoSequence : public Undo, public ::testing::WithParamInterface<Sequence>
{
};
} // namespace

TEST_P(UndoSequence, GivesTheColourAndTheSteps)
{
  int next = 2;
  for (const char* s = GetParam().steps; *s; ++s)
  {
    SCOPED_TRACE(std::string("at ") + *s + " of " + GetParam().steps);
    switch (*s)
    {
    case 'r': db->startUndoRecord(); break;
    case 'c': paint(0, next++); break;
    case 'B': db->blockUndoRecording(true); break;
    case 'b': db->blockUndoRecording(false); break;
    case 'G': db->beginCommandUndo(); break;
    case 'g': db->endCommandUndo(false); break;
    case 'f': db->endCommandUndo(true); break;
    case 'u': EXPECT_EQ(undoCode(), eOk); break;
    case 'U': EXPECT_EQ(undoCode(), eUndoGroupStart); break;
    case 'N': EXPECT_EQ(undoCode(), eNoUndoRecord); break;
    case 'x': db->redo(); break;
    default: FAIL() << "no such step";
    }
  }
  EXPECT_EQ(colorOf(0), GetParam().colour);
  EXPECT_EQ(db->numUndoRecords(), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(Steps, UndoSequence,
                         ::testing::Values(
                           // Every record is a step, an empty one too.
                           Sequence{"rcrcu", 2, 1}, Sequence{"rcru", 2, 1}, Sequence{"rcruu", 1, 0},
                           Sequence{"rrrcuuuN", 1, 0},
                           // A command group is one step once it ends, even an empty one.
                           Sequence{"Grcrcgu", 1, 0}, Sequence{"Gg", 1, 1}, Sequence{"rcGgu", 2, 1},
                           // Inside a group each record undoes alone, down to the group's start.
                           Sequence{"GrcrcuuU", 1, 1}, Sequence{"GcrcuuU", 1, 0},
                           // A block inside a group or block is one step there once closed.
                           Sequence{"GBrcrcbrcuuU", 1, 0}, Sequence{"BBrcrcbuU", 1, 0},
                           Sequence{"BBrcrcbrcbu", 1, 0},
                           // A block opened right after a record starts at that record.
                           Sequence{"rcrBrcbuu", 1, 0},
                           // The end of a group closes the blocks its command left open; a
                           // block end never closes a group.
                           Sequence{"GBrcgu", 1, 0}, Sequence{"GbrcuU", 1, 1},
                           // A failed command is reverted and leaves no step.
                           Sequence{"rcGrcrcf", 2, 1}, Sequence{"rcGrcfu", 1, 0},
                           // An open block spans commands; undo stops at its start.
                           Sequence{"BGrcgGrcguuUbu", 1, 0},
                           // Changes after a command are no step and keep redo.
                           Sequence{"Grcgcu", 1, 0}, Sequence{"Grcgucx", 2, 1}),
                         [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.steps); });

TEST_F(Undo, CommandGroupsAreNoBlocks)
{
  db->beginCommandUndo();
  EXPECT_FALSE(db->isUndoBlockStarted());
  db->blockUndoRecording(true);
  EXPECT_TRUE(db->isUndoBlockStarted());
  db->endCommandUndo(false);
  EXPECT_FALSE(db->isUndoBlockStarted()) << "the block the command left open is closed";
  // A block begun by a command that does not group itself stays open across commands.
  db->blockUndoRecording(true);
  db->beginCommandUndo();
  db->endCommandUndo(false);
  EXPECT_TRUE(db->isUndoBlockStarted());
}

namespace
{
// A change that cannot be reverted while `refuse` is set.
class RefusingEntry : public OdDbUndoEntry
{
public:
  explicit RefusingEntry(bool& refuse) : m_refuse(refuse) {}
  std::unique_ptr<OdDbUndoEntry> apply(OdDbDatabaseImpl&) override
  {
    if (m_refuse)
      throw OdError(eInvalidContext, L"refused");
    return std::make_unique<RefusingEntry>(m_refuse);
  }

private:
  bool& m_refuse;
};
} // namespace

TEST_F(Undo, AnUndoThatFailsKeepsItsRecordAndTheDrawing)
{
  bool refuse = true;
  db->startUndoRecord();
  db->impl()->recordEntry(std::make_unique<RefusingEntry>(refuse), false);
  paint(0, 2); // reverted before the refusing entry is reached
  EXPECT_EQ(undoCode(), eInvalidContext);
  EXPECT_EQ(colorOf(0), 2) << "what was reverted before the failure is put back";
  EXPECT_EQ(db->numUndoRecords(), 1);
  EXPECT_FALSE(db->hasRedo());
  refuse = false;
  EXPECT_EQ(undoCode(), eOk);
  EXPECT_EQ(colorOf(0), 1);
  refuse = true;
  EXPECT_THROW(db->redo(), OdError);
  EXPECT_EQ(colorOf(0), 1);
  EXPECT_TRUE(db->hasRedo());
  refuse = false;
  db->redo();
  EXPECT_EQ(colorOf(0), 2);
}

TEST_F(Undo, TheErasedObjectsRecordHoldsTheLatestCommandsErasures)
{
  auto eraseLayer = [&](int layer, bool erasing) {
    OdDbObjectPtr(layers[size_t(layer)].safeOpenObject(OdDb::kForWrite, true))->erase(erasing);
  };
  db->beginCommandUndo();
  eraseLayer(0, true);
  eraseLayer(1, true);
  db->endCommandUndo(false);
  EXPECT_EQ(db->erasedObjects(), (std::vector<OdDbObjectId>{layers[0], layers[1]}));
  // A command that erases nothing leaves the record; un-erasing and undo add nothing.
  db->beginCommandUndo();
  eraseLayer(1, false);
  paint(2, 4);
  db->endCommandUndo(false);
  db->undo();
  EXPECT_EQ(db->erasedObjects(), (std::vector<OdDbObjectId>{layers[0], layers[1]}));
  // The next command that erases starts a new list; erasures with recording off are left out.
  db->beginCommandUndo();
  db->setErasedObjectsRecording(false);
  eraseLayer(2, true);
  db->setErasedObjectsRecording(true);
  EXPECT_EQ(db->erasedObjects().size(), 2u);
  db->endCommandUndo(false);
  db->beginCommandUndo();
  eraseLayer(2, false);
  eraseLayer(2, true);
  db->endCommandUndo(false);
  EXPECT_EQ(db->erasedObjects(), (std::vector<OdDbObjectId>{layers[2]}));
}

TEST_F(Undo, NamedRecordsKeepTheirNameUntilTheNextRecord)
{
  odDbStartNamedUndoRecord(db.get(), L"EditLength");
  paint(0, 2);
  EXPECT_EQ(OdString(L"EditLength"), odDbNewestUndoRecordName(db.get()));
  db->undo();
  EXPECT_EQ(colorOf(0), 1) << "a named record undoes as any other";

  db->blockUndoRecording(true);
  odDbStartNamedUndoRecord(db.get(), L"First");
  paint(0, 3);
  command(1, 4);
  EXPECT_EQ(OdString(), odDbNewestUndoRecordName(db.get()));
  db->blockUndoRecording(false);
  EXPECT_EQ(OdString(L"First"), odDbNewestUndoRecordName(db.get())) << "the closed block keeps its first name";
  db->undo();
  EXPECT_EQ(colorOf(0), 1);
  EXPECT_EQ(colorOf(1), 1);
}
