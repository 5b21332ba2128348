#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/timer.h"

TEST(Clock, Placeholder) { EXPECT_TRUE(platform::vclock::IsVirtual()); }
