#include "experiment/CommandLine.h"

#include "app/Form.h"
#include "experiment/Parameters.h"
#include "experiment/Restart.h"
#include "ui/Controls.h"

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

void KeyboardInput_KeyUp(Form& form, int keyCode)
{
    if (keyCode != ui::TextBox::kEnter) return;
    const std::string line = form.KeyboardInput->Text();
    form.KeyboardInput->SetText("");
    const CommandEffect effect = ApplyCommandLine(form.state, line);
    if (effect.assignment) {
        form.ParametersListBox->Clear();
        for (int i = 0; i < kParameterCount; ++i) form.ParametersListBox->AddItem(form.state.ParameterLines[static_cast<std::size_t>(i)]);
    }
    if (effect.acquire) {
        form.Restart->SetCaption("GA");
        Restart_Click(form);
    }
}
