/*
 * Checks multiline text notes: how inline format codes turn into plain text, and how contents are
 * laid out into fragments placed by width and attachment. The tests build notes with makeNote,
 * read the layout back through fragmentsOf, and compare it with positions worked out from a text
 * height of 2. The same fragments serve as the reference for the exploded texts, and recorded
 * drawing primitives show which font each run gets. Further tests send notes through file fields
 * and DXF files and read drawings with inline codes and columns, finding the notes again with
 * notesIn.
 */
#include "EntityTestSupport.h"
#include "OdDbBlockTable.h"
#include "OdDbMText.h"
#include "OdDbText.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiRecordingDraw.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace EntityTest;

namespace
{
OdDbMTextPtr makeNote(const OdString& contents, double width = 0)
{
  OdDbMTextPtr m = OdDbMText::createObject();
  // The numbers expected by the layout, transform and explode tests follow from this height, so
  // changing it means working them out again.
  m->setTextHeight(2);
  m->setWidth(width);
  m->setContents(contents);
  return m;
}

std::vector<OdDbMTextFragment> fragmentsOf(const OdDbMText* m)
{
  std::vector<OdDbMTextFragment> out;
  // The callback captures nothing, so the vector travels through the void pointer and is cast back
  // inside. Each fragment is copied because the pointer is used only during the call, and
  // returning 1 lets the enumeration go on to the next one.
  m->explodeFragments(
    [](OdDbMTextFragment* f, void* p) {
      static_cast<std::vector<OdDbMTextFragment>*>(p)->push_back(*f);
      return 1;
    },
    &out);
  return out;
}

std::vector<OdDbMTextPtr> notesIn(OdDbDatabase* db)
{
  std::vector<OdDbMTextPtr> notes;
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  // Entities of other classes cast to null and are passed over, and the notes keep the iterator's
  // order.
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    if (OdDbMTextPtr m = OdDbMText::cast(it->entity().get()))
      notes.push_back(m);
  return notes;
}
} // namespace

TEST(DbMText, PlainTextDropsFormatCodes)
{
  struct Case
  {
    const wchar_t* contents;
    const wchar_t* plain;
  };
  const Case cases[] = {
    {L"plain", L"plain"},
    {L"one\\Ptwo", L"one\r\ntwo"},
    {L"{\\C1;\\fArial|b1|i0;red} text", L"red text"},
    {L"\\H2x;big\\H0.5;small", L"bigsmall"},
    {L"a\\\\b\\{c\\}", L"a\\b{c}"},
    {L"\\S1/2; and \\S3#4; and \\S+0.1^ -0.1;", L"1/2 and 3/4 and +0.1/-0.1"},
    {L"\\pxqc;centred", L"centred"},
    {L"\\Lunder\\l \\Oover\\o \\Kstrike\\k", L"under over strike"},
    {L"25%%d %%p0.1 %%c5", L"25\u00B0 \u00B10.1 \u00D85"},
    {L"\\U+00E9t\\U+00E9", L"\u00E9t\u00E9"},
    {L"\u2022^Ifirst", L"\u2022\tfirst"},
    {L"col1\\Ncol2", L"col1\r\ncol2"},
    {L"unbalanced}{brace", L"unbalancedbrace"},
    {L"\\H", L""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(OdString(c.contents).toUtf8());
    OdDbMTextPtr m = makeNote(c.contents);
    EXPECT_EQ(m->text(), OdString(c.plain));
    EXPECT_EQ(m->contents(), OdString(c.contents)); // kept as written
  }
}

TEST(DbMText, LayoutWrapsAtTheWidthAndAnchorsByAttachment)
{
  // Height 2: a character is 2 wide, lines are 10/3 apart.
  OdDbMTextPtr m = makeNote(L"aaa bbb ccc", 15);
  const std::vector<OdDbMTextFragment> f = fragmentsOf(m.get());
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].text, OdString(L"aaa bbb "));
  EXPECT_EQ(f[1].text, OdString(L"ccc"));
  // The space at the break stays in the fragment's text but does not count here, or the width
  // would be 16.
  EXPECT_NEAR(m->actualWidth(), 14, 1e-9);
  // The first line adds its text height of 2 and the second adds one line step of 10/3, about 5.33
  // together.
  EXPECT_NEAR(m->actualHeight(), 2 + 10.0 / 3, 1e-9);
  // Top left: the first baseline one height below the location.
  EXPECT_TRUE(f[0].location.isEqualTo(OdGePoint3d(0, -2, 0)));
  EXPECT_TRUE(f[1].location.isEqualTo(OdGePoint3d(0, -2 - 10.0 / 3, 0)));

  struct Case
  {
    OdDbMText::AttachmentPoint a;
    double left, top; // of the box, for the location at the origin
  };
  const double h = m->actualHeight();
  // The box is as wide as the width that was set, 15, and not the 14 the text fills. For middle
  // centre it therefore starts at -7.5, with its top at h / 2, about 2.67.
  const Case cases[] = {{OdDbMText::kTopLeft, 0, 0},         {OdDbMText::kTopRight, -15, 0},
                        {OdDbMText::kMiddleCenter, -7.5, h / 2}, {OdDbMText::kBottomLeft, 0, h},
                        {OdDbMText::kBottomRight, -15, h}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(int(c.a));
    m->setAttachment(c.a);
    OdGePoint3dArray box;
    m->getBoundingPoints(box);
    ASSERT_EQ(box.size(), 4u);
    EXPECT_TRUE(box[0].isEqualTo(OdGePoint3d(c.left, c.top, 0)));      // top left
    EXPECT_TRUE(box[1].isEqualTo(OdGePoint3d(c.left + 15, c.top, 0))); // top right
    // Index 3 is the bottom right corner, so the points do not run round the box in a circle.
    EXPECT_TRUE(box[3].isEqualTo(OdGePoint3d(c.left + 15, c.top - h, 0)));
  }
  // Right attachment puts each line against the right edge.
  m->setAttachment(OdDbMText::kTopRight);
  // "ccc" is 3 characters of width 2, so it starts 6 to the left of the right edge, which lies at
  // x = 0.
  EXPECT_NEAR(fragmentsOf(m.get())[1].location.x, -6, 1e-9);
}

