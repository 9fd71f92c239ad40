// Numbers in files and in entities that no drawing can hold: refused or brought into range on
// reading, refused by setters, never written.
#include "OdDbBlockTable.h"
#include "VyOutsideReader.h"
#include "OdDbCircle.h"
#include "OdDbDatabase.h"
#include "OdDbEllipse.h"
#include "OdDbText.h"
#include "OdResBuf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
QString sharedDir()
{
  const QString dir = QString::fromUtf8(VY_SHARED_DIR);
  return QDir(dir + "/tools").exists() ? dir : QString();
}

// The outside check of a file we wrote; empty when it passes.
std::string checkDxf(const QString& path)
{
  return VyOutsideReaderVerdict(path).toStdString();
}

// Returns the path so that the call can stand inside readFile. The file is closed on leaving the
// function, before the reader opens it, and an older file of the same name is replaced.
QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& content)
{
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(content);
  return path;
}

QByteArray readAll(const QString& path)
{
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// Opens the entities in the order of the block record. The tests rely on that order when they pick
// an entity by its index.
std::vector<OdDbEntityPtr> modelSpace(OdDbDatabase* db)
{
  std::vector<OdDbEntityPtr> out;
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectId id : ms->rawEntityIds())
    out.push_back(OdDbEntityPtr(id.openObject()));
  return out;
}

// Makes a drawing of nothing but an ENTITIES section. The body must consist of whole pairs of code
// and value and end with a line break, or the closing records would be misread.
QByteArray entities(const char* body)
{
  return QByteArray("0\nSECTION\n2\nENTITIES\n") + body + "0\nENDSEC\n0\nEOF\n";
}

// Written, read back and passed by the outside check; the drawing read back.
OdDbDatabasePtr saveAndReopen(OdDbDatabase* db, const QTemporaryDir& dir)
{
  const QString out = dir.filePath("out.dxf");
  db->writeFile(OdString(out));
  // Lower case catches every spelling such as INF or NaN. The line break in front limits the
  // search to values that begin a line, so a word with these letters inside it does no harm.
  const QByteArray text = readAll(out).toLower();
  EXPECT_FALSE(text.contains("\ninf") || text.contains("\n-inf") || text.contains("\nnan"));
  OdDbDatabasePtr back = new OdDbDatabase();
  // An expectation only, so the outside check still runs and gives its own verdict when the
  // library cannot read the file back.
  EXPECT_NO_THROW(back->readFile(OdString(out)));
  EXPECT_EQ(checkDxf(out), "");
  return back;
}
} // namespace

TEST(DxfValues, IntegersThatNoFieldCanHoldRefuseTheFile)
{
  QTemporaryDir dir;
  // The last two are finite but lie outside even 64 bits, whose range ends near 9.2e18 on both
  // sides. Converting such a real to an integer is undefined in C++, so the range must be tested
  // first.
  const char* values[] = {"nan", "inf", "-inf", "1e23", "-1e19"};
  for (const char* v : values)
  {
    SCOPED_TRACE(v);
    const QByteArray header = QByteArray("0\nSECTION\n2\nHEADER\n9\n$ORTHOMODE\n70\n") + v + "\n0\nENDSEC\n";
    const QByteArray circle = QByteArray("0\nCIRCLE\n8\n0\n62\n") + v + "\n10\n0\n20\n0\n30\n0\n40\n1\n";
    // Each value is tried in a header variable and in the colour of an entity, since both places
    // must refuse it.
    for (const QByteArray& content : {header + "0\nEOF\n", entities(circle.constData())})
    {
      OdDbDatabasePtr db = new OdDbDatabase();
      try
      {
        db->readFile(OdString(writeFile(dir, "bad.dxf", content)));
        FAIL() << "read: " << content.constData();
      }
      catch (const OdError& e)
      {
        // Besides the code, the description must name the file, so that the user knows which one
        // was refused.
        EXPECT_EQ(e.code(), eBadDxfFile);
        EXPECT_TRUE(e.description().toQString().contains("bad.dxf")) << e.description().toUtf8();
      }
    }
  }
  // A whole number written as a real is still an integer.
  OdDbDatabasePtr db = new OdDbDatabase();
  db->readFile(OdString(writeFile(dir, "real.dxf", "0\nSECTION\n2\nHEADER\n9\n$ORTHOMODE\n70\n1.0\n0\nENDSEC\n0\nEOF\n")));
  EXPECT_EQ(db->getSysVarInt(L"ORTHOMODE"), 1);
}

