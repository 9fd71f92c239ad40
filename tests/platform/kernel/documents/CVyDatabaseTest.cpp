/*
 * Checks a drawing database, the document that holds it and the user input bound to that document.
 * The first tests read the active space, viewport and working plane, change some of them and read
 * the result back. The loading tests put small DXF files into a temporary directory and close them
 * before reading, so that buffered text has reached the disk. In the document tests a change to
 * the database reaches typed points and picks through BindUserIO, and the last point entered
 * travels back into the database.
 */
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyFileBuf.h"
#include "CVyFileData.h"
#include "OdDbOtherTables.h"
#include "CVyQueuedCommandLine.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

TEST(CVyDatabase, TheActiveSpaceFollowsTileMode)
{
  CVyDatabasePtr db(new CVyDatabase());
  EXPECT_TRUE(db->IsModelLayoutActive());
  EXPECT_EQ(db->GetActiveBlockId(), db->getModelSpaceId());
  // Tile mode alone switches both answers: a new database has it on and draws into model space,
  // and turning it off makes paper space the active block.
  db->setTILEMODE(false);
  EXPECT_FALSE(db->IsModelLayoutActive());
  EXPECT_EQ(db->GetActiveBlockId(), db->getPaperSpaceId());
}

TEST(CVyDatabase, TheActiveViewportIsTheActiveTileUnlessAViewportIsGiven)
{
  CVyDatabasePtr db(new CVyDatabase());
  const OdDbObjectId active = db->GetActiveViewportId();
  // Stops the test on a null id, as there would be no record behind it to call isKindOf on.
  ASSERT_FALSE(active.isNull());
  OdDbObjectPtr vp = active.openObject();
  EXPECT_TRUE(vp->isKindOf(OdDbViewportTableRecord::desc()));
  EXPECT_EQ(db->GetActiveViewportId(active), active);
  // A hint that is not a viewport does not count.
  EXPECT_EQ(db->GetActiveViewportId(db->getLayerZeroId()), active);
}

TEST(CVyDatabase, TheWorkingPlaneIsTheActiveViewportsCoordinateSystem)
{
  CVyDatabasePtr db(new CVyDatabase());
  OdGePoint3d origin;
  OdGeVector3d x, y;
  db->GetUcs(origin, x, y);
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d::kOrigin));
  EXPECT_TRUE(x.isEqualTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(db->GetUcsNormal().isEqualTo(OdGeVector3d::kZAxis));

  // A plane standing upright, facing -Y, moved to (5,0,2).
  db->SetUcs(OdGePoint3d(5, 0, 2), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 0, 3));
  // SetUcs keeps directions, not lengths: (2,0,0) comes back as X and (0,0,3) as Z. The normal is
  // x cross y, and X cross Z gives (0,-1,0).
  db->GetUcs(origin, x, y);
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d(5, 0, 2)));
  EXPECT_TRUE(x.isEqualTo(OdGeVector3d::kXAxis));
  EXPECT_TRUE(y.isEqualTo(OdGeVector3d::kZAxis));
  EXPECT_TRUE(db->GetUcsNormal().isEqualTo(OdGeVector3d(0, -1, 0)));

  const OdGePoint3d inPlane(1, 2, 0);
  // From the origin (5,0,2), one unit along x and two along y lead to (5+1, 0, 2+2) = (6,0,4).
  // GetWorldToUcs is the inverse and must bring that point back to (1,2,0).
  const OdGePoint3d world = db->GetUcsToWorld() * inPlane;
  EXPECT_TRUE(world.isEqualTo(OdGePoint3d(6, 0, 4)));
  EXPECT_TRUE((db->GetWorldToUcs() * world).isEqualTo(inPlane));
  EXPECT_TRUE(db->getUCSORG().isEqualTo(OdGePoint3d(5, 0, 2)));

  // Axes that are not perpendicular are refused and nothing changes.
  EXPECT_THROW(db->SetUcs(OdGePoint3d::kOrigin, OdGeVector3d(1, 0, 0), OdGeVector3d(1, 1, 0)), OdError);
  // An axis of zero length has no direction, so it is refused as well.
  EXPECT_THROW(db->SetUcs(OdGePoint3d::kOrigin, OdGeVector3d(0, 0, 0), OdGeVector3d(0, 1, 0)), OdError);
  // Both refused calls asked for the world origin, so reading (5,0,2) here shows that neither got
  // as far as storing it.
  db->GetUcs(origin, x, y);
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d(5, 0, 2)));
}

