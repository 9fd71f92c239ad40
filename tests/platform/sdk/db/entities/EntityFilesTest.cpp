#include "EntityTestSupport.h"
#include "OdDbBlockTable.h"
#include "OdDbEllipse.h"
#include "OdDbFace.h"
#include "OdDbPolyline.h"
#include "OdDbSolid.h"
#include "OdDbText.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace EntityTest;

namespace
{
// Entity kinds this library reads; the others in a file are left out when it is read.
const char* const kKnown[] = {"LINE", "ARC", "CIRCLE", "POINT", "RAY", "XLINE", "LWPOLYLINE", "ELLIPSE", "SOLID", "TRACE", "3DFACE", "TEXT"};
} // namespace

// Drawings made by other programs read back with the entities an independent reader counts.
TEST(DbEntityFiles, TestDataCountsMatchTheIndependentReader)
{
  struct FileCase
  {
    const char* file;
    const char* only; // the one kind to compare, or all known ones
  };
  // Duplicate handles: the independent reader drops some of the repeated lines, we keep them.
  const FileCase files[] = {{"3dface.dxf", nullptr},        {"text.dxf", nullptr},
                            {"1_polylines.dxf", nullptr},   {"hatches_1.dxf", nullptr},
                            {"text_alignments.dxf", nullptr}, {"duplicate_handles.dxf", "ELLIPSE"},
                            {"colors.dxf", nullptr},        {"sample_AC1027_ascii.dxf", nullptr}};
  for (const FileCase& fc : files)
  {
    const char* file = fc.file;
    SCOPED_TRACE(file);
    const std::string path = testDataPath(file);
    if (path.empty())
      GTEST_SKIP() << "the shared test drawings are not here";
    const std::map<std::string, int> expected = referenceCounts(path);
    if (expected.empty())
      GTEST_SKIP() << "check-dxf could not run";
    OdDbDatabasePtr db = new OdDbDatabase();
    ASSERT_NO_THROW(db->readFile(OdString::fromUtf8(path.c_str())));
    const std::map<std::string, int> counts = modelCounts(db.get());
    for (const char* kind : kKnown)
    {
      if (fc.only && std::string(fc.only) != kind)
        continue;
      const auto e = expected.find(kind);
      const auto c = counts.find(kind);
      EXPECT_EQ(c == counts.end() ? 0 : c->second, e == expected.end() ? 0 : e->second) << kind;
    }
  }
}

// What we write reads back the same and passes the independent reader's check.
TEST(DbEntityFiles, WrittenDrawingReadsBack)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("entities.dxf");
  OdDbDatabasePtr db = new OdDbDatabase();
  {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    p->setDatabaseDefaults(db.get());
    p->addVertexAt(0, OdGePoint2d(0, 0), 0.5);
    p->addVertexAt(1, OdGePoint2d(10, 0));
    p->addVertexAt(2, OdGePoint2d(10, 5));
    p->setClosed(true);
    ms->appendOdDbEntity(p);
    OdDbEllipsePtr e = OdDbEllipse::createObject();
    e->set(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d(3, 0, 0), 0.5, 0.5, 2.0);
    ms->appendOdDbEntity(e);
    OdDbSolidPtr s = OdDbSolid::createObject();
    s->setPointAt(1, OdGePoint3d(1, 0, 0));
    s->setPointAt(2, OdGePoint3d(0, 1, 0));
    s->setPointAt(3, OdGePoint3d(1, 1, 0));
    ms->appendOdDbEntity(s);
    OdDbFacePtr f = OdDbFace::createObject();
    f->setVertexAt(1, OdGePoint3d(1, 0, 1));
    f->setVertexAt(2, OdGePoint3d(1, 1, 0));
    f->setVertexAt(3, OdGePoint3d(1, 1, 0));
    f->makeEdgeInvisibleAt(1);
    ms->appendOdDbEntity(f);
    OdDbTextPtr t = OdDbText::createObject();
    t->setDatabaseDefaults(db.get());
    t->setTextString(L"Middle");
    t->setJustification(OdDb::kTextCenter, OdDb::kTextVertMid);
    t->setAlignmentPoint(OdGePoint3d(5, 5, 0));
    t->adjustAlignment();
    ms->appendOdDbEntity(t);
  }
  db->writeFile(OdString::fromUtf8(path.toUtf8().constData()));
  const std::map<std::string, int> expected = referenceCounts(path.toStdString());
  if (!expected.empty())
  {
    EXPECT_EQ(expected, modelCounts(db.get()));
  }
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(OdString::fromUtf8(path.toUtf8().constData()));
  EXPECT_EQ(modelCounts(back.get()), modelCounts(db.get()));
  // The justified text keeps its vertical mode through the second group of its fields.
  OdDbBlockTableRecordPtr ms = back->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    if (OdDbTextPtr t = OdDbText::cast(it->entity().get()))
    {
      EXPECT_EQ(t->verticalMode(), OdDb::kTextVertMid);
      EXPECT_TRUE(t->alignmentPoint().isEqualTo(OdGePoint3d(5, 5, 0)));
    }
}
