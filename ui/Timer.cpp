#include "ui/Timer.h"

namespace ui {

namespace {
int holds = 0;
}

Timer::Timer(int intervalMs, bool enabled)
{
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Fire(); });
    SetEnabled(enabled);
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) timer_.start();
    else timer_.stop();
}

void Timer::Fire()
{
    if (enabled_ && !Held() && onTick) onTick();
}

Timer::Hold::Hold()
{
    ++holds;
}

Timer::Hold::~Hold()
{
    --holds;
}

bool Timer::Held()
{
    return holds > 0;
}

}  // namespace ui
