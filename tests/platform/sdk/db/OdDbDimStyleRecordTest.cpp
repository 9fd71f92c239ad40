/*
 * Sends dimension variables along three routes and checks what comes back: from a style record
 * through a DXF file, from a record into the drawing's current variables and out again, and from a
 * shared sample drawing through a save. The list macro VYDB_ALLDIMVARS drives the setting and
 * comparing, calling a helper macro with the same seven arguments per variable. Object ids belong
 * to one database, so records of the same drawing are compared by id and records of two drawings
 * by the names behind their ids.
 */
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbLinetypeTable.h"
#include "OdDbOtherTables.h"
#include "OdDmUtil.h"
#include "VyOutsideReader.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Dimension style records: their variables, the drawing's current ones and their files.
namespace
{
// The block stays empty, since the tests use just its id and its name as an arrow. The id comes
// from adding the record to the table, so the name is set first.
OdDbObjectId addBlock(OdDbDatabase* db, const wchar_t* name)
{
  OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  return blocks->add(block);
}

OdDbObjectId addLinetype(OdDbDatabase* db, const wchar_t* name)
{
  OdDbLinetypeTablePtr linetypes = db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
  linetype->setName(name);
  return linetypes->add(linetype);
}

// The table hands out its records as their base type, hence the cast. Callers assert the result
// before using it, as a style missing from the drawing must fail the test.
OdDbDimStyleTableRecordPtr styleOf(OdDbDatabase* db, const wchar_t* name)
{
  OdDbSymbolTablePtr styles = db->getDimStyleTableId().safeOpenObject();
  return OdDbDimStyleTableRecord::cast(styles->getAt(name, OdDb::kForRead).get());
}

// Needs pointers named a and b where it is expanded. The comparison sits inside EXPECT_TRUE, so a
// value type needs no more than operator==, and #N puts the variable's name into the failure
// message.
#define EXPECT_SAME_DIMVAR(N, get, set, K, code, saved, def) EXPECT_TRUE(a->get() == b->get()) << #N;
// Compares references as plain ids, so both records must refer to objects of the same database.
void expectSameVariables(const OdDbDimStyleTableRecord* a, const OdDbDimStyleTableRecord* b)
{
  VYDB_ALLDIMVARS(EXPECT_SAME_DIMVAR)
}
// Every variable away from its default, references to records of the drawing.
struct Changed
{
  // The order matters: the test fills these three by brace initialisation, as block, text style,
  // linetype.
  OdDbObjectId block, textStyle, linetype;
  // The method names below match the K column of the variable list, so changed.K(def) picks the
  // right one. A default of 0 gives 1 here; a fraction in the default is cut off before the 1 is
  // added.
  int Int(double def) const { return int(def) + 1; }
  // Flips the default: 0 gives true, anything else false.
  bool Bool(double def) const { return def == 0; }
  // A default of 2.5 becomes 3.
  double Double(double def) const { return def + 0.5; }
  // From here on the default is ignored, because the kind of value cannot be derived from a number
  // by adding to it.
  OdString String(double) const { return L"x"; }
  OdCmColor Color(double) const
  {
    OdCmColor c;
    c.setColorIndex(3);
    return c;
  }
  OdDb::LineWeight Weight(double) const { return OdDb::LineWeight(30); }
  OdDbObjectId Block(double) const { return block; }
  OdDbObjectId TextStyle(double) const { return textStyle; }
  OdDbObjectId Linetype(double) const { return linetype; }
};

// The plain overload wins over the template for ids and turns them into names, as the same
// linetype has different ids in the written drawing and in the one read back. Other values pass
// through the template unchanged.
OdString shown(const OdDbObjectId& id) { return OdDbSymbolTableRecord::nameOf(id); }
template <class T> T shown(const T& value) { return value; }

// Needs locals named style and changed. K is used as the name of the method of Changed to call.
#define SET_CHANGED_DIMVAR(N, get, set, K, code, saved, def) style->set(changed.K(def));
#define EXPECT_SAME_SHOWN_DIMVAR(N, get, set, K, code, saved, def) EXPECT_TRUE(shown(a->get()) == shown(b->get())) << #N;
} // namespace

TEST(OdDbDimStyleRecordTest, EveryVariableOfAStyleComesBackFromAFileOnItsOwn)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  Changed changed{addBlock(db.get(), L"Tick"), db->getTextStyleStandardId(), addLinetype(db.get(), L"Dashed")};
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName(L"Changed");
  VYDB_ALLDIMVARS(SET_CHANGED_DIMVAR)
  OdDbSymbolTablePtr(db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite))->add(style);
  QTemporaryDir dir;
  const QString out = dir.filePath("changed.dxf");
  db->writeFile(OdString(out));
  // An empty verdict means the outside reader had no complaint.
  EXPECT_EQ(VyOutsideReaderVerdict(out), QString());
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(OdString(out));
  // The comparison macro below reads these two names. The record a still belongs to the first
  // drawing, so that drawing must stay alive while its ids are turned into names.
  OdDbDimStyleTableRecordPtr a = style, b = styleOf(back.get(), L"Changed");
  ASSERT_TRUE(b);
  // A fill colour shares group 70 with the flags, so reading it as flags would show up here.
  EXPECT_EQ(0, b->flags());
  VYDB_ALLDIMVARS(EXPECT_SAME_SHOWN_DIMVAR)
}

