/*
 * Writes and reads DXF files and checks the result from three sides: a drawing built in memory
 * makes a round trip, damaged files must be refused without touching the open drawing, and
 * drawings of other programs must load with their faults mended. The round trip compares entities
 * by position, so it depends on the order in which sampleDrawing appends them. Tests on shared
 * drawings skip when the folder is missing, and the checker script runs only where Python can
 * import ezdxf. The last test reads the written text itself, as pairs of group code and value.
 */
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbLayerTable.h"
#include "OdDbLayout.h"
#include "OdDbLine.h"
#include "OdDbPoint.h"
#include "OdDbRay.h"
#include "OdResBuf.h"
#include "VyOutsideReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace
{
// The shared folder the build was told of (drawings of other programs, the outside checker),
// or empty when it is missing.
QString sharedDir()
{
  // The folder counts as present only if it holds testdata/dxf. Callers test for the empty string
  // before building a path from the result.
  const QString dir = QString::fromUtf8(VY_SHARED_DIR);
  return !dir.isEmpty() && QDir(dir + "/testdata/dxf").exists() ? dir : QString();
}

// Returns the pointer with its own type, so the caller can go on to set geometry. The database
// defaults are applied here, before the caller's layer, colour and line weight, which would
// otherwise be overwritten. The block record is released on return, so the next call can open it
// for write again.
template <class T>
OdSmartPtr<T> append(OdDbDatabase* db, OdSmartPtr<T> ent)
{
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  ent->setDatabaseDefaults(db);
  ms->appendOdDbEntity(ent);
  return ent;
}

// A drawing with one of each class and the properties a file must keep.
OdDbDatabasePtr sampleDrawing()
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  // Letters outside ASCII make the round trip test the text encoding as well as the name.
  walls->setName(L"Walls \u00e4\u4e2d");
  OdCmColor red;
  red.setColorIndex(1);
  walls->setColor(red);
  walls->setIsFrozen(true);
  walls->setLineWeight(OdDb::kLnWt050);
  layers->add(walls);
  // Lets go of the table, open for write until now, before setLayer below has to find the new
  // layer by name.
  layers = nullptr;
  db->setFILLETRAD(2.5);
  db->setPDMODE(3);

  OdDbLinePtr line = append(db.get(), OdDbLine::createObject());
  line->setStartPoint(OdGePoint3d(1, 2, 3));
  // 0.1 has no exact binary form and 1e-7 is easily lost to a fixed number of decimals, so a
  // writer that rounds would be noticed.
  line->setEndPoint(OdGePoint3d(0.1, 1e-7, -4));
  line->setLayer(L"Walls \u00e4\u4e2d");
  OdCmColor rgb;
  rgb.setRGB(10, 20, 30);
  line->setColor(rgb);
  line->setLinetypeScale(2);
  line->setLineWeight(OdDb::kLnWt030);
  // Extended data belongs to a registered application, so the name is registered before the data
  // is attached. The chain starts with that name, followed by the text and the real, and the round
  // trip test walks it in that order.
  db->registerApp(L"MYAPP");
  OdResBufPtr xd = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString(L"MYAPP"));
  xd->insert(OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, OdString(L"tag")));
  xd->insert(OdResBuf::newRb(OdResBuf::kDxfXdReal, 1.25));
  line->setXData(xd);

  OdDbCirclePtr circle = append(db.get(), OdDbCircle::createObject());
  circle->setCenter(OdGePoint3d(5, 5, 1));
  circle->setRadius(2.5);
  // With a normal off the Z axis the file holds the centre in the coordinates of the circle's
  // plane, so the round trip has to convert it there and back.
  circle->setNormal(OdGeVector3d(0, 1, 1));
  OdDbArcPtr arc = append(db.get(), OdDbArc::createObject());
  arc->setCenter(OdGePoint3d(-1, 0, 0));
  arc->setRadius(3);
  arc->setStartAngle(0.3);
  arc->setEndAngle(2.1);
  arc->setThickness(1.5);
  OdDbPointPtr point = append(db.get(), OdDbPoint::createObject());
  point->setPosition(OdGePoint3d(7, 8, 9));
  OdDbRayPtr ray = append(db.get(), OdDbRay::createObject());
  ray->setBasePoint(OdGePoint3d(1, 1, 0));
  // Not of length 1 on purpose: the round trip test expects the direction to come back normalised.
  ray->setUnitDir(OdGeVector3d(1, 1, 0));
  OdDbXlinePtr xline = append(db.get(), OdDbXline::createObject());
  xline->setBasePoint(OdGePoint3d(0, 0, 0));
  xline->setUnitDir(OdGeVector3d(0, 1, 0));
  return db;
}

