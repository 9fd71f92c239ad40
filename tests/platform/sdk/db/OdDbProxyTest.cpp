/*
 * Checks that objects of classes the library does not know are kept as proxies and lose nothing.
 * The fixture turns the sample drawing into DXF text, keeps that text in input and reads it into
 * db. Tests then change, copy or save the drawing and cut the written text into records, so the
 * comparison is made on group codes and not through the library's own reader. Records are found by
 * handle, and classData leaves out what a proxy shares with ordinary entities, so that the rest
 * can be compared exactly.
 */
#include "DxfTestText.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbIdMapping.h"
#include "OdDbProxyEntity.h"
#include "OdDbProxyObject.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGiRecordingDraw.h"
#include "OdResBuf.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace DxfTestText;

namespace
{
// Classes this library does not know: an entity with points and references in model space
// and in a block, one without points in paper space, an object in a dictionary and one
// without subclass markers.
const char* const kUnknownClasses = R"(0 SECTION
2 HEADER
9 $ACADVER
1 AC1027
9 $HANDSEED
5 400
0 ENDSEC
0 SECTION
2 CLASSES
0 CLASS
1 XSTYLE
2 XyzStyle
3 Xyz Application
90 0
91 1
280 0
281 0
0 CLASS
1 XBEAM
2 XyzBeam
3 Xyz Application
90 1025
91 2
280 0
281 1
0 ENDSEC
0 SECTION
2 TABLES
0 TABLE
2 BLOCK_RECORD
5 1
330 0
100 AcDbSymbolTable
70 3
0 BLOCK_RECORD
5 1F
330 1
100 AcDbSymbolTableRecord
100 AcDbBlockTableRecord
2 *Model_Space
0 BLOCK_RECORD
5 1E
330 1
100 AcDbSymbolTableRecord
100 AcDbBlockTableRecord
2 *Paper_Space
0 BLOCK_RECORD
5 30
330 1
100 AcDbSymbolTableRecord
100 AcDbBlockTableRecord
2 Part
0 ENDTAB
0 ENDSEC
0 SECTION
2 BLOCKS
0 BLOCK
5 31
330 30
100 AcDbEntity
8 0
100 AcDbBlockBegin
2 Part
70 0
10 0.0
20 0.0
30 0.0
3 Part
1 
0 XBEAM
5 102
330 30
100 AcDbEntity
8 0
100 AcDbXyzBeam
10 -1.0
20 -1.0
30 0.0
340 200
0 ENDBLK
5 32
330 30
100 AcDbEntity
8 0
100 AcDbBlockEnd
0 ENDSEC
0 SECTION
2 ENTITIES
0 XBEAM
5 100
330 1F
100 AcDbEntity
8 Beams
62 5
347 0
100 AcDbXyzBeam
10 1.5
20 2.5
30 0.0
10 10.0
20 -4.0
30 0.0
11 0.0
21 1.0
31 0.0
340 200
1 I-beam 200
70 3
100 AcDbXyzBeamExtra
90 7
330 101
1001 ACAD
1000 beam note
0 XSOLID
5 101
330 1E
100 AcDbEntity
67 1
8 0
100 AcDbModelerGeometry
70 1
1 21800 0 1 0
3 body $-1 -1 $-1
100 AcDb3dSolid
350 0
0 ENDSEC
0 SECTION
2 OBJECTS
0 DICTIONARY
5 C
330 0
100 AcDbDictionary
281 1
3 XYZ_STYLES
350 D
0 DICTIONARY
5 D
330 C
100 AcDbDictionary
281 1
3 Heavy
350 200
3 Spare
350 201
0 XSTYLE
5 200
102 {ACAD_REACTORS
330 D
102 }
330 D
100 AcDbXyzStyle
2 Heavy
40 0.25
62 256
49 0.5
49 -0.5
340 0
0 XPLACEHOLDER
5 201
330 D
0 ENDSEC
0 EOF
)";

struct Tag
{
  int code;
  std::string value;
};
typedef std::vector<Tag> Record;

// Cuts the text into records, each starting with its code 0 group, so r[0].value is the record's
// name. Groups before the first code 0 are dropped. Blanks in front of a code do no harm, as
// std::stoi skips them, but a line that is not a number makes it throw.
std::vector<Record> records(const std::string& text)
{
  std::vector<Record> out;
  std::istringstream in(text);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value))
  {
    const int c = std::stoi(code);
    // Takes off a carriage return and trailing blanks, so that files with different line ends
    // compare equal. Leading blanks are kept as part of the value.
    while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
      value.pop_back();
    if (c == 0)
      out.emplace_back();
    if (!out.empty())
      out.back().push_back({c, value});
  }
  return out;
}