TEST(OdDbDimStyleRecordTest, ANewDrawingsCurrentVariablesAreThoseOfItsStandardStyle)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbDimStyleTableRecordPtr current = OdDbDimStyleTableRecord::createObject();
  db->getDimstyleData(current.get());
  OdDbDimStyleTableRecordPtr standard = db->getDimStyleStandardId().safeOpenObject();
  expectSameVariables(standard.get(), current.get());
  // Two records that are wrong in the same way would still match each other, so a few values are
  // also pinned one by one.
  EXPECT_EQ(db->getTextStyleStandardId(), current->dimtxsty());
  EXPECT_DOUBLE_EQ(2.5, current->dimasz());
  EXPECT_EQ(OdDb::LineWeight(-2), current->dimlwd());
  EXPECT_TRUE(current->dimclrd().isByBlock());
}

TEST(OdDbDimStyleRecordTest, SetDimstyleDataWritesTheHeaderAndGetDimstyleDataReadsItBack)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  // The leading underscore matters further down, where the arrow is asked for as plain "Dot".
  const OdDbObjectId arrow = addBlock(db.get(), L"_Dot");
  const OdDbObjectId dashed = addLinetype(db.get(), L"Dashed");
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setDimasz(5);
  style->setDimtad(0);
  style->setDimsah(true);
  style->setDimpost(L"<> mm");
  OdCmColor red;
  red.setColorIndex(1);
  style->setDimclrd(red);
  style->setDimlwd(OdDb::LineWeight(50));
  style->setDimblk1(arrow);
  style->setDimltype(dashed);
  db->setDimstyleData(style.get());
  EXPECT_DOUBLE_EQ(5, db->getSysVarDouble(L"DIMASZ"));
  // References go into the header as names, so the id set above comes back as text.
  EXPECT_EQ(OdString(L"_Dot"), db->getSysVarString(L"DIMBLK1"));
  EXPECT_EQ(OdString(L""), db->getSysVarString(L"DIMBLK")) << "a null arrow is the default one";
  EXPECT_EQ(OdString(L"Dashed"), db->getSysVarString(L"DIMLTYPE"));
  EXPECT_EQ(1, db->getSysVarInt(L"DIMCLRD"));
  OdDbDimStyleTableRecordPtr back = OdDbDimStyleTableRecord::createObject();
  db->getDimstyleData(back.get());
  // This record was never given a text style, while the drawing reports its Standard one. Without
  // this line the comparison would fail on that variable alone.
  style->setDimtxsty(db->getTextStyleStandardId());
  expectSameVariables(style.get(), back.get());

  // Both names are accepted when set. They are looked up when the variables are read into a
  // record, which is why the missing linetype shows as a null id and not as an error.
  db->setSysVarString(L"DIMBLK", L"Dot");
  db->setSysVarString(L"DIMLTEX1", L"Missing");
  db->getDimstyleData(back.get());
  EXPECT_EQ(arrow, back->dimblk()) << "an arrow name finds the drawing's block of its \"_\" name";
  EXPECT_TRUE(back->dimltex1().isNull()) << "a name the drawing lacks gives none";
  EXPECT_TRUE(OdDmUtil::getArrowId(L"", db.get()).isNull());
}

TEST(OdDbDimStyleRecordTest, AStyleOfAFileKeepsItsVariablesAndFlagsThroughASave)
{
  const QString shared = QString::fromUtf8(VY_SHARED_DIR);
  const QString path = shared + "/testdata/dxf/sample_AC1027_ascii.dxf";
  if (!QFile::exists(path))
    GTEST_SKIP() << "the shared test drawings are missing";
  OdDbDatabasePtr db = new OdDbDatabase();
  db->readFile(OdString(path));
  // Run on the drawing as read and again on its saved copy, so a failure tells a reading fault
  // from a writing one. A failed ASSERT leaves just the lambda, and the test goes on to the save.
  auto check = [](OdDbDatabase* d) {
    OdDbDimStyleTableRecordPtr fill = styleOf(d, L"custom_dim_style");
    ASSERT_TRUE(fill);
    EXPECT_EQ(0, fill->flags()) << "the second 70 of the record is DIMTFILLCLR, not its flags";
    EXPECT_EQ(2, fill->dimtfill());
    EXPECT_EQ(97, fill->dimtfillclr().colorIndex());
    EXPECT_EQ(86, fill->dimclrd().colorIndex());
    OdDbDimStyleTableRecordPtr lines = styleOf(d, L"custom_style_ltypes");
    ASSERT_TRUE(lines);
    EXPECT_EQ(OdString(L"BATTING"), OdDbSymbolTableRecord::nameOf(lines->dimltype()));
    EXPECT_EQ(OdString(L"ZIGZAG"), OdDbSymbolTableRecord::nameOf(lines->dimltex2()));
    EXPECT_EQ(OdDb::LineWeight(15), lines->dimlwd());
    EXPECT_FALSE(lines->dimblk().isNull());
    // The last two checks ask the drawing's own current variables, not a style.
    EXPECT_DOUBLE_EQ(0.18, d->getSysVarDouble(L"DIMASZ"));
    EXPECT_EQ(OdString(L"BATTING"), d->getSysVarString(L"DIMLTYPE"));
  };
  check(db.get());
  QTemporaryDir dir;
  const QString out = dir.filePath("styles.dxf");
  db->writeFile(OdString(out));
  EXPECT_EQ(VyOutsideReaderVerdict(out), QString());
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(OdString(out));
  check(back.get());
}
