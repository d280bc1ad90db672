#include "state/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, ReadsSecondsSinceMidnight)
{
    const float now = ClockSeconds();
    EXPECT_GE(now, 0.0f);
    EXPECT_LT(now, kSecondsPerDay);
}

TEST(Clock, TestsCanReplaceTheSource)
{
    SetClockSource([] { return 123.5f; });
    EXPECT_EQ(ClockSeconds(), 123.5f);
    SetClockSource({});
    EXPECT_LT(ClockSeconds(), kSecondsPerDay);
}

TEST(SecondsBetween, CountsOnAcrossMidnight)
{
    const struct {
        const char* name;
        float start, now, want;
    } rows[] = {
        {"same day", 10, 30.5f, 20.5f},
        {"no time", 500, 500, 0},
        {"across midnight", 86390, 10, 20},
        {"from GA's zero start", 0, 36000, 36000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SecondsBetween(r.start, r.now), r.want);
    }
}

}  // namespace