// Angles of any size in a file are the angles they name; what is written again reads back.
TEST(DxfValues, HugeAnglesReadAndSaveAgain)
{
  QTemporaryDir dir;
  OdDbDatabasePtr db = new OdDbDatabase();
  // The first text has an angle far beyond a turn, the second 450 degrees, which is 360 + 90 and
  // so a quarter turn. The ellipse starts and ends at the same huge parameter, and must still come
  // out with a sweep above zero and no longer than one turn.
  db->readFile(OdString(writeFile(dir, "in.dxf",
                                  entities("0\nTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\nhi\n50\n1e308\n"
                                           "0\nTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\nho\n50\n450\n"
                                           "0\nELLIPSE\n100\nAcDbEntity\n8\n0\n100\nAcDbEllipse\n10\n0\n20\n0\n"
                                           "30\n0\n11\n2\n21\n0\n31\n0\n40\n0.5\n41\n1e12\n42\n1e12\n"))));
  auto ents = modelSpace(db);
  ASSERT_EQ(ents.size(), 3u);
  const double r = OdDbText::cast(ents[0])->rotation();
  EXPECT_TRUE(std::isfinite(r) && std::fabs(r) < 2 * M_PI) << r;
  EXPECT_NEAR(OdDbText::cast(ents[1])->rotation(), M_PI / 2, 1e-12);
  double s = 0, e = 0;
  OdDbEllipse::cast(ents[2])->getStartParam(s);
  OdDbEllipse::cast(ents[2])->getEndParam(e);
  EXPECT_TRUE(s >= 0 && e > s && e - s <= 2 * M_PI + 1e-9) << s << " " << e;

  OdDbDatabasePtr back = saveAndReopen(db, dir);
  ASSERT_EQ(modelSpace(back).size(), 3u);
  EXPECT_NEAR(OdDbText::cast(modelSpace(back)[1])->rotation(), M_PI / 2, 1e-12);
}

TEST(DxfValues, SettersRefuseWhatIsNotANumber)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  OdDbTextPtr text = OdDbText::createObject();
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(2);
  // The lambdas hold references to the one text and the one circle, so the checks after the loop
  // see whatever a refused call may have left in them.
  const std::pair<const char*, std::function<void()>> calls[] = {
    {"text rotation", [&] { text->setRotation(nan); }},
    {"text position", [&] { text->setPosition(OdGePoint3d(inf, 0, 0)); }},
    {"text oblique", [&] { text->setOblique(-inf); }},
    {"circle center", [&] { circle->setCenter(OdGePoint3d(0, nan, 0)); }},
    {"circle thickness", [&] { circle->setThickness(inf); }},
    {"circle normal", [&] { circle->setNormal(OdGeVector3d(nan, 0, 1)); }},
  };
  for (const auto& c : calls)
  {
    SCOPED_TRACE(c.first);
    try
    {
      c.second();
      // Reached only when the setter accepted the value; it ends the whole test, not just this
      // round.
      FAIL() << "taken";
    }
    catch (const OdError& e)
    {
      EXPECT_EQ(e.code(), eInvalidInput);
    }
  }
  // The values are still those of new objects, which shows that a setter refuses before it stores
  // anything.
  EXPECT_EQ(text->rotation(), 0.0);
  EXPECT_TRUE(text->position().isEqualTo(OdGePoint3d()));
  EXPECT_TRUE(circle->center().isEqualTo(OdGePoint3d()));
  EXPECT_EQ(circle->thickness(), 0.0);
}

// Finite angles of any size set in memory: the ellipse's parameters come at once, and neither
// they nor degrees of a huge text rotation keep the drawing from being saved.
TEST(DxfValues, HugeAnglesSetInMemoryStillSave)
{
  QTemporaryDir dir;
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbTextPtr text = OdDbText::createObject();
  text->setDatabaseDefaults(db);
  text->setTextString(L"hi");
  text->setHeight(1);
  text->setRotation(1e308);
  text->setOblique(0.2);
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  ms->appendOdDbEntity(text);
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  ellipse->setDatabaseDefaults(db);
  // The end parameter 1 lies far below the start 1e12. Adding single turns until it passes the
  // start would take about 1.6e11 steps, so the result has to be computed directly.
  ellipse->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5, 1e12, 1);
  double s = 0, e = 0;
  ellipse->getStartParam(s);
  ellipse->getEndParam(e);
  // The tolerance is wide because doubles near 1e12 are about 1.2e-4 apart, and the sweep cannot
  // be more exact than that.
  EXPECT_TRUE(e > s && e - s <= 2 * M_PI + 1e-3) << s << " " << e;
  ms->appendOdDbEntity(ellipse);
  OdDbDatabasePtr back = saveAndReopen(db, dir);
  ASSERT_EQ(modelSpace(back).size(), 2u);
  // Here the angle is in radians. The remainder takes whole turns out of the difference, so a
  // rotation read back one turn away still counts as equal.
  EXPECT_NEAR(std::remainder(OdDbText::cast(modelSpace(back)[0])->rotation() - std::fmod(1e308, 2 * M_PI), 2 * M_PI),
              0.0, 1e-9);
}

// A value that slips past the setters (extended data here) is never written as inf or nan.
TEST(DxfValues, TheWriterNeverWritesWhatIsNotANumber)
{
  QTemporaryDir dir;
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setDatabaseDefaults(db);
  circle->setRadius(1);
  OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  ms->appendOdDbEntity(circle);
  // The 1001 entry names the application and must come first in the chain; the real value of code
  // 1040 follows it.
  OdResBufPtr xdata = OdResBuf::newRb(1001, L"ACAD");
  OdResBufPtr value = OdResBuf::newRb(1040);
  value->setDouble(std::numeric_limits<double>::infinity());
  xdata->setNext(value);
  circle->setXData(xdata);
  // The search for inf and nan in the saved text happens inside this call; afterwards the circle
  // itself must still be there, whatever became of its extended data.
  OdDbDatabasePtr back = saveAndReopen(db, dir);
  EXPECT_EQ(modelSpace(back).size(), 1u);
}
