// RICHLINE, its preview, and multilines and their styles in the drawing and in files.
#include "CVyDocument.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbLine.h"
#include "OdDbMline.h"
#include "OdDbMlineStyle.h"
#include "OdDbProxyEntity.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiRecordingDraw.h"
#include "VyElasticMlineTracker.h"
#include "VyModifyTestUtils.h"
#include "VyOutsideReader.h"
#include "VySelectionSetMirrorTracker.h"
#include "VyTestSession.h"

#include <QDir>
#include <cmath>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using VyModifyTest::lastResult;

namespace
{
// Searches model space only and keeps the order of its entity ids. Callers read front() as the
// first multiline drawn and back() as the latest, so a change of this order would break them.
std::vector<OdDbMlinePtr> mlines(OdDbDatabase* db)
{
  std::vector<OdDbMlinePtr> out;
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectId id : space->entityIds())
    if (OdDbMlinePtr m = OdDbMline::cast(id.openObject().get()))
      out.push_back(m);
  return out;
}

// Looks the style up in the multiline style dictionary of the given database. Object ids belong to
// one database, so a test that reads a file back has to ask that second database for its own
// style.
OdDbMlineStylePtr styleNamed(OdDbDatabase* db, const wchar_t* name)
{
  OdDbDictionaryPtr dict = db->getMLStyleDictionaryId(true).safeOpenObject();
  return OdDbMlineStyle::cast(dict->getAt(name, OdDb::kForRead).get());
}

// The path is returned so that the same file can be read back. The file lives in the temporary
// directory and goes with it, so the QTemporaryDir has to outlive every use of the path. The
// format is not passed separately; only the name carries it.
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
  // Index 1 is the second of the two elements, the one below the zero line at -0.5.
  standard->getElementAt(1, offset, color, linetype);
  EXPECT_DOUBLE_EQ(-0.5, offset);
  EXPECT_EQ(db->getLinetypeByLayerId(), linetype);
  EXPECT_EQ(standard->objectId(), db->getCMLSTYLE());
}

TEST(VyCommandMLineTest, TypedRunsMakeTheMultiline)
{
  // Zero vertices means that no multiline may be made: one point is not enough, while a cancel
  // after two points keeps what was drawn. C needs three points and is refused at two, after which
  // the run goes on. U drops (10,0), so 0,5 becomes the second vertex. Bottom justification is
  // stored as 2, and scales of 0 and -2 are accepted as typed.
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
    // The settings line is expected to read "Scale = 1", so the scale is set before the command
    // reports it.
    s.Document()->GetDatabase()->setCMLSCALE(1.0);
    const QString transcript = s.Run(QStringList{"RICHLINE"} + c.lines);
    EXPECT_TRUE(transcript.contains("Active settings: Justification = Top, Scale = 1, Style = Standard"))
      << qPrintable(transcript);
    // Once points are being asked for, even a cancel ends the command normally. The run at the end
    // of this test is cancelled before the first point and gives kVyCancel instead.
    EXPECT_EQ(kVyNormal, lastResult(L"_RICHLINE"));
    const std::vector<OdDbMlinePtr> found = mlines(s.Document()->GetDatabase());
    // This is an assertion because front() below needs exactly one multiline to exist.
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
    // The dictionary is opened for writing inside its own block, so the test no longer holds it or
    // the new styles when the command runs.
    OdDbDictionaryPtr dict = db->getMLStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    // ZETA goes in before ALPHA on purpose: the listing has to be sorted by name, which insertion
    // order would not give.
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
  // The name is typed in lower case and still finds ALPHA, so the lookup ignores case; the
  // settings line then shows the stored spelling.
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
  // Written as pairs of group code and value: group 71 announces three elements, and each of them
  // starts with its offset in group 49, here 1, 0 and -1. The closing code 0 ends the style.
  file.write("MLSTYLE\n  2\nWide\n 70\n0\n  3\nWide one\n 62\n256\n 51\n90\n 52\n90\n 71\n3\n"
             " 49\n1\n 62\n1\n  6\nBYLAYER\n 49\n0\n 62\n256\n  6\nBYLAYER\n 49\n-1\n 62\n256\n  6\nBYLAYER\n  0\n");
  // Closing flushes the buffered text to disk; the command opens the file by its path and would
  // otherwise find it incomplete.
  file.close();
  // A name that is not loaded makes the command ask for a file. NONE is not in that file either,
  // so it is reported and the style is asked for again. WIDE then matches the file's Wide without
  // regard to case, and drawing continues with it.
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
  // At scale 1 the distance from the top element to the bottom one is 1 - (-1) = 2.
  EXPECT_NEAR(-2.0, found.front()->elementPointAt(0, 2).y, 1e-12);

  // The whole RICHLINE run is taken back by one U.
  s.Run({"U"});
  EXPECT_TRUE(mlines(db).empty());
}

