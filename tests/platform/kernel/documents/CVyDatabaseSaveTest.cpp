/*
 * Tests saving and loading of a drawing database through temporary files. Between them the tests
 * follow the modification state, the backup file, the stored file data and the version written in
 * the header. A successful Save with a target makes that target the database's file data, which
 * later calls with a null target use; a failed one must leave everything as it was. The second
 * argument of Save suppresses the backup when true.
 */
#include "CVyDatabase.h"
#include "CVyFileData.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
void addLine(CVyDatabase* db, double x)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(x, 0, 0));
  // The model space is held by a temporary, so it is open for write only for this statement.
  OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(line);
}

// A file that cannot be opened gives an empty array, the same as an empty file, so callers compare
// it with content they know.
QByteArray contents(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(CVyDatabaseSave, ModificationStateFollowsChangesLoadAndSave)
{
  QTemporaryDir dir;
  CVyDatabasePtr db(new CVyDatabase());
  EXPECT_EQ(db->getDBMOD(), 0) << "a new drawing is unchanged";
  db->startUndoRecord();
  EXPECT_EQ(db->getDBMOD(), 0) << "an undo record alone changes nothing";
  addLine(db.get(), 10);
  EXPECT_NE(db->getDBMOD(), 0);

  CVyFileData target;
  target.SetFullPath(CVyString(dir.filePath("plan.dxf")));
  target.SetFileType(CVyFileData::kDxf);
  ASSERT_TRUE(db->Save(&target, true));
  EXPECT_EQ(db->getDBMOD(), 0);
  EXPECT_EQ(db->GetFileData()->GetDisplayName(), L"plan.dxf");
  EXPECT_FALSE(db->GetFileData()->GetAutoName());

  db->setLTSCALE(2.0);
  EXPECT_NE(db->getDBMOD(), 0) << "a header variable counts as a change";
  db->undo();
  EXPECT_NE(db->getDBMOD(), 0) << "undo is a change since the save";

  CVyString error;
  CVyDatabasePtr read = CVyDatabase::LoadFile(CVyString(dir.filePath("plan.dxf")), nullptr, CVyString(), &error);
  ASSERT_TRUE(read) << error.toQString().toStdString();
  // Reading fills the database with objects, yet the drawing must count as unchanged once it is
  // loaded.
  EXPECT_EQ(read->getDBMOD(), 0);
  EXPECT_EQ(read->GetFileData()->GetFileType(), CVyFileData::kDxf);
  EXPECT_EQ(read->GetFileData()->GetFullPath().toQString(), dir.filePath("plan.dxf"));
}

TEST(CVyDatabaseSave, BackupIsTheOldFileUnlessSuppressed)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("plan.dxf");
  const QString backup = dir.filePath("plan.bak");
  CVyDatabasePtr db(new CVyDatabase());
  CVyFileData target;
  target.SetFullPath(CVyString(path));
  target.SetFileType(CVyFileData::kDxf);
  ASSERT_TRUE(db->Save(&target, false));
  EXPECT_FALSE(QFile::exists(backup)) << "no old file, no backup";
  const QByteArray first = contents(path);

  addLine(db.get(), 10);
  // A null target saves to the path of the first save. An old file exists now, so only the true
  // flag keeps the backup from appearing.
  ASSERT_TRUE(db->Save(nullptr, true));
  EXPECT_FALSE(QFile::exists(backup));
  const QByteArray second = contents(path);
  EXPECT_NE(second, first);

  addLine(db.get(), 20);
  ASSERT_TRUE(db->Save(nullptr, false));
  // The backup holds the file this save replaced, the one with a single line, and not the first
  // empty drawing.
  EXPECT_EQ(contents(backup), second);
  EXPECT_EQ(CVyDatabase::BackupName(CVyString(path)).toQString(), backup);
}

TEST(CVyDatabaseSave, AFailedSaveKeepsTheOldFileAndTheFileData)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("plan.dxf");
  CVyDatabasePtr db(new CVyDatabase());
  CVyFileData target;
  target.SetFullPath(CVyString(path));
  target.SetFileType(CVyFileData::kDxf);
  ASSERT_TRUE(db->Save(&target, true));
  const QByteArray saved = contents(path);
  addLine(db.get(), 10);

  // A copy of the good target with only the path changed to a folder that does not exist, so the
  // path alone makes the save fail.
  CVyFileData nowhere(target);
  nowhere.SetFullPath(CVyString(dir.filePath("missing/folder/plan.dxf")));
  CVyString error;
  EXPECT_FALSE(db->Save(&nowhere, false, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(db->GetFileData()->GetFullPath().toQString(), path);
  EXPECT_NE(db->getDBMOD(), 0);
  EXPECT_EQ(contents(path), saved);
}

TEST(CVyDatabaseSave, DrawingTypesWriteTheirDxfContentUnderTheirName)
{
  QTemporaryDir dir;
  CVyDatabasePtr db(new CVyDatabase());
  addLine(db.get(), 10);
  struct Case
  {
    const char* name;
    int type;
    OdDb::DwgVersion version;
    const char* header;
  };
  // Each row gives the version asked for and the one expected in the file. They differ in the last
  // row, where 1015 is asked for and AC1032 is written.
  const Case cases[] = {
    {"a.dwg", CVyFileData::kDrawing, OdDb::kDHL_1032, "AC1032"},
    {"b.dwt", CVyFileData::kTemplate, OdDb::kDHL_1032, "AC1032"},
    {"c.dxf", CVyFileData::kDxf, OdDb::kDHL_1024, "AC1024"},
    {"d.dxf", CVyFileData::kDxf, OdDb::kDHL_1015, "AC1032"}, // older versions are not written
  };
  for (const Case& c : cases)
  {
    CVyFileData target;
    target.SetFullPath(CVyString(dir.filePath(c.name)));
    target.SetFileType(c.type);
    target.SetDwgVersion(c.version);
    ASSERT_TRUE(db->Save(&target, true)) << c.name;
    // In DXF text the $ACADVER variable is followed by group code 1 and then the version string,
    // so this finds the version in the header and also shows that the .dwg and .dwt files hold DXF
    // text.
    EXPECT_TRUE(contents(dir.filePath(c.name)).contains(QByteArray("$ACADVER\n  1\n") + c.header)) << c.name;
    EXPECT_EQ(db->GetFileData()->GetDwgVersion(), OdDb::DwgVersion(OdDbDatabase::writtenVersion(c.version)));
    CVyDatabasePtr read = CVyDatabase::LoadFile(CVyString(dir.filePath(c.name)));
    ASSERT_TRUE(read) << c.name;
    // The contents of the .dwg and .dwt files are of the same form, so the type read back has to
    // follow the file's name.
    EXPECT_EQ(read->GetFileData()->GetFileType(), c.type) << c.name;
  }
}
