// Files that are sound as files but hold entities whose values describe nothing: the drawing
// is read without them, and each one is reported.
#include "OdDbBlockTable.h"
#include "VyOutsideReader.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbEllipse.h"
#include "OdDbEntity.h"
#include "OdDbGroup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// The shared folder the build was told of (drawings of other programs, the outside checker),
// or empty when it is missing.
QString sharedDir()
{
  const QString dir = QString::fromUtf8(VY_SHARED_DIR);
  // The setting is tested for being empty first, since the path would otherwise become
  // /testdata/dxf at the root of the disk. A folder without testdata/dxf in it counts as missing
  // too.
  return !dir.isEmpty() && QDir(dir + "/testdata/dxf").exists() ? dir : QString();
}

// Tries the import of ezdxf in a real Python process and looks only at its exit status; the output
// is thrown away. Each call starts that process unless the shared folder is missing, so a loop
// should ask once and keep the answer.
bool checkDxfAvailable()
{
  return !sharedDir().isEmpty() && std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
}

// The outside check of a file we wrote; empty when it passes.
std::string checkDxf(const QString& path)
{
  return VyOutsideReaderVerdict(path).toStdString();
}

// Puts the bytes in the temporary folder and gives back the full path. An existing file of that
// name is replaced, which lets a loop use one name again and again. The file is closed when f goes
// out of scope, so the caller finds the whole content on disk.
QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& content)
{
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(content);
  return path;
}

// Gives the ids in the order in which the block record keeps them, without opening the entities.
// Vertices of an old polyline are not among them; they are reached through their polyline.
std::vector<OdDbObjectId> modelSpaceIds(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  return ms->rawEntityIds();
}

// The handle no longer names an object anywhere in the drawing.
void expectGone(OdDbDatabase* db, OdUInt64 handle)
{
  // A handle may be unknown or may still have an id with no object behind it; both count as gone.
  // The true asks for erased objects as well, so an entity that was read and then merely erased
  // does not pass.
  const OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(handle));
  EXPECT_TRUE(id.isNull() || id.openObject(OdDb::kForRead, true).isNull()) << std::hex << handle;
  // The list of model space is searched on its own, because an id left behind there would not show
  // in the lookup above.
  for (OdDbObjectId e : modelSpaceIds(db))
    EXPECT_NE(OdUInt64(e.getHandle()), handle);
}

// A good line (handle 10) and point (30) around `middle`, whose handle is 20, and a group of
// the line and the entity 20.
QByteArray drawingAround(const char* middle)
{
  QByteArray dxf("0\nSECTION\n2\nENTITIES\n"
                 "0\nLINE\n5\n10\n8\n0\n10\n0\n20\n0\n30\n0\n11\n5\n21\n5\n31\n0\n");
  // The middle must be whole pairs of group code and value and end with a line break, because the
  // next record follows directly.
  dxf += middle;
  // Dictionary C leads through ACAD_GROUP to dictionary D, and its entry *A1 leads to group E. The
  // group names handles 10 and 20 by its 340 codes, so the reference to 20 points at nothing once
  // that entity is left out.
  dxf += "0\nPOINT\n5\n30\n8\n0\n10\n1\n20\n2\n30\n0\n"
         "0\nENDSEC\n"
         "0\nSECTION\n2\nOBJECTS\n"
         "0\nDICTIONARY\n5\nC\n3\nACAD_GROUP\n350\nD\n"
         "0\nDICTIONARY\n5\nD\n330\nC\n3\n*A1\n350\nE\n"
         "0\nGROUP\n5\nE\n330\nD\n100\nAcDbGroup\n300\n\n70\n1\n71\n1\n340\n10\n340\n20\n"
         "0\nENDSEC\n0\nEOF\n";
  return dxf;
}
} // namespace