TEST(VyCommandMLineTest, ThePreviewFollowsTheCursorInTheWorkingPlane)
{
  VyTestSession s;
  CVyDatabase* db = s.Document()->GetDatabase();
  OdGePoint3dArray points{OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0)};
  CVyElasticMlineTracker tracker(nullptr, s.Document(), points, db->getCMLSTYLE(), 1, 1.0);
  // Until the cursor has given a value, the preview holds just the three points already placed.
  EXPECT_EQ(3, tracker.Preview()->numVertices());
  tracker.setValue(OdGePoint3d(0, 10, 0));
  // The second value replaces the first, so there are four vertices and not five, and the placed
  // point before them stays unchanged.
  tracker.setValue(OdGePoint3d(0, 20, 0));
  ASSERT_EQ(4, tracker.Preview()->numVertices());
  EXPECT_EQ(OdGePoint3d(0, 20, 0), tracker.Preview()->vertexAt(3));
  EXPECT_EQ(OdGePoint3d(10, 10, 0), tracker.Preview()->vertexAt(2));
  EXPECT_FALSE(tracker.Preview()->closedMline());

  // Under a turned coordinate system preview and entity share the working plane.
  db->SetUcs(OdGePoint3d(0, 0, 2), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
  const OdGeVector3d normal = db->GetUcsNormal();
  // This tracker is built after the coordinate system was set and must take the normal the
  // database then reports. A single starting point is enough for that.
  CVyElasticMlineTracker turned(nullptr, s.Document(), OdGePoint3dArray{OdGePoint3d()}, db->getCMLSTYLE(), 0, 1.0);
  EXPECT_TRUE(turned.Preview()->normal().isEqualTo(normal));
}

TEST(VyCommandMLineTest, MultilinesSurviveFilesAndPassTheOutsideReader)
{
  QTemporaryDir dir;
  VyTestSession s;
  OdDbDatabase* db = s.Document()->GetDatabase();
  s.Run({"RICHLINE", "0,0", "10,0", "10,10", ""});
  // The point 5,0 is entered twice, which makes a segment without length and so without a
  // direction. The next run turns straight back from 5,0 to 2,0, where the two directions cancel
  // out. Both are places where a mitre could come out as zero or not a number.
  s.Run({"RICHLINE", "0,0", "5,0", "5,0", "8,3", ""});
  s.Run({"RICHLINE", "0,0", "5,0", "2,0", ""});
  ASSERT_EQ(3u, mlines(db).size());
  for (const OdDbMlinePtr& m : mlines(db))
    for (int i = 0; i < m->numVertices(); ++i)
    {
      EXPECT_FALSE(m->miterAt(i).isZeroLength());
      EXPECT_FALSE(m->axisAt(i).isZeroLength());
      // isfinite catches the infinities and NaN that a division by a vanishing length or angle
      // would leave in the element points.
      EXPECT_TRUE(std::isfinite(m->elementPointAt(i, 0).x));
    }
  const QString path = written(db, dir, "drawn.dxf");
  EXPECT_EQ(QString(), VyOutsideReaderVerdict(path));
  OdDbDatabasePtr back = OdDbDatabase::createObject();
  back->readFile(OdString(path));
  const std::vector<OdDbMlinePtr> read = mlines(back.get());
  ASSERT_EQ(3u, read.size());
  EXPECT_EQ(3, read.front()->numVertices());
  // The style reference has to resolve to the Standard style of the database read, not merely
  // carry the right name.
  EXPECT_EQ(styleNamed(back.get(), L"Standard")->objectId(), read.front()->style());
  // Element points are worked out from the vertices, mitres, style and scale, so comparing one at
  // the corner tests them together.
  EXPECT_TRUE(read.front()->elementPointAt(1, 0).isEqualTo(mlines(db).front()->elementPointAt(1, 0)));
}

