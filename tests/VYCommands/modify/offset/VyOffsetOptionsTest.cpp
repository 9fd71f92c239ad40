#include "VyOffsetTestUtils.h"

#include <gtest/gtest.h>

using namespace VyOffsetTest;