// Keeps the order of the iterator, which lets two drawings be compared index by index.
std::vector<OdDbEntityPtr> entitiesOf(OdDbDatabase* db)
{
  std::vector<OdDbEntityPtr> out;
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    out.push_back(it->entity());
  return out;
}

// The folder is tested first because the checker script lives in it. The import is tried in a
// separate process whose output is thrown away, and exit code 0 means the module is there.
bool checkDxfAvailable()
{
  return !sharedDir().isEmpty() && std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
}
} // namespace

TEST(DxfFiles, RoundTripKeepsEveryField)
{
  QTemporaryDir dir;
  const OdString path = dir.filePath("sample.dxf");
  OdDbDatabasePtr db = sampleDrawing();
  db->writeFile(path);

  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(path);
  // No version is passed to writeFile, so this pins the one it writes by default.
  EXPECT_EQ(back->originalFileVersion(), OdDb::kDHL_1032);
  EXPECT_DOUBLE_EQ(back->getFILLETRAD(), 2.5);
  EXPECT_EQ(back->getPDMODE(), 3);
  OdDbLayerTablePtr layers = back->getLayerTableId().safeOpenObject();
  OdDbLayerTableRecordPtr walls = layers->getAt(L"walls \u00c4\u4e2d", OdDb::kForRead);
  ASSERT_TRUE(walls);
  EXPECT_EQ(walls->color().colorIndex(), 1);
  EXPECT_TRUE(walls->isFrozen());
  EXPECT_EQ(walls->lineWeight(), OdDb::kLnWt050);

  std::vector<OdDbEntityPtr> a = entitiesOf(db), b = entitiesOf(back);
  // The loop indexes both lists by the same number, so a difference in length has to end the test
  // here.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i)
  {
    // Fatal as well, because the typed pointers further down rely on each position holding the
    // same class in both drawings.
    ASSERT_EQ(a[i]->isA(), b[i]->isA());
    EXPECT_EQ(a[i]->layer(), b[i]->layer());
    EXPECT_EQ(a[i]->color(), b[i]->color());
    EXPECT_EQ(a[i]->lineWeight(), b[i]->lineWeight());
    EXPECT_DOUBLE_EQ(a[i]->linetypeScale(), b[i]->linetypeScale());
    EXPECT_EQ(a[i]->getDbHandle(), b[i]->getDbHandle());
  }
  // Positions follow sampleDrawing: 0 line, 1 circle, 2 arc, 3 point, 4 ray, 5 xline.
  OdDbLinePtr l0 = a[0], l1 = b[0];
  EXPECT_EQ(l0->startPoint().x, l1->startPoint().x) << "reals are written exactly";
  EXPECT_EQ(l0->endPoint().y, l1->endPoint().y);
  OdResBufPtr xd = l1->xData(L"MYAPP");
  ASSERT_TRUE(xd);
  EXPECT_EQ(xd->next()->getString(), OdString(L"tag"));
  EXPECT_DOUBLE_EQ(xd->next()->next()->getDouble(), 1.25);
  OdDbCirclePtr c0 = a[1], c1 = b[1];
  EXPECT_TRUE(c0->center().isEqualTo(c1->center(), OdGeTol(1e-9))) << "centre through the plane's coordinates";
  EXPECT_TRUE(c0->normal().isEqualTo(c1->normal()));
  OdDbArcPtr a0 = a[2], a1 = b[2];
  // DXF stores angles in degrees, so turning radians into degrees and back may change the last
  // bits. That is why these two are not compared exactly.
  EXPECT_NEAR(a0->startAngle(), a1->startAngle(), 1e-12);
  EXPECT_NEAR(a0->endAngle(), a1->endAngle(), 1e-12);
  EXPECT_DOUBLE_EQ(a0->thickness(), a1->thickness());
  OdDbPointPtr p1 = b[3];
  EXPECT_EQ(p1->position(), OdGePoint3d(7, 8, 9));
  OdDbRayPtr r1 = b[4];
  EXPECT_TRUE(r1->unitDir().isEqualTo(OdGeVector3d(1, 1, 0).normal()));
  EXPECT_TRUE(b[5]->isKindOf(OdDbXline::desc()));

  // What we write, another reader takes without complaint.
  if (!checkDxfAvailable())
    GTEST_SKIP() << "the outside check (../shared/tools/check-dxf, python3-ezdxf) is missing; it was skipped";
  const std::string cmd = "/usr/bin/python3 " + sharedDir().toStdString() + "/tools/check-dxf " + path.toUtf8();
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  // The drawing that was read is written once more, to show that data from a file can be saved as
  // validly as data built in memory.
  const OdString again = dir.filePath("again.dxf");
  back->writeFile(again);
  const std::string cmd2 = "/usr/bin/python3 " + sharedDir().toStdString() + "/tools/check-dxf " + again.toUtf8();
  EXPECT_EQ(std::system(cmd2.c_str()), 0);
}

