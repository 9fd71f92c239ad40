/*
 * Exercises the application settings and the profile store that keeps them on disk. Settings are
 * written through typed setters that return whether the value was accepted, and read back through
 * the matching getters. Some tests reach below the services and edit the profile directly, or open
 * a second store on the same folder, to see what was really saved. The last test uses the store
 * alone, without any settings on top.
 */
#include "CVyApplicationServices.h"
#include "CVyProfileStore.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

// Members are built in this order and destroyed in reverse: the store needs the folder's path and
// the services need the store. Every test gets a new folder and so starts from the defaults.
class ApplicationSettings : public ::testing::Test
{
protected:
  QTemporaryDir folder;
  CVyProfileStore profile{folder.path()};
  CVyApplicationServices app{&profile};
};

TEST_F(ApplicationSettings, TypedSettersRefuseWhatDoesNotFitAndChangeNothing)
{
  struct Case
  {
    const wchar_t* name;
    int value;
    bool accepted;
  };
  // The rows run in order on one profile, so a refused row must leave what an earlier row set:
  // OSMODE takes 37, then 0 under its lower-case name, and stays 0 after -1 and 40000. PICKBOX
  // shows its upper limit, with 50 accepted and 51 refused. The last three rows fail because of
  // the setting's type or an unknown name.
  const Case cases[] = {
    {L"OSMODE", 37, true},      {L"osmode", 0, true},      {L"OSMODE", -1, false},
    {L"OSMODE", 40000, false},  {L"PICKBOX", 50, true},    {L"PICKBOX", 51, false},
    {L"DYNMODE", -3, true},     {L"DYNMODE", 4, false},    {L"APPFLAGS2", -1, true},
    {L"POLARDIST", 3, false},   {L"FONTALT", 1, false},    {L"NOSUCHSETTING", 1, false},
  };
  for (const Case& c : cases)
  {
    const int before = app.GetInt(c.name);
    EXPECT_EQ(app.SetInt(c.name, c.value), c.accepted) << OdString(c.name).toUtf8() << " " << c.value;
    EXPECT_EQ(app.GetInt(c.name), c.accepted ? c.value : before) << OdString(c.name).toUtf8();
  }
  EXPECT_TRUE(app.SetReal(L"POLARDIST", 2.5));
  EXPECT_FALSE(app.SetReal(L"POLARDIST", -1.0));
  // NaN needs its own check, since a plain range comparison with it is false on both sides.
  EXPECT_FALSE(app.SetReal(L"POLARANG", std::nan("")));
  EXPECT_DOUBLE_EQ(app.GetReal(L"POLARDIST"), 2.5);
  EXPECT_TRUE(app.SetString(L"FONTALT", L"txt.shx"));
  EXPECT_FALSE(app.SetString(L"OSMODE", L"5"));
  EXPECT_EQ(app.GetString(L"FONTALT"), L"txt.shx");
  // The table stored -1 in APPFLAGS2; read as unsigned flags, that is all 32 bits set.
  EXPECT_EQ(app.GetFlags2(), 0xffffffffu);
}

TEST_F(ApplicationSettings, DefaultsPersistenceAndAHandEditedProfile)
{
  EXPECT_EQ(app.GetInt(L"OSMODE"), 4133);
  EXPECT_EQ(app.GetInt(L"PICKBOX"), 3);
  EXPECT_TRUE(app.GetBool(L"PICKFIRST"));
  app.SetInt(L"PICKBOX", 7);
  app.SetFlags1(0x100);
  // Sync comes before the second store is opened, so that store reads what has been written to the
  // folder.
  ASSERT_TRUE(profile.Sync());
  {
    CVyProfileStore reopened(folder.path());
    CVyApplicationServices again(&reopened);
    EXPECT_EQ(again.GetInt(L"PICKBOX"), 7);
    EXPECT_EQ(again.GetFlags1(), 0x100u);
  }
  // A value nobody could have set reads as the default.
  profile.SetValue("AppSettings/OSMODE", "banana");
  // This number is of the right type but above the limit of 50, so it too falls back to the
  // default, 3.
  profile.SetValue("AppSettings/PICKBOX", 9999);
  EXPECT_EQ(app.GetInt(L"OSMODE"), 4133);
  EXPECT_EQ(app.GetInt(L"PICKBOX"), 3);
  // Resetting removes the key from the profile instead of storing the default in it.
  EXPECT_TRUE(app.ResetSetting(L"PICKBOX"));
  EXPECT_FALSE(profile.Contains("AppSettings/PICKBOX"));
}

TEST_F(ApplicationSettings, SnapshotRestoresEverySetting)
{
  // Taken while everything is at its default, so restoring must also undo settings that had no
  // stored value before.
  const QVariantMap snapshot = app.SnapshotSettings();
  app.SetInt(L"OSMODE", 1);
  app.SetReal(L"POLARANG", 45.0);
  app.SetString(L"FONTALT", L"other.shx");
  app.RestoreSettings(snapshot);
  EXPECT_EQ(app.SnapshotSettings(), snapshot);
  EXPECT_EQ(app.GetInt(L"OSMODE"), 4133);
}

TEST(ProfileStore, KeysByGroupAndAnotherFolder)
{
  QTemporaryDir first;
  QTemporaryDir second;
  CVyProfileStore store(first.path());
  store.SetValue("Layers/Width", 120);
  store.SetValue("Layers/Order", "name");
  store.SetValue("Top", true);
  // Keys come back sorted, not in the order they were set, and without the group's name.
  EXPECT_EQ(store.Keys("Layers"), QStringList({"Order", "Width"}));
  // Without a group only top-level keys are listed; those under Layers are left out.
  EXPECT_EQ(store.Keys(), QStringList({"Top"}));
  store.SetFolder(second.path());
  EXPECT_FALSE(store.Contains("Top"));
  // Moving the store to another folder leaves the first one's values there, as a new store on that
  // folder shows.
  EXPECT_EQ(CVyProfileStore(first.path()).Value("Layers/Width").toInt(), 120);
  EXPECT_TRUE(QFile::exists(first.filePath(CVyProfileStore::kFileName)));
}
