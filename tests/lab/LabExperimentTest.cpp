// SPDX-License-Identifier: GPL-3.0-or-later
#include "LabFixture.h"

#include "lab/model/LabExperiment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(LabProgressText, SaysScanArrayAndTime)
{
    const struct {
        LabProgress progress;
        const char* want;
    } rows[] = {
        {{12, 64, false, 3, 8, 130}, "scan 12 of 64, array 3 of 8, experiment time 2 min 10 s"},
        {{1, 1, false, 1, 1, 4.25}, "scan 1 of 1, experiment time 4.2 s"},
        {{2, 4, true, 1, 1, 0}, "dummy scan 2 of 4, experiment time 0.0 s"},
        {{5, 16, false, 1, 2, 59.9}, "scan 5 of 16, array 1 of 2, experiment time 59 s"},
        {{64, 64, false, 8, 8, 3725.5}, "scan 64 of 64, array 8 of 8, experiment time 1 h 2 min 5 s"},
        {{1, 1, false, 1, 1, 7200}, "scan 1 of 1, experiment time 2 h 0 min 0 s"},
    };
    for (const auto& r : rows) EXPECT_EQ(LabProgressText(r.progress), r.want);
}

TEST(LabExperiment, CountsTheTimeOfEveryDelayPulseAndAcquisition)
{
    const LabInputs in = LabInputsFor(1, 0.2);
    const struct {
        const char* name;
        LabParameters p;
        double scan;  // seconds
    } rows[] = {
        {"onepulse", Typed({{"d1", "2"}, {"np", "512"}, {"sw", "1000"}, {"nt", "2"}, {"ss", "1"}}), 2 + 1e-6 + 0.512},
        {"ir", Typed({{"seq", "ir"}, {"d1", "3"}, {"d2", "0.5"}, {"np", "512"}, {"sw", "1000"}}),
         3 + 2e-6 + 0.5 + 1e-6 + 0.512},
        {"echo", Typed({{"seq", "echo"}, {"d1", "1"}, {"tau", "0.01"}, {"np", "512"}, {"sw", "1000"}}),
         1 + 1e-6 + 0.02 + 2e-6 + 0.512},
        {"cpmg", Typed({{"seq", "cpmg"}, {"d1", "1"}, {"tau", "0.01"}, {"n", "10"}}), 1 + 1e-6 + 10 * (0.02 + 2e-6)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        LabExperiment e(r.p, in, 4);
        e.RunToEnd();
        const LabProgress progress = e.Progress();
        EXPECT_NEAR(progress.seconds, (r.p.nt + r.p.ss) * r.scan, 1e-9);
        EXPECT_EQ(progress.scan, progress.scans);
        EXPECT_FALSE(progress.dummy);
        EXPECT_EQ(e.Data().fids[0].scans, r.p.nt);
    }
}

// Slices of any size give the run that one go gives, within the ADC's
// rounding: the noise is drawn per completed scan, not per slice.
TEST(LabExperiment, SlicesGiveTheSameRun)
{
    const LabInputs in = LabInputsFor(1, 0.2, 1, {50, 5});
    const LabParameters p = Typed({{"np", "1000"}, {"nt", "3"}, {"ss", "1"}, {"d2", "0.1,1"}, {"seq", "ir"}});
    const LabData whole = Acquired(p, in, 50);
    for (const std::int64_t work : {std::int64_t{1}, std::int64_t{777}, std::int64_t{40000}}) {
        SCOPED_TRACE(work);
        LabExperiment e(p, in, 50);
        int slices = 0;
        while (e.Advance(work)) ++slices;
        EXPECT_GT(slices, 2);
        ASSERT_EQ(e.Data().fids.size(), whole.fids.size());
        for (std::size_t el = 0; el < whole.fids.size(); ++el) {
            for (std::size_t k = 0; k < whole.fids[el].points.size(); ++k)
                EXPECT_LE(std::abs(e.Data().fids[el].points[k] - whole.fids[el].points[k]), 3 * std::sqrt(2.0));
        }
    }
}

TEST(LabExperiment, ShowsItsProgressAsItGoes)
{
    const LabInputs in = LabInputsFor(1, 0.2);
    const LabParameters p = Typed({{"np", "256"}, {"nt", "3"}, {"ss", "2"}, {"d1", "1"}, {"pw", "1,2"}});
    LabExperiment e(p, in, 4);
    const LabProgress start = e.Progress();
    EXPECT_TRUE(start.dummy);
    EXPECT_EQ(LabProgressText(start), "dummy scan 1 of 2, array 1 of 2, experiment time 0.0 s");
    // One sweep of work per call: a delay, a pulse, or one acquired point.
    std::vector<std::string> seen;
    while (e.Advance(4)) {
        const std::string text = LabProgressText(e.Progress());
        if (seen.empty() || seen.back().substr(0, 20) != text.substr(0, 20)) seen.push_back(text);
    }
    ASSERT_GE(seen.size(), 8u);
    EXPECT_EQ(seen[1].substr(0, 32), "dummy scan 2 of 2, array 1 of 2,");
    EXPECT_EQ(seen[2].substr(0, 26), "scan 1 of 3, array 1 of 2,");
    EXPECT_EQ(LabProgressText(e.Progress()), "scan 3 of 3, array 2 of 2, experiment time 10 s");
    EXPECT_TRUE(e.Finished());
}

TEST(LabExperiment, StopKeepsTheScansCompleted)
{
    const LabInputs in = LabInputsFor(1, 0.2);
    const LabParameters p = Typed({{"np", "256"}, {"nt", "10"}});
    LabExperiment e(p, in, 4);
    while (e.Data().fids[0].scans < 3) e.Advance(4);
    e.Advance(40);  // into the fourth scan
    const LabData before = e.Data();
    e.Stop();
    EXPECT_TRUE(e.Finished());
    EXPECT_FALSE(e.Advance());
    EXPECT_EQ(e.Data().fids[0].scans, 3);
    EXPECT_EQ(e.Data().fids[0].points, before.fids[0].points);
}

TEST(LabExperiment, RefusesUnusableInputsAndAcquiresNothing)
{
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    LabInputs usable = LabInputsFor(1, 0.2);
    const struct {
        const char* name;
        double pw90, t1, t2, sfrq;
        const char* message;
    } rows[] = {
        {"T1 of zero", 1, 0, 1, 400, "T1 (s) under Sample Properties must be a positive number of seconds, for example 10."},
        {"negative T2", 1, 1, -1, 400, "T2 (s) under Sample Properties must be a positive number of seconds, for example 5."},
        {"PW90 not a number", nan, 1, 1, 400,
         "PW90 (us) under Sample Properties must be a positive number of microseconds, for example 1."},
        {"infinite T1", 1, inf, 1, 400, "T1 (s) under Sample Properties must be a positive number of seconds, for example 10."},
        {"no sfrq", 1, 1, 1, 0,
         "sfrq in the main window's parameters must be a number of MHz from 1 to 2000, for example 399.908."},
        {"a tiny PW90", 1e-320, 1, 1, 400, "The pulses are too long for the sample's PW90: the flip angle cannot be computed."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        LabInputs in = usable;
        in.pw90 = r.pw90;
        in.t1 = r.t1;
        in.t2 = r.t2;
        in.sfrq = r.sfrq;
        EXPECT_EQ(RefusalOfLabExperiment(LabParameters{}, in), r.message);
        LabExperiment e(LabParameters{}, in, 4);
        EXPECT_TRUE(e.Finished());
        EXPECT_FALSE(e.Advance());
        EXPECT_TRUE(e.Data().fids.empty());
    }
    EXPECT_EQ(RefusalOfLabExperiment(LabParameters{}, usable), "");
}

TEST(LabInputs, ReadTheMainWindowWithoutChangingIt)
{
    SimulatorState s = StartState();
    s.Z1 = 10;
    const SimulatorState before = s;
    const LabInputs in = ReadLabInputs(s, 2, 3, 4);
    EXPECT_EQ(in.sfrq, 399.908);
    EXPECT_EQ(in.nucleus, "H1");
    EXPECT_EQ(in.pw90, 2);
    EXPECT_DOUBLE_EQ(in.field[0], 0.5 + 0.1 * -0.98);
    EXPECT_DOUBLE_EQ(in.field[49], 0.5);
    EXPECT_DOUBLE_EQ(in.field[99], 0.6);
    EXPECT_EQ(s.ParameterLines, before.ParameterLines);
    EXPECT_EQ(s.PeakShape, before.PeakShape);
    EXPECT_EQ(s.Z1, before.Z1);
}

}  // namespace