TEST(DxfLeftOut, ACircleWithoutRadiusIsLeftOutAndReported)
{
  // The drawing comes from the shared folder, so without it there is nothing to read and the test
  // is skipped rather than failed.
  if (sharedDir().isEmpty())
    GTEST_SKIP() << "../shared is missing: the drawings of other programs were not read";
  OdDbDatabasePtr db = new OdDbDatabase();
  ASSERT_NO_THROW(db->readFile(OdString(sharedDir() + "/testdata/dxf/circle_radius_le_0.dxf")));
  // Both circles of the file have a radius of 0 or less; nothing else is in model space.
  EXPECT_TRUE(modelSpaceIds(db).empty());
  const std::vector<OdDbReadWarning>& left = db->readWarnings();
  // The size is asserted, not just expected, because the loop and the message check below index
  // both entries.
  ASSERT_EQ(left.size(), 2u);
  // Handles and lines are listed in the order of the records in the file, which is also the order
  // expected of the reports.
  const OdUInt64 handles[] = {0x2D, 0x2E};
  const OdUInt32 lines[] = {2001, 2021};
  for (size_t k = 0; k < 2; ++k)
  {
    EXPECT_EQ(left[k].className, OdString(L"CIRCLE"));
    EXPECT_EQ(left[k].handle, handles[k]);
    EXPECT_EQ(left[k].line, lines[k]);
    expectGone(db, handles[k]);
  }
  // The message has to let a user find the entity: its class, its handle in hexadecimal, its line
  // and the value that was wrong.
  const QString message = left[0].message().toQString();
  EXPECT_TRUE(message.contains("CIRCLE") && message.contains("2D") && message.contains("line 2001") &&
              message.contains("was left out") && message.contains("radius"))
    << message.toStdString();

  // What is written again reads without reports and passes the outside check.
  QTemporaryDir dir;
  // Reading the result back with the library needs no outside tool, so that half of the check runs
  // on every machine that has the shared drawings.
  const QString again = dir.filePath("again.dxf");
  db->writeFile(OdString(again));
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(OdString(again));
  EXPECT_TRUE(back->readWarnings().empty());
  if (checkDxfAvailable())
  {
    EXPECT_EQ(checkDxf(again), "");
  }
}

