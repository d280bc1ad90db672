#include "state/Clock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace {

std::function<float()>& Source()
{
    static std::function<float()> source;
    return source;
}

float RealClock()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t wallTime = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&wallTime, &local);
    const auto fraction = duration_cast<microseconds>(now.time_since_epoch()) % seconds{1};
    const double sinceMidnight = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                                 static_cast<double>(fraction.count()) / 1e6;
    return static_cast<float>(sinceMidnight);
}

}  // namespace

float ClockSeconds()
{
    const auto& source = Source();
    return source ? source() : RealClock();
}

void SetClockSource(std::function<float()> source)
{
    Source() = std::move(source);
}

float SecondsBetween(float start, float now)
{
    float span = now - start;
    if (span < 0) span += kSecondsPerDay;
    return span;
}
