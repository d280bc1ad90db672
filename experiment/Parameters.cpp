#include "experiment/Parameters.h"

#include "state/NumberText.h"

double ValueOfLastFive(std::string_view line)
{
    constexpr std::size_t kDigits = 5;
    return TextToNumber(line.size() > kDigits ? line.substr(line.size() - kDigits) : line);
}

void ReadAcquisitionParameters(SimulatorState& state)
{
    state.AcquisitionTime = ValueOfLastFive(state.ParameterLines[kAtLine]);
    state.PulseWidth = ValueOfLastFive(state.ParameterLines[kPwLine]);
}

CommandEffect ApplyCommandLine(SimulatorState& s, const std::string& line)
{
    CommandEffect effect;
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) {
        effect.assignment = true;
        const std::string key = (line.substr(0, equals) + std::string(kNameField, ' ')).substr(0, kNameField);
        const std::string value = line.substr(equals + 1);
        for (int i = 0; i < kParameterCount; ++i) {
            std::string& parameter = s.ParameterLines[static_cast<std::size_t>(i)];
            if (parameter.compare(0, kNameField, key) == 0 && parameter.size() >= kNameField) parameter = key + value;
        }
    }
    ReadAcquisitionParameters(s);
    effect.acquire = line == "ga";
    return effect;
}