TEST(DxfLeftOut, EachKindOfDegenerateEntityIsLeftOutCleanly)
{
  struct Case
  {
    const char* name;
    const char* middle;   // the entity 20 and what follows it
    const char* leftOut;  // the class reported
    size_t kept;          // entities of model space after reading
  };
  // Each middle gives its main entity handle 20. Only the old polylines bring further records with
  // handles, from 21 to 23. The spline without a curve has no knots and no control points, just a
  // single fit point at (1,1,0), which is too little to draw a curve through.
  const Case cases[] = {
    {"circle of radius 0", "0\nCIRCLE\n5\n20\n8\n0\n10\n1\n20\n1\n30\n0\n40\n0\n", "CIRCLE", 2},
    {"arc of negative radius", "0\nARC\n5\n20\n8\n0\n10\n1\n20\n1\n30\n0\n40\n-2\n50\n0\n51\n90\n", "ARC", 2},
    {"ellipse with zero axes",
     "0\nELLIPSE\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbEllipse\n10\n0\n20\n0\n30\n0\n11\n0\n21\n0\n31\n0\n"
     "40\n0\n41\n0\n42\n6.283185307179586\n",
     "ELLIPSE", 2},
    {"text of zero height", "0\nTEXT\n5\n20\n8\n0\n10\n0\n20\n0\n30\n0\n40\n0\n1\nhello\n", "TEXT", 2},
    {"mtext of zero height",
     "0\nMTEXT\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n10\n0\n20\n0\n30\n0\n40\n0\n71\n1\n1\nhi\n", "MTEXT", 2},
    {"polyline without vertices",
     "0\nLWPOLYLINE\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbPolyline\n90\n0\n70\n0\n", "LWPOLYLINE", 2},
    {"old polyline whose sequence holds no vertex",
     "0\nPOLYLINE\n5\n20\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n0\nSEQEND\n5\n21\n8\n0\n", "POLYLINE", 2},
    {"old polyline without normal, with its vertices",
     "0\nPOLYLINE\n5\n20\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n0\n"
     "0\nVERTEX\n5\n21\n8\n0\n10\n0\n20\n0\n30\n0\n0\nVERTEX\n5\n22\n8\n0\n10\n1\n20\n0\n30\n0\n"
     "0\nSEQEND\n5\n23\n8\n0\n",
     "POLYLINE", 2},
    {"spline without a curve",
     "0\nSPLINE\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbSpline\n70\n8\n71\n3\n72\n0\n73\n0\n74\n1\n"
     "11\n1\n21\n1\n31\n0\n",
     "SPLINE", 2},
    // Without the class's own marker an entity has none of its fields; the same checks apply.
    {"spline without its marker", "0\nSPLINE\n5\n20\n100\nAcDbEntity\n8\n0\n", "SPLINE", 2},
    {"polyline without its marker", "0\nLWPOLYLINE\n5\n20\n100\nAcDbEntity\n8\n0\n", "LWPOLYLINE", 2},
    {"circle without its marker", "0\nCIRCLE\n5\n20\n100\nAcDbEntity\n8\n0\n", "CIRCLE", 2},
    {"arc without its marker", "0\nARC\n5\n20\n100\nAcDbEntity\n8\n0\n", "ARC", 2},
    {"ellipse without its marker", "0\nELLIPSE\n5\n20\n100\nAcDbEntity\n8\n0\n", "ELLIPSE", 2},
    {"text without its marker", "0\nTEXT\n5\n20\n100\nAcDbEntity\n8\n0\n", "TEXT", 2},
    {"mtext without its marker", "0\nMTEXT\n5\n20\n100\nAcDbEntity\n8\n0\n", "MTEXT", 2},
    {"block reference without its marker", "0\nINSERT\n5\n20\n100\nAcDbEntity\n8\n0\n", "INSERT", 2},
    {"ray without its marker", "0\nRAY\n5\n20\n100\nAcDbEntity\n8\n0\n", "RAY", 2},
    {"construction line without its marker", "0\nXLINE\n5\n20\n100\nAcDbEntity\n8\n0\n", "XLINE", 2},
    {"hatch without its marker", "0\nHATCH\n5\n20\n100\nAcDbEntity\n8\n0\n", "HATCH", 2},
    {"dimension without its marker", "0\nDIMENSION\n5\n20\n100\nAcDbEntity\n8\n0\n", "DIMENSION", 2},
    {"old polyline without its marker",
     "0\nPOLYLINE\n5\n20\n100\nAcDbEntity\n8\n0\n66\n1\n0\nSEQEND\n5\n21\n100\nAcDbEntity\n8\n0\n",
     "POLYLINE", 2},
    {"attribute without its marker",
     "0\nATTRIB\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n0\n20\n0\n30\n0\n40\n1\n1\nv\n",
     "ATTRIB", 2},
  };
  QTemporaryDir dir;
  // Asked once before the loop, since the answer costs the start of a Python process and does not
  // change between cases.
  const bool check = checkDxfAvailable();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The names in.dxf and out.dxf serve all cases; every round replaces the files of the one
    // before.
    const QString path = writeFile(dir, "in.dxf", drawingAround(c.middle));
    OdDbDatabasePtr db = new OdDbDatabase();
    ASSERT_NO_THROW(db->readFile(OdString(path)));
    // An expectation followed by continue, not an assertion, so that a case with a wrong number of
    // reports does not hide the results of the cases after it, and the first report is not read
    // when there is none.
    EXPECT_EQ(db->readWarnings().size(), 1u);
    if (db->readWarnings().size() != 1)
      continue;
    const OdDbReadWarning& w = db->readWarnings()[0];
    EXPECT_EQ(w.className, OdString(c.leftOut));
    EXPECT_EQ(w.handle, 0x20u);
    EXPECT_EQ(w.line, 23u); // the line of its 0 group: after the header and the line's 20 lines
    EXPECT_FALSE(w.reason.isEmpty());
    EXPECT_EQ(modelSpaceIds(db).size(), c.kept);
    // Handles 21 to 23 belong to the vertices and end records of the old polylines, which must go
    // together with the polyline that owns them. In the other cases the file does not use them.
    for (OdUInt64 h : {0x20, 0x21, 0x22, 0x23})
      expectGone(db, h);

    // The group keeps the line only.
    OdDbDictionaryPtr groups = db->getNamedObjectsDictionaryId().safeOpenObject();
    // The same pointer moves on from the root dictionary to the dictionary of groups found in it.
    groups = groups->getAt(L"ACAD_GROUP").safeOpenObject();
    // The file defines just one group, so the first entry of the iterator is the one wanted.
    OdDbGroupPtr group = groups->newIterator()->objectId().safeOpenObject();
    // The whole list is compared: the file named 10 and 20, and neither a null id nor a dead one
    // may stay in the place of 20.
    EXPECT_EQ(group->allEntityIds(), std::vector<OdDbObjectId>{db->getOdDbObjectId(OdDbHandle(0x10))});

    // Saving must not bring back a trace of the entity. The second read has to find nothing to
    // report and the same number of entities as the first.
    const QString out = dir.filePath("out.dxf");
    db->writeFile(OdString(out));
    OdDbDatabasePtr back = new OdDbDatabase();
    back->readFile(OdString(out));
    EXPECT_TRUE(back->readWarnings().empty());
    EXPECT_EQ(modelSpaceIds(back).size(), c.kept);
    if (check)
    {
      EXPECT_EQ(checkDxf(out), "");
    }
  }
}

