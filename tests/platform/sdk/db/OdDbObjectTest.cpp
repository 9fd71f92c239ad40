/*
 * Checks the database's objects through their ids: the standard records of a new drawing, handles,
 * symbol tables, open modes, erasing, extended data, dictionaries and system variables. Each test
 * builds its own drawing, and many add a layer with addLayer and open it again from the returned
 * id. Failures are reported in two ways that callers must tell apart: some calls return a result
 * code, others throw OdError, and where the reason matters the test catches the error and compares
 * its code. A pointer's lifetime is the time its object is open, so blocks and assignments of
 * nullptr are part of what is tested.
 */
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbRegAppTable.h"
#include "OdResBuf.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
OdDbObjectId addLayer(OdDbDatabase* db, const OdString& name)
{
  OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
  rec->setName(name);
  return table->add(rec);
}

// Notes a database's notifications as words in the order they arrive, so that a test can compare
// the whole sequence at once.
struct Recorder : OdDbDatabaseReactor
{
  std::vector<std::string> events;
  void objectAppended(const OdDbDatabase*, const OdDbObject*) override { events.push_back("appended"); }
  void objectModified(const OdDbDatabase*, const OdDbObject*) override { events.push_back("modified"); }
  // Erasing and bringing back arrive through this same callback, and the flag alone tells them
  // apart.
  void objectErased(const OdDbDatabase*, const OdDbObject*, bool e) override
  {
    events.push_back(e ? "erased" : "unerased");
  }
};
} // namespace

TEST(DbObjects, NewDrawingHasTheStandardRecords)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
  // The spelling differs on purpose from the usual *Model_Space: block names are found whatever
  // their case.
  EXPECT_EQ(blocks->getAt(L"*model_space"), db->getModelSpaceId());
  EXPECT_EQ(blocks->getAt(L"*Paper_Space"), db->getPaperSpaceId());
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
  EXPECT_EQ(layers->getAt(L"0"), db->getLayerZeroId());
  EXPECT_EQ(db->getCLAYER(), db->getLayerZeroId());
  OdDbLinetypeTablePtr lts = db->getLinetypeTableId().safeOpenObject();
  for (const wchar_t* name : {L"BYLAYER", L"byblock", L"Continuous"})
    EXPECT_TRUE(lts->has(name)) << OdString(name).toUtf8();
  OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject();
  EXPECT_TRUE(nod->has(L"ACAD_GROUP"));
  EXPECT_FALSE(db->getLayoutDictionaryId().isNull());
}

TEST(DbObjects, IdsHandlesAndLookup)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbObjectId id = addLayer(db, L"Walls");
  EXPECT_TRUE(id.isValid());
  EXPECT_EQ(id.database(), db.get());
  EXPECT_EQ(db->getOdDbObjectId(id.getHandle()), id);
  // A handle nobody uses gives a null id and does not throw.
  EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle(0xFFFFFF)).isNull());
  // Handles are hexadecimal text in both directions: "1a" reads as 26, and 0x2F is written as
  // "2F", in capitals and without leading zeros.
  EXPECT_EQ(OdDbHandle(OdString(L"1a")).value(), 0x1Au);
  EXPECT_EQ(OdDbHandle(0x2F).ascii(), OdString(L"2F"));
  OdDbObjectId other = addLayer(db, L"Doors");
  // Ids compare in the order of creation here: Walls was added before Doors.
  EXPECT_TRUE(id < other);
  EXPECT_TRUE(OdDbObjectId::kNull.isNull());
  // The two ways of opening differ on failure: openObject gives a null pointer that the caller has
  // to test, safeOpenObject throws.
  EXPECT_TRUE(OdDbObjectId::kNull.openObject().isNull());
  EXPECT_THROW(OdDbObjectId::kNull.safeOpenObject(), OdError);
}

TEST(DbObjects, TableNamesAreCaseInsensitiveAndUnique)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  addLayer(db, L"Walls");
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  EXPECT_TRUE(layers->has(L"WALLS"));
  OdDbLayerTableRecordPtr dup = OdDbLayerTableRecord::createObject();
  dup->setName(L"walls");
  // Caught by hand because the error's code is checked, which EXPECT_THROW does not do. FAIL
  // leaves the test at once if the duplicate goes in.
  try
  {
    layers->add(dup);
    FAIL() << "duplicate added";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eDuplicateKey);
  }
  OdDbLayerTableRecordPtr bad = OdDbLayerTableRecord::createObject();
  // A forbidden character is refused when the name is set, before any table is involved.
  EXPECT_THROW(bad->setName(L"a<b"), OdError);
  // An erased record is found only when asked for.
  OdDbObjectId walls = layers->getAt(L"Walls");
  OdDbObjectPtr rec = walls.safeOpenObject(OdDb::kForWrite);
  rec->erase();
  EXPECT_TRUE(layers->getAt(L"Walls").isNull());
  EXPECT_EQ(layers->getAt(L"Walls", true), walls);
  // The table holds layer 0 and the erased Walls. The default walk passes over erased records, so
  // one is counted.
  int count = 0;
  for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step())
    ++count;
  EXPECT_EQ(count, 1);
}

