// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

namespace ui {

// What a face does for a timer: deliver Fire() on the user-interface thread
// every interval while started.
class TimerFace {
public:
    virtual ~TimerFace() = default;
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
};

// A periodic timer whose ticks arrive on the user-interface thread. Ticks that
// fall while a message box is open are dropped: the acquisition pauses until
// the box is closed rather than drawing behind it.
class Timer {
public:
    Timer(int intervalMs, bool enabled);
    ~Timer();
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }

    std::function<void()> onTick;

    // One tick: what the face calls, and what tests and benchmarks call to
    // run a tick as the toolkit would.
    void Fire();

    void Attach(std::unique_ptr<TimerFace> face);

    // While one of these lives, ticks are not handled.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };
    static bool Held();

private:
    int interval_;
    bool enabled_ = false;
    std::unique_ptr<TimerFace> face_;
};

}  // namespace ui
