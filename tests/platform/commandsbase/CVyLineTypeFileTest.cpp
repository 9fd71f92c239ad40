/*
 * Writes small linetype files to temporary folders and checks which names and descriptions are
 * read from them, then loads single definitions into a database. A definition takes two lines, a
 * header of the form "*name,description" and a pattern line starting with "A". The header tests
 * share one path through read, which turns bytes into a file, opens that through the system
 * services and collects the builder's pairs. The loading test goes on to the linetype table, where
 * the record's dashes and comments are compared with the file. The cutter that splits comma
 * separated text is tested by itself.
 */
#include "CVyCommandsBaseLineTypeBuilder.h"
#include "CVyCommandsBaseStringCutter.h"
#include "OdDbDatabase.h"
#include "OdDbLinetypeTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
// Name first, description second, in the order of the file.
typedef std::vector<std::pair<QString, QString>> Pairs;

// The file is closed before it is opened again for reading, so that all bytes are on disk. The
// folder vanishes on return, which is fine as the pairs hold their own strings. The checks are
// EXPECTs because an ASSERT cannot be used in a function that returns a value.
Pairs read(const QByteArray& content)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("test.lin");
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.close();
  EXPECT_TRUE(odSystemServices()->accessFile(OdString(path), Oda::kFileRead));
  Pairs pairs;
  for (const auto& p : CVyCommandsBaseLineTypeBuilder::ReadNameDescriptions(odSystemServices()->createFile(OdString(path))))
    pairs.emplace_back(p.first.toQString(), p.second.toQString());
  return pairs;
}

TEST(CVyLineTypeFileTest, HeadersOfSmallFiles)
{
  struct Case
  {
    const char* name;
    QByteArray content;
    Pairs pairs;
  };
  // The result shared by the cases that differ only in their line ends: each mixture has to give
  // the same two headers.
  const Pairs two = {{"DASHED", "Dashed __"}, {"DOT", "Dot ."}};
  // After a header the next line that is neither blank nor a comment is taken as its pattern,
  // whatever it holds. So with *X, *Y and *Z in a row, *Y is used up as the pattern of X and only
  // X and Z are listed. A header at the very end is listed even without a pattern. Text from ";;"
  // on is dropped, the spaces before it stay, a third field is ignored, and a description of 60
  // characters is cut to 47.
  const Case cases[] = {
    {"CR LF", "*DASHED,Dashed __\r\nA,.5,-.25\r\n*DOT,Dot .\r\nA,0,-.25\r\n", two},
    {"LF", "*DASHED,Dashed __\nA,.5,-.25\n*DOT,Dot .\nA,0,-.25\n", two},
    {"CR", "*DASHED,Dashed __\rA,.5,-.25\r*DOT,Dot .\rA,0,-.25\r", two},
    {"LF CR", "*DASHED,Dashed __\n\rA,.5,-.25\n\r*DOT,Dot .\n\rA,0,-.25\n\r", two},
    {"CR CR and LF LF", "*DASHED,Dashed __\r\rA,.5,-.25\n\n*DOT,Dot .\r\rA,0,-.25\n\n", two},
    {"a stray line where a header is expected", "stray\n*DASHED,Dashed __\nA,.5\n*DOT,Dot .\nA,0\n", two},
    {"the header of the lead blanks and a comment", "   *DASHED,Dashed __ __ ;; two dashes\nA,.5,-.25\n",
     {{"DASHED", "Dashed __ __ "}}},
    {"no line end after the last line", "*DASHED,Dashed __\nA,.5\n*DOT,Dot .", two},
    {"header without a comma", "*PLAIN\nA,1\n", {{"PLAIN", ""}}},
    {"three fields", "*A3,Three,fields\nA,1\n", {{"A3", "Three"}}},
    {"long description", "*LONG," + QByteArray(60, 'x') + "\nA,1\n", {{"LONG", QString(47, 'x')}}},
    {"comment inside the header keeps the spaces before it", "*C,Centre  ;; note\nA,1\n", {{"C", "Centre  "}}},
    {"a single ';' is no comment", "; one\n*X,Ex\nA,1\n", {{"X", "Ex"}}},
    {"blank and comment lines before the pattern", "*X,Ex\n\n;; comment\n   \nA,1\n*Y,Why\nA,1\n",
     {{"X", "Ex"}, {"Y", "Why"}}},
    {"two headers in a row", "*X,Ex\n*Y,Why\n*Z,Zed\nA,1\n", {{"X", "Ex"}, {"Z", "Zed"}}},
    {"leading tabs", "\t *TAB,Tabbed\nA,1\n", {{"TAB", "Tabbed"}}},
    {"star alone", "*\nA,1\n", {{"", ""}}},
    {"high bytes", "*\xe9t\xe9,caf\xe9\nA,1\n", {{QString::fromLatin1("\xe9t\xe9"), QString::fromLatin1("caf\xe9")}}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.pairs, read(c.content));
  }
}