TEST(DxfFiles, RefusedFilesLeaveTheDrawingAlone)
{
  QTemporaryDir dir;
  struct Case
  {
    const char* name;
    QByteArray content;
    OdResult code;
  };
  // The first two contents hold zero bytes, at which a plain C string would end, so their lengths
  // (11 and 22) are given. The others fail in turn on a group code that is no number, on text that
  // stops inside an entity, and on a coordinate that is no number.
  const Case cases[] = {
    {"drawing.dwg", QByteArray("AC1032\0\0\0\x01\x02", 11), eDwgNotSupported},
    {"binary.dxf", QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22), eUnsupportedFileFormat},
    {"badcode.dxf", QByteArray("  0\nSECTION\n  2\nENTITIES\nxx\nLINE\n  0\nENDSEC\n  0\nEOF\n"), eBadDxfFile},
    {"unended.dxf", QByteArray("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1\n"), eBadDxfFile},
    {"badnumber.dxf", QByteArray("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nabc\n  0\nENDSEC\n  0\nEOF\n"), eBadDxfFile},
  };
  // One filled drawing serves all the cases, so a reader that cleared it or added to it before
  // failing would change the count.
  OdDbDatabasePtr db = sampleDrawing();
  const size_t before = entitiesOf(db).size();
  for (const Case& c : cases)
  {
    QFile f(dir.filePath(c.name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.content);
    f.close();
    try
    {
      db->readFile(OdString(dir.filePath(c.name)));
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.name << " was read";
    }
    catch (const OdError& e)
    {
      EXPECT_EQ(e.code(), c.code) << c.name;
      EXPECT_NE(e.description().toQString().indexOf(c.name), -1) << c.name << ": " << e.description().toUtf8();
    }
    EXPECT_EQ(entitiesOf(db).size(), before) << c.name;
  }
  try
  {
    db->readFile(OdString(dir.filePath("badnumber.dxf")));
  }
  catch (const OdError& e)
  {
    EXPECT_NE(e.description().toQString().indexOf("line 7"), -1) << e.description().toUtf8();
  }
  EXPECT_THROW(db->readFile(OdString(dir.filePath("missing.dxf"))), OdError);
}

