#include "CVyTestUtils.h"

namespace
{
bool g_atfMode = false;
}

bool CVyTestUtils::IsATFMode()
{
  return g_atfMode;
}

void CVyTestUtils::SetATFMode(bool on)
{
  g_atfMode = on;
}
