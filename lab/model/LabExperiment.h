// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lab/model/Isochromats.h"
#include "lab/model/LabInputs.h"
#include "lab/model/LabParameters.h"
#include "lab/model/Receiver.h"
#include "lab/model/Sequences.h"

#include <complex>
#include <cstdint>
#include <string>
#include <vector>

// One experiment of the Lab, a single run or an array, computed in slices so
// that the form can run it between frames: each Advance does a bounded
// amount of work and returns. Simulated time only; nothing waits. The
// magnetization starts at equilibrium and carries from scan to scan and from
// one array element to the next; each element begins with its ss dummy scans.
// No toolkit.

// One array element's data: the sum of its completed scans, in ADC units.
struct LabFid {
    std::vector<std::complex<double>> points;
    int scans = 0;
    // The time axis: point k at firstSeconds + k x stepSeconds. An FID (or
    // half echo) starts at 0, one dwell apart; cpmg echo tops start at 2 tau
    // after the excitation, 2 tau apart.
    double firstSeconds = 0;
    double stepSeconds = 0;
    double arrayedValue = 0;  // the arrayed parameter's value, 0 without an array
    bool overflow = false;    // some point of some scan clipped
};

// What an experiment leaves: its own parameters (with their array), the
// main window's sfrq and nucleus at its start, and one LabFid per element.
struct LabData {
    LabParameters parameters;
    double sfrq = 0;
    std::string nucleus;
    std::vector<LabFid> fids;
};
bool AnyOverflow(const LabData& data);

struct LabProgress {
    int scan = 0, scans = 0;  // 1-based scan of the element; during dummy scans, of ss
    bool dummy = false;
    int element = 0, elements = 0;  // 1-based
    double seconds = 0;             // simulated experiment time so far
};
// "scan 12 of 64, array 3 of 8, experiment time 2 min 10 s" (the array part
// only for an array; "dummy scan 2 of 4" while those run).
std::string LabProgressText(const LabProgress& progress);
// "2 min 10 s", "4.2 s", "1 h 0 min 5 s".
std::string ExperimentTimeText(double seconds);

// The work of one slice, in isochromat steps: a few milliseconds on the
// desktop, so slices fit between frames.
inline constexpr std::int64_t kLabSliceWork = 2'000'000;

// Why an experiment cannot start, in plain words; "" when it can. Covers the
// main window's inputs (RefusalOfLabInputs) and flip angles that cannot be
// computed (a pulse far too long for the sample's PW90).
std::string RefusalOfLabExperiment(const LabParameters& p, const LabInputs& in);

class LabExperiment {
public:
    // Starts an experiment. Construct it only when RefusalOfLabExperiment
    // gives ""; otherwise it is finished at once with nothing acquired.
    LabExperiment(const LabParameters& p, const LabInputs& in, int isochromats = kLabIsochromats);

    // Does up to `work` isochromat steps (at least one step) of the
    // experiment; returns whether there is more to do.
    bool Advance(std::int64_t work = kLabSliceWork);
    // Runs to the end (for tests and benchmarks).
    void RunToEnd();
    // Ends the experiment, keeping the scans completed; the scan in progress
    // is dropped.
    void Stop();
    bool Finished() const { return finished_; }

    LabProgress Progress() const;
    const LabData& Data() const { return data_; }
    // The element being acquired (0-based), the last one once finished.
    int CurrentElement() const { return element_; }

private:
    void BeginElement(int element);
    void FinishScan();
    std::int64_t StepsPerSweep() const;

    LabParameters parameters_;
    LabInputs inputs_;
    Isochromats spins_;
    Receiver receiver_;
    LabData data_;
    LabParameters elementParameters_;
    std::vector<ScanEvent> events_;
    int element_ = 0;
    int scan_ = 0;  // negative during the dummy scans
    std::size_t event_ = 0;
    int point_ = 0;  // points of the scan recorded so far
    std::vector<std::complex<double>> transverse_, adc_;
    double seconds_ = 0;
    bool finished_ = false;
};
