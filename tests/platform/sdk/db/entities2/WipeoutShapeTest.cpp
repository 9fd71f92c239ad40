#include "EntityTestSupport.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "OdDbTextStyleTable.h"
#include "OdShxFont.h"
#include "OdDbShape.h"
#include "OdDbWipeout.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGiRecordingDraw.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace EntityTest;

// The boundary is kept in the plane of its points and comes back as given, through transforms
// and file fields.
TEST(DbWipeout, BoundaryRoundTrips)
{
  const OdGePoint3dArray tri = {{0, 0, 1}, {4, 0, 1}, {1, 3, 1}, {0, 0, 1}};
  OdDbWipeoutPtr w = OdDbWipeout::createObject();
  ASSERT_EQ(w->setBoundary(tri), eOk);
  OdGePoint3dArray back;
  w->getVertices(back);
  ASSERT_EQ(back.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_TRUE(back[i].isEqualTo(tri[i], OdGeTol(1e-9))) << i;
  OdGeExtents3d ext;
  w->getGeomExtents(ext);
  EXPECT_TRUE(ext.maxPoint().isEqualTo(OdGePoint3d(4, 3, 1), OdGeTol(1e-9)));
  ASSERT_EQ(w->transformBy(OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kZAxis)), eOk);
  w->getVertices(back);
  EXPECT_TRUE(back[1].isEqualTo(OdGePoint3d(0, 4, 1), OdGeTol(1e-9)));
  OdDbDatabasePtr db = new OdDbDatabase();
  OdResult r;
  OdDbWipeoutPtr copy = OdDbWipeoutPtr(fileRoundTrip(w.get(), db.get(), &r));
  ASSERT_EQ(r, eOk);
  OdGePoint3dArray again;
  copy->getVertices(again);
  ASSERT_EQ(again.size(), back.size());
  for (size_t i = 0; i < again.size(); ++i)
    EXPECT_TRUE(again[i].isEqualTo(back[i], OdGeTol(1e-9)));
  // Degenerate boundaries change nothing.
  EXPECT_EQ(w->setBoundary({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}), eInvalidInput);
  EXPECT_EQ(w->setBoundary({{0, 0, 0}, {1, 0, 0}}), eInvalidInput);
  EXPECT_EQ(w->setBoundary({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 5}}), eInvalidInput);
  w->getVertices(again);
  EXPECT_EQ(again.size(), 4u);
  OdDbWipeoutPtr empty = OdDbWipeout::createObject();
  fileRoundTrip(empty.get(), db.get(), &r);
  EXPECT_EQ(r, eBadDxfFile);
}

// Drawn filled with its frame unless the drawing hides frames; explode and intersections
// through its edges.
TEST(DbWipeout, FrameDrawExplodeAndIntersect)
{
  OdDbWipeoutPtr w = OdDbWipeout::createObject();
  ASSERT_EQ(w->setBoundary({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}), eOk);
  OdGiRecordingDraw rec;
  w->worldDraw(&rec);
  EXPECT_EQ(rec.primitives().size(), 2u);
  w->setDisplayOpt(OdDbWipeout::kShow, false);
  EXPECT_FALSE(w->isDisplayOpt(OdDbWipeout::kShow));
  OdRxObjectPtrArray edges;
  ASSERT_EQ(w->explode(edges), eOk);
  EXPECT_EQ(edges.size(), 4u);
  EXPECT_NEAR(totalLength(edges), 16.0, 1e-9);
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(OdGePoint3d(-1, 2, 0));
  l->setEndPoint(OdGePoint3d(5, 2, 0));
  OdGePoint3dArray hits;
  ASSERT_EQ(w->intersectWith(l.get(), OdDb::kOnBothOperands, hits), eOk);
  EXPECT_EQ(hits.size(), 2u);
  OdDbWipeoutVariablesPtr vars = OdDbWipeoutVariables::createObject();
  EXPECT_TRUE(vars->showFrame());
  vars->setShowFrame(false);
  EXPECT_FALSE(vars->showFrame());
}

