#pragma once

#include <functional>

// The time of day in seconds since local midnight, read in single precision,
// as the whole program sees it. Tests replace the source to drive time.
float ClockSeconds();

// Replaces the clock's source; an empty function restores the real clock.
void SetClockSource(std::function<float()> source);

inline constexpr float kSecondsPerDay = 86400.0f;

// Seconds from the clock reading `start` to the reading `now`. The clock
// returns to 0 at midnight, so a span that crosses it reads negative; it is
// counted on across midnight instead.
float SecondsBetween(float start, float now);