// Files each record under its first code 5, and a later record with the same handle replaces an
// earlier one. Records without a code 5, such as the CLASS entries, are left out. The header
// counts as a record too and goes under the value of $HANDSEED, 400 in the sample, so no object
// there should have that handle.
std::map<std::string, Record> byHandle(const std::string& text)
{
  std::map<std::string, Record> out;
  for (const Record& r : records(text))
    for (const Tag& t : r)
      if (t.code == 5)
      {
        out[t.value] = r;
        break;
      }
  return out;
}

// Gives the first group with the code, which matters where a code repeats. In the beam the first
// 330 is the owner and a later one is a reference to 101. In the style the first 330 stands among
// the reactors, but it names the same dictionary as the owner.
std::string valueOf(const Record& r, int code)
{
  for (const Tag& t : r)
    if (t.code == code)
      return t.value;
  return std::string();
}

// What a class kept whole must give back unchanged: everything after its common entity group
// (all but handle and owner for an object without subclass markers), as "code=value" lines.
std::string classData(const Record& r)
{
  size_t from = 1;
  bool markers = false;
  for (const Tag& t : r)
    markers = markers || t.code == 100;
  if (markers)
  {
    // Starts past the end, so a record that has only the common entity part gives an empty text.
    // For the beam the search stops at AcDbXyzBeam: its layer and colour are left out, while its
    // extended data at the end is included.
    from = r.size();
    for (size_t k = 1; k < r.size(); ++k)
      if (r[k].code == 100 && r[k].value != "AcDbEntity")
      {
        from = k;
        break;
      }
  }
  std::string out;
  // The handle and owner are dropped only where there are no markers. With markers a 330 in the
  // class's own part is a reference and has to be compared. A CLASS entry has neither markers nor
  // these codes, so all of it is kept but the name.
  for (size_t k = from; k < r.size(); ++k)
    if (markers || (r[k].code != 5 && r[k].code != 330))
      out += std::to_string(r[k].code) + "=" + r[k].value + "\n";
  return out;
}

std::string withoutHandleSeed(std::string text)
{
  const size_t at = text.find("$HANDSEED\n  5\n");
  // The text searched for is 14 characters long, so at + 14 is where the seed's value begins.
  // Everything from the variable's name up to the line break after that value is taken out.
  if (at != std::string::npos)
    text.erase(at, text.find('\n', at + 14) - at);
  return text;
}

class ProxyFile : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(dir.isValid());
    input = dxfText(kUnknownClasses);
    db = read(input);
  }

  // The counter is shared with write and goes up on each call, so no file of a test overwrites
  // another, even when a drawing is saved several times.
  OdDbDatabasePtr read(const std::string& text) { return readDrawing(dir.filePath(QString("in%1.dxf").arg(++files)), text); }

  std::string write(OdDbDatabase* d)
  {
    const QString path = dir.filePath(QString("out%1.dxf").arg(++files));
    d->writeFile(OdString(path), OdDb::kDxf, OdDb::kDHL_CURRENT);
    return readText(path);
  }

  OdDbObjectId idOf(OdDbDatabase* d, OdUInt64 handle) { return d->getOdDbObjectId(OdDbHandle(handle)); }

  QTemporaryDir dir;
  int files = 0;
  std::string input;
  OdDbDatabasePtr db;
};
} // namespace

