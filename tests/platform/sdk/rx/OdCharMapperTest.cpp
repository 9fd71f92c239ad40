/*
 * Checks the character mapper in two directions, between code page numbers and descriptions and
 * from a codec name to a code page, and then the file access query of the system services. Each
 * test walks a small table of cases, so a new case is one more row.
 */
#include "OdCharMapper.h"
#include "OdStreamBuf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(OdCharMapper, NumbersAndDescriptionsGoBothWays)
{
  struct Case
  {
    int id;
    const char* description;
  };
  const Case cases[] = {{1, "ascii"},      {2, "iso8859-1"},  {11, "dos437"},    {23, "mac-roman"},
                        {29, "ANSI_1251"}, {30, "ANSI_1252"}, {31, "gb2312"},    {37, "ANSI_874"},
                        {43, "ANSI_1200"}, {44, "ANSI_1258"}};
  for (const Case& c : cases)
  {
    OdString description;
    ASSERT_EQ(OdCharMapper::codepageIdToDesc(OdCodePageId(c.id), description), eOk) << c.id;
    EXPECT_EQ(description.toQString(), QString(c.description));
    // Starting from CP_UNDEFINED means a lookup that leaves id alone cannot pass. The lower-cased
    // text, "ansi_1251" for id 29, shows that case is ignored.
    OdCodePageId id = CP_UNDEFINED;
    EXPECT_EQ(OdCharMapper::codepageDescToId(OdString(QString(c.description).toLower()), id), eOk);
    EXPECT_EQ(int(id), c.id) << c.description;
  }
  for (int id : {0, 45, -1})
  {
    // Filled beforehand to show that a failed lookup empties the description. The ids 0 and 45 lie
    // one step outside the table's lowest and highest, 1 and 44.
    OdString description(L"kept?");
    EXPECT_EQ(OdCharMapper::codepageIdToDesc(OdCodePageId(id), description), eInvalidIndex) << id;
    EXPECT_TRUE(description.isEmpty());
  }
  // Set to a real code page first, because an unknown description must overwrite it with
  // CP_UNDEFINED.
  OdCodePageId id = CP_ANSI_1252;
  EXPECT_EQ(OdCharMapper::codepageDescToId(OdString(L"ANSI_9999"), id), eInvalidInput);
  EXPECT_EQ(id, CP_UNDEFINED);
}

TEST(OdCharMapper, ACodecGivesItsCodePage)
{
  struct Case
  {
    const char* codec;
    const char* description;
  };
  const Case cases[] = {{"windows-1251", "ANSI_1251"}, {"ISO-8859-2", "iso8859-2"}, {"Shift_JIS", "ANSI_932"},
                        {"Big5", "ANSI_950"},          {"UTF-8", "ANSI_1252"},      {"", "ANSI_1252"}};
  for (const Case& c : cases)
  {
    OdString description;
    // The result code can be ignored here: a failed lookup leaves an empty description, which
    // matches no row. UTF-8 has no row of its own kind and comes out as ANSI_1252.
    OdCharMapper::codepageIdToDesc(OdCharMapper::codepageOfCodec(OdString(QString(c.codec))), description);
    EXPECT_EQ(description.toQString(), QString(c.description)) << c.codec;
  }
}

TEST(OdRxSystemServices, AccessTellsReadableAndWritableFiles)
{
  QTemporaryDir dir;
  const QString writable = dir.filePath("plan.dxf");
  QFile file(writable);
  // Opening for writing creates the file, which the first row below needs. The folder exists too,
  // yet is refused both ways because it is not a file.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  struct Case
  {
    QString path;
    bool read;
    bool write;
  };
  const Case cases[] = {
    {writable, true, true}, {dir.path(), false, false}, {dir.filePath("gone.dxf"), false, false}};
  for (const Case& c : cases)
  {
    EXPECT_EQ(odSystemServices()->accessFile(OdString(c.path), Oda::kFileRead), c.read) << c.path.toStdString();
    EXPECT_EQ(odSystemServices()->accessFile(OdString(c.path), Oda::kFileWrite), c.write) << c.path.toStdString();
  }
}