TEST(DbMText, TransformMovesTheBoxAndMirrorKeepsItReadable)
{
  struct Case
  {
    const char* name;
    OdGeMatrix3d xform;
    OdGeVector3d dir;
    double textHeight;
  };
  OdGeMatrix3d rot, scale, mirrorV, mirrorH;
  // A quarter turn keeps the box parallel to the axes. At another angle the transformed extents
  // would be larger than the real box and the comparison below would not hold.
  rot.setToRotation(M_PI / 2, OdGeVector3d::kZAxis);
  scale.setToScaling(3);
  mirrorV.setToMirroring(OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis));
  mirrorH.setToMirroring(OdGePlane(OdGePoint3d(), OdGeVector3d::kYAxis));
  const Case cases[] = {{"rotation", rot, OdGeVector3d::kYAxis, 2},
                        {"scaling", scale, OdGeVector3d::kXAxis, 6},
                        {"mirror about a vertical line", mirrorV, OdGeVector3d::kXAxis, 2},
                        {"mirror about a horizontal line", mirrorH, OdGeVector3d::kXAxis, 2}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbMTextPtr m = makeNote(L"abc\\Pdef", 10);
    m->setLocation(OdGePoint3d(5, 1, 0));
    OdGeExtents3d before, after;
    m->getGeomExtents(before);
    // The old extents, transformed, are the reference for the note's new ones. In a mirror the box
    // has to land on the reflected place although the text inside is not reflected.
    before.transformBy(c.xform);
    ASSERT_EQ(m->transformBy(c.xform), eOk);
    m->getGeomExtents(after);
    EXPECT_TRUE(after.minPoint().isEqualTo(before.minPoint(), OdGeTol(1e-9)));
    EXPECT_TRUE(after.maxPoint().isEqualTo(before.maxPoint(), OdGeTol(1e-9)));
    // Both mirrors expect the direction to stay +X and the normal +Z. Reversing either one would
    // show the text backwards or from behind.
    EXPECT_TRUE(m->direction().isEqualTo(c.dir));
    EXPECT_TRUE(m->normal().isEqualTo(OdGeVector3d::kZAxis));
    EXPECT_NEAR(m->textHeight(), c.textHeight, 1e-9);
  }
  OdDbMTextPtr m = makeNote(L"x");
  OdGeMatrix3d flat;
  // A factor of 0 in y leaves the letters no height, so the transform must be refused.
  flat.setToScaling(OdGeScale3d(1, 0, 1));
  EXPECT_EQ(m->transformBy(flat), eDegenerateGeometry);
}

