// RICHLINE, its preview, and multilines and their styles in the drawing and in files.
#include "CVyDocument.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbLine.h"
#include "OdDbMline.h"
#include "OdDbMlineStyle.h"
#include "OdDbProxyEntity.h"
#include "VyElasticMlineTracker.h"
#include "VyModifyTestUtils.h"
#include "VyOutsideReader.h"
#include "VyTestSession.h"

#include <QDir>
#include <cmath>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using VyModifyTest::lastResult;

namespace
{
std::vector<OdDbMlinePtr> mlines(OdDbDatabase* db)
{
  std::vector<OdDbMlinePtr> out;
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectId id : space->entityIds())
    if (OdDbMlinePtr m = OdDbMline::cast(id.openObject().get()))
      out.push_back(m);
  return out;
}

OdDbMlineStylePtr styleNamed(OdDbDatabase* db, const wchar_t* name)
{
  OdDbDictionaryPtr dict = db->getMLStyleDictionaryId(true).safeOpenObject();
  return OdDbMlineStyle::cast(dict->getAt(name, OdDb::kForRead).get());
}

QString written(OdDbDatabase* db, const QTemporaryDir& dir, const char* name)
{
  const QString path = dir.filePath(name);
  db->writeFile(OdString(path));
  return path;
}
} // namespace

TEST(VyCommandMLineTest, ANewDrawingHoldsTheStandardStyle)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbMlineStylePtr standard = styleNamed(db.get(), L"Standard");
  ASSERT_TRUE(standard);
  ASSERT_EQ(2, standard->numElements());
  double offset;
  OdCmColor color;
  OdDbObjectId linetype;
  standard->getElementAt(1, offset, color, linetype);
  EXPECT_DOUBLE_EQ(-0.5, offset);
  EXPECT_EQ(db->getLinetypeByLayerId(), linetype);
  EXPECT_EQ(standard->objectId(), db->getCMLSTYLE());
}

TEST(VyCommandMLineTest, TypedRunsMakeTheMultiline)
{
  const struct
  {
    const char* name;
    QStringList lines;
    int vertices;
    bool closed;
    int justification;
    double scale;
  } cases[] = {
    {"two points and Enter", {"0,0", "10,0", ""}, 2, false, 0, 1},
    {"cancel after the start point", {"0,0", "*Cancel*"}, 0, false, 0, 1},
    {"cancel after two points", {"0,0", "10,0", "*Cancel*"}, 2, false, 0, 1},
    {"close at three points", {"0,0", "10,0", "10,10", "C"}, 3, true, 0, 1},
    {"close refused at two points", {"0,0", "10,0", "C", ""}, 2, false, 0, 1},
    {"undo back to the start point", {"0,0", "10,0", "U", "0,5", ""}, 2, false, 0, 1},
    {"justification bottom", {"J", "B", "0,0", "10,0", ""}, 2, false, 2, 1},
    {"scale 0", {"S", "0", "0,0", "10,0", ""}, 2, false, 0, 0},
    {"scale -2", {"S", "-2", "0,0", "10,0", ""}, 2, false, 0, -2},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession s;
    s.Document()->GetDatabase()->setCMLSCALE(1.0);
    const QString transcript = s.Run(QStringList{"RICHLINE"} + c.lines);
    EXPECT_TRUE(transcript.contains("Active settings: Justification = Top, Scale = 1, Style = Standard"))
      << qPrintable(transcript);
    EXPECT_EQ(kVyNormal, lastResult(L"_RICHLINE"));
    const std::vector<OdDbMlinePtr> found = mlines(s.Document()->GetDatabase());
    ASSERT_EQ(c.vertices ? 1u : 0u, found.size()) << qPrintable(transcript);
    if (!c.vertices)
      continue;
    const OdDbMlinePtr& m = found.front();
    EXPECT_EQ(c.vertices, m->numVertices());
    EXPECT_EQ(c.closed, m->closedMline());
    EXPECT_EQ(c.justification, m->justification());
    EXPECT_DOUBLE_EQ(c.scale, m->scale());
    EXPECT_EQ(s.Document()->GetDatabase()->getCMLSTYLE(), m->style());
    EXPECT_EQ(OdGeVector3d::kZAxis, m->normal());
    if (QString(c.name).startsWith("close refused"))
      EXPECT_TRUE(transcript.contains("2D point or option keyword required")) << qPrintable(transcript);
    if (QString(c.name).startsWith("undo"))
      EXPECT_EQ(OdGePoint3d(0, 5, 0), m->vertexAt(1));
  }
  VyTestSession s;
  s.Run({"RICHLINE", "S", "2.5", "*Cancel*"});
  EXPECT_EQ(kVyCancel, lastResult(L"_RICHLINE"));
  EXPECT_DOUBLE_EQ(2.5, s.Document()->GetDatabase()->getCMLSCALE()) << "the option wrote at once";
}

