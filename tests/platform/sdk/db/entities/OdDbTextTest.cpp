/*
 * Checks single-line text: mirroring, justification, file fields and drawing. For justified text
 * the alignment point leads and adjustAlignment derives the position from it, so height,
 * justification and alignment point have to be set before that call. The expected positions rest
 * on a width of one text height per character at width factor 1. Mirroring and drawing are tested
 * on text added to a database, which supplies the MIRRTEXT variable and the text styles.
 */
#include "EntityTestSupport.h"
#include "OdDbBlockTable.h"
#include "OdDbMemoryFiler.h"
#include "OdDbText.h"
#include "OdDbTextStyleTable.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGiRecordingDraw.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EntityTest;

namespace
{
// With a null db the text stays free-standing. Otherwise it is appended to model space, which is
// opened for write because its contents change.
OdDbTextPtr makeText(OdDbDatabase* db, const OdString& s)
{
  OdDbTextPtr t = OdDbText::createObject();
  t->setPosition(OdGePoint3d(10, 0, 0));
  t->setHeight(1);
  t->setTextString(s);
  if (db)
  {
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    ms->appendOdDbEntity(t);
  }
  return t;
}

OdGeExtents3d extentsOf(const OdDbEntity* e)
{
  OdGeExtents3d ext;
  e->getGeomExtents(ext);
  return ext;
}
} // namespace

TEST(DbText, MirrorKeepsTextReadableUnlessMirrtextIsOn)
{
  struct Case
  {
    const char* name;
    OdGePlane mirror;
    int mirrtext;
    bool backwards, upsideDown;
  };
  const Case cases[] = {
    {"about a vertical line", OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis), 0, false, false},
    {"about a horizontal line", OdGePlane(OdGePoint3d(), OdGeVector3d::kYAxis), 0, false, false},
    {"vertical, mirror writing", OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis), 1, true, false},
    {"horizontal, mirror writing", OdGePlane(OdGePoint3d(), OdGeVector3d::kYAxis), 1, false, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbDatabasePtr db = new OdDbDatabase();
    db->setSysVarInt(L"MIRRTEXT", c.mirrtext);
    OdDbTextPtr t = makeText(db.get(), L"ABC");
    const OdGeMatrix3d m = OdGeMatrix3d::mirroring(c.mirror);
    // The box is taken before the text changes and is then mirrored itself. With MIRRTEXT 0 and a
    // vertical axis the letters still run to the right, so mapping the start (10, 0) to (-10, 0)
    // alone would put the text outside that box; the position has to shift as well.
    OdGeExtents3d expected = extentsOf(t.get());
    expected.transformBy(m);
    ASSERT_EQ(t->transformBy(m), eOk);
    // The text covers the mirrored box either way.
    const OdGeExtents3d got = extentsOf(t.get());
    EXPECT_TRUE(got.minPoint().isEqualTo(expected.minPoint(), OdGeTol(1e-9)));
    EXPECT_TRUE(got.maxPoint().isEqualTo(expected.maxPoint(), OdGeTol(1e-9)));
    // Mirror writing is kept in the two flags, so the normal and the rotation stay as they were in
    // these cases.
    EXPECT_TRUE(t->normal().isEqualTo(OdGeVector3d::kZAxis));
    EXPECT_NEAR(t->rotation(), 0, 1e-12);
    EXPECT_EQ(t->isMirroredInX(), c.backwards);
    EXPECT_EQ(t->isMirroredInY(), c.upsideDown);
  }
}

TEST(DbText, JustificationPlacesThePosition)
{
  struct Case
  {
    OdDb::TextHorzMode h;
    OdDb::TextVertMode v;
    OdGePoint3d position; // for "ABCD", height 2, aligned at (0, 0)
  };
  // The text is 4 * 2 = 8 wide. Centring moves the start back by 4 and right alignment by 8; top
  // lowers it by the full height 2, middle by 1. kTextMid centres in both directions even with the
  // vertical mode at base.
  const Case cases[] = {
    {OdDb::kTextCenter, OdDb::kTextBase, OdGePoint3d(-4, 0, 0)},
    {OdDb::kTextRight, OdDb::kTextTop, OdGePoint3d(-8, -2, 0)},
    {OdDb::kTextMid, OdDb::kTextBase, OdGePoint3d(-4, -1, 0)},
    {OdDb::kTextLeft, OdDb::kTextVertMid, OdGePoint3d(0, -1, 0)},
  };
  for (const Case& c : cases)
  {
    OdDbTextPtr t = makeText(nullptr, L"ABCD");
    t->setHeight(2);
    t->setJustification(c.h, c.v);
    t->setAlignmentPoint(OdGePoint3d());
    t->adjustAlignment();
    EXPECT_TRUE(t->position().isEqualTo(c.position, OdGeTol(1e-12))) << c.h << " " << c.v;
  }
  // Fitted between two points: the width factor follows.
  OdDbTextPtr fit = makeText(nullptr, L"AB");
  // Here both points are inputs and mark the ends of the baseline. The text is 2 wide at height 1
  // and must fill 6, so the factor is 3, and the upward direction gives a quarter turn.
  fit->setJustification(OdDb::kTextFit, OdDb::kTextBase);
  fit->setPosition(OdGePoint3d(0, 0, 0));
  fit->setAlignmentPoint(OdGePoint3d(0, 6, 0));
  fit->adjustAlignment();
  EXPECT_NEAR(fit->widthFactor(), 3, 1e-12);
  EXPECT_NEAR(fit->rotation(), M_PI / 2, 1e-12);
  EXPECT_EQ(makeText(nullptr, L"%%c10%%d %%%").get()->plainText(), OdString(L"\u230010\u00B0 %"));
  EXPECT_THROW(fit->setHeight(0), OdError);
}

