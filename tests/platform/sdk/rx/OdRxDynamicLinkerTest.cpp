/*
 * Runs the dynamic linker against real module files: a good one that is loaded, found and
 * unloaded, several that fail in different ways, and a text file that is no module. The fixture
 * points the linker at the build's library folder before each test and unloads everything after
 * it. Failures arrive as OdError exceptions, which a helper turns into a result code and a
 * description that the tests can compare.
 */
#include "OdEdCommandStack.h"
#include "OdRxDynamicLinker.h"

#include <QString>
#include <gtest/gtest.h>

namespace
{
class DynamicLinker : public ::testing::Test
{
protected:
  void SetUp() override { odrxDynamicLinker()->setModulesPath(OdString(VY_LIBRARY_DIR)); }
  // The linker is reached through a global function, so a module left loaded would still be there
  // for the next test and break its check that getModule finds nothing.
  void TearDown() override { odrxDynamicLinker()->unloadAll(); }
};

// Gives eOk when the load returns normally; the description is then left untouched.
OdResult loadFailure(const wchar_t* name, QString* description = nullptr)
{
  try
  {
    odrxDynamicLinker()->loadModule(name);
  }
  catch (const OdError& e)
  {
    if (description)
      *description = e.description().toQString();
    return e.code();
  }
  return eOk;
}
} // namespace

TEST_F(DynamicLinker, LoadsFindsAndUnloadsTheModuleByName)
{
  OdRxDynamicLinker* linker = odrxDynamicLinker();
  EXPECT_TRUE(linker->getModule(L"VYCommands").isNull()); // getModule never loads

  OdRxModulePtr module = linker->loadModule(L"VYCommands");
  ASSERT_FALSE(module.isNull());
  EXPECT_EQ(module->moduleName(), L"VYCommands");
  EXPECT_NE(module->sysData(), nullptr);
  // The command is registered by loading the module and must be gone again after the unload below.
  EXPECT_TRUE(odedRegCmds()->lookupGlobalCmd(L"DUMMYIO"));
  EXPECT_EQ(linker->getModule(L"vycommands").get(), module.get());
  EXPECT_EQ(linker->loadModule(L"VYCommands").get(), module.get()); // a second load is the same
  // Lets go of the test's own reference first, so that it does not hold a module object whose
  // library is being unloaded.
  module = nullptr;

  EXPECT_TRUE(linker->unloadModule(L"VYCommands"));
  EXPECT_FALSE(odedRegCmds()->lookupGlobalCmd(L"DUMMYIO"));
  EXPECT_TRUE(linker->getModule(L"VYCommands").isNull());
  EXPECT_FALSE(linker->unloadModule(L"VYCommands"));

  // Loading again after unloading builds a fresh module.
  EXPECT_FALSE(linker->loadModule(L"VYCommands").isNull());
}

TEST_F(DynamicLinker, ReportsEachKindOfFailureWithTheFileName)
{
  struct Case
  {
    const wchar_t* name;
    OdResult code;
  };
  const Case cases[] = {
    {L"VyNoSuchModule", eModuleNotFound},
    {L"VyTestModuleNoEntryPoints", eModuleEntryPointMissing},
    {L"VyTestModuleBadVersion", eIncompatibleModuleVersion},
    {L"VyTestModuleInitFails", eInvalidInput},
  };
  for (const Case& c : cases)
  {
    QString description;
    EXPECT_EQ(loadFailure(c.name, &description), c.code) << QString::fromWCharArray(c.name).toStdString();
    EXPECT_TRUE(description.contains(QString::fromWCharArray(c.name))) << description.toStdString();
    // A failed load must leave nothing behind under that name.
    EXPECT_TRUE(odrxDynamicLinker()->getModule(c.name).isNull());
  }
  // With true as the second argument the same failure gives a null pointer instead of an
  // exception.
  EXPECT_TRUE(odrxDynamicLinker()->loadModule(L"VyNoSuchModule", true).isNull()); // silent
}

TEST_F(DynamicLinker, NotAModuleFileIsRefused)
{
  QString description;
  // The leading L"" makes the whole joined literal wide, since the path macro is a narrow string.
  EXPECT_EQ(loadFailure(L"" VY_SOURCE_DIR "/CMakeLists.txt", &description), eLoadModuleFailed);
  EXPECT_TRUE(description.contains("CMakeLists.txt"));
}