TEST(VyCommandMLineTest, TheMultilinesOfAnotherProgramsFileAreReadAndWrittenWhole)
{
  const QString shared = VySharedDir();
  if (shared.isEmpty() || !QFile::exists(shared + "/testdata/dxf/sample_AC1027_ascii.dxf"))
    GTEST_SKIP() << "../shared is missing: the sample drawing was not read";
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->readFile(OdString(shared + "/testdata/dxf/sample_AC1027_ascii.dxf"));
  // Unlike mlines() this walks the records of the block table one by one, so multilines inside
  // block definitions and layouts are counted too.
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
  // The expectations are matched by position, so they depend on the order in which the blocks and
  // their entities are listed.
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
    // A handle is stored in the file and identifies the same entity after reading, which an object
    // id does not. The check therefore shows that the entities kept both their identity and their
    // order.
    EXPECT_EQ(found[size_t(i)]->getDbHandle(), again[size_t(i)]->getDbHandle());
    EXPECT_TRUE(found[size_t(i)]->elementPointAt(1, 1).isEqualTo(again[size_t(i)]->elementPointAt(1, 1)));
  }
}

TEST(VyCommandMLineTest, MirrorCopyAndExplodeTakeMultilines)
{
  VyTestSession s;
  OdDbDatabase* db = s.Document()->GetDatabase();
  db->setCMLSCALE(1.0);
  // The mirror axis is the line x = 20 and N keeps the source. A point at x goes to 40 - x, so the
  // first vertex at 0 lands at 40.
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
  // The second element lies 1 below the picked line at scale 1 with top justification, so the copy
  // moved up by 5 has it at y = 4.
  EXPECT_NEAR(4.0, mlines(db).back()->elementPointAt(1, 1).y, 1e-9);

  s.Run({"EXPLODE", "L", ""});
  // L takes the copy made last. It disappears, and its two elements become one line each, while
  // the original and its mirror image remain.
  EXPECT_EQ(2u, mlines(db).size());
  int lines = 0;
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectId id : space->entityIds())
    lines += OdDbLine::cast(id.openObject().get()) ? 1 : 0;
  EXPECT_EQ(2, lines);
}

namespace
{
// Serves both to set the fill colour and to check it, so the two cannot drift apart.
OdCmColor green()
{
  OdCmColor c;
  c.setColorIndex(3);
  return c;
}

// A style of four elements at 1, 0.5, -0.5 and -1 in the drawing, with the given flags.
OdDbObjectId fourElementStyle(OdDbDatabase* db, const wchar_t* name, OdUInt16 flags)
{
  // The style is filled in completely before it goes into the dictionary, and the id returned by
  // setAt is what multilines refer to. A name should be used once per database, since the
  // dictionary is keyed by it.
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  style->initMlineStyle();
  style->setName(name);
  // initMlineStyle may leave elements of its own, so they are removed first. Taking index 0 until
  // none is left avoids skipping any as the rest move up.
  while (style->numElements() > 0)
    style->removeElementAt(0);
  // Added from top to bottom, so element 0 is at 1 and element 3 at -1. The tests use these
  // indexes directly.
  for (double offset : {1.0, 0.5, -0.5, -1.0})
    style->addElement(offset, OdCmColor(OdCmColor::kByLayer), db->getLinetypeByLayerId(), false);
  style->setFlags(flags);
  style->setFillColor(green());
  OdDbDictionaryPtr dict = db->getMLStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  return dict->setAt(name, style);
}

// The multiline is returned without being added to a block; it only refers to the database through
// its defaults and its style. Zero justification and scale 1 make the element offsets equal to
// their y values: 1, 0.5, -0.5 and -1.
OdDbMlinePtr straightMline(OdDbDatabase* db, OdDbObjectId style)
{
  OdDbMlinePtr m = OdDbMline::createObject();
  m->setDatabaseDefaults(db);
  m->setStyle(style);
  m->setJustification(OdDbMline::kZero);
  m->setScale(1.0);
  m->appendSeg({0, 0, 0});
  m->appendSeg({10, 0, 0});
  return m;
}

// Records the whole drawing anew on each call and then keeps one kind of primitive, in the order
// drawn. The expected radii rely on that order.
std::vector<OdGiRecordedPrimitive> drawn(const OdDbMline* m, OdGiRecordedPrimitive::Kind kind)
{
  OdGiRecordingDraw rec;
  rec.drawDrawable(m);
  std::vector<OdGiRecordedPrimitive> out;
  for (const OdGiRecordedPrimitive& p : rec.primitives())
    if (p.kind == kind)
      out.push_back(p);
  return out;
}
} // namespace

