// Table and multileader styles: kept whole from files of other programs, their settings read
// and changed, the current styles of the header by handle in files and by name in the drawing.
#include "DxfTestText.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbIdMapping.h"
#include "OdDbMLeaderStyle.h"
#include "OdDbTableStyle.h"
#include "OdDbTextStyleTable.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace DxfTestText;

namespace
{
// A drawing whose header names its table and multileader styles by handle; the multileader
// style's text style is `textStyle` (a handle).
std::string styleDrawing(const char* textStyle)
{
  // Each line is a group code and its value. The handles tie the parts together: root dictionary C
  // leads to D7 and 86, D7 holds the multileader styles D8 (Annotative) and E5 (Standard), and 86
  // holds table style 87. The header points at E5 and 87. A handle changed in one place must be
  // changed in the others and in the tests that look for it.
  std::string text = "0 SECTION\n2 HEADER\n9 $ACADVER\n1 AC1032\n9 $CMLEADERSTYLE\n350 E5\n9 $CTABLESTYLE\n350 87\n"
                     "0 ENDSEC\n0 SECTION\n2 TABLES\n0 TABLE\n2 STYLE\n5 3\n70 1\n"
                     "0 STYLE\n5 11\n330 3\n100 AcDbSymbolTableRecord\n100 AcDbTextStyleTableRecord\n2 Standard\n70 0\n"
                     "40 0.0\n41 1.0\n50 0.0\n71 0\n42 0.2\n3 txt\n4 \n0 ENDTAB\n0 ENDSEC\n0 SECTION\n2 OBJECTS\n"
                     "0 DICTIONARY\n5 C\n3 ACAD_MLEADERSTYLE\n350 D7\n3 ACAD_TABLESTYLE\n350 86\n"
                     "0 DICTIONARY\n5 D7\n330 C\n3 Annotative\n350 D8\n3 Standard\n350 E5\n"
                     "0 DICTIONARY\n5 86\n330 C\n3 Standard\n350 87\n"
                     "0 MLEADERSTYLE\n5 D8\n330 D7\n100 AcDbMLeaderStyle\n179 2\n170 2\n173 1\n91 -1056964608\n"
                     "92 -2\n3 Annotative\n44 0.18\n342 11\n296 1\n"
                     "0 MLEADERSTYLE\n5 E5\n330 D7\n100 AcDbMLeaderStyle\n179 2\n170 2\n171 1\n172 0\n90 2\n"
                     "40 0.0\n41 0.0\n173 1\n91 -1056964608\n92 -2\n290 1\n42 0.09\n291 1\n43 0.36\n3 Standard\n"
                     "44 0.18\n300 \n342 ";
  // The text above stops after code 342 of style E5, so the argument becomes its value: "11" is
  // the Standard text style in the table above, "FFFF" is the handle of nothing in this drawing.
  text += textStyle;
  text += "\n174 1\n178 1\n45 0.18\n296 0\n143 0.125\n271 0\n272 9\n273 9\n298 0\n"
          "0 TABLESTYLE\n5 87\n330 86\n100 AcDbTableStyle\n280 0\n3 Standard\n70 0\n71 0\n40 0.06\n41 0.06\n"
          "280 0\n281 0\n7 Standard\n140 0.18\n170 2\n62 0\n63 7\n"
          "0 ENDSEC\n0 EOF\n";
  return dxfText(text.c_str());
}

OdDbObjectId entry(OdDbObjectId dictionary, const wchar_t* name)
{
  // Opening throws if the dictionary is missing, so a drawing without it fails here and not in a
  // later comparison.
  OdDbDictionaryPtr dict = dictionary.safeOpenObject();
  return dict->getAt(name);
}

// The group codes and values of each record of a kind behind its subclass marker, by handle.
std::map<std::string, std::vector<std::pair<int, std::string>>> records(const std::string& text, const std::string& kind,
                                                                        const std::string& marker)
{
  std::istringstream in(text);
  std::vector<std::pair<int, std::string>> tags;
  std::string code, value;
  auto trim = [](std::string s) {
    // For a blank string both searches find nothing: the first erase empties it, and npos + 1
    // wraps to 0 for the second. An empty value such as that of code 300 therefore comes out as
    // "". Trimming also makes "  0" equal to "0" and drops a carriage return.
    s.erase(0, s.find_first_not_of(" \t\r"));
    s.erase(s.find_last_not_of(" \t\r") + 1);
    return s;
  };
  // A DXF file is pairs of lines, code then value, so both are read together; a code that is no
  // number makes stoi throw.
  while (std::getline(in, code) && std::getline(in, value))
    tags.emplace_back(std::stoi(trim(code)), trim(value));
  std::map<std::string, std::vector<std::pair<int, std::string>>> found;
  for (size_t i = 0; i < tags.size(); ++i)
  {
    if (tags[i].first != 0 || tags[i].second != kind)
      continue;
    std::string handle;
    size_t k = i + 1;
    // Walks the part before the marker just for the handle, code 5. What stands there, such as the
    // owner in 330, is not collected.
    for (; k < tags.size() && tags[k].first != 0 && !(tags[k].first == 100 && tags[k].second == marker); ++k)
      if (tags[k].first == 5)
        handle = tags[k].second;
    auto& fields = found[handle];
    // The first step passes the marker itself. Collecting ends at the next record or at 1001,
    // where extended data begins, so extended data takes no part in the comparisons.
    for (++k; k < tags.size() && tags[k].first != 0 && tags[k].first != 1001; ++k)
      fields.push_back(tags[k]);
  }
  return found;
}
} // namespace