TEST(VyCommandMLineTest, StylesAreListedChosenAndLoadedFromAFile)
{
  VyTestSession s;
  OdDbDatabase* db = s.Document()->GetDatabase();
  db->setCMLSCALE(1.0);
  {
    OdDbDictionaryPtr dict = db->getMLStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    for (const wchar_t* name : {L"ZETA", L"ALPHA"})
    {
      OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
      style->initMlineStyle();
      style->setName(name);
      if (OdString(name) == OdString(L"ALPHA"))
        style->setDescription(L"First");
      dict->setAt(name, style);
    }
  }
  QString transcript = s.Run({"RICHLINE", "ST", "?", "alpha", "*Cancel*"});
  const int alpha = transcript.indexOf("ALPHA            First");
  const int zeta = transcript.indexOf("ZETA             ");
  EXPECT_TRUE(transcript.contains("Loaded RLineStyles:")) << qPrintable(transcript);
  EXPECT_TRUE(alpha > 0 && zeta > alpha) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Style = ALPHA")) << qPrintable(transcript);
  EXPECT_EQ(styleNamed(db, L"ALPHA")->objectId(), db->getCMLSTYLE());

  QTemporaryDir dir;
  const QString mln = dir.filePath("extra.mln");
  QFile file(mln);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("MLSTYLE\n  2\nWide\n 70\n0\n  3\nWide one\n 62\n256\n 51\n90\n 52\n90\n 71\n3\n"
             " 49\n1\n 62\n1\n  6\nBYLAYER\n 49\n0\n 62\n256\n  6\nBYLAYER\n 49\n-1\n 62\n256\n  6\nBYLAYER\n  0\n");
  file.close();
  transcript = s.Run({"RICHLINE", "ST", "NONE", mln, "WIDE", mln, "0,0", "10,0", ""});
  EXPECT_TRUE(transcript.contains("Style = Wide")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains(QString("Richline style \"NONE\" not found in \"%1\".").arg(mln))) << qPrintable(transcript);
  OdDbMlineStylePtr wide = styleNamed(db, L"Wide");
  ASSERT_TRUE(wide);
  EXPECT_EQ(3, wide->numElements());
  const std::vector<OdDbMlinePtr> found = mlines(db);
  ASSERT_EQ(1u, found.size());
  EXPECT_EQ(3, found.front()->numElements());
  // Top justification: the top element lies on the picked line, the others below it.
  EXPECT_NEAR(0.0, found.front()->elementPointAt(0, 0).y, 1e-12);
  EXPECT_NEAR(-2.0, found.front()->elementPointAt(0, 2).y, 1e-12);

  s.Run({"U"});
  EXPECT_TRUE(mlines(db).empty());
}

TEST(VyCommandMLineTest, ThePreviewFollowsTheCursorInTheWorkingPlane)
{
  VyTestSession s;
  CVyDatabase* db = s.Document()->GetDatabase();
  OdGePoint3dArray points{OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0)};
  CVyElasticMlineTracker tracker(nullptr, s.Document(), points, db->getCMLSTYLE(), 1, 1.0);
  EXPECT_EQ(3, tracker.Preview()->numVertices());
  tracker.setValue(OdGePoint3d(0, 10, 0));
  tracker.setValue(OdGePoint3d(0, 20, 0));
  ASSERT_EQ(4, tracker.Preview()->numVertices());
  EXPECT_EQ(OdGePoint3d(0, 20, 0), tracker.Preview()->vertexAt(3));
  EXPECT_EQ(OdGePoint3d(10, 10, 0), tracker.Preview()->vertexAt(2));
  EXPECT_FALSE(tracker.Preview()->closedMline());

  // Under a turned coordinate system preview and entity share the working plane.
  db->SetUcs(OdGePoint3d(0, 0, 2), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
  const OdGeVector3d normal = db->GetUcsNormal();
  CVyElasticMlineTracker turned(nullptr, s.Document(), OdGePoint3dArray{OdGePoint3d()}, db->getCMLSTYLE(), 0, 1.0);
  EXPECT_TRUE(turned.Preview()->normal().isEqualTo(normal));
}

