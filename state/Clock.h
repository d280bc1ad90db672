// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

// The clock as the program reads it: the time of day in seconds since local
// midnight, in single precision, which is what the program shows and compares,
// and the day it belongs to, so that spans of more than a day can be counted.
struct ClockReading {
    std::int32_t day = 0;  // consecutive days count up by one; the origin is arbitrary
    float seconds = 0;     // since that day's local midnight
};

ClockReading ReadClock();
// The seconds since midnight alone, ReadClock().seconds.
float ClockSeconds();

// Replaces the clock's source with one of seconds since midnight alone (tests
// drive time this way): a reading below the one before it starts the next day.
// An empty function restores the real clock.
void SetClockSource(std::function<float()> source);
// Replaces the clock's source with one that also tells the day.
void SetClockReadingSource(std::function<ClockReading()> source);

inline constexpr float kSecondsPerDay = 86400.0f;

// Seconds from the reading `start` to the reading `now`, in single precision,
// across any number of midnights. A clock set back behind `start` on the same
// day is counted on as if across midnight, as a clock of seconds since
// midnight alone would count it.
float SecondsBetween(ClockReading start, ClockReading now);
