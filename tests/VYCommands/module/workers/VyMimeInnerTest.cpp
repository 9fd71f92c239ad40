// The clip record byte by byte, its readers, and the choice of the drawing-copy format.
#include "VyMimeInner.h"

#include <QMimeData>
#include <QStringList>

#include <cstring>
#include <gtest/gtest.h>

using namespace CVyMimeInner;

namespace
{
// Checks the clip record as raw bytes at fixed offsets, then reads the same layout back through
// the record readers, including data those writers would not produce. The record has a fixed size
// of 2168 bytes and starts with two name fields of 260 four-byte units each, at 0 and 1040. The
// last case is separate: it picks one drawing format out of a list of clipboard format names.
QByteArray record(const CVyString& temp, const CVyString& source = CVyString(), OdGePoint3d p = OdGePoint3d())
{
  return ClipRecord(temp, source, p).toByteArray();
}

// The bytes are copied out because the offset need not be aligned for a 32-bit read. The result is
// in the machine's byte order.
std::uint32_t unitAt(const QByteArray& bytes, int offset)
{
  std::uint32_t v = 0;
  std::memcpy(&v, bytes.constData() + offset, 4);
  return v;
}

// The range is half open: the byte at `to` is not looked at.
bool allZero(const QByteArray& bytes, int from, int to)
{
  for (int i = from; i < to; ++i)
    if (bytes[i] != 0)
      return false;
  return true;
}
}  // namespace

TEST(ClipRecord, FixedFieldsAndBasePoint)
{
  const QByteArray bytes = record(L"/tmp/ABCDEF.dwg", L"C:/work/plan.dwg", OdGePoint3d(1.5, -2.0, 3.25));
  // The two names take 2 x 260 x 4 = 2080 bytes, and the remaining 88 hold the fixed fields and
  // the base point.
  ASSERT_EQ(2168, bytes.size());
  EXPECT_EQ(QByteArray::fromHex("52000000310000003500000000000000"), bytes.mid(2080, 16));
  EXPECT_EQ(QByteArray::fromHex("01000000"), bytes.mid(2096, 4));
  EXPECT_TRUE(allZero(bytes, 2100, 2104));
  double xyz[3];
  // Three doubles without gaps, from 2104 up to 2128.
  std::memcpy(xyz, bytes.constData() + 2104, 24);
  EXPECT_EQ(1.5, xyz[0]);
  EXPECT_EQ(-2.0, xyz[1]);
  EXPECT_EQ(3.25, xyz[2]);
  EXPECT_EQ(QByteArray::fromHex("00000000"), bytes.mid(2128, 4));
  EXPECT_EQ(QByteArray::fromHex("01000000"), bytes.mid(2132, 4));
  EXPECT_TRUE(allZero(bytes, 2136, 2168));
  EXPECT_EQ(std::uint32_t('/'), unitAt(bytes, 0));
  EXPECT_EQ(std::uint32_t('C'), unitAt(bytes, 1040));

  ClipRecordFields fields;
  ASSERT_TRUE(ReadClipRecord(bytes, fields));
  EXPECT_EQ(CVyString(L"/tmp/ABCDEF.dwg"), fields.tempFileName);
  EXPECT_EQ(CVyString(L"C:/work/plan.dwg"), fields.sourceFileName);
  EXPECT_EQ(3.25, fields.basePoint.z);
}

TEST(ClipRecord, EmptySourceNameIsAllZero)
{
  const QByteArray bytes = record(L"/tmp/X.dwg");
  EXPECT_TRUE(allZero(bytes, 1040, 2080));
}

// A field has room for 260 units but at most 256 are filled, so at least four zero units follow a
// name and end it. For length 300 the last letter is unit 255, at byte 1020, and zeros run from
// 1024 to 1040.
TEST(ClipRecord, LongNamesAreCutToTheirFirst256Characters)
{
  const struct
  {
    int length;
    int readBack;
  } cases[] = {{255, 255}, {256, 256}, {300, 256}};
  for (const auto& c : cases)
  {
    const CVyString name(L'n', c.length);
    const QByteArray bytes = record(name, name);
    const int lastStored = std::min(c.length, 256);
    EXPECT_EQ(std::uint32_t('n'), unitAt(bytes, 4 * (lastStored - 1))) << c.length;
    EXPECT_EQ(0u, unitAt(bytes, 4 * lastStored)) << c.length;
    EXPECT_TRUE(allZero(bytes, 4 * lastStored, 1040)) << c.length;
    ClipRecordFields fields;
    ASSERT_TRUE(ReadClipRecord(bytes, fields));
    EXPECT_EQ(c.readBack, fields.tempFileName.getLength());
    EXPECT_EQ(c.readBack, fields.sourceFileName.getLength());
  }
}

