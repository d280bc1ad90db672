// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Clock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace {

struct Sources {
    std::function<float()> seconds;
    std::function<ClockReading()> reading;
    ClockReading last{0, 0};  // what a source of seconds alone gave last
};

Sources& TheSources()
{
    static Sources sources;
    return sources;
}

ClockReading RealClock()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t wallTime = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&wallTime, &local);
    const auto fraction = duration_cast<microseconds>(now.time_since_epoch()) % seconds{1};
    const double sinceMidnight = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                                 static_cast<double>(fraction.count()) / 1e6;
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    const auto dayNumber = static_cast<std::int32_t>(sys_days{date}.time_since_epoch().count());
    return {dayNumber, static_cast<float>(sinceMidnight)};
}

}  // namespace

ClockReading ReadClock()
{
    Sources& s = TheSources();
    if (s.reading) return s.reading();
    if (!s.seconds) return RealClock();
    const float seconds = s.seconds();
    const std::int32_t day = seconds < s.last.seconds ? s.last.day + 1 : s.last.day;
    s.last = {day, seconds};
    return s.last;
}

float ClockSeconds()
{
    return ReadClock().seconds;
}

void SetClockSource(std::function<float()> source)
{
    TheSources() = Sources{std::move(source), {}, {0, 0}};
}

void SetClockReadingSource(std::function<ClockReading()> source)
{
    TheSources() = Sources{{}, std::move(source), {0, 0}};
}

float SecondsBetween(ClockReading start, ClockReading now)
{
    float span = now.seconds - start.seconds;
    const std::int64_t days = std::int64_t{now.day} - start.day;
    if (days != 0) span += static_cast<float>(days) * kSecondsPerDay;
    if (span < 0) span += kSecondsPerDay;
    return span;
}
