// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Timer.h"

namespace ui {

namespace {
int holds = 0;
}

Timer::Timer(int intervalMs, bool enabled) : interval_(intervalMs), enabled_(enabled) {}

Timer::~Timer() = default;

void Timer::Attach(std::unique_ptr<TimerFace> face)
{
    face_ = std::move(face);
    if (face_ && enabled_) face_->Start(interval_);
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!face_) return;
    if (enabled) face_->Start(interval_);
    else face_->Stop();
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
