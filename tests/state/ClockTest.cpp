// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace {

// The value is a time of day: from zero up to, but not including, kSecondsPerDay.
TEST(Clock, ReadsSecondsSinceMidnight)
{
    const float now = ClockSeconds();
    EXPECT_GE(now, 0.0f);
    EXPECT_LT(now, kSecondsPerDay);
}

TEST(Clock, RealClockKnowsTheDate)
{
    // The universal day is read before the clock, so a midnight falling between the two reads
    // still stays within the tolerance of one day.
    const std::time_t before = std::time(nullptr);
    const ClockReading now = ReadClock();
    // The day counts from 1 January 1970 in local time, so it is within a day
    // of the day number of the universal time.
    EXPECT_NEAR(now.day, static_cast<double>(before / 86400), 1);
    EXPECT_GE(now.seconds, 0.0f);
    EXPECT_LT(now.seconds, kSecondsPerDay);
}

TEST(Clock, TestsCanReplaceTheSource)
{
    SetClockSource([] { return 123.5f; });
    EXPECT_EQ(ClockSeconds(), 123.5f);
    // A reading source also feeds ClockSeconds, which then returns the reading's seconds, 10 here.
    SetClockReadingSource([] { return ClockReading{3, 10}; });
    EXPECT_EQ(ReadClock().day, 3);
    EXPECT_EQ(ClockSeconds(), 10.0f);
    SetClockSource({});
    EXPECT_LT(ClockSeconds(), kSecondsPerDay);
}

// With only seconds given, the day goes up by one each time a reading is below the one before. For
// example, 86399.5 then 0.5 gives day 1, and 86000 then 10 gives day 2. An equal reading (10, 10)
// keeps the day, and 10 then 9 gives day 3.
TEST(Clock, ASourceOfSecondsAloneCountsItsMidnights)
{
    const std::vector<float> seconds = {86399.5f, 0.5f, 40000, 86000, 10, 10, 9};
    const std::vector<int> days = {0, 1, 1, 1, 2, 2, 3};
    std::size_t next = 0;
    SetClockSource([&] { return seconds[next++]; });
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        SCOPED_TRACE(i);
        const ClockReading r = ReadClock();
        EXPECT_EQ(r.seconds, seconds[i]);
        EXPECT_EQ(r.day, days[i]);
    }
    SetClockSource({});
}

// The rows fit whole days between the readings times 86400, plus the change in seconds, with a day
// added when that sum would be negative. Across three midnights: 3 × 86400 + 400 − 86000 = 173600.
// Set back: 400 − 500 + 86400 = 86300.
TEST(SecondsBetween, CountsOnAcrossMidnights)
{
    const struct {
        const char* name;
        ClockReading start, now;
        float want;
    } rows[] = {
        {"same day", {0, 10}, {0, 30.5f}, 20.5f},
        {"no time", {0, 500}, {0, 500}, 0},
        {"across midnight", {0, 86390}, {1, 10}, 20},
        {"from GA's zero start", {0, 0}, {0, 36000}, 36000},
        {"a day and a second", {5, 36000}, {6, 36001}, 86401},
        {"across three midnights", {0, 86000}, {3, 400}, 173600},
        {"clock set back on the same day", {0, 500}, {0, 400}, 86300},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SecondsBetween(r.start, r.now), r.want);
    }
}

}  // namespace
