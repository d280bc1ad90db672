// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/model/LabExperiment.h"

#include "state/NumberText.h"
#include "state/Translation.h"

#include <algorithm>
#include <cmath>

bool AnyOverflow(const LabData& data)
{
    return std::any_of(data.fids.begin(), data.fids.end(), [](const LabFid& f) { return f.overflow; });
}

std::string ExperimentTimeText(double seconds)
{
    if (!(seconds >= 0)) seconds = 0;
    // TRANSLATORS: a time; s, min and h are the units.
    if (seconds < 10) return Format(Tr("%1 s"), PatternText(std::floor(seconds * 10) / 10, 1));
    const double whole = std::floor(seconds);
    const double hours = std::floor(whole / 3600);
    const double minutes = std::floor((whole - 3600 * hours) / 60);
    const double rest = whole - 3600 * hours - 60 * minutes;
    // TRANSLATORS: a time; h, min and s are the units.
    if (hours > 0) return Format(Tr("%1 h %2 min %3 s"), PlainText(hours), PlainText(minutes), PlainText(rest));
    // TRANSLATORS: a time; min and s are the units.
    if (minutes > 0) return Format(Tr("%1 min %2 s"), PlainText(minutes), PlainText(rest));
    return Format(Tr("%1 s"), PlainText(rest));
}

std::string LabProgressText(const LabProgress& p)
{
    const std::string scan = std::to_string(p.scan), scans = std::to_string(p.scans);
    const std::string time = ExperimentTimeText(p.seconds);
    if (p.elements > 1) {
        const std::string element = std::to_string(p.element), elements = std::to_string(p.elements);
        return Format(p.dummy
                          // TRANSLATORS: the progress line of an array during the dummy scans
                          // of element %3 of %4; %5 is a time such as "2 min 10 s".
                          ? Tr("dummy scan %1 of %2, array %3 of %4, experiment time %5")
                          // TRANSLATORS: the progress line of an array: scan %1 of %2 of
                          // element %3 of %4; %5 is a time such as "2 min 10 s".
                          : Tr("scan %1 of %2, array %3 of %4, experiment time %5"),
                      scan, scans, element, elements, time);
    }
    return Format(p.dummy
                      // TRANSLATORS: the progress line during the dummy scans; %3 is a
                      // time such as "2 min 10 s".
                      ? Tr("dummy scan %1 of %2, experiment time %3")
                      // TRANSLATORS: the progress line; %3 is a time such as "2 min 10 s".
                      : Tr("scan %1 of %2, experiment time %3"),
                  scan, scans, time);
}

std::string RefusalOfLabExperiment(const LabParameters& p, const LabInputs& in)
{
    std::string why = RefusalOfLabInputs(in);
    if (!why.empty()) return why;
    for (int e = 0; e < ArrayElements(p); ++e) {
        const LabParameters element = ElementParameters(p, e);
        if (!std::isfinite(FlipDegrees(element.pw, in.pw90)) || !std::isfinite(FlipDegrees(P1Of(element), in.pw90)))
            return Tr("The pulses are too long for the sample's PW90: the flip angle cannot be computed.");
    }
    return {};
}

LabExperiment::LabExperiment(const LabParameters& p, const LabInputs& in, int isochromats)
    : parameters_(p), inputs_(in), spins_(p.sample, in.sfrq, isochromats)
{
    data_.parameters = p;
    data_.sfrq = in.sfrq;
    data_.nucleus = in.nucleus;
    if (!RefusalOfLabExperiment(p, in).empty()) {
        finished_ = true;
        return;
    }
    spins_.SetRelaxation(in.t1, in.t2);
    data_.fids.resize(static_cast<std::size_t>(ArrayElements(p)));
    BeginElement(0);
}

std::int64_t LabExperiment::StepsPerSweep() const
{
    return static_cast<std::int64_t>(spins_.Count()) * spins_.Lines();
}

