// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartUp.h"

#include "app/StartValues.h"
#include "experiment/Parameters.h"
#include "field/FieldModel.h"
#include "form/Form.h"
#include "state/Clock.h"
#include "state/Translation.h"
#include "ui/Controls.h"
#include "ui/MessageBox.h"

namespace {

constexpr float kFirstScanLead = 30;  // seconds: the first tick after GA begins a scan

}  // namespace

void BuildShimBasis(Form& form)
{
    // One more dot in the status line for every row of the table.
    for (int i = 0; i < SimulatorState::kBasisPoints; ++i) {
        form.Info->SetCaption(form.Info->Caption() + ".");
        ComputeShimBasisRow(form.state, i);
    }
}

void Form_Load(Form& form)
{
    SimulatorState& s = form.state;
    SetStartValues(s);
    form.Info->SetCaption(N_("Please Wait. Setting up."));
    BuildShimBasis(form);
    form.ShimXLabel->SetCaption(kIntensityView);
    form.ShimYLabel->SetVisible(false);
    for (int i = 0; i < kParameterCount; ++i) form.ParametersListBox->AddItem(s.ParameterLines[static_cast<std::size_t>(i)]);
    s.ElapsedTime = ClockSeconds() + kFirstScanLead;
    form.Info->SetCaption(N_("Ready"));
}

std::string HelpText()
{
    // One catalogue entry per line of the message; the lines' indents and
    // breaks are the layout, not the words.
    const std::string cr = "\r", indent = "  ";
    return Tr("Simulates Nuclear Magnetic Resonance Lock and Data Acquisition") + cr + indent +
           Tr("by showing, top row from left to right, Magnetic Field, Peak Shape, Spinning Nuclei") + cr + indent +
           Tr("bottom row from left to right, Lock level & settings, Experiment Parameters, FID/Lock Graph & "
              "Sample Properties.") +
           cr + cr + Tr("Click Scramble Easy and shim Z1 & Z2 by left/right clicking Z1 & Z2.") + cr + indent +
           Tr("Goal: Get lock level = 53 with Lock Gain and Lock Power both set to 20.") + cr + cr +
           Tr("Click Scramble Sample at bottom right to scramble the PW90, T1 and T2 for an unknown sample.") + cr +
           indent + Tr("Try to determine the unknown PW90, T1, T2 by performing experiments.") + cr + indent +
           Tr("e.g., Change PW by tying in PW=3 above the parameters box. Type ga or click GA to run the "
              "experiment.") +
           cr + indent + Tr("Click Scramble Sample again to display the PW90, T1, T2 for the unknown sample.");
}

void Help_Click(Form& form)
{
    ui::ShowMessage(*form.window, HelpText(), Tr(kHelpTitle));
}