// Vertex 22 has a start width of -1 and is the only bad record. It alone is dropped, while
// vertices 21 and 24 and the polyline itself stay, unlike a polyline that has no vertex at all.
TEST(DxfLeftOut, ABadVertexLeavesItsPolylineWithTheOthers)
{
  QTemporaryDir dir;
  const QString path = writeFile(dir, "vertex.dxf",
                                 drawingAround("0\nPOLYLINE\n5\n20\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n"
                                               "0\nVERTEX\n5\n21\n8\n0\n10\n0\n20\n0\n30\n0\n"
                                               "0\nVERTEX\n5\n22\n8\n0\n10\n1\n20\n0\n30\n0\n40\n-1\n"
                                               "0\nVERTEX\n5\n24\n8\n0\n10\n3\n20\n0\n30\n0\n"
                                               "0\nSEQEND\n5\n23\n8\n0\n"));
  OdDbDatabasePtr db = new OdDbDatabase();
  ASSERT_NO_THROW(db->readFile(OdString(path)));
  ASSERT_EQ(db->readWarnings().size(), 1u);
  EXPECT_EQ(db->readWarnings()[0].className, OdString(L"VERTEX"));
  EXPECT_EQ(db->readWarnings()[0].handle, 0x22u);
  EXPECT_EQ(modelSpaceIds(db).size(), 3u);
  expectGone(db, 0x22);
  OdDbEntityPtr polyline = db->getOdDbObjectId(OdDbHandle(0x20)).safeOpenObject();
  const std::vector<OdDbObjectId> vertices = polyline->subDxfFollowers();
  // The list holds vertices 21 and 24 but not the end record 23. With 22 gone, 24 moves up to
  // index 1, so the order of the file is kept.
  ASSERT_EQ(vertices.size(), 2u);
  EXPECT_EQ(OdUInt64(vertices[1].getHandle()), 0x24u);
  const QString out = dir.filePath("out.dxf");
  db->writeFile(OdString(out));
  if (checkDxfAvailable())
  {
    EXPECT_EQ(checkDxf(out), "");
  }
}