TEST_F(ProxyFile, EveryClassIsWrittenBackWholeWhereItStood)
{
  const std::string output = write(db.get());
  const auto before = byHandle(input), after = byHandle(output);
  struct Case
  {
    const char* handle;
    const char* record;
    const char* owner;
  };
  // One row for each place an unknown object can stand in. The handles must come back unchanged,
  // since the references between the objects depend on them.
  const Case cases[] = {
    {"100", "XBEAM", "1F"},       // model space
    {"102", "XBEAM", "30"},       // a block definition
    {"101", "XSOLID", "1E"},      // paper space
    {"200", "XSTYLE", "D"},       // an entry of a dictionary
    {"201", "XPLACEHOLDER", "D"}, // no subclass markers
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.handle);
    ASSERT_TRUE(after.count(c.handle));
    const Record& was = before.at(c.handle);
    const Record& is = after.at(c.handle);
    EXPECT_EQ(is[0].value, c.record);
    EXPECT_EQ(valueOf(is, 330), c.owner);
    EXPECT_EQ(classData(is), classData(was));
  }
  // The common entity group keeps its fields and those the entity does not read itself.
  const Record& beam = after.at("100");
  // These fields lie in the part that classData leaves out, so they need checks of their own.
  EXPECT_EQ(valueOf(beam, 8), "Beams");
  EXPECT_EQ(valueOf(beam, 62), "5");
  EXPECT_EQ(valueOf(beam, 347), "0");
  EXPECT_EQ(valueOf(after.at("101"), 67), "1");
  // Reactors stay with the object.
  const Record& style = after.at("200");
  // The name and the handle come first, so the reactors' group begins at the third item. The size
  // is asserted before the items are taken by index.
  ASSERT_GE(style.size(), 4u);
  EXPECT_EQ(style[2].value, "{ACAD_REACTORS");
  EXPECT_EQ(style[3].value, "D");

  // The CLASSES entries come back as the file gave them, before those of classes it left out.
  std::vector<std::string> classes;
  for (const Record& r : records(output))
    if (r[0].value == "CLASS")
      classes.push_back(classData(r));
  std::vector<std::string> expected;
  for (const Record& r : records(input))
    if (r[0].value == "CLASS")
      expected.push_back(classData(r));
  // The writer may add classes of its own after those of the file, so only as many as the file had
  // are compared, and there must be at least that many to take.
  ASSERT_GE(classes.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(classes.begin(), classes.begin() + long(expected.size())), expected);

  // Read again, the drawing gives the same file (the next free handle aside).
  const std::string again = write(read(output).get());
  // Compared inside EXPECT_TRUE, so a failure prints the message and not two whole drawings.
  EXPECT_TRUE(withoutHandleSeed(again) == withoutHandleSeed(output)) << "the second round trip changed the file";
}

TEST_F(ProxyFile, ProxiesKnowTheClassTheyStandFor)
{
  OdDbProxyEntityPtr beam = OdDbProxyEntity::cast(idOf(db, 0x100).openObject().get());
  ASSERT_TRUE(beam);
  EXPECT_EQ(beam->originalDxfName(), OdString(L"XBEAM"));
  EXPECT_EQ(beam->originalClassName(), OdString(L"XyzBeam"));
  EXPECT_EQ(beam->layer(), OdString(L"Beams"));
  EXPECT_EQ(beam->colorIndex(), 5);
  EXPECT_EQ(beam->ownerId(), db->getModelSpaceId());
  EXPECT_FALSE(beam->xData(L"ACAD").isNull());
  // The CLASSES section does not list XSOLID, yet the object still becomes a proxy entity because
  // it stands among the entities.
  OdDbProxyEntityPtr solid = OdDbProxyEntity::cast(idOf(db, 0x101).openObject().get());
  ASSERT_TRUE(solid);
  EXPECT_EQ(solid->ownerId(), db->getPaperSpaceId());
  OdDbProxyObjectPtr style = OdDbProxyObject::cast(idOf(db, 0x200).openObject().get());
  ASSERT_TRUE(style);
  EXPECT_EQ(style->originalClassName(), OdString(L"XyzStyle"));
  EXPECT_EQ(style->getPersistentReactors().size(), 1u);
}

TEST_F(ProxyFile, ProxiesDrawNothingShowTheirPointsAndKeepTheirGeometry)
{
  const std::string before = write(db.get());
  OdDbProxyEntityPtr beam = idOf(db, 0x100).openObject(OdDb::kForWrite);
  OdDbProxyEntityPtr solid = idOf(db, 0x101).openObject(OdDb::kForWrite);

  OdGiRecordingDraw rec;
  rec.drawDrawable(beam.get());
  EXPECT_TRUE(rec.primitives().empty());
  // The points of the record, not its direction (11).
  OdGeExtents3d ext;
  ASSERT_EQ(beam->getGeomExtents(ext), eOk);
  // The beam has the points (1.5, 2.5, 0) and (10, -4, 0), which give this box. Had its direction
  // (0, 1, 0) been counted as a point, the smallest x would be 0.
  EXPECT_TRUE(ext.minPoint().isEqualTo(OdGePoint3d(1.5, -4, 0)));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(OdGePoint3d(10, 2.5, 0)));
  // The solid's record has no points, so there is no extent to give.
  EXPECT_NE(solid->getGeomExtents(ext), eOk);
  // Neither keeps full graphics: a box where the record has points.
  EXPECT_EQ(beam->graphicsMetafileType(), OdDbProxyEntity::kBoundingBox);
  EXPECT_EQ(solid->graphicsMetafileType(), OdDbProxyEntity::kNoMetafile);

  // A transform that changes nothing is accepted. Any real one is refused, because the proxy
  // cannot tell which of its numbers would have to move.
  EXPECT_EQ(beam->transformBy(OdGeMatrix3d::kIdentity), eOk);
  EXPECT_EQ(beam->transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0))), eNotApplicable);
  EXPECT_EQ(solid->transformBy(OdGeMatrix3d::scaling(2.0)), eNotApplicable);
  OdDbEntityPtr copy;
  EXPECT_NE(beam->getTransformedCopy(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0)), copy), eOk);
  beam = nullptr;
  solid = nullptr;
  // The refused transforms must leave no trace in the file. Both pointers are let go first, so
  // that the entities are closed when it is written.
  EXPECT_EQ(write(db.get()), before);
}

