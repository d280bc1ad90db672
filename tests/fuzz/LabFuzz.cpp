// SPDX-License-Identifier: GPL-3.0-or-later
// Lines typed into the Lab's command box, with the Lab's timer firing a few
// slices between them, so that experiments start, run, stop, are processed
// and fitted in any order, beside the main window's form. After every line:
// nothing the Lab shows says NaN or Infinity (but for a refusal that quotes
// a typed line saying so), a refused line leaves the
// parameters as they were and stays in the box, and the main window's sample
// and parameters are untouched.
#include "FuzzCheck.h"
#include "app/Accessibility.h"
#include "app/FormLayout.h"
#include "app/StartUp.h"
#include "form/Form.h"
#include "lab/LabForm.h"
#include "lab/LabHandlers.h"
#include "lab/LabLayout.h"
#include "state/Clock.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Timer.h"
#include "ui/recording/RecordingFace.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// "nan" or "inf" standing as a word of its own, in any letter case.
bool SaysNonNumber(const std::string& text)
{
    std::string lower;
    for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"nan", "inf"}) {
        for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
            const bool before = at > 0 && std::isalpha(static_cast<unsigned char>(lower[at - 1]));
            const std::size_t end = at + 3;
            const bool after = end < lower.size() && std::isalpha(static_cast<unsigned char>(lower[end])) &&
                               lower.compare(end, 5, "inity") != 0;
            if (!before && !after) return true;
        }
    }
    return false;
}

// Everything the Lab shows. A message that gives back the line typed is left
// out when the line itself says nan or inf: those letters are the student's.
std::string AllShown(const ui::Window& window, bool leaveOutMessage)
{
    std::string all;
    for (const auto& control : window.Controls()) {
        if (leaveOutMessage && control->Name() == "LabMessage") continue;
        all += control->AccessibleName() + "\n" + control->AccessibleDescription() + "\n";
        if (const auto* c = dynamic_cast<const ui::Captioned*>(control.get())) all += c->Caption() + "\n";
        if (const auto* l = dynamic_cast<const ui::ListBox*>(control.get())) {
            for (const std::string& line : l->Lines()) all += line + "\n";
        }
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetClockSource([] { return 36000.0f; });
    ui::recording::RecordingFace mainFace, labFace;
    Form main;
    Accessibility access;
    CreateForm(mainFace.PortWindow(), main);
    WireEvents(main, access);
    Form_Load(main);
    LabForm lab;
    CreateLabForm(labFace.PortWindow(), lab, main);
    WireLabEvents(lab);
    const std::vector<std::string> mainLines = main.ParametersListBox->Lines();
    const std::string sample = main.PW90Value->Text() + "|" + main.T1Value->Text() + "|" + main.T2Value->Text();

    FuzzedDataProvider input(data, size);
    for (int n = 0; n < 12 && input.remaining_bytes() > 0; ++n) {
        const std::string line = input.ConsumeRandomLengthString(60);
        const int slices = input.ConsumeIntegralInRange(0, 3);
        const std::vector<std::string> before = lab.LabParameters->Lines();
        labFace.Type(*lab.LabCommand, line);
        labFace.KeyUp(*lab.LabCommand, ui::kEnterKey);
        if (!lab.LabCommand->Text().empty()) {
            FUZZ_CHECK(lab.LabParameters->Lines() == before, line);
            FUZZ_CHECK(!lab.LabMessage->Caption().empty(), line);
        }
        for (int k = 0; k < slices; ++k) lab.LabTimer->Fire();
        const bool typedNonNumber = SaysNonNumber(line);
        FUZZ_CHECK(!SaysNonNumber(AllShown(*lab.window, typedNonNumber)), AllShown(*lab.window, typedNonNumber));
        FUZZ_CHECK(main.ParametersListBox->Lines() == mainLines, line);
        FUZZ_CHECK(main.PW90Value->Text() + "|" + main.T1Value->Text() + "|" + main.T2Value->Text() == sample, line);
    }
    SetClockSource({});
    return 0;
}