TEST(VyCommandMLineTest, CapsAndFillAreDrawnAsTheStyleSays)
{
  using S = OdDbMlineStyle;
  // One straight segment gives one line for each of the four elements, and a square cap adds one
  // more at its end, so two caps make 6. A round cap spans 1 to -1 with radius 1; the inner arc
  // joins 0.5 and -0.5 with radius 0.5. Where both occur at one end, the round cap is drawn first.
  const struct
  {
    const char* name;
    OdUInt16 flags;
    bool suppressStart;
    size_t lines, arcs, fills;
    std::vector<double> radii;
  } cases[] = {
      {"no caps", 0, false, 4, 0, 0, {}},
      {"square caps", S::kStartSquareCap | S::kEndSquareCap, false, 6, 0, 0, {}},
      {"round start cap", S::kStartRoundCap, false, 4, 1, 0, {1.0}},
      {"inner arcs at both ends", S::kStartInnerArcs | S::kEndInnerArcs, false, 4, 2, 0, {0.5, 0.5}},
      {"round cap and inner arc", S::kEndRoundCap | S::kEndInnerArcs, false, 4, 2, 0, {1.0, 0.5}},
      {"start caps suppressed", S::kStartRoundCap | S::kEndRoundCap, true, 4, 1, 0, {1.0}},
      {"filled", S::kFillOn, false, 4, 0, 1, {}},
  };
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  int n = 0;
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The cases share one database, so each style needs a name of its own: CAPS1, CAPS2 and so on.
    const OdString name = OdString(L"CAPS") + OdString(QString::number(++n));
    OdDbMlinePtr m = straightMline(db.get(), fourElementStyle(db.get(), name.c_str(), c.flags));
    m->setSupressStartCaps(c.suppressStart);
    EXPECT_EQ(c.lines, drawn(m.get(), OdGiRecordedPrimitive::kPolyline).size());
    const std::vector<OdGiRecordedPrimitive> arcs = drawn(m.get(), OdGiRecordedPrimitive::kArc);
    // The count is asserted first because the loop uses the arc's index to read the list of radii.
    ASSERT_EQ(c.arcs, arcs.size());
    for (size_t i = 0; i < arcs.size(); ++i)
      EXPECT_NEAR(c.radii[i], arcs[i].radius, 1e-9);
    const std::vector<OdGiRecordedPrimitive> fills = drawn(m.get(), OdGiRecordedPrimitive::kPolygon);
    ASSERT_EQ(c.fills, fills.size());
    if (!fills.empty())
    {
      EXPECT_EQ(kOdGiFillAlways, fills[0].traits.fillType);
      EXPECT_EQ(green().color(), fills[0].traits.color);
      // A single segment is filled as one quadrilateral, in the fill colour of the style rather
      // than that of its elements.
      EXPECT_EQ(4u, fills[0].points.size());
    }
  }
}

TEST(VyCommandMLineTest, RoundCapsBulgeOutwardsAndExplodeIntoArcs)
{
  VyTestSession s;
  OdDbDatabase* db = s.Document()->GetDatabase();
  const OdDbObjectId style =
      fourElementStyle(db, L"ROUND", OdDbMlineStyle::kStartRoundCap | OdDbMlineStyle::kEndInnerArcs);
  OdDbMlinePtr m = straightMline(db, style);
  OdGeExtents3d box;
  ASSERT_EQ(eOk, m->getGeomExtents(box));
  // The outer cap has radius 1 and reaches from x = 0 to -1. At the other end only the inner pair
  // is joined, so the box ends at 10 + 0.5.
  EXPECT_NEAR(-1.0, box.minPoint().x, 1e-9) << "the start cap reaches one radius behind the start";
  EXPECT_NEAR(10.5, box.maxPoint().x, 1e-9) << "the inner arc at the end";

  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, m->explode(parts));
  std::vector<OdDbArcPtr> arcs;
  for (const OdRxObjectPtr& p : parts)
    if (OdDbArcPtr a = OdDbArc::cast(p.get()))
      arcs.push_back(a);
  ASSERT_EQ(2u, arcs.size());
  OdGePoint3d a0, a1, middle;
  arcs[0]->getStartPoint(a0);
  arcs[0]->getEndPoint(a1);
  double mid = 0, end = 0;
  arcs[0]->getEndParam(end);
  // At this point mid holds the start parameter; the middle is formed from it and the end
  // parameter in the next call.
  arcs[0]->getStartParam(mid);
  arcs[0]->getPointAtParam((mid + end) / 2, middle);
  EXPECT_NEAR(2.0, a0.distanceTo(a1), 1e-9);
  // The chord of 2 alone would also fit an arc curving into the multiline. The midpoint at x = -1
  // and not at +1 settles the side.
  EXPECT_TRUE(middle.isEqualTo(OdGePoint3d(-1, 0, 0), OdGeTol(1e-9))) << middle.x << ", " << middle.y;
  // This is the start angle plus half the sweep. Averaging start and end angle would fail for an
  // arc across angle 0: from 270 to 90 degrees the average is 180, while 270 + 180 / 2 = 360
  // points outwards.
  arcs[1]->getPointAtParam((arcs[1]->startAngle() + arcs[1]->startAngle() + arcs[1]->totalAngle()) / 2, middle);
  EXPECT_TRUE(middle.isEqualTo(OdGePoint3d(10.5, 0, 0), OdGeTol(1e-9))) << middle.x << ", " << middle.y;

  // EXPLODE keeps the arcs: no geometry of the multiline is lost.
  db->setCMLSTYLE(style);
  // Justification 1 is zero, so the elements lie evenly on both sides of the picked line. RICHLINE
  // takes style, justification and scale from these database settings, which must be in place
  // before it runs.
  db->setCMLJUST(1);
  db->setCMLSCALE(1.0);
  s.Run({"RICHLINE", "0,20", "10,20", "", "EXPLODE", "L", ""});
  int lines = 0, arcCount = 0;
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectId id : space->entityIds())
  {
    OdDbEntityPtr e = OdDbEntity::cast(id.openObject().get());
    lines += OdDbLine::cast(e.get()) ? 1 : 0;
    arcCount += OdDbArc::cast(e.get()) ? 1 : 0;
  }
  EXPECT_EQ(4, lines);
  // One arc is the round cap at the start and the other the inner arc at the end; the four lines
  // are the elements.
  EXPECT_EQ(2, arcCount);
  EXPECT_TRUE(mlines(db).empty());
}