// One database reads a sound file and then a damaged one. The second read must fail without
// touching what the first one left, so a caller can keep working with the drawing it had.
TEST(DxfLeftOut, ADamagedFileIsStillRefusedWhole)
{
  QTemporaryDir dir;
  OdDbDatabasePtr db = new OdDbDatabase();
  db->readFile(OdString(writeFile(dir, "good.dxf", drawingAround("0\nCIRCLE\n5\n20\n8\n0\n10\n0\n20\n0\n30\n0\n40\n0\n"))));
  ASSERT_EQ(db->readWarnings().size(), 1u);
  // A degenerate circle, then a group code that is no number.
  const QString damaged = writeFile(dir, "damaged.dxf",
                                    "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n5\n40\n8\n0\n10\n0\n20\n0\n30\n0\n40\n0\n"
                                    "0\nLINE\nxx\n0\n0\nENDSEC\n0\nEOF\n");
  try
  {
    db->readFile(OdString(damaged));
    FAIL() << "a damaged file was read";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eBadDxfFile);
    EXPECT_TRUE(e.description().toQString().contains("damaged.dxf") && e.description().toQString().contains("line 21"))
      << e.description().toUtf8();
  }
  // The drawing and its reports are those of the file read before.
  EXPECT_EQ(modelSpaceIds(db).size(), 2u);
  // The report still names handle 20 of the good file; one for the circle 40 of the damaged file
  // must not have been added or put in its place.
  ASSERT_EQ(db->readWarnings().size(), 1u);
  EXPECT_EQ(db->readWarnings()[0].handle, 0x20u);
}

TEST(DxfLeftOut, BlocksAndInsertsWithTheirAttributesLoseOnlyWhatDescribesNothing)
{
  // Block B holds a circle without radius and a line; the first insert of B has a scale of 0
  // and an attribute, the second is sound.
  QTemporaryDir dir;
  const QString path = writeFile(
    dir, "blocks.dxf",
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n5\n50\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n3\nB\n"
    "0\nCIRCLE\n5\n51\n8\n0\n10\n0\n20\n0\n30\n0\n40\n-1\n"
    "0\nLINE\n5\n52\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
    "0\nENDBLK\n5\n53\n8\n0\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nINSERT\n5\n60\n8\n0\n66\n1\n2\nB\n10\n0\n20\n0\n30\n0\n41\n0\n"
    "0\nATTRIB\n5\n61\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\nv\n2\nTAG\n70\n0\n"
    "0\nSEQEND\n5\n62\n8\n0\n"
    "0\nINSERT\n5\n63\n8\n0\n2\nB\n10\n5\n20\n5\n30\n0\n"
    "0\nENDSEC\n0\nEOF\n");
  OdDbDatabasePtr db = new OdDbDatabase();
  ASSERT_NO_THROW(db->readFile(OdString(path)));
  const std::vector<OdDbReadWarning>& left = db->readWarnings();
  // Four records disappear but only two reports are made: the attribute 61 and the end record 62
  // go with their insert 60 and are not reported themselves. The circle comes first because the
  // blocks stand before the entities in the file.
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].className, OdString(L"CIRCLE"));
  EXPECT_EQ(left[0].handle, 0x51u);
  EXPECT_EQ(left[1].className, OdString(L"INSERT"));
  EXPECT_EQ(left[1].handle, 0x60u);
  for (OdUInt64 h : {0x51, 0x60, 0x61, 0x62})
    expectGone(db, h);
  OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
  OdDbBlockTableRecordPtr b = blocks->getAt(L"B").safeOpenObject();
  ASSERT_EQ(b->rawEntityIds().size(), 1u);
  EXPECT_EQ(OdUInt64(b->rawEntityIds()[0].getHandle()), 0x52u);
  ASSERT_EQ(modelSpaceIds(db).size(), 1u);
  EXPECT_EQ(OdUInt64(modelSpaceIds(db)[0].getHandle()), 0x63u);

  const QString out = dir.filePath("out.dxf");
  db->writeFile(OdString(out));
  if (checkDxfAvailable())
  {
    EXPECT_EQ(checkDxf(out), "");
  }
}