TEST_F(ProxyFile, UndoAndCopiesGiveBackEveryGroupCode)
{
  const std::string before = write(db.get());
  // The record has to be started before the changes, as undo goes back to this point.
  db->startUndoRecord();
  {
    OdDbProxyEntityPtr beam = idOf(db, 0x100).openObject(OdDb::kForWrite);
    beam->setColorIndex(1);
    OdDbObjectPtr style = idOf(db, 0x200).openObject(OdDb::kForWrite);
    style->erase();
  }
  // Shows that the changes did reach the file. Without this, the comparison after undo would also
  // hold if nothing had been changed.
  EXPECT_NE(write(db.get()), before);
  db->undo();
  EXPECT_EQ(write(db.get()), before);

  // A copy holds the same codes and references, in a new object of the same class.
  OdDbProxyEntityPtr beam = idOf(db, 0x100).openObject();
  OdDbProxyEntityPtr copy = OdDbProxyEntity::cast(beam->clone().get());
  ASSERT_TRUE(copy);
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().openObject(OdDb::kForWrite);
  // The clone gets its id, and with it the handle used below, when it is appended to model space.
  const OdDbObjectId copyId = ms->appendOdDbEntity(copy);
  ms = nullptr;
  copy = nullptr;
  const auto after = byHandle(write(db.get()));
  const Record& copied = after.at(copyId.getHandle().ascii().toUtf8());
  EXPECT_EQ(copied[0].value, "XBEAM");
  // Within one drawing the copy refers to the same style and the same solid as the original, so
  // even the references must be equal.
  EXPECT_EQ(classData(copied), classData(after.at("100")));
}

TEST_F(ProxyFile, ReferencesFollowTheCloneIntoAnotherDrawing)
{
  OdDbDatabasePtr dest = new OdDbDatabase();
  OdDbIdMappingPtr map = OdDbIdMapping::createObject(OdDb::kDcWblock, dest.get());
  db->wblockCloneObjects({idOf(db, 0x100)}, dest->getModelSpaceId(), *map, OdDb::kDrcIgnore);
  // The pair is made with the source id alone, and compute fills in the id of its clone. It fails
  // if the object was not cloned.
  OdDbIdPair pair(idOf(db, 0x100));
  ASSERT_TRUE(map->compute(pair));
  const std::string output = write(dest.get());
  const auto after = byHandle(output);
  const Record& beam = after.at(pair.value().getHandle().ascii().toUtf8());
  EXPECT_EQ(beam[0].value, "XBEAM");
  // The style it names comes along, under a handle of its own in the new drawing; the solid
  // it names softly does not.
  const std::string style = valueOf(beam, 340);
  ASSERT_TRUE(after.count(style));
  EXPECT_EQ(after.at(style)[0].value, "XSTYLE");
  EXPECT_EQ(valueOf(after.at(style), 2), "Heavy");
  bool softNamed = false;
  // Goes through every 330 group, since valueOf would stop at the first, which is the owner.
  for (const Tag& t : beam)
    softNamed = softNamed || (t.code == 330 && t.value == "101");
  EXPECT_FALSE(softNamed);
  // The classes of the copies are announced.
  int classes = 0;
  for (const Record& r : records(output))
    if (r[0].value == "CLASS" && (valueOf(r, 1) == "XBEAM" || valueOf(r, 1) == "XSTYLE"))
      ++classes;
  // One entry for each of the two cloned classes. A class announced twice would make the count 3.
  EXPECT_EQ(classes, 2);
}