TEST(VyCommandMLineTest, OpenEndsLieAtTheStyleAngles)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  const OdDbObjectId id = fourElementStyle(db.get(), L"ANGLED", OdDbMlineStyle::kStartSquareCap);
  {
    // The style is changed inside a block of its own, so it is no longer held for writing when the
    // multiline reads it.
    OdDbMlineStylePtr style = id.safeOpenObject(OdDb::kForWrite);
    style->setStartAngle(M_PI / 4);
    style->setEndAngle(3 * M_PI / 4);
  }
  OdDbMlinePtr m = straightMline(db.get(), id);
  // At 45 degrees an element is shifted along the line by as much as its offset: the one at 1
  // starts at x = 1 and the one at -1 at x = -1. The end angle of 135 degrees leans the other way,
  // which puts the top element at 9.
  EXPECT_TRUE(m->elementPointAt(0, 0).isEqualTo(OdGePoint3d(1, 1, 0), OdGeTol(1e-9)));
  EXPECT_TRUE(m->elementPointAt(0, 3).isEqualTo(OdGePoint3d(-1, -1, 0), OdGeTol(1e-9)));
  EXPECT_TRUE(m->elementPointAt(1, 0).isEqualTo(OdGePoint3d(9, 1, 0), OdGeTol(1e-9)));
  m->setClosedMline(true);
  m->appendSeg({10, 10, 0});
  // The closing segment runs between (10,10) and the origin at 45 degrees and the first one at 0,
  // so the mitre halves the angle: 22.5 degrees, or pi / 8. The start angle of 45 degrees set in
  // the style must no longer have an effect.
  EXPECT_TRUE(m->miterAt(0).isEqualTo(OdGeVector3d(std::cos(M_PI / 8), std::sin(M_PI / 8), 0), OdGeTol(1e-9)))
      << "a closed multiline has no ends: its first vertex is mitred between both segments";
}

TEST(VyCommandMLineTest, TheMirrorPreviewMatchesTheMirroredMultiline)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbMlinePtr m = straightMline(db.get(), fourElementStyle(db.get(), L"M", 0));
  m->appendSeg({10, 10, 0});
  const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(20, 0, 0), OdGeVector3d::kXAxis));
  // The copy is taken before the original is transformed below; otherwise the preview would be
  // mirrored twice.
  OdDbEntityPtr copy = OdDbEntity::cast(m->clone().get());
  OdDbMlinePtr preview = OdDbMline::cast(CVySelectionSetMirrorTracker::TransformCopy(copy, mirror, false).get());
  ASSERT_TRUE(preview);
  m->transformBy(mirror);
  ASSERT_EQ(3, preview->numVertices());
  // All 3 x 4 element points are compared, not just the vertices, because an element on the wrong
  // side of the line would leave the vertices correct.
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 4; ++k)
      EXPECT_TRUE(preview->elementPointAt(i, k).isEqualTo(m->elementPointAt(i, k), OdGeTol(1e-9)));
  // Mirroring at x = 20 takes the third vertex from (10,10) to (30,10), so the two results are
  // also held to a known position and not only to each other.
  EXPECT_TRUE(preview->vertexAt(2).isEqualTo(OdGePoint3d(30, 10, 0)));
}