TEST(DbObjects, OpenModesAreEnforced)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbObjectId id = addLayer(db, L"A");
  {
    OdDbLayerTableRecordPtr rec = id.safeOpenObject();
    EXPECT_TRUE(rec->isReadEnabled());
    EXPECT_FALSE(rec->isWriteEnabled());
    // A write through a pointer opened for read throws. After upgradeOpen the same pointer accepts
    // the same call.
    EXPECT_THROW(rec->setIsFrozen(true), OdError);
    rec->upgradeOpen();
    rec->setIsFrozen(true);
  }
  OdDbLayerTableRecordPtr rec = id.safeOpenObject();
  EXPECT_TRUE(rec->isFrozen());
  // The id opens well as a layer, so what throws is the conversion to a pointer of another class.
  EXPECT_THROW(OdDbBlockTableRecordPtr(id.safeOpenObject()), OdError) << "checked cast";
}

TEST(DbObjects, EraseAndReactors)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  Recorder rec;
  db->addReactor(&rec);
  OdDbObjectId id = addLayer(db, L"A");
  {
    OdDbObjectPtr o = id.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(o->erase(), eOk);
    EXPECT_TRUE(o->isErased());
  }
  // An erased object acts like a missing one for openObject, while safeOpenObject says why through
  // eWasErased.
  EXPECT_TRUE(id.openObject().isNull());
  try
  {
    id.safeOpenObject();
    FAIL();
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eWasErased);
  }
  // The second argument lets an erased object be opened, which is needed to bring it back with
  // erase(false).
  OdDbObjectPtr o = id.safeOpenObject(OdDb::kForWrite, true);
  EXPECT_EQ(o->erase(false), eOk);
  o = nullptr;
  // The database holds a bare pointer to rec. As rec is declared after db it is destroyed first,
  // so it has to be taken off before the test ends.
  db->removeReactor(&rec);
  // The layer table is modified when the record is added; filter to the record's own events.
  std::vector<std::string> got;
  for (const auto& e : rec.events)
    if (e != "modified")
      got.push_back(e);
  EXPECT_EQ(got, (std::vector<std::string>{"appended", "erased", "unerased"}));
}

TEST(DbObjects, XDataNeedsARegisteredApplication)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbObjectId id = addLayer(db, L"A");
  OdDbObjectPtr o = id.safeOpenObject(OdDb::kForWrite);
  // The chain begins with the application's name, and the values for that application follow it.
  // It is used twice below: refused at first, then accepted unchanged once the name is registered.
  OdResBufPtr xd = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString(L"MYAPP"));
  xd->insert(OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, OdString(L"hello")));
  xd->insert(OdResBuf::newRb(OdResBuf::kDxfXdInteger16, OdInt32(42)));
  EXPECT_EQ(o->setXData(xd), eKeyNotFound);
  EXPECT_FALSE(o->isModifiedXData()) << "a refused chain changes nothing";
  db->registerApp(L"MYAPP");
  EXPECT_EQ(o->setXData(xd), eOk);
  EXPECT_TRUE(o->isModifiedXData());
  // Asked for in small letters: application names are matched whatever their case, and the chain
  // gives back the registered spelling.
  OdResBufPtr back = o->xData(L"myapp");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getString(), OdString(L"MYAPP"));
  EXPECT_EQ(back->next()->getString(), OdString(L"hello"));
  EXPECT_EQ(back->next()->next()->getInt16(), 42);
  EXPECT_TRUE(o->xData(L"OTHER").isNull());
  // Only the name removes the application's data.
  EXPECT_EQ(o->setXData(OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString(L"MYAPP"))), eOk);
  EXPECT_TRUE(o->xData(L"MYAPP").isNull());
  // Opened again, the object has not been changed yet.
  o = nullptr;
  o = id.safeOpenObject(OdDb::kForWrite);
  // The flag speaks of the current opening only, not of whether the object ever had its extended
  // data changed.
  EXPECT_FALSE(o->isModifiedXData());
}

TEST(DbObjects, ExtensionDictionaryAndDictionaries)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbObjectId id = addLayer(db, L"A");
  OdDbObjectPtr o = id.safeOpenObject(OdDb::kForWrite);
  OdDbObjectId xd = o->createExtensionDictionary();
  // Asking a second time gives the dictionary that is already there, so callers need not test for
  // one first.
  EXPECT_EQ(o->createExtensionDictionary(), xd);
  OdDbDictionaryPtr dict = xd.safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(dict->ownerId(), id);
  OdDbObjectId sub = dict->setAt(L"Child", OdDbDictionary::createObject());
  EXPECT_EQ(dict->getAt(L"CHILD"), sub);
  EXPECT_EQ(dict->nameAt(sub), OdString(L"Child"));
  // Renaming moves the entry to the new key and leaves no second one behind, which the count
  // confirms.
  EXPECT_TRUE(dict->setName(L"Child", L"Renamed"));
  EXPECT_EQ(dict->numEntries(), 1);
  // The dictionary can be released only once it is empty. The refusal leaves it in place, so the
  // entry can be removed and the call made again.
  EXPECT_EQ(o->releaseExtensionDictionary(), eInvalidContext) << "not empty";
  EXPECT_EQ(dict->remove(L"Renamed"), eOk);
  EXPECT_EQ(o->releaseExtensionDictionary(), eOk);
  EXPECT_TRUE(o->extensionDictionary().isNull());
}

