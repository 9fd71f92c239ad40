// The main of every test executable: Qt without a display, a profile of its own, GoogleTest.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
  // Test discovery runs the executables outside ctest's environment.
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Tests never read or write the user's own profile.
  QTemporaryDir profileFolder;
  setenv("VYCAD_CONFIG_DIR", profileFolder.path().toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