TEST(DbStyles, TheStylesOfOtherProgramsAreWrittenBackExactly)
{
  const QDir data(QStringLiteral(VY_SHARED_DIR) + "/testdata/dxf");
  if (!data.exists())
    GTEST_SKIP() << "the shared test drawings are not here (VY_SHARED_DIR)";
  QTemporaryDir dir;
  // Counts the records compared, so that the test cannot pass by having found nothing to compare.
  int styles = 0;
  for (const QString& name : data.entryList({"*.dxf"}, QDir::Files, QDir::Name))
  {
    const std::string original = readText(data.filePath(name));
    // A cheap search of the whole text: a header variable or dictionary name matches as well, and
    // records() does the exact selection later. A file with table styles alone is passed over.
    if (original.find("MLEADERSTYLE") == std::string::npos || name.startsWith(QLatin1String("bin_")))
      continue;
    OdDbDatabasePtr db = new OdDbDatabase();
    try
    {
      db->readFile(OdString(data.filePath(name)));
    }
    catch (const OdError&)
    {
      // A drawing the reader refuses is left out rather than failed, since this test is about
      // styles. Writing stands outside the try, so an error there does fail the test.
      continue;
    }
    db->writeFile(OdString(dir.filePath(name)));
    const std::string saved = readText(dir.filePath(name));
    SCOPED_TRACE(name.toStdString());
    // The first pair sets the element type of the list, which lets the second be given as plain
    // braces.
    for (const auto& kind : {std::make_pair("MLEADERSTYLE", "AcDbMLeaderStyle"), {"TABLESTYLE", "AcDbTableStyle"}})
    {
      const auto before = records(original, kind.first, kind.second);
      const auto after = records(saved, kind.first, kind.second);
      // The sizes reveal a style added on saving; the loop below finds those lost or changed.
      EXPECT_EQ(before.size(), after.size()) << kind.first;
      for (const auto& record : before)
      {
        ASSERT_TRUE(after.count(record.first)) << kind.first << " " << record.first;
        // Codes and values are compared as one sequence, so a setting written in another place
        // fails as well as one with another value.
        EXPECT_EQ(record.second, after.at(record.first)) << kind.first << " " << record.first;
        ++styles;
      }
    }
  }
  EXPECT_GT(styles, 20);
}

TEST(DbStyles, TheHeaderNamesTheCurrentStylesByHandleInFilesAndByNameInTheDrawing)
{
  QTemporaryDir dir;
  OdDbDatabasePtr db = readDrawing(dir.filePath("styles.dxf"), styleDrawing("11"));
  const OdDbObjectId standard = entry(db->getMLeaderStyleDictionaryId(), L"Standard");
  EXPECT_EQ(standard, db->mleaderstyle());
  EXPECT_EQ(OdString(L"Standard"), db->getSysVarString(L"CMLEADERSTYLE"));
  EXPECT_EQ(entry(db->getTableStyleDictionaryId(), L"Standard"), db->tablestyle());

  const OdDbObjectId annotative = entry(db->getMLeaderStyleDictionaryId(), L"Annotative");
  // The record is started before the header changes, so the undo after saving takes back just the
  // choice of style.
  db->startUndoRecord();
  db->setMLeaderstyle(annotative);
  EXPECT_EQ(annotative, db->mleaderstyle());
  db->writeFile(OdString(dir.filePath("saved.dxf")));
  const std::string saved = readText(dir.filePath("saved.dxf"));
  // D8 is the handle Annotative had in the file read, so this also shows that the handle is kept
  // on saving.
  EXPECT_NE(std::string::npos, saved.find("$CMLEADERSTYLE\n350\nD8\n")) << "files give the style by handle";
  OdDbDatabasePtr again = new OdDbDatabase();
  again->readFile(OdString(dir.filePath("saved.dxf")));
  // The second drawing has to turn the handle D8 back into the name under which its dictionary
  // holds the style.
  EXPECT_EQ(OdString(L"Annotative"), again->getSysVarString(L"CMLEADERSTYLE"));
  db->undo();
  EXPECT_EQ(standard, db->mleaderstyle());

  EXPECT_THROW(db->setTablestyle(standard), OdError) << "a multileader style is no table style";
  EXPECT_THROW(db->setMLeaderstyle(OdDbObjectId()), OdError);
  // A style of the dictionary renamed: the header no longer names a style.
  OdDbDictionaryPtr(db->getMLeaderStyleDictionaryId().safeOpenObject(OdDb::kForWrite))->setName(L"Standard", L"Plain");
  EXPECT_TRUE(db->mleaderstyle().isNull());
  // The rename was made through the dictionary, and the style itself must report the new name too.
  EXPECT_EQ(OdString(L"Plain"), OdDbMLeaderStylePtr(standard.safeOpenObject())->getName());
}