TEST(DbText, FileFieldsRoundTripAndBadHeightIsRefused)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbTextPtr t = makeText(nullptr, L"Title");
  // With the normal along y, plane and world coordinates differ, so a conversion missed on one
  // side would move the points.
  t->setNormal(OdGeVector3d(0, 1, 0));
  t->setJustification(OdDb::kTextRight, OdDb::kTextTop);
  t->setAlignmentPoint(OdGePoint3d(3, 0, 4));
  t->adjustAlignment();
  t->setRotation(0.5);
  t->setOblique(0.2);
  t->setWidthFactor(0.8);
  t->setTextStyle(db->getTextStyleStandardId());
  OdResult r;
  OdDbTextPtr b = fileRoundTrip(t.get(), db.get(), &r);
  ASSERT_EQ(r, eOk);
  EXPECT_EQ(b->textString(), OdString(L"Title"));
  EXPECT_EQ(b->verticalMode(), OdDb::kTextTop);
  EXPECT_EQ(b->horizontalMode(), OdDb::kTextRight);
  EXPECT_TRUE(b->alignmentPoint().isEqualTo(t->alignmentPoint(), OdGeTol(1e-12)));
  EXPECT_TRUE(b->position().isEqualTo(t->position(), OdGeTol(1e-12)));
  EXPECT_NEAR(b->rotation(), 0.5, 1e-12);
  EXPECT_NEAR(b->oblique(), 0.2, 1e-12);
  EXPECT_EQ(b->textStyle(), db->getTextStyleStandardId());
  OdGiRecordingDraw rec;
  b->worldDraw(&rec);
  ASSERT_EQ(rec.primitives().size(), 1u);
  EXPECT_EQ(rec.primitives()[0].text, OdString(L"Title"));
  EXPECT_TRUE(rec.primitives()[0].points[0].isEqualTo(t->position(), OdGeTol(1e-12)));

  OdDbTagBuffer buf;
  {
    OdDbMemoryFiler out(buf, db.get(), OdDbDxfFiler::kFileFiler);
    t->dxfOutFields(&out);
  }
  // Group 40 holds the text height. Zeroing it after writing produces input that setHeight would
  // throw on; reading reports it by return code instead.
  for (auto& tag : buf.tags)
    if (tag.code == 40)
      tag.d = 0;
  OdDbMemoryFiler in(buf, db.get(), OdDbDxfFiler::kFileFiler);
  EXPECT_EQ(OdDbText::createObject()->dxfInFields(&in), eBadDxfFile);
}

TEST(DbText, DrawsInTheFontOfItsStyleWithItsOwnWidthAndSlant)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  auto addStyle = [&](const wchar_t* name, const wchar_t* file, bool shapes) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(name);
    style->setFileName(file);
    // Both styles name a big font, so the shape style shows that this name is held back along with
    // the main one.
    style->setBigFontFileName(L"bigfont.shx");
    style->setIsShapeFile(shapes);
    style->setXScale(3.0); // the text's own width factor is the one drawn
    return styles->add(style);
  };
  const OdDbObjectId serif = addStyle(L"Serif", L"DejaVuSerif.ttf", false);
  const OdDbObjectId symbols = addStyle(L"Symbols", L"ltypeshp.shx", true);
  struct Case
  {
    OdDbObjectId style;
    const wchar_t* file;
    const wchar_t* bigFont;
  };
  // A shape style and a null style id both draw with empty font names, yet the text is still drawn
  // with its own width and slant.
  const Case cases[] = {
    {serif, L"DejaVuSerif.ttf", L"bigfont.shx"},
    {symbols, L"", L""}, // shapes are no font
    {OdDbObjectId(), L"", L""},
  };
  for (const Case& c : cases)
  {
    OdDbTextPtr t = makeText(db.get(), L"Styled");
    t->setTextStyle(c.style);
    t->setWidthFactor(0.8);
    t->setOblique(0.25);
    OdGiRecordingDraw rec;
    t->worldDraw(&rec);
    ASSERT_EQ(rec.primitives().size(), 1u);
    const OdGiTextStyle& drawn = rec.primitives()[0].textStyle;
    EXPECT_EQ(drawn.fileName(), OdString(c.file));
    EXPECT_EQ(drawn.bigFontFileName(), OdString(c.bigFont));
    EXPECT_DOUBLE_EQ(drawn.widthFactor(), 0.8);
    EXPECT_DOUBLE_EQ(drawn.obliquingAngle(), 0.25);
  }
}