void LabExperiment::BeginElement(int element)
{
    element_ = element;
    elementParameters_ = ElementParameters(parameters_, element);
    const LabParameters& e = elementParameters_;
    spins_.SetField(inputs_.field, e.tof);
    events_ = ScanEvents(e, inputs_.pw90);
    scan_ = -static_cast<int>(e.ss);
    event_ = 0;
    point_ = 0;
    const auto points = static_cast<std::size_t>(PointsPerScan(e));
    transverse_.assign(points, {});
    adc_.assign(points, {});
    LabFid& fid = data_.fids[static_cast<std::size_t>(element)];
    fid.points.assign(points, {});
    fid.scans = 0;
    if (e.seq == LabSequence::Cpmg) {
        fid.firstSeconds = 2 * e.tau;
        fid.stepSeconds = 2 * e.tau;
    } else {
        fid.firstSeconds = 0;
        fid.stepSeconds = 1 / e.sw;
    }
    if (!parameters_.arrayName.empty()) fid.arrayedValue = parameters_.arrayValues[static_cast<std::size_t>(element)];
}

void LabExperiment::FinishScan()
{
    if (scan_ >= 0) {
        const LabParameters& e = elementParameters_;
        LabFid& fid = data_.fids[static_cast<std::size_t>(element_)];
        const int points = static_cast<int>(transverse_.size());
        if (receiver_.Digitize(transverse_.data(), points, e.gain, e.sw, adc_.data())) fid.overflow = true;
        for (std::size_t k = 0; k < adc_.size(); ++k) fid.points[k] += adc_[k];
        ++fid.scans;
    }
    ++scan_;
    event_ = 0;
    point_ = 0;
    if (scan_ < static_cast<int>(elementParameters_.nt)) return;
    if (element_ + 1 < ArrayElements(parameters_)) {
        BeginElement(element_ + 1);
    } else {
        finished_ = true;
    }
}

bool LabExperiment::Advance(std::int64_t work)
{
    const std::int64_t sweep = StepsPerSweep();
    while (!finished_) {
        const ScanEvent& e = events_[event_];
        const bool dummy = scan_ < 0;
        switch (e.kind) {
        case ScanEvent::Kind::Delay:
            spins_.Evolve(e.seconds);
            seconds_ += e.seconds;
            work -= sweep;
            ++event_;
            break;
        case ScanEvent::Kind::Pulse:
            spins_.Pulse(e.flipDegrees, e.axis);
            seconds_ += e.seconds;
            work -= sweep;
            ++event_;
            break;
        case ScanEvent::Kind::EchoTop:
            if (!dummy) transverse_[static_cast<std::size_t>(point_++)] = spins_.Transverse();
            work -= sweep;
            ++event_;
            break;
        case ScanEvent::Kind::Acquire:
            if (dummy) {
                // Nothing is recorded: the state jumps to the end at once.
                spins_.Evolve(e.seconds);
                seconds_ += e.seconds;
                work -= sweep;
                ++event_;
                break;
            }
            {
                const int chunk = static_cast<int>(std::clamp<std::int64_t>(work / sweep, 1, e.points - point_));
                spins_.Acquire(e.dwell, chunk, transverse_.data() + point_);
                point_ += chunk;
                seconds_ += chunk * e.dwell;
                work -= chunk * sweep;
                if (point_ == e.points) ++event_;
            }
            break;
        }
        if (event_ == events_.size()) FinishScan();
        if (work <= 0) break;
    }
    return !finished_;
}

void LabExperiment::RunToEnd()
{
    while (Advance(std::int64_t{1} << 40)) {
    }
}

void LabExperiment::Stop()
{
    finished_ = true;
}

LabProgress LabExperiment::Progress() const
{
    LabProgress p;
    const LabParameters& e = elementParameters_;
    p.dummy = scan_ < 0;
    if (p.dummy) {
        p.scans = static_cast<int>(e.ss);
        p.scan = p.scans + scan_ + 1;
    } else {
        p.scans = static_cast<int>(e.nt);
        p.scan = std::min(scan_ + 1, p.scans);
    }
    p.element = element_ + 1;
    p.elements = ArrayElements(parameters_);
    p.seconds = seconds_;
    return p;
}