TEST(DbStyles, SettingsAreChangedWhereFilesKeepThemAndUndoGivesThemBack)
{
  QTemporaryDir dir;
  OdDbDatabasePtr db = readDrawing(dir.filePath("styles.dxf"), styleDrawing("11"));
  const OdDbObjectId id = entry(db->getMLeaderStyleDictionaryId(), L"Standard");
  OdDbObjectId block;
  {
    OdDbBlockTableRecordPtr arrow = OdDbBlockTableRecord::createObject();
    arrow->setName(L"_DOT");
    // The block has to be in the drawing before the style can refer to it, as the id comes from
    // adding it.
    block = OdDbBlockTablePtr(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(arrow);
  }
  {
    OdDbMLeaderStylePtr style = id.safeOpenObject();
    // These are the values of record E5 in styleDrawing(): code 173 is 1, code 44 is 0.18, and
    // there is no code 341 for an arrow.
    EXPECT_EQ(OdDbMLeaderStyle::kStraightLeader, style->leaderLineType());
    EXPECT_TRUE(style->leaderLineColor().isByBlock());
    EXPECT_EQ(OdDb::kLnWtByBlock, style->leaderLineWeight());
    EXPECT_DOUBLE_EQ(0.18, style->arrowSize());
    EXPECT_TRUE(style->arrowSymbolId().isNull()) << "the default arrow";
    EXPECT_EQ(db->getTextStyleStandardId(), style->textStyleId());
  }
  // No other record is started in this test, so the later return to the default arrow belongs to
  // the same step and a single undo must pass over both edits.
  db->startUndoRecord();
  {
    OdDbMLeaderStylePtr style = id.safeOpenObject(OdDb::kForWrite);
    style->setArrowSymbolId(block);
    style->setArrowSize(2.5);
    style->setLeaderLineType(OdDbMLeaderStyle::kSplineLeader);
    // The refused size must leave 2.5 in place, which the saved file shows below.
    EXPECT_THROW(style->setArrowSize(-1), OdError);
  }
  db->writeFile(OdString(dir.filePath("saved.dxf")));
  auto fields = records(readText(dir.filePath("saved.dxf")), "MLEADERSTYLE", "AcDbMLeaderStyle").at("E5");
  // Gives the position of the first field with the code, or -1 when the record has none.
  auto at = [&](int code) {
    for (size_t i = 0; i < fields.size(); ++i)
      if (fields[i].first == code)
        return int(i);
    return -1;
  };
  // The record read has 3 followed directly by 44, so 341 must be put between them and not at the
  // end. Were both codes missing, 0 against -1 would still fail.
  EXPECT_EQ(at(3) + 1, at(341)) << "a new arrow stands where files keep it";
  EXPECT_EQ("2.5", fields[size_t(at(44))].second);
  EXPECT_EQ("2", fields[size_t(at(173))].second);
  {
    OdDbMLeaderStylePtr style = id.safeOpenObject(OdDb::kForWrite);
    // A null id stands for the default arrow, so setting it must remove the field rather than
    // write an empty handle.
    style->setArrowSymbolId(OdDbObjectId());
  }
  db->writeFile(OdString(dir.filePath("default.dxf")));
  fields = records(readText(dir.filePath("default.dxf")), "MLEADERSTYLE", "AcDbMLeaderStyle").at("E5");
  EXPECT_EQ(-1, at(341)) << "the default arrow is left out";
  db->undo();
  OdDbMLeaderStylePtr style = id.safeOpenObject();
  EXPECT_TRUE(style->arrowSymbolId().isNull());
  EXPECT_DOUBLE_EQ(0.18, style->arrowSize());
  EXPECT_EQ(OdDbMLeaderStyle::kStraightLeader, style->leaderLineType());
}

TEST(DbStyles, ATextStyleNamingNothingIsStandardAndNewStylesTakeTheDrawingsDefaults)
{
  QTemporaryDir dir;
  // Code 342 of E5 now names no object; the reader has to put Standard in its place and report the
  // repair under the handle of the style.
  OdDbDatabasePtr db = readDrawing(dir.filePath("styles.dxf"), styleDrawing("FFFF"));
  OdDbMLeaderStylePtr style = entry(db->getMLeaderStyleDictionaryId(), L"Standard").safeOpenObject();
  EXPECT_EQ(db->getTextStyleStandardId(), style->textStyleId());
  bool told = false;
  for (const OdDbReadWarning& w : db->readWarnings())
    told = told || (w.repaired && w.handle == 0xE5);
  EXPECT_TRUE(told);
  // The counterpart: the same drawing with a good handle gives no warning for E5, so the warning
  // above comes from the text style alone.
  OdDbDatabasePtr sound = readDrawing(dir.filePath("sound.dxf"), styleDrawing("11"));
  for (const OdDbReadWarning& w : sound->readWarnings())
    EXPECT_NE(0xE5u, w.handle) << w.message().toUtf8();

  OdDbDatabasePtr fresh = new OdDbDatabase();
  OdDbMLeaderStylePtr made = OdDbMLeaderStyle::createObject();
  // The style is in no drawing yet, so the name has to be held by the style itself until setAt()
  // enters it in the dictionary.
  made->setName(L"Callout");
  EXPECT_EQ(OdString(L"Callout"), made->getName());
  OdDbDictionaryPtr(fresh->getMLeaderStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite))->setAt(L"Callout", made);
  // Nothing set these two ids: joining the dictionary of a drawing is what fills them with that
  // drawing's own objects.
  EXPECT_EQ(fresh->getTextStyleStandardId(), made->textStyleId());
  EXPECT_EQ(fresh->getLinetypeByBlockId(), made->leaderLineTypeId());
  // The pointer is let go so that the style is closed before the header is set to it and the file
  // is written.
  made = OdDbMLeaderStylePtr();
  fresh->setMLeaderstyle(entry(fresh->getMLeaderStyleDictionaryId(), L"Callout"));

  OdDbTableStylePtr table = OdDbTableStyle::createObject();
  // This must come before setDatabaseDefaults(), which chooses sizes by it. With 1, metric, the
  // margin is 1.5 and the text height 4.5, each 25 times the 0.06 and 0.18 of the table style in
  // styleDrawing().
  fresh->setMEASUREMENT(1);
  table->setDatabaseDefaults(fresh);
  EXPECT_DOUBLE_EQ(1.5, table->horizontalCellMargin());
  EXPECT_DOUBLE_EQ(4.5, table->textHeight());
  OdDbDictionaryPtr(fresh->getTableStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite))->setAt(L"Standard", table);
  // The style needs its place in the dictionary first, since its object id comes from there.
  fresh->setTablestyle(table->objectId());
  table = OdDbTableStylePtr();
  fresh->writeFile(OdString(dir.filePath("fresh.dxf")));
  OdDbDatabasePtr again = new OdDbDatabase();
  again->readFile(OdString(dir.filePath("fresh.dxf")));
  // Stricter than the check on E5 above: a drawing made here must be read back without a single
  // warning.
  EXPECT_TRUE(again->readWarnings().empty());
  EXPECT_EQ(OdString(L"Callout"), again->getSysVarString(L"CMLEADERSTYLE"));
  OdDbTableStylePtr read = again->tablestyle().safeOpenObject();
  EXPECT_DOUBLE_EQ(4.5, read->textHeight());
}

TEST(DbStyles, ACopyIntoAnotherDrawingKeepsTheSettings)
{
  QTemporaryDir dir;
  OdDbDatabasePtr db = readDrawing(dir.filePath("styles.dxf"), styleDrawing("11"));
  OdDbDatabasePtr other = new OdDbDatabase();
  // The mapping is made for the receiving drawing, and after the copy it leads from each source id
  // to its clone.
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcWblock, other.get());
  const OdDbObjectId id = entry(db->getMLeaderStyleDictionaryId(), L"Annotative");
  db->wblockCloneObjects({id}, other->getMLeaderStyleDictionaryId(true), *mapping, OdDb::kDrcReplace, false);
  // A copy that is missing or of another class ends as null here, and the assertion stops the test
  // before it is used.
  OdDbMLeaderStylePtr copy = OdDbMLeaderStyle::cast(mapping->lookup(id).openObject().get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(OdString(L"Annotative"), copy->getName());
  EXPECT_DOUBLE_EQ(0.18, copy->arrowSize());
  // In the source, code 342 names text style 11. The copy must not keep that reference but point
  // to the Standard style of its new drawing.
  EXPECT_EQ(other->getTextStyleStandardId(), copy->textStyleId()) << "the copy names the other drawing's style";
}
