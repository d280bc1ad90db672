// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/Form.h"
#include "app/MainWindow.h"
#include "experiment/Restart.h"
#include "field/RedrawShimAndLock.h"
#include "simulation/Timer1.h"
#include "state/Clock.h"
#include "ui/Canvas.h"
#include "ui/MessageBox.h"
#include "ui/Timer.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using Stopwatch = std::chrono::steady_clock;

constexpr double kStartOfDay = 36000;   // 10:00, seconds since midnight
constexpr double kTickSeconds = 0.01;   // the clock moves one timer interval per reading

// The real main window, shown, with a clock that moves 10 ms at every reading
// and message boxes counted instead of shown. Only the caller's own calls tick
// the acquisition: the window's QTimer is held off while events are flushed.
class ShownWindow {
public:
    ShownWindow()
    {
        SetClockSource([this] {
            const float now = static_cast<float>(clock_);
            clock_ += kTickSeconds;
            if (clock_ >= kSecondsPerDay) clock_ -= kSecondsPerDay;
            return now;
        });
        ui::SetMessageInterceptor([this](const std::string&, const std::string&) { ++messages_; });
        window_ = std::make_unique<MainWindow>();
        window_->show();
        FlushEvents();
    }

    ~ShownWindow()
    {
        window_.reset();
        ui::SetMessageInterceptor({});
        SetClockSource({});
    }

    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    Form& form() { return window_->form(); }
    int messages() const { return messages_; }

    // Delivers what the controls asked for (the window's repaint into its
    // backing store among it) without letting the real timer tick.
    static void FlushEvents()
    {
        ui::Timer::Hold hold;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

private:
    double clock_ = kStartOfDay;
    int messages_ = 0;
    std::unique_ptr<MainWindow> window_;
};

double SecondsSince(Stopwatch::time_point start)
{
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

// The three graphs painted into images through their paintEvent, as a repaint
// of the window would.
class CanvasImages {
public:
    explicit CanvasImages(Form& form)
        : canvases_{ui::qt::WidgetOf(*form.PlotBField), ui::qt::WidgetOf(*form.PlotPeakShape),
                    ui::qt::WidgetOf(*form.PlotFID)}
    {
        for (std::size_t k = 0; k < canvases_.size(); ++k)
            images_[k] = QImage(canvases_[k]->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void Paint()
    {
        for (std::size_t k = 0; k < canvases_.size(); ++k) canvases_[k]->render(&images_[k]);
    }

private:
    std::array<QWidget*, 3> canvases_;
    std::array<QImage, 3> images_;
};

void ReportMessages(benchmark::State& state, const ShownWindow& shown)
{
    // Any message box means the run did not measure what it says.
    if (shown.messages() > 0) state.SkipWithError("a message box was raised");
}

// A whole redraw from the start state in the single-peak view: the model, the
// drawing into the three graphs and the lock read-outs, then the graphs painted.
void BM_RedrawShimAndLock(benchmark::State& state)
{
    ShownWindow shown;
    Form& form = shown.form();
    CanvasImages images(form);
    for (auto _ : state) {
        const auto start = Stopwatch::now();
        RedrawShimAndLock(form);
        images.Paint();
        state.SetIterationTime(SecondsSince(start));
        ShownWindow::FlushEvents();
    }
    state.counters["BFieldItems"] = static_cast<double>(form.PlotBField->Items().size());
    ReportMessages(state, shown);
}
BENCHMARK(BM_RedrawShimAndLock)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same redraw followed by the window's own repaint of everything it marked
// dirty, through the platform's backing store, instead of the three images.
void BM_RedrawShimAndLockWithRepaint(benchmark::State& state)
{
    ShownWindow shown;
    Form& form = shown.form();
    for (auto _ : state) {
        const auto start = Stopwatch::now();
        RedrawShimAndLock(form);
        ShownWindow::FlushEvents();
        state.SetIterationTime(SecondsSince(start));
    }
    ReportMessages(state, shown);
}
BENCHMARK(BM_RedrawShimAndLockWithRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One tick of a running acquisition (at = 30 s, so a new scan begins every
// 3000 ticks) with the read-outs, the nuclei and the FID point it writes.
// The repaint those writes ask for is left out of the time.
void BM_Tick(benchmark::State& state)
{
    ShownWindow shown;
    Form& form = shown.form();
    Restart_Click(form);
    for (auto _ : state) {
        const auto start = Stopwatch::now();
        form.Timer1->Fire();
        state.SetIterationTime(SecondsSince(start));
        ShownWindow::FlushEvents();
    }
    state.counters["FidItems"] = static_cast<double>(form.PlotFID->Items().size());
    ReportMessages(state, shown);
}
BENCHMARK(BM_Tick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The tick together with the repaint it causes: what one timer interval costs
// the user-interface thread on screen.
void BM_TickWithRepaint(benchmark::State& state)
{
    ShownWindow shown;
    Form& form = shown.form();
    Restart_Click(form);
    for (auto _ : state) {
        const auto start = Stopwatch::now();
        form.Timer1->Fire();
        ShownWindow::FlushEvents();
        state.SetIterationTime(SecondsSince(start));
    }
    ReportMessages(state, shown);
}
BENCHMARK(BM_TickWithRepaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The pulse that begins a scan: the FID graph cleared, the spectrum drawn, the
// nuclei shown. The repaint it asks for is left out of the time. The argument
// is how many ticks of the scan run (untimed) before each new one begins: 0, or
// 2900 so the pulse also clears a nearly full FID graph, as it does at the end
// of a 30 s acquisition.
void BM_ScanStart(benchmark::State& state)
{
    ShownWindow shown;
    Form& form = shown.form();
    const auto ticksBefore = state.range(0);
    Restart_Click(form);
    form.Timer1->Fire();  // the first scan, so the sample values are in place
    for (auto _ : state) {
        for (std::int64_t k = 0; k < ticksBefore; ++k) form.Timer1->Fire();
        ShownWindow::FlushEvents();
        const std::size_t items = form.PlotFID->Items().size();
        const auto start = Stopwatch::now();
        const bool started = StartScan(form);
        state.SetIterationTime(SecondsSince(start));
        if (!started) state.SkipWithError("the scan was refused");
        state.counters["FidItemsCleared"] = static_cast<double>(items);
    }
    ShownWindow::FlushEvents();
    ReportMessages(state, shown);
}
BENCHMARK(BM_ScanStart)->ArgName("ticksBefore")->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanStart)
    ->ArgName("ticksBefore")
    ->Arg(2900)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// The window needs a QApplication; without a display platform chosen, the
// benchmarks run on the offscreen one.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
