// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The Lab's parameters, named as instruments name them, with the values a
// student meets first. Every value is checked against its range when it is
// set; a refused value leaves the parameters as they were. No toolkit.

enum class LabSequence { OnePulse, InversionRecovery, Echo, Cpmg };
enum class LabSampleKind { Water, Ethanol };

struct LabParameters {
    LabSequence seq = LabSequence::OnePulse;
    LabSampleKind sample = LabSampleKind::Water;
    double pw = 1;      // us, the excitation pulse
    double p1 = 2;      // us, the 180 degree pulse of ir, echo and cpmg
    bool p1Set = false; // until p1 is set it is 2 pw, and follows pw
    double d1 = 2;      // s, relaxation delay before each scan
    double d2 = 1;      // s, inversion-recovery delay
    double tau = 0.05;  // s, half the echo spacing
    double n = 64;      // cpmg echoes
    double nt = 1;      // scans summed
    double ss = 0;      // dummy scans before each array element
    double np = 4096;   // complex points; with sw 4000 Hz, at = 1.024 s
    double sw = 4000;   // Hz: 4.7 +- 5 ppm at 399.908 MHz, all of ethanol
    double gain = 40;   // dB: water after a 90 degree pulse fills a third of the ADC
    double tof = 0;     // Hz, transmitter offset
    double lb = 0;      // Hz, exponential line broadening
    double fn = 8192;   // points after zero-filling: twice np
    double rp = 0;      // degrees, zero-order phase
    double lp = 0;      // degrees, first-order phase (edge to edge)

    // The arrayed parameter ("" for none) and its values, in the order run.
    std::string arrayName;
    std::vector<double> arrayValues;
};

// The names, in the order the parameter list shows them.
inline constexpr const char* kLabParameterNames[] = {"seq", "sample", "pw", "p1", "d1", "d2", "tau",
                                                     "n",   "nt",     "ss", "np", "sw", "at", "gain",
                                                     "tof", "lb",     "fn", "rp", "lp"};

// The width of the name field of a parameter line: "pw      1".
inline constexpr std::size_t kLabNameField = 8;

// The largest number of values in an array.
inline constexpr int kMaxArrayValues = 64;

// at = np / sw. Setting at moves np (to the nearest whole number of points,
// sw kept); setting np or sw moves at.
double AcquisitionTimeOf(const LabParameters& p);

// The 180 degree pulse: p1 once it was set, 2 pw before.
double P1Of(const LabParameters& p);

// Sets one parameter from the text typed for it. The text must be wholly a
// number by the program's number rule (blanks around it allowed; "3us" or
// "1e999" are refused) and lie in the parameter's range; seq and sample take
// one of their words. Returns "" when set, otherwise a message in plain words
// naming the range ("gain must be a number from 0 to 60 dB"), with the
// parameters unchanged. Setting the arrayed parameter ends its array.
std::string SetLabParameter(LabParameters& p, std::string_view name, std::string_view text);

// Arrays one parameter over the values typed ("1,2,3"): at least two and at
// most kMaxArrayValues values, each as SetLabParameter would take it. Only the
// acquisition parameters pw, p1, d1, d2, tau, nt, gain and tof can be arrayed.
// Returns "" when arrayed, otherwise a message, with the parameters unchanged.
std::string ArrayLabParameter(LabParameters& p, std::string_view name, std::string_view values);

// The unit of a number parameter as messages and axes name it ("us", "s",
// "Hz", "dB", "degrees"); "" for counts, words and unknown names.
std::string UnitOf(std::string_view name);

// Whether a name is one of the Lab's parameters.
bool IsLabParameter(std::string_view name);

// The parameter list as shown: one line per parameter, the name padded to
// kLabNameField characters, then the value in the program's plain number text
// ("pw      1", "seq     onepulse"); an arrayed parameter shows its values
// separated by commas.
std::vector<std::string> LabParameterLines(const LabParameters& p);

// How many experiments the parameters ask for: the array's size, or 1.
int ArrayElements(const LabParameters& p);

// The parameters of one array element: the arrayed parameter set to its
// element's value, no array left.
LabParameters ElementParameters(const LabParameters& p, int element);

// The words of seq and sample as typed and shown.
std::string SequenceWord(LabSequence seq);
std::string SampleWord(LabSampleKind sample);

// The text without the blanks, tabs and line ends at either end.
std::string Trimmed(std::string_view text);

// Whether a text is wholly one number by the program's number rule: blanks at
// either end, an optional sign, digits with at most one decimal point, an
// optional exponent with digits.
bool IsWhollyNumber(std::string_view text);