TEST(DxfFiles, AFailedSaveSaysWhichFile)
{
  QTemporaryDir dir;
  OdDbDatabasePtr db = sampleDrawing();
  // A folder where the file should go cannot be replaced.
  QDir(dir.path()).mkdir("taken.dxf");
  try
  {
    db->writeFile(OdString(dir.filePath("taken.dxf")));
    FAIL();
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eFileWriteError);
    EXPECT_NE(e.description().toQString().indexOf("taken.dxf"), -1);
  }
  // The failed save must also leave what stood at the target in place.
  EXPECT_TRUE(QFileInfo(dir.filePath("taken.dxf")).isDir());
}

TEST(DxfFiles, FilesOfOtherProgramsAreReadOrRefusedWithAMessage)
{
  if (sharedDir().isEmpty())
    GTEST_SKIP() << "../shared is missing: the drawings of other programs were not read";
  const QString folder = sharedDir() + "/testdata/dxf";
  QDir dir(folder);
  ASSERT_TRUE(dir.exists()) << folder.toStdString();
  QTemporaryDir out;
  // Set this environment variable to keep the rewritten files for a look; otherwise the folder is
  // deleted with the object.
  if (qEnvironmentVariableIsSet("VY_KEEP_DXF"))
    out.setAutoRemove(false), std::printf("rewritten files in %s\n", out.path().toUtf8().constData());
  int read = 0;
  // DWG files are listed too, although readFile refuses them: they show that the refusal names the
  // file.
  for (const QString& name : dir.entryList({"*.dxf", "*.dwg"}, QDir::Files))
  {
    OdDbDatabasePtr db = new OdDbDatabase();
    try
    {
      db->readFile(OdString(dir.filePath(name)));
      // Counted before the write, so a drawing that loads but cannot be saved still counts as
      // read. Its error lands in the same handler, and the check for the name still works because
      // the copy's name contains the original's.
      ++read;
      // What we read we can write again, and another reader takes it.
      const QString copy = out.filePath(name + ".out.dxf");
      db->writeFile(OdString(copy));
      OdDbDatabasePtr again = new OdDbDatabase();
      again->readFile(OdString(copy));
    }
    catch (const OdError& e)
    {
      EXPECT_NE(e.description().toQString().indexOf(name), -1) << name.toStdString() << ": " << e.description().toUtf8();
      std::printf("refused %s: %s\n", name.toUtf8().constData(), e.description().toUtf8().c_str());
    }
  }
  // The handler above accepts a refusal with a proper message, so without this lower bound the
  // test would pass even if nothing could be read.
  EXPECT_GT(read, 20);
  if (checkDxfAvailable())
  {
    // The shell expands the pattern, so one run checks the whole set of copies. The output goes to
    // a file so that it can be shown if the exit code is not 0.
    const std::string cmd = "/usr/bin/python3 " + sharedDir().toStdString() + "/tools/check-dxf " +
                            out.path().toStdString() + "/*.out.dxf >" + out.path().toStdString() + "/check.txt";
    const int rc = std::system(cmd.c_str());
    QFile report(out.filePath("check.txt"));
    report.open(QIODevice::ReadOnly);
    EXPECT_EQ(rc, 0) << report.readAll().toStdString();
  }
}

namespace
{
// Call it only after testing sharedDir(), since an empty folder would make a path that starts at
// the root of the file system.
OdDbDatabasePtr readShared(const char* name)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  db->readFile(OdString(sharedDir() + "/testdata/dxf/" + name));
  return db;
}

std::vector<OdDbEntityPtr> modelSpace(OdDbDatabase* db)
{
  std::vector<OdDbEntityPtr> out;
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectId id : ms->entityIds())
    out.push_back(id.safeOpenObject());
  return out;
}
} // namespace

// Faults of files other programs write that the reader mends rather than refuses.
TEST(DxfFiles, EntitiesWithEmptyHandlesGetHandlesOfTheirOwn)
{
  if (sharedDir().isEmpty())
    GTEST_SKIP() << "../shared is missing: the drawings of other programs were not read";
  OdDbDatabasePtr db = readShared("empty_handles.dxf");
  const auto ents = modelSpace(db.get());
  ASSERT_EQ(ents.size(), 8u);
  std::set<OdUInt64> handles;
  // The insert reports false for a handle already in the set, so one expression checks for
  // duplicates and null handles together.
  for (const auto& e : ents)
    EXPECT_TRUE(handles.insert(OdUInt64(e->getDbHandle())).second && !e->getDbHandle().isNull());
}