TEST(DbShape, PropertiesTransformAndFields)
{
  OdDbShapePtr s = OdDbShape::createObject();
  s->setName(L"BOX");
  s->setPosition(OdGePoint3d(1, 2, 0));
  s->setSize(2.0);
  s->setRotation(0.5);
  EXPECT_THROW(s->setSize(0.0), OdError);
  ASSERT_EQ(s->transformBy(OdGeMatrix3d::scaling(3.0)), eOk);
  EXPECT_NEAR(s->size(), 6.0, 1e-12);
  EXPECT_NEAR(s->rotation(), 0.5, 1e-12);
  EXPECT_TRUE(s->position().isEqualTo(OdGePoint3d(3, 6, 0)));
  ASSERT_EQ(s->transformBy(OdGeMatrix3d::rotation(0.25, OdGeVector3d::kZAxis)), eOk);
  EXPECT_NEAR(s->rotation(), 0.75, 1e-12);
  OdDbDatabasePtr db = new OdDbDatabase();
  OdResult r;
  OdDbShapePtr copy = OdDbShapePtr(fileRoundTrip(s.get(), db.get(), &r));
  ASSERT_EQ(r, eOk);
  EXPECT_EQ(copy->name(), OdString(L"BOX"));
  EXPECT_NEAR(copy->size(), 6.0, 1e-12);
  EXPECT_NEAR(copy->rotation(), 0.75, 1e-12);
  OdGePoint3dArray snaps;
  copy->getOsnapPoints(OdDb::kOsModeIns, 0, OdGePoint3d(), OdGePoint3d(), OdGeMatrix3d(), snaps);
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_TRUE(snaps[0].isEqualTo(s->position()));
  // Without a readable shape file the shape is its insertion point.
  OdGiRecordingDraw rec;
  copy->worldDraw(&rec);
  EXPECT_EQ(rec.primitives().size(), 1u);
}

namespace
{
// A square of side 2 drawn with vectors, a box with a pen-up move and an arc by bulge.
const char* const kSource = "; test shapes\n"
                            "*1,6,SQUARE\n"
                            "020,024,028,02C,0\n"
                            "*2,9,MOVED\n"
                            "2,010,1,8,(0,2),0\n"
                            "*3,6,HALF\n"
                            "12,(4,0,127),0\n";

void writeFile(const QString& path, const QByteArray& data)
{
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

// The same shapes compiled: header, number range, index, then name and bytes of each.
QByteArray compiled()
{
  QByteArray d("VYSHAPES shapes 1.0\r\n\x1a", 22);
  auto u16 = [&](int v) {
    d.append(char(v & 0xff));
    d.append(char(v >> 8));
  };
  const QByteArray def = QByteArray("SQUARE", 7) + QByteArray("\x20\x24\x28\x2c\x00", 5);
  u16(1);
  u16(1);
  u16(1);
  u16(1);
  u16(def.size());
  d.append(def);
  return d;
}
} // namespace

// Shape files in both forms give the strokes their definitions draw.
TEST(DbShape, ShapeFilesGiveStrokes)
{
  OdShxFontPtr src = OdShxFont::createObject();
  ASSERT_TRUE(src->loadSource(QByteArray(kSource)));
  std::vector<std::uint16_t> codes;
  src->getAvailableChars(codes);
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{1, 2, 3}));
  std::uint16_t code = 0;
  ASSERT_TRUE(src->findShape(L"square", code));
  EXPECT_EQ(code, 1);
  EXPECT_EQ(src->getShapeName(2), OdString(L"MOVED"));
  std::vector<OdGePoint2dArray> strokes;
  ASSERT_TRUE(src->getStrokes(1, strokes));
  ASSERT_EQ(strokes.size(), 1u);
  const OdGePoint2dArray square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
  ASSERT_EQ(strokes[0].size(), square.size());
  for (size_t i = 0; i < square.size(); ++i)
    EXPECT_TRUE(strokes[0][i].isEqualTo(square[i])) << i;
  // Pen up: the first move draws nothing.
  strokes.clear();
  src->getStrokes(2, strokes);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_TRUE(strokes[0].front().isEqualTo(OdGePoint2d(1, 0)));
  EXPECT_TRUE(strokes[0].back().isEqualTo(OdGePoint2d(1, 2)));
  // A bulge of 127 is a half circle over its chord.
  strokes.clear();
  src->getStrokes(3, strokes);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_TRUE(strokes[0].back().isEqualTo(OdGePoint2d(4, 0), OdGeTol(1e-9)));
  double lowest = 0;
  for (const OdGePoint2d& p : strokes[0])
    lowest = std::min(lowest, p.y);
  EXPECT_NEAR(lowest, -2.0, 0.01);
  EXPECT_FALSE(src->getStrokes(9, strokes));

  OdShxFontPtr bin = OdShxFont::createObject();
  ASSERT_TRUE(bin->loadCompiled(compiled()));
  strokes.clear();
  ASSERT_TRUE(bin->getStrokes(1, strokes));
  ASSERT_EQ(strokes[0].size(), 5u);
  EXPECT_TRUE(strokes[0][2].isEqualTo(OdGePoint2d(2, 2)));
  // Damaged files are refused, not read past their end.
  QByteArray cut = compiled();
  cut.chop(6);
  EXPECT_FALSE(OdShxFont::createObject()->loadCompiled(cut));
  EXPECT_FALSE(OdShxFont::createObject()->loadSource("1,2,3\n"));
}