TEST(DbMText, ExplodeGivesOneTextPerFragment)
{
  // The change of colour and the paragraph break split this into three fragments: "red", " plain"
  // and "tall".
  OdDbMTextPtr m = makeNote(L"{\\C1;red} plain\\P\\H2x;tall", 0);
  m->setLocation(OdGePoint3d(1, 2, 0));
  m->setRotation(M_PI / 2);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(m->explode(parts), eOk);
  ASSERT_EQ(parts.size(), 3u);
  const std::vector<OdDbMTextFragment> f = fragmentsOf(m.get());
  // The loop below indexes f by the number of parts, so the two sizes must agree before it runs.
  ASSERT_EQ(f.size(), 3u);
  for (size_t i = 0; i < parts.size(); ++i)
  {
    OdDbTextPtr t = OdDbText::cast(parts[i].get());
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->position().isEqualTo(f[i].location));
    EXPECT_NEAR(t->rotation(), M_PI / 2, 1e-12);
    EXPECT_NEAR(t->height(), f[i].capsHeight, 1e-12);
  }
  EXPECT_EQ(OdDbTextPtr(parts[0])->textString(), OdString(L"red"));
  EXPECT_EQ(OdDbTextPtr(parts[0])->colorIndex(), 1);
  // \H2x multiplies the current height, 2 * 2 = 4. It does not set the height to 2.
  EXPECT_NEAR(OdDbTextPtr(parts[2])->height(), 4, 1e-12);
}

TEST(DbMText, FileFieldsRoundTripWithLongContents)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  std::wstring longText;
  // Each round adds 12 characters and the digits of i, 1690 in all. DXF splits MTEXT contents into
  // pieces of up to 250 characters, so several pieces have to be joined again in the right order.
  for (int i = 0; i < 120; ++i)
    longText += L"word{\\C2;" + std::to_wstring(i) + L"}\\P";
  OdDbMTextPtr m = makeNote(OdString(longText), 40);
  m->setLocation(OdGePoint3d(3, 4, 5));
  m->setAttachment(OdDbMText::kMiddleRight);
  m->setRotation(0.5);
  m->setLineSpacingFactor(1.5);
  m->setBackgroundFill(true);
  m->setTextStyle(db->getTextStyleStandardId());
  OdDbMTextPtr back = OdDbMText::cast(fileRoundTrip(m.get(), db.get()).get());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->contents(), m->contents());
  EXPECT_TRUE(back->location().isEqualTo(m->location()));
  EXPECT_EQ(back->attachment(), OdDbMText::kMiddleRight);
  EXPECT_NEAR(back->rotation(), 0.5, 1e-12);
  EXPECT_NEAR(back->width(), 40, 1e-12);
  EXPECT_NEAR(back->lineSpacingFactor(), 1.5, 1e-12);
  EXPECT_TRUE(back->backgroundFillOn());
  EXPECT_EQ(back->textStyle(), db->getTextStyleStandardId());

  // Written into a drawing: the independent reader takes it, and it reads back whole.
  QTemporaryDir dir;
  const std::string path = dir.filePath("notes.dxf").toStdString();
  {
    // The inner scope lets go of model space, which is open for writing, before the drawing is
    // written.
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    ms->appendOdDbEntity(m);
  }
  db->writeFile(OdString::fromUtf8(path));
  const std::map<std::string, int> expected = referenceCounts(path);
  if (!expected.empty())
  {
    EXPECT_EQ(expected, modelCounts(db.get()));
  }
  OdDbDatabasePtr again = new OdDbDatabase();
  again->readFile(OdString::fromUtf8(path));
  ASSERT_EQ(notesIn(again.get()).size(), 1u);
  // The contents are compared whole, so a piece lost, repeated or out of order in the file fails
  // here.
  EXPECT_EQ(notesIn(again.get())[0]->contents(), OdString(longText));
}