TEST(DxfFiles, WhatFollowsTheEndOfAFileIsIgnored)
{
  if (sharedDir().isEmpty())
    GTEST_SKIP() << "../shared is missing: the drawings of other programs were not read";
  EXPECT_EQ(modelSpace(readShared("R12_with_trash_beyond_EOF.dxf").get()).size(), 1u);
}

TEST(DxfFiles, LineweightsOutsideTheStandardListTakeTheNearest)
{
  if (sharedDir().isEmpty())
    GTEST_SKIP() << "../shared is missing: the drawings of other programs were not read";
  // A weight from the standard list maps to itself, so equality here proves that the reader has
  // already corrected the values.
  for (const auto& e : modelSpace(readShared("valid_lineweights.dxf").get()))
    EXPECT_EQ(e->lineWeight(), OdDb::validLineWeight(e->lineWeight()));
  // 10 lies between 9 and 13 and goes to the nearer 9. The values below show the edges: 500 drops
  // to the largest weight, and -7, which is no special value, becomes by-layer.
  EXPECT_EQ(OdDb::validLineWeight(10), OdDb::kLnWt009);
  EXPECT_EQ(OdDb::validLineWeight(-3), OdDb::kLnWtByLwDefault);
  EXPECT_EQ(OdDb::validLineWeight(-7), OdDb::kLnWtByLayer);
  EXPECT_EQ(OdDb::validLineWeight(500), OdDb::kLnWt211);
}

TEST(DxfFiles, BlockItemsNeverShareAHandleWithAnObject)
{
  if (sharedDir().isEmpty())
    GTEST_SKIP() << "../shared is missing: the drawings of other programs were not read";
  OdDbDatabasePtr db = readShared("duplicate_handles.dxf");
  std::set<OdUInt64> items;
  OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
  for (OdDbObjectId id : blocks->recordIds())
  {
    OdDbBlockTableRecordPtr b = id.safeOpenObject();
    // These two handles belong to the items that open and close a block, not to database objects.
    for (OdDbHandle h : {b->beginHandle(), b->endHandle()})
    {
      // The lookup also opens erased objects, so a handle still held by one of those counts as
      // taken.
      EXPECT_TRUE(db->getOdDbObjectId(h).openObject(OdDb::kForRead, true).isNull()) << h.ascii().toQString().toStdString();
      EXPECT_TRUE(items.insert(OdUInt64(h)).second);
    }
  }
}

TEST(DxfFiles, EveryLayoutBlockHasALayoutThatPointsBack)
{
  if (sharedDir().isEmpty())
    GTEST_SKIP() << "../shared is missing: the drawings of other programs were not read";
  OdDbDatabasePtr db = readShared("cc_dxflib.dxf");
  OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
  int spaces = 0;
  for (OdDbObjectId id : blocks->recordIds())
  {
    OdDbBlockTableRecordPtr b = id.safeOpenObject();
    if (!b->isLayout())
      continue;
    ++spaces;
    OdDbLayoutPtr layout = OdDbLayout::cast(b->getLayoutId().openObject().get());
    ASSERT_TRUE(layout.get()) << b->getName().toQString().toStdString();
    // Checks the link from both ends: the block names a layout, and that layout must name the same
    // block.
    EXPECT_EQ(layout->getBlockTableRecordId(), id);
  }
  // Blocks that are no layouts are skipped above, so the count keeps the loop from passing without
  // having checked anything.
  EXPECT_EQ(spaces, 3);
}