// The counts of an array of inserts are 16-bit numbers of 1 or more; others leave it out.
TEST(DxfLeftOut, AnArrayOfInsertsNeedsCountsOfItsRange)
{
  // The counts are kept as text so that they reach the file exactly as written, including those
  // that a 16-bit field could not hold.
  struct Case
  {
    const char* columns;
    const char* rows;
    bool kept;
  };
  // Cut down to 16 signed bits, 32768 would become -32768 and 65535 would become -1, so the range
  // has to be tested before the value is narrowed. The last case shows that the limit is on each
  // count and not on their product, which is 65534 there.
  const Case cases[] = {{"-1", "2", false}, {"0", "2", false}, {"3", "32768", false}, {"65535", "1", false},
                        {"32767", "2", true}};
  QTemporaryDir dir;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.columns) + " x " + c.rows);
    // Group 70 holds the columns and 71 the rows; 44 and 45 are the spacings. The first literal is
    // wrapped in a QByteArray so that the plus signs join text.
    const QByteArray dxf = QByteArray("0\nSECTION\n2\nBLOCKS\n"
                                      "0\nBLOCK\n5\n50\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n3\nB\n"
                                      "0\nLINE\n5\n52\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
                                      "0\nENDBLK\n5\n53\n8\n0\n0\nENDSEC\n"
                                      "0\nSECTION\n2\nENTITIES\n"
                                      "0\nINSERT\n5\n60\n100\nAcDbEntity\n8\n0\n100\nAcDbMInsertBlock\n2\nB\n"
                                      "10\n0\n20\n0\n30\n0\n70\n") +
                           c.columns + "\n71\n" + c.rows + "\n44\n2\n45\n2\n0\nENDSEC\n0\nEOF\n";
    OdDbDatabasePtr db = new OdDbDatabase();
    ASSERT_NO_THROW(db->readFile(OdString(writeFile(dir, "array.dxf", dxf))));
    EXPECT_EQ(modelSpaceIds(db).size(), c.kept ? 1u : 0u);
    // Asserted because the reason of the first report is read next when the array was left out.
    ASSERT_EQ(db->readWarnings().size(), c.kept ? 0u : 1u);
    if (!c.kept)
      EXPECT_TRUE(db->readWarnings()[0].reason.toQString().contains("32767")) << db->readWarnings()[0].reason.toUtf8();
  }
}

// A writer that leaves out an ellipse's own marker and rounds its ratio past 1 still gives the
// ellipse it meant: the same points, with the axes swapped.
TEST(DxfLeftOut, AnEllipseWithoutItsMarkerAndTheAxesSwappedKeepsItsShape)
{
  // The centre is (1,1), the given major axis (2,0) and the ratio 1.5, so the other axis is 2 x
  // 1.5 = 3 long. That one becomes the major axis, and the ratio turns into 2 / 3.
  QTemporaryDir dir;
  const QString path = writeFile(dir, "ellipse.dxf",
                                 drawingAround("0\nELLIPSE\n5\n20\n100\nAcDbEntity\n8\n0\n10\n1\n20\n1\n30\n0\n"
                                               "11\n2\n21\n0\n31\n0\n40\n1.5\n41\n0\n42\n1.5707963267948966\n"));
  OdDbDatabasePtr db = new OdDbDatabase();
  ASSERT_NO_THROW(db->readFile(OdString(path)));
  ASSERT_EQ(db->readWarnings().size(), 1u); // the repair is reported
  // A report does not always mean a loss: this entity is still found under its handle after being
  // repaired.
  OdDbEllipsePtr ellipse = db->getOdDbObjectId(OdDbHandle(0x20)).safeOpenObject();
  EXPECT_NEAR(ellipse->radiusRatio(), 1 / 1.5, 1e-12);
  EXPECT_NEAR(ellipse->majorAxis().length(), 3.0, 1e-12);
  // The quarter from (3,1) to (1,4): the major axis point, then the minor one.
  OdGePoint3d start, end;
  // Points are compared and not parameters, because a swap of the axes moves the parameters by a
  // quarter turn while the curve stays where it was.
  ellipse->getStartPoint(start);
  ellipse->getEndPoint(end);
  EXPECT_TRUE(start.isEqualTo(OdGePoint3d(3, 1, 0), OdGeTol(1e-9))) << start.x << "," << start.y;
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(1, 4, 0), OdGeTol(1e-9))) << end.x << "," << end.y;
}