// GetNext returns true once the text is used up, and the last piece comes with that true: "b" must
// still be handled. An empty piece alone does not mean the end, since "a,,b" gives one in the
// middle with false.
TEST(CVyLineTypeFileTest, CutterGivesPiecesThenEmptyOnes)
{
  CVyCommandsBaseStringCutter cutter(CVyString(L"a,,b"));
  CVyString piece;
  EXPECT_FALSE(cutter.GetNext(piece));
  EXPECT_EQ(QString("a"), piece.toQString());
  EXPECT_FALSE(cutter.GetNext(piece));
  EXPECT_EQ(QString(""), piece.toQString());
  EXPECT_TRUE(cutter.GetNext(piece));
  EXPECT_EQ(QString("b"), piece.toQString());
  EXPECT_TRUE(cutter.GetNext(piece));
  EXPECT_TRUE(piece.isEmpty());
}

TEST(CVyLineTypeFileTest, StandardFilesOfBothMeasurementSystems)
{
  OdDbDatabasePtr database = new OdDbDatabase();
  database->setMEASUREMENT(0);
  EXPECT_EQ(QString("inch.lin"), CVyCommandsBaseLineTypeBuilder::StandardFileName(database).toQString());
  database->setMEASUREMENT(1);
  EXPECT_EQ(QString("mm.lin"), CVyCommandsBaseLineTypeBuilder::StandardFileName(database).toQString());
  for (const char* name : {"inch.lin", "mm.lin"})
  {
    QFile file(QDir(VY_SOURCE_DIR).filePath(QString("VYCommands/resources/support/") + name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const Pairs pairs = read(file.readAll());
    // An ASSERT, because the first pair is read right after it.
    ASSERT_EQ(6u, pairs.size()) << name;
    EXPECT_EQ(QString("DASHED"), pairs[0].first);
  }
  EXPECT_FALSE(odSystemServices()->accessFile(OdString(L"/no/such/file.lin"), Oda::kFileRead));
}
} // namespace

namespace
{
TEST(CVyLineTypeFileTest, LoadingALinestyleOfTheFileIntoADrawing)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("test.lin");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // DASHED has a plain pattern, GAS has a text element in brackets, and BROKEN ends the file
  // without a pattern line.
  file.write("*DASHED,Dashed __ __\nA,.5,-.25\n*GAS,Gas line\nA,.5,-.2,[\"GAS\",STANDARD,S=.1],-.25\n"
             "*BROKEN,No pattern\n");
  file.close();
  OdDbDatabasePtr database = new OdDbDatabase();
  struct Case
  {
    const char* name;
    bool loaded;
  };
  // The name is matched without regard to case, so "dashed" finds DASHED. The other three give a
  // null id: an element that is not a plain dash, no pattern, and no such header.
  const Case cases[] = {{"dashed", true}, {"GAS", false}, {"BROKEN", false}, {"MISSING", false}};
  for (const Case& c : cases)
  {
    const OdDbObjectId id = CVyCommandsBaseLineTypeBuilder::LoadLineType(database, CVyString(c.name), CVyString(path));
    EXPECT_EQ(c.loaded, !id.isNull()) << c.name;
  }
  // The database is shared by all cases, so the record loaded by the first one is still in the
  // table here.
  const OdDbObjectId dashed = OdDbSymbolTable::findRecord(database->getLinetypeTableId(), L"DASHED");
  ASSERT_FALSE(dashed.isNull());
  OdSmartPtr<OdDbLinetypeTableRecord> record = dashed.safeOpenObject();
  EXPECT_EQ(QString("DASHED"), CVyString(record->getName()).toQString()) << "the file's spelling";
  EXPECT_EQ(QString("Dashed __ __"), CVyString(record->comments()).toQString());
  ASSERT_EQ(2, record->numDashes());
  EXPECT_DOUBLE_EQ(-0.25, record->dashLengthAt(1));
  // The pattern length counts gaps by their size: 0.5 + 0.25 = 0.75.
  EXPECT_DOUBLE_EQ(0.75, record->patternLength());
  EXPECT_EQ(dashed, CVyCommandsBaseLineTypeBuilder::LoadLineType(database, CVyString(L"Dashed"), CVyString(path)))
    << "a linestyle the drawing has is not loaded twice";
  // DASHED2 is not in the drawing, so the file is needed, and a file that cannot be opened gives a
  // null id.
  EXPECT_TRUE(CVyCommandsBaseLineTypeBuilder::LoadLineType(database, CVyString(L"DASHED2"), CVyString(L"/no/file.lin")).isNull());
}
} // namespace
