// Reading a DXF text in parts on several threads gives what one pass from the start gives:
// the same drawing (the same text written back), the same reports, and damage reported at
// the same line, for the test drawings and for a large generated one, damaged or not.
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbDxfReadThreads.h"
#include "OdDbLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
struct Read
{
  QString error; // the refusal, or empty
  QStringList reports;
  QByteArray written;
};

Read readWith(int threads, const QString& path, const QString& out)
{
  odDbSetDxfReadThreads(threads);
  Read r;
  OdDbDatabasePtr db = new OdDbDatabase(false);
  try
  {
    db->readFile(OdString(path));
    for (const OdDbReadWarning& w : db->readWarnings())
      r.reports << w.message().toQString();
    db->writeFile(OdString(out));
    QFile f(out);
    if (f.open(QIODevice::ReadOnly))
      r.written = f.readAll();
  }
  catch (const OdError& e)
  {
    r.error = e.description().toQString();
  }
  odDbSetDxfReadThreads(0);
  return r;
}

// Few parts, many, and more parts than some drawings have lines.
Read expectSameInParts(const QString& path, const QTemporaryDir& dir)
{
  SCOPED_TRACE(path.toStdString());
  const Read once = readWith(1, path, dir.filePath("once.dxf"));
  for (int threads : {2, 7, 64})
  {
    const Read parts = readWith(threads, path, dir.filePath("parts.dxf"));
    EXPECT_EQ(parts.error, once.error) << threads << " threads";
    EXPECT_EQ(parts.reports, once.reports) << threads << " threads";
    EXPECT_TRUE(parts.written == once.written) << threads << " threads";
  }
  return once;
}

QByteArray largeDrawing(const QTemporaryDir& dir)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  for (int k = 0; k < 20000; ++k)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(k, 0, 0));
    line->setEndPoint(OdGePoint3d(k, 1.5, 0));
    ms->appendOdDbEntity(line);
  }
  ms = nullptr;
  const QString path = dir.filePath("large.dxf");
  db->writeFile(OdString(path));
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

void write(const QString& path, const QByteArray& text)
{
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}
} // namespace

TEST(DxfReadThreads, EveryTestDrawingReadsInPartsAsInOnePass)
{
  const QDir data(QStringLiteral(VY_SHARED_DIR) + "/testdata/dxf");
  if (!data.exists())
    GTEST_SKIP() << "the shared test drawings are not here (VY_SHARED_DIR)";
  QTemporaryDir dir;
  for (const QString& name : data.entryList({"*.dxf"}, QDir::Files, QDir::Name))
    expectSameInParts(data.filePath(name), dir);
}

TEST(DxfReadThreads, ALargeDrawingSoundOrDamagedReadsInPartsAsInOnePass)
{
  QTemporaryDir dir;
  const QByteArray text = largeDrawing(dir);
  const int middle = text.indexOf("\nLINE\n", text.size() / 2);
  ASSERT_GT(middle, 0);
  const int late = text.indexOf("\nLINE\n", text.size() * 9 / 10);
  const int eof = text.lastIndexOf("EOF");
  struct Form
  {
    const char* name;
    QByteArray text;
    bool refused;
  };
  const Form forms[] = {
    {"sound", text, false},
    {"a group code that is no number in the middle", text.left(middle + 6) + "XX\n0\n" + text.mid(middle + 6), true},
    {"damage late and early: the early one is told",
     text.left(late + 6) + "YY\n" + text.mid(late + 6, 2000) + "\nZZ\n" + text.mid(late + 2006), true},
    {"cut inside a group", text.left(late + 6) + " 10\n", true},
    {"what follows EOF, damaged, is not read", text.left(eof + 4) + QByteArray(5000, 'x') + "\nQQ\n", false},
    {"a value line longer than a part", text.left(middle + 6) + "999\n" + QByteArray(200000, 'c') + "\n" + text.mid(middle + 6), false},
    {"line ends of two bytes", QByteArray(text).replace("\n", "\r\n"), false},
  };
  for (const Form& form : forms)
  {
    SCOPED_TRACE(form.name);
    const QString path = dir.filePath("form.dxf");
    write(path, form.text);
    const Read once = expectSameInParts(path, dir);
    EXPECT_EQ(once.error.isEmpty(), !form.refused) << once.error.toStdString();
  }
}