namespace
{
// A list rather than a map, because a record may repeat a group code and the tests depend on both
// the order and the number of tags.
typedef std::vector<std::pair<int, QByteArray>> DxfRecord;

// The records of a DXF text of type `type`, each as its tags after the record's 0.
std::vector<DxfRecord> recordsOf(const QByteArray& text, const char* type)
{
  const QList<QByteArray> lines = text.split('\n');
  std::vector<DxfRecord> out;
  bool in = false;
  for (int k = 0; k + 1 < lines.size(); k += 2)
  {
    const int code = lines[k].trimmed().toInt();
    const QByteArray value = lines[k + 1].trimmed();
    if (code == 0)
    {
      in = value == type;
      if (in)
        out.emplace_back();
    }
    else if (in)
      out.back().emplace_back(code, value);
  }
  return out;
}

// Without a value, every tag with the code is counted, so an empty value cannot be asked for on
// its own.
int countOf(const DxfRecord& r, int code, const QByteArray& value = QByteArray())
{
  int n = 0;
  for (const auto& t : r)
    n += t.first == code && (value.isEmpty() || t.second == value);
  return n;
}
} // namespace

// A layout of a file without subclass markers is written as any other: its handle and owner
// once, its plot settings and its own fields each in their part.
TEST(DxfFiles, ALayoutWithoutMarkersIsWrittenOnce)
{
  QTemporaryDir dir;
  const QString in = dir.filePath("in.dxf");
  {
    // The file object ends with this inner block, which flushes and closes the file before the
    // drawing is read from it.
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The layout has no 100 markers, and its codes 1 and 70 occur twice, first for the plot
    // settings and then for the layout itself, so just their order tells them apart. The owner
    // handle 1B also appears twice, inside the reactors group and after it. Dictionary C leads to
    // 1B, which lists the layout 1E as Sheet.
    f.write("0\nSECTION\n2\nOBJECTS\n"
            "0\nDICTIONARY\n5\nC\n330\n0\n3\nACAD_LAYOUT\n350\n1B\n"
            "0\nDICTIONARY\n5\n1B\n330\nC\n3\nSheet\n350\n1E\n"
            "0\nLAYOUT\n5\n1E\n102\n{ACAD_REACTORS\n330\n1B\n102\n}\n330\n1B\n"
            "1\nSetup\n2\nmyplotter\n4\nA3\n70\n688\n"
            "1\nSheet\n70\n1\n71\n3\n10\n0\n20\n0\n11\n420\n21\n297\n"
            "0\nENDSEC\n0\nEOF\n");
  }
  OdDbDatabasePtr db = new OdDbDatabase();
  ASSERT_NO_THROW(db->readFile(OdString(in)));
  const QString out = dir.filePath("out.dxf");
  db->writeFile(OdString(out));
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();

  const DxfRecord* sheet = nullptr;
  // Kept in a named variable because sheet points into it until the end of the test.
  const auto layouts = recordsOf(text, "LAYOUT");
  for (const auto& r : layouts)
    if (countOf(r, 1, "Sheet"))
      sheet = &r;
  ASSERT_TRUE(sheet) << text.constData();
  // The tags counted from here on occur once in the input. A second copy would mean that the
  // writer repeated what the reader had kept.
  EXPECT_EQ(countOf(*sheet, 5), 1);
  EXPECT_EQ(countOf(*sheet, 102, "{ACAD_REACTORS"), 1);
  EXPECT_EQ(countOf(*sheet, 1, "Setup"), 1);
  EXPECT_EQ(countOf(*sheet, 2, "myplotter"), 1);
  EXPECT_EQ(countOf(*sheet, 11), 1) << text.constData();
  EXPECT_EQ(countOf(*sheet, 71, "3"), 1);
  // The plot settings come before the layout's marker, its name after.
  const auto at = [&](int code, const QByteArray& v) {
    return std::find(sheet->begin(), sheet->end(), std::make_pair(code, v)) - sheet->begin();
  };
  EXPECT_LT(at(2, "myplotter"), at(100, "AcDbLayout"));
  EXPECT_GT(at(1, "Sheet"), at(100, "AcDbLayout"));
  EXPECT_EQ(VyOutsideReaderVerdict(out).toStdString(), "");
}