// Data from another program need not end its names: a reader stays inside each field.
TEST(ClipRecord, ReadersStayInsideTheirField)
{
  QByteArray bytes(2168, '\0');
  // Fills both fields to the last unit with no zero between them. A reader that only looked for a
  // zero would run from the T's into the S's and on into the fixed fields.
  for (int unit = 0; unit < 520; ++unit)
  {
    const std::uint32_t code = unit < 260 ? 'T' : 'S';
    std::memcpy(bytes.data() + 4 * unit, &code, 4);
  }
  ClipRecordFields fields;
  ASSERT_TRUE(ReadClipRecord(bytes, fields));
  EXPECT_EQ(CVyString(L'T', 260), fields.tempFileName);
  EXPECT_EQ(CVyString(L'S', 260), fields.sourceFileName);

  // A code unit that is no character ends the name.
  const std::uint32_t bad = 0xFFFFFFFFu;
  // Byte 8 is the third unit, so two letters remain.
  std::memcpy(bytes.data() + 8, &bad, 4);
  ASSERT_TRUE(ReadClipRecord(bytes, fields));
  EXPECT_EQ(CVyString(L"TT"), fields.tempFileName);
}

TEST(ClipRecord, OnlyExactlyOneRecordUnderTheExactFormatNamesAFile)
{
  const CVyString file(L"/tmp/QWERTY.dwg");
  const QByteArray good = record(file);
  // The format name and the file name are both compared with their case, and the size must be
  // exactly 2168: one byte less or more is refused.
  const struct
  {
    const char* format;
    QByteArray data;
    bool names;
  } cases[] = {
    {"AutoCad.r18", good, true},
    {"AUTOCAD.R18", good, false},
    {"AutoCad.r18", good.left(2167), false},
    {"AutoCad.r18", good + QByteArray(1, '\0'), false},
    {"AutoCad.r18", QByteArray(), false},
    {"AutoCad.r18", record(L"/tmp/OTHER.dwg"), false},
    {"AutoCad.r18", record(L"/TMP/QWERTY.DWG"), false},
  };
  for (const auto& c : cases)
  {
    QMimeData data;
    data.setData(QString::fromLatin1(c.format), c.data);
    EXPECT_EQ(c.names, RecordNamesFile(&data, file)) << c.format << " " << c.data.size();
  }
  EXPECT_FALSE(RecordNamesFile(nullptr, file));
}

TEST(DrawingFormatChoice, HighestNumberWinsAndTheNativeFormOnlyWithoutPlainNames)
{
  // The form in which Qt on Windows lists a native format that it has no MIME name for.
  const QString wrapped = QStringLiteral("application/x-qt-windows-mime;value=\"AutoCAD.r%1\"");
  // Numbers are compared as numbers: r10 beats r9, which a text comparison would reverse. Prefixes
  // match in either case, the first of two equal names wins, and a name without a number is still
  // usable. Any plain name goes ahead of a wrapped one, so plain r14 beats wrapped r18.
  const struct
  {
    QStringList formats;
    QString chosen;
  } cases[] = {
    {{"AutoCAD.r14", "AutoCad.r18", "image/png"}, "AutoCad.r18"},
    {{"AutoCad.r18", "AutoCAD.r14"}, "AutoCad.r18"},
    {{"autocad.r9", "AUTOCAD.R10"}, "AUTOCAD.R10"},
    {{"AutoCAD.rX"}, "AutoCAD.rX"},
    {{"AutoCAD.r14", "autocad.r14"}, "AutoCAD.r14"},
    {{wrapped.arg(14), wrapped.arg(18)}, wrapped.arg(18)},
    {{wrapped.arg(18), "AutoCAD.r14"}, "AutoCAD.r14"},
    {{"text/plain", "image/png"}, QString()},
    {{}, QString()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.chosen, ChooseDrawingFormat(c.formats)) << c.formats.join(',').toStdString();
}
