// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the Lab's JCAMP-DX files for the readers' check in tests/web: an
// FID of water off the receiver's centre, one of ethanol, their spectra and
// an array, with the shifts the Lab reads off its own spectra beside them
// (expected.json), into the folder named on the command line.
#include "app/StartValues.h"
#include "lab/model/LabExport.h"
#include "state/NumberText.h"

#include <fstream>
#include <string>

namespace {

struct Sample {
    const char* name;
    std::vector<std::pair<const char*, const char*>> typed;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    const LabInputs in = ReadLabInputs(StartState(), 1, 2, 0.3);
    const Sample samples[] = {
        {"water", {{"tof", "100"}}},
        {"ethanol", {{"sample", "ethanol"}, {"np", "16384"}, {"fn", "32768"}}},
        {"pw-array", {{"pw", "1,3"}, {"np", "1024"}, {"fn", "2048"}}},
    };
    std::string expected = "{";
    for (const Sample& sample : samples) {
        LabParameters p;
        for (const auto& [name, value] : sample.typed) {
            const std::string refusal = std::string(value).find(',') != std::string::npos
                                            ? ArrayLabParameter(p, name, value)
                                            : SetLabParameter(p, name, value);
            if (!refusal.empty()) return 1;
        }
        LabExperiment e(p, in, 4);
        e.RunToEnd();
        const std::string name = sample.name;
        if (ArrayElements(p) > 1) {
            std::ofstream(folder + "/" + name + ".jdx", std::ios::binary) << LabArrayJcamp(e.Data(), name);
        } else {
            std::ofstream(folder + "/" + name + "-fid.jdx", std::ios::binary) << LabFidJcamp(e.Data(), 0, name);
            const LabSpectrum s = TransformElement(e.Data(), 0, ProcessingOf(p));
            std::ofstream(folder + "/" + name + "-spectrum.jdx", std::ios::binary) << LabSpectrumJcamp(s, in.nucleus, name);
            expected += std::string(expected.size() > 1 ? ", " : "") + "\"" + name + "\": " + RoundTripText(TallestPeak(s).ppm);
        }
    }
    std::ofstream(folder + "/expected.json", std::ios::binary) << expected + "}\n";
    return 0;
}
