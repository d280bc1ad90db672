// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real main window on the display it is given, starts an acquisition
// as the GA button does and watches the acquisition timer for a while: how many
// ticks arrive, how evenly, what one tick costs, how much processor time the
// whole process takes and whether its memory and the FID graph stay bounded.
//
//   measure_ticks [--seconds S] [--at T]
//
// --at T replaces the acquisition time before GA, as "at=T" would.

#include "form/Form.h"
#include "app/MainWindow.h"
#include "experiment/Parameters.h"
#include "experiment/Restart.h"
#include "ui/Canvas.h"
#include "ui/MessageBox.h"
#include "ui/Timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTicksPerSecond = 100;  // the acquisition timer's 10 ms interval

struct Options {
    double seconds = 30;
    std::string at;  // empty: keep the start value
};

Options ParseOptions(int argc, char** argv)
{
    Options o;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--seconds" && k + 1 < argc) o.seconds = std::atof(argv[++k]);
        else if (arg == "--at" && k + 1 < argc) o.at = argv[++k];
        else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--at T]\n", argv[0]);
            std::exit(2);
        }
    }
    return o;
}

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& tv) { return static_cast<double>(tv.tv_sec) + tv.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Millis(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto k = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[k];
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options options = ParseOptions(argc, argv);

    int messages = 0;
    ui::SetMessageInterceptor([&messages](const std::string& text, const std::string&) {
        ++messages;
        std::fprintf(stderr, "message box: %s\n", text.c_str());
    });

    MainWindow window;
    window.show();
    // Let the window reach the screen and paint its start state before timing.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (window.windowHandle() && window.windowHandle()->isExposed() && settle.elapsed() > 300) break;
    }
    Form& form = window.form();

    if (!options.at.empty()) {
        form.state.ParameterLines[kAtLine] = "at     " + options.at;
        ReadAcquisitionParameters(form.state);
    }

    // Every tick the toolkit delivers passes through here on its way to the
    // handler: its arrival time and how long the handler kept the thread.
    std::vector<Clock::time_point> arrivals;
    std::vector<double> handlerMs;
    arrivals.reserve(static_cast<std::size_t>(options.seconds * kTicksPerSecond * 2) + 16);
    handlerMs.reserve(arrivals.capacity());
    const std::function<void()> handler = form.Timer1->onTick;
    form.Timer1->onTick = [&] {
        const Clock::time_point arrived = Clock::now();
        arrivals.push_back(arrived);
        handler();
        handlerMs.push_back(Millis(Clock::now() - arrived));
    };

    const long rssStart = ResidentKiB();
    const std::size_t itemsStart = form.PlotFID->Items().size();
    const double cpuStart = ProcessorSeconds();
    const Clock::time_point start = Clock::now();
    Restart_Click(form);
    QTimer::singleShot(static_cast<int>(options.seconds * 1000), Qt::PreciseTimer, &app, &QCoreApplication::quit);
    QApplication::exec();
    const Clock::time_point end = Clock::now();
    const double cpu = ProcessorSeconds() - cpuStart;
    const long rssEnd = ResidentKiB();
    const std::size_t itemsEnd = form.PlotFID->Items().size();

    const double elapsed = std::chrono::duration<double>(end - start).count();
    const auto ticks = static_cast<double>(arrivals.size());
    std::vector<double> gaps;
    for (std::size_t k = 1; k < arrivals.size(); ++k) gaps.push_back(Millis(arrivals[k] - arrivals[k - 1]));
    double gapSum = 0;
    for (double g : gaps) gapSum += g;
    double handlerSum = 0;
    for (double h : handlerMs) handlerSum += h;

    std::printf("platform            %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("acquisition time    %g s\n", form.state.AcquisitionTime);
    std::printf("elapsed             %.3f s\n", elapsed);
    std::printf("ticks               %.0f (expected %.0f at 100/s)\n", ticks, kTicksPerSecond * elapsed);
    std::printf("ticks per second    %.2f\n", ticks / elapsed);
    std::printf("drift               %+.0f ticks (%+.2f %%)\n", ticks - kTicksPerSecond * elapsed,
                100 * (ticks / (kTicksPerSecond * elapsed) - 1));
    std::printf("gap mean/p99/max    %.3f / %.3f / %.3f ms\n", gaps.empty() ? 0 : gapSum / gaps.size(),
                Percentile(gaps, 0.99), gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end()));
    std::printf("handler mean/p99/max %.4f / %.4f / %.4f ms\n", handlerMs.empty() ? 0 : handlerSum / handlerMs.size(),
                Percentile(handlerMs, 0.99),
                handlerMs.empty() ? 0 : *std::max_element(handlerMs.begin(), handlerMs.end()));
    std::printf("process CPU         %.3f s = %.2f %% of one core\n", cpu, 100 * cpu / elapsed);
    std::printf("VmRSS start/end     %ld / %ld KiB\n", rssStart, rssEnd);
    std::printf("PlotFID items       %zu at start, %zu at end\n", itemsStart, itemsEnd);
    std::printf("message boxes       %d\n", messages);
    ui::SetMessageInterceptor({});
    return messages == 0 ? 0 : 1;
}
