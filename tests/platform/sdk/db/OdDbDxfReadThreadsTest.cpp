// Reading a DXF text in parts on several threads gives what one pass from the start gives:
// the same drawing (the same text written back), the same reports, and damage reported at
// the same line, for the test drawings and for a large generated one, damaged or not.
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbDxfReadThreads.h"
#include "OdDbLayerTable.h"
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
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"L1");
  layers->add(layer);
  layers = nullptr;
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

// Records whose fields cannot be read ahead alone, or whose read ahead is not kept: a layer
// made when first named and named again, names the drawing lacks or spells with a blank, a
// degenerate circle left out, an ellipse set right, reactors and XData, a handle given twice.
QByteArray recordsReadInTurn(const QByteArray& givenHandle)
{
  const char* line = "100\nAcDbLine\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 11\n3.0\n 21\n4.0\n 31\n0.0\n";
  return QByteArray("LINE\n100\nAcDbEntity\n  8\nMade1\n") + line + "  0\n" +
         "LINE\n100\nAcDbEntity\n  8\nMade1\n" + line + "  0\n" +
         "CIRCLE\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n0.0\n  0\n" +
         "ELLIPSE\n100\nAcDbEntity\n  8\n0\n100\nAcDbEllipse\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n0.0\n 31\n0.0\n"
         " 40\n2.0\n 41\n0.0\n 42\n6.283185307179586\n  0\n" +
         "LINE\n102\n{ACAD_REACTORS\n330\n1\n102\n}\n100\nAcDbEntity\n  8\n0\n" + line + "1001\nACAD\n1000\nnote\n  0\n" +
         "LINE\n  5\n" + givenHandle + "\n100\nAcDbEntity\n  8\n0\n" + line + "  0\n" +
         "TEXT\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.5\n  1\nhello\n  7\nNoSuchStyle\n"
         "100\nAcDbText\n  0\n" +
         "LINE\n100\nAcDbEntity\n  8\nL1\n" + line + "  0\n" + "LINE\n100\nAcDbEntity\n  8\n L1\n" + line + "  0\n" +
         "LINE\n100\nAcDbEntity\n  8\n0\n  6\nNoSuchLinetype\n" + line + "  0\n";
}

TEST(DxfReadThreads, ALargeDrawingSoundOrDamagedReadsInPartsAsInOnePass)
{
  QTemporaryDir dir;
  const QByteArray text = largeDrawing(dir);
  const int middle = text.indexOf("\nLINE\n", text.size() / 2);
  ASSERT_GT(middle, 0);
  const int late = text.indexOf("\nLINE\n", text.size() * 9 / 10);
  const int eof = text.lastIndexOf("EOF");
  const int firstLine = text.indexOf("\nLINE\n  5\n");
  ASSERT_GT(firstLine, 0);
  const QByteArray firstHandle = text.mid(firstLine + 11, text.indexOf('\n', firstLine + 11) - firstLine - 11);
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
    {"records read in their turn among the others", text.left(middle + 1) + recordsReadInTurn(firstHandle) + text.mid(middle + 1), false},
    {"a value that is no number in an entity", text.left(middle + 1) + "LINE\n 10\nabc\n  0\n" + text.mid(middle + 1), true},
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