TEST(CVyDatabase, TheWorkingPlaneIsUndoneWithTheCommandThatSetIt)
{
  CVyDatabasePtr db(new CVyDatabase());
  // The record must be started before SetUcs: undo takes back what was changed since this mark.
  db->startUndoRecord();
  db->SetUcs(OdGePoint3d(1, 1, 1), OdGeVector3d::kYAxis, OdGeVector3d(-1, 0, 0));
  db->undo();
  OdGePoint3d origin;
  OdGeVector3d x, y;
  db->GetUcs(origin, x, y);
  EXPECT_TRUE(origin.isEqualTo(OdGePoint3d::kOrigin));
  EXPECT_TRUE(x.isEqualTo(OdGeVector3d::kXAxis));
}

TEST(CVyDatabase, LoadFileRefusesWhatItCannotReadWithAMessage)
{
  QTemporaryDir dir;
  struct Case
  {
    QString path;
    QString mentions;
  };
  QFile junk(dir.filePath("junk.dxf"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("this is not a drawing\n");
  junk.close();
  // Three failures: no such file, a directory in place of a file, and a file whose content is no
  // drawing. The first two must also name the path in the message.
  const Case cases[] = {
    {dir.filePath("missing.dxf"), "missing.dxf"},
    {dir.path(), dir.path()},
    {dir.filePath("junk.dxf"), ""},
  };
  for (const Case& c : cases)
  {
    CVyString error;
    // A failed load is told by a null result with a text in error; an exception leaving LoadFile
    // would fail this test.
    EXPECT_TRUE(CVyDatabase::LoadFile(CVyString(c.path), nullptr, CVyString(), &error).isNull());
    EXPECT_FALSE(error.isEmpty()) << c.path.toStdString();
    EXPECT_TRUE(error.toQString().contains(c.mentions)) << error.toUtf8();
  }
}

TEST(CVyDatabase, LoadFileTellsWhatTheDrawingWasReadWithout)
{
  QTemporaryDir dir;
  QFile file(dir.filePath("plan.dxf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
             "0\nTEXT\n5\nAB\n8\n0\n10\n0\n20\n0\n40\n0\n1\nflat\n0\nENDSEC\n0\nEOF\n");
  file.close();
  CVyString error;
  std::vector<CVyString> leftOut;
  CVyDatabasePtr db = CVyDatabase::LoadFile(CVyString(file.fileName()), nullptr, CVyString(), &error, &leftOut);
  ASSERT_FALSE(db.isNull()) << error.toUtf8();
  ASSERT_EQ(leftOut.size(), 1u);
  const QString message = leftOut[0].toQString();
  EXPECT_TRUE(message.contains("TEXT") && message.contains("AB") && message.contains("line 17") &&
              message.contains("was left out") && message.contains("height"))
    << message.toStdString();
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  // One bad entity does not fail the whole load: the line before it is kept and is alone in model
  // space.
  EXPECT_EQ(ms->rawEntityIds().size(), 1u);
}

TEST(CVyDocument, CommandsAppendToTheActiveSpaceOfTheirDocument)
{
  CVyDocument document{CVyString()};
  CVyCommandContext context(nullptr, &document);
  EXPECT_EQ(GetActiveVyDatabase(&context), document.GetDatabase());
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(&context);
  ASSERT_FALSE(space.isNull());
  EXPECT_EQ(space->objectId(), document.GetDatabase()->getModelSpaceId());

  // Without a document both helpers answer null, so a caller has to test the result before using
  // it.
  CVyCommandContext none(nullptr, nullptr);
  EXPECT_TRUE(GetActiveBlockTableRecord(&none).isNull());
  EXPECT_EQ(GetActiveVyDatabase(&none), nullptr);
}

namespace
{
// Adds a line to the active space of db and returns its id. The block is opened for write because
// appending changes it; the smart pointers close both objects on return, and the id stays valid
// for comparing with picks.
OdDbObjectId appendLine(CVyDatabase* db, const OdGePoint3d& from, const OdGePoint3d& to)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setStartPoint(from);
  line->setEndPoint(to);
  OdDbBlockTableRecordPtr space = db->GetActiveBlockId().safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(line);
}
} // namespace

TEST(CVyDocument, TheUserInputWorksOnTheDocumentsDrawing)
{
  CVyQueuedCommandLine line;
  CVyDocument document{CVyString()};
  CVyDatabase* db = document.GetDatabase();
  const OdDbObjectId id = appendLine(db, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));

  CVyUserIO* io = document.BindUserIO(&line);
  ASSERT_EQ(io, document.getUserIO());
  EXPECT_EQ(io->GetDatabase(), db);
  // Picking searches the document's entities, also those added after the index was built.
  EXPECT_EQ(io->PickEntity(OdGePoint3d(5, 0, 0), nullptr), id);
  const OdDbObjectId later = appendLine(db, OdGePoint3d(0, 20, 0), OdGePoint3d(10, 20, 0));
  EXPECT_EQ(io->PickEntity(OdGePoint3d(5, 20, 0), nullptr), later);

  // Typed coordinates are in the working plane of the drawing as it is at the next command.
  db->SetUcs(OdGePoint3d(100, 0, 0), OdGeVector3d::kYAxis, OdGeVector3d(-1, 0, 0));
  // Binding again hands the new working plane to the input. Typed 1,2 then means one unit along Y
  // and two along -X from (100,0,0), which is (98,1,0) in world coordinates.
  io = document.BindUserIO(&line);
  line.Type("1,2");
  OdGePoint3d p;
  ASSERT_EQ(io->GetPoint(L"Point: ", nullptr, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(98, 1, 0)));
  // The point is stored in the drawing in world coordinates, not as typed.
  EXPECT_TRUE(db->getLASTPOINT().isEqualTo(p));

  // Another command line keeps the last point.
  CVyQueuedCommandLine other;
  EXPECT_TRUE(document.BindUserIO(&other)->GetLastPoint().isEqualTo(p));
  EXPECT_EQ(document.getUserIO()->CommandLine(), &other);
}

namespace
{
// A record that counts its living instances in an int owned by the test, which must therefore
// outlive every record. Top hands out the address of value, so a test can tell one record from
// another by its content.
struct CountingRecord : CVyHistoryStack
{
  explicit CountingRecord(int* alive) : alive(alive) { ++*alive; }
  ~CountingRecord() override { --*alive; }
  bool IsEmpty() const override { return false; }
  void* Top() override { return &value; }
  void Push(CVyHistoryItem&) override {}
  void Pop() override {}
  int GetStackDepth() const override { return 1; }
  int* alive;
  int value = 0;
};
} // namespace

TEST(CVyDatabase, CommandRecordsBelongToOneDrawingAndAreReplacedByName)
{
  int alive = 0;
  {
    // The inner scope ends the databases while alive still exists, so their destructors can count
    // down and the result can be checked afterwards.
    CVyDatabasePtr one(new CVyDatabase()), other(new CVyDatabase());
    EXPECT_EQ(nullptr, one->GetCommandRecord(L"REC"));
    one->SetCommandRecord(L"REC", std::make_unique<CountingRecord>(&alive));
    // The cast is valid only because this test stored a CountingRecord under that name;
    // GetCommandRecord returns the base type.
    static_cast<CountingRecord*>(one->GetCommandRecord(L"REC"))->value = 7;
    EXPECT_EQ(7, *static_cast<int*>(one->GetCommandRecord(L"REC")->Top()));
    EXPECT_EQ(nullptr, other->GetCommandRecord(L"REC"));
    one->SetCommandRecord(L"REC", std::make_unique<CountingRecord>(&alive));
    EXPECT_EQ(1, alive) << "the old record went";
    // The first record held 7, so 0 proves that the name now leads to the new one.
    EXPECT_EQ(0, *static_cast<int*>(one->GetCommandRecord(L"REC")->Top()));
  }
  EXPECT_EQ(0, alive) << "the drawing's records go with it";
}

TEST(CVyDatabase, LoadStreamReadsWhatTheFileHoldsFromAStream)
{
  GetVySystemServices(); // registers the kernel's file stream
  QTemporaryDir dir;
  CVyDatabasePtr drawn(new CVyDatabase());
  // A marker value: finding 3.5 again after LoadStream shows that the database was filled from the
  // file.
  drawn->setCMLSCALE(3.5);
  const QString path = dir.filePath("plan.dxf");
  drawn->writeFile(OdString(path));
  CVyFileBufPtr stream = CVyFileBuf::createObject();
  ASSERT_TRUE(stream->Open(OdString(path), Oda::kFileRead, Oda::kOpenExisting, 0x20));
  CVyDatabasePtr read = CVyDatabase::LoadStream(stream.get());
  ASSERT_FALSE(read.isNull());
  EXPECT_DOUBLE_EQ(3.5, read->getCMLSCALE());
  // LoadStream is given no path here, yet the database knows the one its stream was opened on.
  EXPECT_EQ(CVyString(path), read->GetFileData()->GetFullPath());

  QFile junk(dir.filePath("junk.dxf"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("this is not a drawing\n");
  junk.close();
  CVyFileBufPtr bad = CVyFileBuf::createObject();
  ASSERT_TRUE(bad->Open(OdString(junk.fileName()), Oda::kFileRead, Oda::kOpenExisting, 0x20));
  CVyString error;
  EXPECT_TRUE(CVyDatabase::LoadStream(bad.get(), false, CVyString(), &error).isNull());
  EXPECT_FALSE(error.isEmpty());
}
