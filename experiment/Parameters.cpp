// SPDX-License-Identifier: GPL-3.0-or-later
#include "experiment/Parameters.h"

#include "state/Characters.h"
#include "state/NumberText.h"

double ValueOfLastFive(std::string_view line)
{
    constexpr std::size_t kDigits = 5;
    return TextToNumber(LastCharacters(line, kDigits));
}

std::string NameField(std::string_view name)
{
    const std::string padded = std::string(name) + std::string(kNameField, ' ');
    return std::string(FirstCharacters(padded, kNameField));
}

std::string ParameterValue(const SimulatorState& state, std::string_view name)
{
    const std::string key = NameField(name);
    for (const std::string& line : state.ParameterLines) {
        if (FirstCharacters(line, kNameField) == key) return line.substr(key.size());
    }
    return {};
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
        const std::string key = NameField(std::string_view(line).substr(0, equals));
        const std::string value = line.substr(equals + 1);
        for (int i = 0; i < kParameterCount; ++i) {
            std::string& parameter = s.ParameterLines[static_cast<std::size_t>(i)];
            if (FirstCharacters(parameter, kNameField) == key) parameter = key + value;
        }
    }
    ReadAcquisitionParameters(s);
    effect.acquire = line == "ga";
    return effect;
}
