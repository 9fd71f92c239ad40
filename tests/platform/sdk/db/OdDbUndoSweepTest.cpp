#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbEntity.h"
#include "OdDbSymbolTable.h"
#include "OdGeMatrix3d.h"
#include "OdResBuf.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

// Undo and redo give back every class exactly: each class the registry can create is added,
// changed, undone and redone, and the drawing's file text is compared at every step.
namespace
{
std::string fileText(OdDbDatabase* db, const QTemporaryDir& dir)
{
  const QString path = dir.filePath("sweep.dxf");
  db->writeFile(OdString(path));
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  QByteArray text = f.readAll();
  // The handle seed moves forward with every object made; it is no part of the drawing.
  const int at = text.indexOf("$HANDSEED");
  if (at >= 0)
  {
    int end = at;
    for (int lines = 0; lines < 3 && end >= 0; ++lines)
      end = text.indexOf('\n', end + 1);
    text.remove(at, end - at);
  }
  return text.toStdString();
}

// Where two file texts part, with the lines around it, or empty when they are the same.
std::string firstDifference(const std::string& a, const std::string& b)
{
  if (a == b)
    return std::string();
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at])
    ++at;
  const size_t from = a.rfind('\n', at > 120 ? at - 120 : 0);
  const size_t start = from == std::string::npos ? 0 : from;
  std::string text = "got: ..." + a.substr(start, 240) + " wanted: ..." + b.substr(start, 240);
  std::replace(text.begin(), text.end(), '\n', '|');
  return text;
}

// Adds the object where a drawing keeps its kind: entities in model space, other objects in
// the named objects dictionary. False for a class that cannot stand there on its own.
bool addToDrawing(OdDbDatabase* db, OdDbObject* object)
{
  try
  {
    if (OdDbEntity* entity = OdDbEntity::cast(object))
    {
      entity->setDatabaseDefaults(db);
      OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
      ms->appendOdDbEntity(entity);
    }
    else if (OdDbSymbolTableRecord* record = OdDbSymbolTableRecord::cast(object))
    {
      // A record goes to the table of its kind, under a name of its own.
      for (OdDbObjectId tableId : {db->getBlockTableId(), db->getLayerTableId(), db->getLinetypeTableId(),
                                   db->getTextStyleTableId(), db->getDimStyleTableId(), db->getUCSTableId(),
                                   db->getViewTableId(), db->getViewportTableId(), db->getRegAppTableId()})
      {
        OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
        if (table->isA()->name() + L"Record" != object->isA()->name())
          continue;
        record->setName(L"SWEEP");
        table->add(record);
      }
    }
    else if (!OdDbSymbolTable::cast(object))
    {
      OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
      nod->setAt(L"SWEEP", object);
    }
  }
  catch (const OdError&)
  {
    return false;
  }
  return !object->objectId().isNull();
}

// A change every class takes: extended data and, for entities, colour and place.
void change(OdDbObjectId id)
{
  OdDbObjectPtr o = id.safeOpenObject(OdDb::kForWrite);
  OdResBufPtr xdata = OdResBuf::newRb(1001, OdString(L"ACAD"));
  xdata->setNext(OdResBuf::newRb(1000, OdString(L"swept")));
  o->setXData(xdata);
  if (OdDbEntity* entity = OdDbEntity::cast(o.get()))
  {
    entity->setColorIndex(3);
    try
    {
      entity->transformBy(OdGeMatrix3d::translation(OdGeVector3d(2, 3, 0)));
    }
    catch (const OdError&)
    {
      // A class that cannot be moved is still changed by colour and data.
    }
  }
}
} // namespace

TEST(UndoSweep, EveryCreatableClassIsUndoneAndRedoneExactly)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  OdDbDatabasePtr first = new OdDbDatabase(); // registers the database's classes
  int swept = 0;
  for (OdRxClass* cls : odrxClassDictionary().classes())
  {
    if (cls->isAbstract() || !cls->isDerivedFrom(OdDbObject::desc()))
      continue;
    SCOPED_TRACE(cls->name().toUtf8());
    OdDbObjectPtr object = OdDbObject::cast(cls->create().get());
    if (object.isNull())
      continue;
    OdDbDatabasePtr db = new OdDbDatabase();
    const std::string empty = fileText(db.get(), dir);
    db->startUndoRecord();
    if (!addToDrawing(db.get(), object.get()))
    {
      std::printf("not swept: %s\n", cls->name().toUtf8().c_str());
      continue;
    }
    const OdDbObjectId id = object->objectId();
    object = nullptr;
    const std::string added = fileText(db.get(), dir);
    if (added == empty)
    {
      std::printf("not swept: %s (a file does not keep it on its own)\n", cls->name().toUtf8().c_str());
      continue;
    }
    db->startUndoRecord();
    EXPECT_NO_THROW(change(id));
    const std::string changed = fileText(db.get(), dir);
    EXPECT_NE(changed, added) << "the change shows in the file";

    // Each step: the call, then the text it must give.
    const struct
    {
      bool undo;
      const std::string* text;
      const char* what;
    } steps[] = {{true, &added, "undo of the change"},
                 {true, &empty, "undo of the addition"},
                 {false, &added, "redo of the addition"},
                 {false, &changed, "redo of the change"}};
    for (const auto& step : steps)
    {
      try
      {
        step.undo ? db->undo() : db->redo();
      }
      catch (const OdError& e)
      {
        ADD_FAILURE() << step.what << ": " << e.description().toUtf8();
        break;
      }
      EXPECT_EQ(firstDifference(fileText(db.get(), dir), *step.text), "") << step.what;
    }
    ++swept;
  }
  EXPECT_GT(swept, 30) << "the registry lists the database's classes";
}

namespace
{
// A drawing of another program with an entity and an object of classes this library does not
// know; they are kept whole.
const char* const kUnknownClasses =
  "  0\nSECTION\n  2\nENTITIES\n"
  "  0\nXBEAM\n  5\n30\n100\nAcDbEntity\n  8\n0\n 62\n5\n100\nXyzBeam\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
  " 40\n3.5\n  1\nweb\n"
  "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n"
  "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nXYZ_STYLES\n350\n31\n"
  "  0\nXSTYLE\n  5\n31\n330\nC\n100\nXyzStyle\n 90\n7\n  1\nheavy\n"
  "  0\nENDSEC\n  0\nEOF\n";
} // namespace

TEST(UndoSweep, KeptUnknownClassesAreUndoneAndRedoneExactly)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("unknown.dxf");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kUnknownClasses);
  }
  OdDbDatabasePtr db = new OdDbDatabase(false);
  db->readFile(OdString(path));
  std::vector<OdDbObjectId> kept;
  for (const wchar_t* handle : {L"30", L"31"})
  {
    const OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(handle));
    ASSERT_FALSE(id.isNull()) << "the reader keeps the object of handle " << OdString(handle).toUtf8();
    kept.push_back(id);
  }
  for (OdDbObjectId id : kept)
  {
    SCOPED_TRACE(id.safeOpenObject()->isA()->name().toUtf8());
    const std::string before = fileText(db.get(), dir);
    db->startUndoRecord();
    change(id);
    const std::string after = fileText(db.get(), dir);
    EXPECT_NE(after, before);
    db->undo();
    EXPECT_EQ(firstDifference(fileText(db.get(), dir), before), "");
    db->redo();
    EXPECT_EQ(firstDifference(fileText(db.get(), dir), after), "");
  }
}
