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
