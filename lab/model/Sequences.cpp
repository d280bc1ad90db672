// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/model/Sequences.h"

namespace {

ScanEvent Delay(double seconds)
{
    ScanEvent e;
    e.kind = ScanEvent::Kind::Delay;
    e.seconds = seconds;
    return e;
}

ScanEvent Pulse(double widthUs, double pw90Us, PulseAxis axis)
{
    ScanEvent e;
    e.kind = ScanEvent::Kind::Pulse;
    e.seconds = widthUs * 1e-6;
    e.flipDegrees = FlipDegrees(widthUs, pw90Us);
    e.axis = axis;
    return e;
}

}  // namespace

double FlipDegrees(double widthUs, double pw90Us)
{
    return 90 * widthUs / pw90Us;
}

int PointsPerScan(const LabParameters& element)
{
    return static_cast<int>(element.seq == LabSequence::Cpmg ? element.n : element.np);
}

std::vector<ScanEvent> ScanEvents(const LabParameters& p, double pw90Us)
{
    std::vector<ScanEvent> events;
    events.push_back(Delay(p.d1));
    const double p1 = P1Of(p);
    switch (p.seq) {
    case LabSequence::OnePulse:
        events.push_back(Pulse(p.pw, pw90Us, PulseAxis::X));
        break;
    case LabSequence::InversionRecovery:
        events.push_back(Pulse(p1, pw90Us, PulseAxis::X));
        events.push_back(Delay(p.d2));
        events.push_back(Pulse(p.pw, pw90Us, PulseAxis::X));
        break;
    case LabSequence::Echo:
        events.push_back(Pulse(p.pw, pw90Us, PulseAxis::X));
        events.push_back(Delay(p.tau));
        events.push_back(Pulse(p1, pw90Us, PulseAxis::Y));
        events.push_back(Delay(p.tau));
        break;
    case LabSequence::Cpmg:
        events.push_back(Pulse(p.pw, pw90Us, PulseAxis::X));
        for (int k = 0; k < static_cast<int>(p.n); ++k) {
            events.push_back(Delay(p.tau));
            events.push_back(Pulse(p1, pw90Us, PulseAxis::Y));
            events.push_back(Delay(p.tau));
            ScanEvent top;
            top.kind = ScanEvent::Kind::EchoTop;
            events.push_back(top);
        }
        return events;
    }
    ScanEvent acquire;
    acquire.kind = ScanEvent::Kind::Acquire;
    acquire.points = static_cast<int>(p.np);
    acquire.dwell = 1 / p.sw;
    acquire.seconds = p.np / p.sw;
    events.push_back(acquire);
    return events;
}

double ScanSeconds(const std::vector<ScanEvent>& events)
{
    double seconds = 0;
    for (const ScanEvent& e : events) seconds += e.seconds;
    return seconds;
}
