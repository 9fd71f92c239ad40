#include "VyClipboardUtils.h"
#include "VyTestSession.h"
#include "VyThreadUtilsImpl.h"

#include <gtest/gtest.h>

// The clipboard copy service and the task service exist from the first document of a loaded
// module until the module is unloaded.
TEST(ServiceInitializers, TheServicesLiveFromTheFirstDocumentToUnload)
{
  EXPECT_EQ(CVyClipboardUtils::Get(), nullptr);
  {
    VyTestSession session;
    EXPECT_NE(CVyClipboardUtils::Get(), nullptr);
    EXPECT_NE(VyThreadUtilsImpl::TaskProcessor::Get(), nullptr);
    session.Host().UnloadModule();
    EXPECT_EQ(CVyClipboardUtils::Get(), nullptr);
    EXPECT_EQ(VyThreadUtilsImpl::TaskProcessor::Get(), nullptr);
  }
}
