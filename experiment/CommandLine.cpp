// SPDX-License-Identifier: GPL-3.0-or-later
#include "experiment/CommandLine.h"

#include "form/Form.h"
#include "experiment/Parameters.h"
#include "experiment/Restart.h"
#include "ui/Controls.h"

#include <string>

void KeyboardInput_KeyUp(Form& form, int keyCode)
{
    if (keyCode != ui::kEnterKey) return;
    const std::string line = form.KeyboardInput->Text();
    form.KeyboardInput->SetText("");
    const CommandEffect effect = ApplyCommandLine(form.state, line);
    if (effect.assignment) {
        form.ParametersListBox->Clear();
        for (int i = 0; i < kParameterCount; ++i) form.ParametersListBox->AddItem(form.state.ParameterLines[static_cast<std::size_t>(i)]);
    }
    if (effect.acquire) {
        form.Restart->SetCaption(kStartCaption);
        Restart_Click(form);
    }
}