TEST(DbMText, DrawingsOfOtherProgramsReadWithTheirNotes)
{
  for (const char* file : {"mtext_complex_inline_codes.dxf", "mtext_columns_R2018.dxf"})
  {
    SCOPED_TRACE(file);
    const std::string path = testDataPath(file);
    if (path.empty())
      GTEST_SKIP() << "the shared test drawings are not here";
    OdDbDatabasePtr db = new OdDbDatabase();
    ASSERT_NO_THROW(db->readFile(OdString::fromUtf8(path)));
    const std::map<std::string, int> expected = referenceCounts(path);
    if (!expected.empty())
    {
      // at() throws when the reader counted no notes, so a drawing without any cannot pass as a
      // match of 0 with 0.
      EXPECT_EQ(modelCounts(db.get())["MTEXT"], expected.at("MTEXT"));
    }
  }
  const std::string inline_ = testDataPath("mtext_complex_inline_codes.dxf");
  OdDbDatabasePtr db = new OdDbDatabase();
  db->readFile(OdString::fromUtf8(inline_));
  const OdDbMTextPtr first = notesIn(db.get()).at(0);
  EXPECT_EQ(first->contents().left(28), OdString(L"{\\A1;Complex MTEXT content:}"));
  // 22 visible characters and the first half of the CR LF pair make 23, which shows that a line
  // break follows the heading.
  EXPECT_EQ(first->text().left(23), OdString(L"Complex MTEXT content:\r"));
  EXPECT_TRUE(first->location().isEqualTo(OdGePoint3d(140.384228047865, 294.188335304255, 0)));

  // The column data that follows the note's fields must not overwrite them.
  db = new OdDbDatabase();
  db->readFile(OdString::fromUtf8(testDataPath("mtext_columns_R2018.dxf")));
  const std::vector<OdDbMTextPtr> notes = notesIn(db.get());
  ASSERT_EQ(notes.size(), 3u);
  const double xs[] = {0, 67, 134};
  const OdDbMText::ColumnType types[] = {OdDbMText::kStaticColumns, OdDbMText::kDynamicColumns,
                                         OdDbMText::kDynamicColumns};
  for (size_t i = 0; i < 3; ++i)
  {
    EXPECT_TRUE(notes[i]->location().isEqualTo(OdGePoint3d(xs[i], 0, 0))) << i;
    EXPECT_NEAR(notes[i]->textHeight(), 1.0, 1e-12);
    EXPECT_EQ(notes[i]->columnType(), types[i]);
  }
  // The count is checked for the static note, the first of the three. The two others are dynamic,
  // and only their type is compared.
  EXPECT_EQ(notes[0]->columnCount(), 3);
  EXPECT_NEAR(notes[0]->width(), 20, 1e-12);
}

TEST(DbMText, BadHeightsAreRefused)
{
  OdDbMTextPtr m = makeNote(L"x");
  // Both zero and negative heights must throw, so the limit itself is refused too.
  EXPECT_THROW(m->setTextHeight(0), OdError);
  EXPECT_THROW(m->setTextHeight(-1), OdError);
  EXPECT_THROW(m->setAttachment(OdDbMText::AttachmentPoint(10)), OdError);
  OdDbDatabasePtr db = new OdDbDatabase();
  OdResult r = eOk;
  OdDbMTextPtr good = makeNote(L"x");
  fileRoundTrip(good.get(), db.get(), &r);
  EXPECT_EQ(r, eOk);
  // An empty note still has a box one line high.
  OdDbMTextPtr empty = makeNote(L"");
  // One line of height 2 is counted even with no characters, while the width is 0. Exploding it
  // succeeds and gives no texts.
  EXPECT_NEAR(empty->actualHeight(), 2, 1e-12);
  EXPECT_NEAR(empty->actualWidth(), 0, 1e-12);
  OdRxObjectPtrArray parts;
  EXPECT_EQ(empty->explode(parts), eOk);
  EXPECT_TRUE(parts.empty());
}

TEST(DbMText, FontCodesNameTheFontOfTheirRuns)
{
  // \f names a typeface and \F a font file. The braces end each choice, so the run between them
  // falls back to neither.
  OdDbMTextPtr m = makeNote(L"{\\fDejaVu Serif|b0|i0;face} plain {\\Fsimplex.shx;shapes}");
  OdGiRecordingDraw rec;
  m->worldDraw(&rec);
  std::vector<std::pair<OdString, OdString>> fonts; // typeface, file of each run
  // Primitives of other kinds are ignored, so the three entries are text runs in drawing order.
  for (const OdGiRecordedPrimitive& p : rec.primitives())
    if (p.kind == OdGiRecordedPrimitive::kText)
      fonts.emplace_back(p.textStyle.typeface(), p.textStyle.fileName());
  ASSERT_EQ(fonts.size(), 3u);
  // Each run must fill one half of the pair at most. A typeface left over in the shape font's run
  // would fail here.
  EXPECT_EQ(fonts[0], std::make_pair(OdString(L"DejaVu Serif"), OdString()));
  EXPECT_EQ(fonts[1], std::make_pair(OdString(), OdString()));
  EXPECT_EQ(fonts[2], std::make_pair(OdString(), OdString(L"simplex.shx")));
}