// In a drawing, a shape is drawn and exploded from its style's shape file, scaled, rotated
// and placed; without a readable file it is its insertion point.
TEST(DbShape, DrawnFromTheStylesShapeFile)
{
  QTemporaryDir dir;
  writeFile(dir.filePath("boxes.shp"), kSource);
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbObjectId styleId;
  {
    OdDbSymbolTablePtr styles = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbTextStyleTableRecordPtr rec = OdDbTextStyleTableRecord::createObject();
    rec->setName(L"BOXES");
    rec->setFileName(OdString(dir.filePath("boxes")));
    rec->setIsShapeFile(true);
    styleId = styles->add(rec);
  }
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbShapePtr s = OdDbShape::createObject();
    s->setName(L"SQUARE");
    s->setPosition(OdGePoint3d(10, 10, 0));
    s->setSize(3.0);
    s->setRotation(M_PI / 2);
    id = ms->appendOdDbEntity(s);
  }
  OdDbShapePtr s = id.safeOpenObject();
  OdRxObjectPtrArray lines;
  ASSERT_EQ(s->explode(lines), eOk);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NEAR(totalLength(lines), 24.0, 1e-9);
  // The first side runs along the rotated x axis: up from the position.
  EXPECT_TRUE(OdDbLinePtr(lines[0])->endPoint().isEqualTo(OdGePoint3d(10, 16, 0), OdGeTol(1e-9)));
  OdGeExtents3d ext;
  s->getGeomExtents(ext);
  EXPECT_TRUE(ext.minPoint().isEqualTo(OdGePoint3d(4, 10, 0), OdGeTol(1e-9)));
  OdGiRecordingDraw rec;
  s->worldDraw(&rec);
  ASSERT_EQ(rec.primitives().size(), 1u);
  // A name the file does not have: the insertion point only.
  OdDbShapePtr missing = OdDbShape::createObject();
  missing->setName(L"NOSUCH");
  missing->setStyleId(styleId);
  OdRxObjectPtrArray none;
  EXPECT_EQ(missing->explode(none), eNotApplicable);
  OdGiRecordingDraw rec2;
  missing->worldDraw(&rec2);
  EXPECT_EQ(rec2.primitives().size(), 1u);
}

// A mask written by another program, with its fields after the wipeout's own marker.
TEST(DbWipeout, ReadFromAnotherProgramsFile)
{
  const std::string path = testDataPath("wipeout_random.dxf");
  if (path.empty())
    GTEST_SKIP() << "the shared test drawings are not here";
  OdDbDatabasePtr db = new OdDbDatabase();
  ASSERT_NO_THROW(db->readFile(OdString::fromUtf8(path.c_str())));
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  int found = 0;
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    if (OdDbWipeoutPtr w = OdDbWipeout::cast(it->entity().get()))
    {
      ++found;
      OdGePoint3dArray pts;
      w->getVertices(pts);
      ASSERT_EQ(pts.size(), 5u); // a rectangle by two corners, closed
      EXPECT_TRUE(pts[0].isEqualTo(OdGePoint3d(30, 30, 0)));
      EXPECT_TRUE(pts[2].isEqualTo(OdGePoint3d(70, 70, 0)));
    }
  EXPECT_EQ(found, 1);
}