TEST(VyCommandMLineTest, MultilinesSurviveFilesAndPassTheOutsideReader)
{
  QTemporaryDir dir;
  VyTestSession s;
  OdDbDatabase* db = s.Document()->GetDatabase();
  s.Run({"RICHLINE", "0,0", "10,0", "10,10", ""});
  s.Run({"RICHLINE", "0,0", "5,0", "5,0", "8,3", ""});
  s.Run({"RICHLINE", "0,0", "5,0", "2,0", ""});
  ASSERT_EQ(3u, mlines(db).size());
  for (const OdDbMlinePtr& m : mlines(db))
    for (int i = 0; i < m->numVertices(); ++i)
    {
      EXPECT_FALSE(m->miterAt(i).isZeroLength());
      EXPECT_FALSE(m->axisAt(i).isZeroLength());
      EXPECT_TRUE(std::isfinite(m->elementPointAt(i, 0).x));
    }
  const QString path = written(db, dir, "drawn.dxf");
  EXPECT_EQ(QString(), VyOutsideReaderVerdict(path));
  OdDbDatabasePtr back = OdDbDatabase::createObject();
  back->readFile(OdString(path));
  const std::vector<OdDbMlinePtr> read = mlines(back.get());
  ASSERT_EQ(3u, read.size());
  EXPECT_EQ(3, read.front()->numVertices());
  EXPECT_EQ(styleNamed(back.get(), L"Standard")->objectId(), read.front()->style());
  EXPECT_TRUE(read.front()->elementPointAt(1, 0).isEqualTo(mlines(db).front()->elementPointAt(1, 0)));
}

TEST(VyCommandMLineTest, TheMultilinesOfAnotherProgramsFileAreReadAndWrittenWhole)
{
  const QString shared = VySharedDir();
  if (shared.isEmpty() || !QFile::exists(shared + "/testdata/dxf/sample_AC1027_ascii.dxf"))
    GTEST_SKIP() << "../shared is missing: the sample drawing was not read";
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->readFile(OdString(shared + "/testdata/dxf/sample_AC1027_ascii.dxf"));
  auto all = [](OdDbDatabase* d) {
    std::vector<OdDbMlinePtr> out;
    OdDbBlockTablePtr blocks = d->getBlockTableId().safeOpenObject();
    for (OdDbObjectId blockId : blocks->recordIds())
      for (OdDbObjectId id : OdDbBlockTableRecordPtr(blockId.safeOpenObject())->entityIds())
        if (OdDbMlinePtr m = OdDbMline::cast(id.openObject().get()))
          out.push_back(m);
    return out;
  };
  std::vector<OdDbMlinePtr> found = all(db.get());
  ASSERT_EQ(3u, found.size());
  const int vertices[] = {8, 2, 2};
  const double scales[] = {1.5, 2.1309, 1.5982};
  for (int i = 0; i < 3; ++i)
  {
    EXPECT_EQ(vertices[i], found[size_t(i)]->numVertices());
    EXPECT_NEAR(scales[i], found[size_t(i)]->scale(), 1e-4);
  }
  QTemporaryDir dir;
  const QString path = written(db.get(), dir, "sample.dxf");
  OdDbDatabasePtr back = OdDbDatabase::createObject();
  back->readFile(OdString(path));
  const std::vector<OdDbMlinePtr> again = all(back.get());
  ASSERT_EQ(3u, again.size());
  for (int i = 0; i < 3; ++i)
  {
    EXPECT_EQ(found[size_t(i)]->getDbHandle(), again[size_t(i)]->getDbHandle());
    EXPECT_TRUE(found[size_t(i)]->elementPointAt(1, 1).isEqualTo(again[size_t(i)]->elementPointAt(1, 1)));
  }
}

TEST(VyCommandMLineTest, MirrorCopyAndExplodeTakeMultilines)
{
  VyTestSession s;
  OdDbDatabase* db = s.Document()->GetDatabase();
  db->setCMLSCALE(1.0);
  s.Run({"RICHLINE", "0,0", "10,0", "", "MIRROR", "ALL", "", "20,0", "20,10", "N"});
  std::vector<OdDbMlinePtr> found = mlines(db);
  ASSERT_EQ(2u, found.size());
  const OdDbMlinePtr& mirrored = found.back();
  EXPECT_TRUE(mirrored->vertexAt(0).isEqualTo(OdGePoint3d(40, 0, 0)));
  // Each element keeps its mirrored side: the second element stays under the line.
  EXPECT_NEAR(-1.0, mirrored->elementPointAt(0, 1).y, 1e-9);
  EXPECT_NEAR(40.0, mirrored->elementPointAt(0, 1).x, 1e-9);

  s.Run({"COPY", "L", "", "0,0", "0,5", ""});
  ASSERT_EQ(3u, mlines(db).size());
  EXPECT_NEAR(4.0, mlines(db).back()->elementPointAt(1, 1).y, 1e-9);

  s.Run({"EXPLODE", "L", ""});
  EXPECT_EQ(2u, mlines(db).size());
  int lines = 0;
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectId id : space->entityIds())
    lines += OdDbLine::cast(id.openObject().get()) ? 1 : 0;
  EXPECT_EQ(2, lines);
}