TEST(DbSysVars, TypedAccessByName)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  EXPECT_DOUBLE_EQ(db->getTEXTSIZE(), 2.5);
  db->setFILLETRAD(4.5);
  // Variables are found by name in any case, and the next call shows that the file's spelling with
  // a leading $ works too.
  EXPECT_DOUBLE_EQ(db->getSysVarDouble(L"filletrad"), 4.5);
  db->setSysVarInt(L"$PDMODE", 3);
  EXPECT_EQ(db->getPDMODE(), 3);
  db->setINSBASE(OdGePoint3d(1, 2, 3));
  EXPECT_EQ(db->getINSBASE(), OdGePoint3d(1, 2, 3));
  OdResBufPtr v = db->getSysVar(L"CLAYER");
  EXPECT_EQ(v->getString(), OdString(L"0"));
  db->setSysVarDouble(L"THICKNESS", 2);
  EXPECT_DOUBLE_EQ(db->getTHICKNESS(), 2.0);
  db->setSysVarInt(L"THICKNESS", 3); // an integer is a fine real
  EXPECT_DOUBLE_EQ(db->getTHICKNESS(), 3.0);

  struct Case
  {
    const wchar_t* name;
    std::function<void()> action;
    OdResult code;
  };
  // Each row is one refused access and the code it has to give: an unknown name, a value of the
  // wrong type, a number out of range, or an id of the wrong kind of object. To cover another
  // refusal, add a row.
  const Case cases[] = {
    {L"unknown get", [&] { db->getSysVar(L"NOSUCHVAR"); }, eSystemVariableUnknown},
    {L"unknown set", [&] { db->setSysVarInt(L"NOSUCHVAR", 1); }, eSystemVariableUnknown},
    {L"string to real", [&] { db->setSysVarString(L"FILLETRAD", L"x"); }, eSystemVariableWrongType},
    {L"real to integer", [&] { db->setSysVarDouble(L"PDMODE", 1.5); }, eSystemVariableWrongType},
    {L"point to string", [&] { db->setSysVarPoint(L"MENU", OdGePoint3d()); }, eSystemVariableWrongType},
    {L"string read as point", [&] { db->getSysVarPoint(L"CLAYER"); }, eSystemVariableWrongType},
    {L"integer out of range", [&] { db->setSysVarInt(L"LUPREC", 70000); }, eOutOfRange},
    {L"current layer not a layer", [&] { db->setCLAYER(db->getModelSpaceId()); }, eInvalidInput},
  };
  for (const Case& c : cases)
  {
    try
    {
      c.action();
      // Unlike FAIL, this records the failure and goes on, so the remaining rows still run.
      ADD_FAILURE() << OdString(c.name).toUtf8() << ": no error";
    }
    catch (const OdError& e)
    {
      EXPECT_EQ(e.code(), c.code) << OdString(c.name).toUtf8();
    }
  }
  // The value 3 was set near the top of the test, and the row that tried 1.5 must not have
  // disturbed it.
  EXPECT_EQ(db->getPDMODE(), 3) << "a refused write changes nothing";
}

TEST(DbDictionaries, NamedDictionariesAreFoundOrMadeUnderTheirKeys)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  // The getters share one signature, so they are held as pointers to members, each with the key it
  // must use in the named objects dictionary.
  const std::pair<OdDbObjectId (OdDbDatabase::*)(bool), const wchar_t*> cases[] = {
    {&OdDbDatabase::getTableStyleDictionaryId, L"ACAD_TABLESTYLE"},
    {&OdDbDatabase::getMLeaderStyleDictionaryId, L"ACAD_MLEADERSTYLE"},
    {&OdDbDatabase::getPlotSettingsDictionaryId, L"ACAD_PLOTSETTINGS"},
    {&OdDbDatabase::getPlotStyleNameDictionaryId, L"ACAD_PLOTSTYLENAME"},
    {&OdDbDatabase::getMaterialDictionaryId, L"ACAD_MATERIAL"},
    {&OdDbDatabase::getVisualStyleDictionaryId, L"ACAD_VISUALSTYLE"},
    {&OdDbDatabase::getScaleListDictionaryId, L"ACAD_SCALELIST"},
  };
  for (const auto& c : cases)
  {
    // With true the dictionary is made if missing. The call with false must then find the same
    // one, and so must a lookup by key, which shows that it was filed under the right name.
    const OdDbObjectId made = (db.get()->*c.first)(true);
    ASSERT_FALSE(made.isNull()) << OdString(c.second).toUtf8();
    EXPECT_EQ((db.get()->*c.first)(false), made);
    OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject();
    EXPECT_EQ(nod->getAt(c.second), made);
  }
}
