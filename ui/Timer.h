#pragma once

#include <QTimer>

#include <functional>

namespace ui {

// A periodic timer whose ticks arrive on the user-interface thread. Ticks that
// fall while a message box is open are dropped: the acquisition pauses until
// the box is closed rather than drawing behind it.
class Timer {
public:
    explicit Timer(int intervalMs, bool enabled);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return timer_.interval(); }

    std::function<void()> onTick;

    // Runs one tick as the toolkit would (for tests and benchmarks).
    void Fire();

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
    QTimer timer_;
    bool enabled_ = false;
};

}  // namespace ui
