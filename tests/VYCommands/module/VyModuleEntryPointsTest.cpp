/*
 * Exercises the C entry points through which a host loads the command module. Creation yields one
 * shared object until it is deleted or forgotten, and the version query has to answer in each of
 * those states. Initialising the module fills the global command stack, and uninitialising it
 * empties out just that share.
 */
#include "OdEdCommandStack.h"
#include "VyCommandsModule.h"

#include <gtest/gtest.h>

extern "C" OdRxModule* odrxCreateModuleObject(void* moduleHandle, const wchar_t* moduleName);
extern "C" void odrxGetAPIVersion(int& major, int& minor, int& majorBuild, int& minorBuild);
extern "C" void deleteModuleObject();

namespace
{
// Turns a small number into a recognisable handle that the tests only compare.
void* handle(intptr_t n)
{
  return reinterpret_cast<void*>(n);
}

void expectVersion()
{
  // The -1 values would show up if the call left one of its four outputs unwritten.
  int v[4] = {-1, -1, -1, -1};
  odrxGetAPIVersion(v[0], v[1], v[2], v[3]);
  EXPECT_EQ(v[0], 4);
  EXPECT_EQ(v[1], 3);
  EXPECT_EQ(v[2], 2);
  EXPECT_EQ(v[3], 0);
}
} // namespace

TEST(ModuleEntryPoints, TheModuleObjectIsASingletonUntilDeleted)
{
  expectVersion(); // before creation
  OdRxModule* first = odrxCreateModuleObject(handle(1), L"VYCommands");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(VyCommandsModule(), first);
  // The count starts at zero although the object is alive, so deletion goes through deleteModule.
  EXPECT_EQ(first->numRefs(), 0);

  OdRxModule* second = odrxCreateModuleObject(handle(2), L"Other");
  // A second call returns the existing object and ignores both new arguments, as the unchanged
  // handle and name show.
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->sysData(), handle(1));
  EXPECT_EQ(first->moduleName(), L"VYCommands");
  expectVersion(); // while loaded

  first->addRef();
  EXPECT_EQ(first->numRefs(), 1);
  first->release();

  first->deleteModule();
  EXPECT_EQ(VyCommandsModule(), nullptr);
  expectVersion(); // after deletion

  OdRxModule* fresh = odrxCreateModuleObject(handle(3), L"Again");
  EXPECT_EQ(fresh->sysData(), handle(3));
  EXPECT_EQ(fresh->moduleName(), L"Again");
  auto* module = static_cast<CVyCommandsModule*>(fresh);
  // Neither flag nor pointer may carry over from the deleted module.
  EXPECT_FALSE(module->m_bSolidCommandsAdded);
  EXPECT_EQ(module->m_pBlockEditorUtils, nullptr);
  fresh->deleteModule();
}

TEST(ModuleEntryPoints, DeleteModuleObjectForgetsWithoutDestroying)
{
  OdRxModule* first = odrxCreateModuleObject(handle(1), L"VYCommands");
  deleteModuleObject();
  EXPECT_EQ(VyCommandsModule(), nullptr);
  EXPECT_EQ(first->moduleName(), L"VYCommands"); // still alive

  OdRxModule* second = odrxCreateModuleObject(handle(2), L"VYCommands");
  // The forgotten object still occupies its memory, so the new one must have another address.
  EXPECT_NE(second, first);
  second->deleteModule();
  first->deleteModule(); // the forgotten one is still ours to delete
}

TEST(ModuleEntryPoints, RegistrationLeavesCommandObjectsAlive)
{
  auto* module = static_cast<CVyCommandsModule*>(odrxCreateModuleObject(handle(1), L"VYCommands"));
  // Other commands may already be registered, so only the difference in size is compared.
  const size_t before = odedRegCmds()->size();
  module->initApp();
  EXPECT_EQ(odedRegCmds()->lookupGlobalCmd(L"DUMMYIO").get(), &module->m_cmdDummyIO);
  EXPECT_EQ(module->RegisteredCommands().size(), odedRegCmds()->size() - before);
  module->uninitApp();
  EXPECT_EQ(odedRegCmds()->size(), before);
  EXPECT_EQ(module->m_cmdDummyIO.globalName(), L"DUMMYIO");
  EXPECT_EQ(module->m_cmdDummyIO.flags(), 0x14800002);
  module->deleteModule();
}
