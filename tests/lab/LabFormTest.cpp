// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFixture.h"
#include "Pseudo.h"
#include "lab/LabForm.h"
#include "lab/LabHandlers.h"
#include "lab/LabLayout.h"
#include "shims/ShimAdjustment.h"
#include "state/NumberText.h"
#include "state/Translation.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// The main window's form with the Lab's window beside it, both on recording
// faces.
class LabFormTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        OpenLab();
    }

    void OpenLab()
    {
        lab_ = std::make_unique<LabForm>();
        labFace_ = std::make_unique<ui::recording::RecordingFace>();
        CreateLabForm(labFace_->PortWindow(), *lab_, form());
        WireLabEvents(*lab_);
    }

    LabForm& lab() { return *lab_; }

    // A line typed into LabCommand and Enter.
    void Command(const std::string& line)
    {
        ASSERT_TRUE(labFace_->Type(*lab().LabCommand, line));
        labFace_->KeyUp(*lab().LabCommand, ui::kEnterKey);
    }

    // The Lab's timer ticks until its experiment is done; false if it never is.
    bool RunLab(int mostSlices = 10000)
    {
        for (int k = 0; k < mostSlices && lab().running; ++k) lab().LabTimer->Fire();
        return !lab().running && !lab().LabTimer->Enabled();
    }

    // The number before the first of `after` in a result line.
    static double NumberAfter(const std::string& line, const std::string& after)
    {
        const std::size_t at = line.find(after);
        return at == std::string::npos ? NAN : TextToNumber(line.substr(at + after.size()));
    }

    std::unique_ptr<ui::recording::RecordingFace> labFace_;
    std::unique_ptr<LabForm> lab_;
};

TEST_F(LabFormTest, OpensWithItsParametersAndEmptyGraphs)
{
    const auto& lines = lab().LabParameters->Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("seq", 0), 0u);
    EXPECT_EQ(lab().LabMessage->Caption(), "");
    EXPECT_TRUE(lab().LabFid->Items().empty());
    EXPECT_TRUE(lab().LabResult->Lines().empty());
    EXPECT_FALSE(lab().LabTimer->Enabled());
    EXPECT_EQ(labFace_->ShownTitle(), "Orvane Lab");
}

// Whatever the Lab is given, a refused line says why in LabMessage, stays in
// the box to be mended, and changes nothing.
TEST_F(LabFormTest, RefusedLinesChangeNothing)
{
    const char* const kLines[] = {"gain=99", "pw=abc", "frobnicate", "array pw=3", "fit", "wft", "aph",
                                  "stop", "nt=1e999", "array =1,2", "np=-5", "="};
    const std::vector<std::string> before = lab().LabParameters->Lines();
    for (const char* line : kLines) {
        SCOPED_TRACE(line);
        Command(line);
        EXPECT_FALSE(lab().LabMessage->Caption().empty());
        EXPECT_EQ(lab().LabMessage->Caption().find("nan"), std::string::npos);
        EXPECT_EQ(lab().LabMessage->Caption().find("inf"), std::string::npos);
        EXPECT_EQ(lab().LabParameters->Lines(), before);
        EXPECT_FALSE(lab().LabTimer->Enabled());
        EXPECT_TRUE(lab().LabResult->Lines().empty());
    }
    // A refused parameter line stays typed, so the student can mend it.
    Command("gain=99");
    EXPECT_EQ(lab().LabCommand->Text(), "gain=99");
}

TEST_F(LabFormTest, AnExperimentRunsInSlicesAndWftReadsItsLine)
{
    Command("np=1024");
    EXPECT_EQ(lab().LabCommand->Text(), "");
    Click(lab().LabGo);
    ASSERT_TRUE(lab().LabTimer->Enabled());
    ASSERT_TRUE(RunLab());
    EXPECT_FALSE(lab().LabFid->Items().empty());
    EXPECT_EQ(lab().LabMessage->Caption().rfind("Experiment finished: 1 scan", 0), 0u) << lab().LabMessage->Caption();
    Click(lab().LabProcess);
    ASSERT_EQ(lab().LabResult->Lines().size(), 1u);
    const std::string peak = lab().LabResult->Lines()[0];
    EXPECT_EQ(peak.rfind("peak ", 0), 0u) << peak;
    EXPECT_NEAR(NumberAfter(peak, "peak "), 4.7, 0.01);
    EXPECT_FALSE(lab().LabSpectrum->Items().empty());
    EXPECT_EQ(lab().LabPpmAxis.back()->Caption().substr(lab().LabPpmAxis.back()->Caption().size() - 3), "ppm");
}

// The Lab reads the sample boxes as the main window does, hidden or not, and
// refuses a value the main window's scan would refuse.
TEST_F(LabFormTest, ReadsTheSampleBoxesAndRefusesWhatTheScanRefuses)
{
    Type(form().T1Value, "abc");
    Command("go");
    EXPECT_FALSE(lab().LabTimer->Enabled());
    EXPECT_NE(lab().LabMessage->Caption().find("T1"), std::string::npos) << lab().LabMessage->Caption();
    Type(form().T1Value, "2");
    Click(form().SampleScramble);  // hides new values: the Lab still reads them
    const LabInputs in = ReadMainWindow(lab());
    EXPECT_EQ(in.pw90, TextToNumber(form().PW90Value->Text()));
    EXPECT_EQ(in.t1, TextToNumber(form().T1Value->Text()));
    EXPECT_EQ(in.t2, TextToNumber(form().T2Value->Text()));
}

// T1 of the sample typed into the main window, found by inversion recovery
// through the Lab's own command line, fit and result line.
TEST_F(LabFormTest, InversionRecoveryFitFindsTheMainWindowsT1)
{
    Type(form().T1Value, "2");
    for (const char* line : {"seq=ir", "np=512", "d1=12", "array d2=0.1,0.4,0.8,1.4,2,3,5,8"}) {
        Command(line);
        ASSERT_EQ(lab().LabMessage->Caption(), "") << line;
    }
    Command("go");
    ASSERT_TRUE(RunLab());
    EXPECT_EQ(lab().LabArrayPlot->Items().empty(), false);
    Command("fit");
    ASSERT_FALSE(lab().LabResult->Lines().empty()) << lab().LabMessage->Caption();
    const std::string result = lab().LabResult->Lines().back();
    EXPECT_EQ(result.rfind("T1 = ", 0), 0u) << result;
    EXPECT_NEAR(NumberAfter(result, "T1 = "), 2, 0.06);
}

// Stop keeps what was acquired, and go while running is refused.
TEST_F(LabFormTest, StopKeepsTheScansAcquired)
{
    Command("nt=16");
    Command("go");
    lab().LabTimer->Fire();
    Command("go");
    EXPECT_NE(lab().LabMessage->Caption().find("already running"), std::string::npos);
    Click(lab().LabStop);
    EXPECT_FALSE(lab().LabTimer->Enabled());
    EXPECT_EQ(lab().LabMessage->Caption().rfind("Stopped", 0), 0u) << lab().LabMessage->Caption();
    Command("clear");
    EXPECT_TRUE(lab().LabFid->Items().empty());
}

// What the main window shows, control by control, and its record's numbers.
std::map<std::string, std::string> MainWindowShows(ui::recording::RecordingFace& face, const Form& f)
{
    std::map<std::string, std::string> shown;
    for (const auto& control : f.window->Controls()) {
        const auto& s = face.ShownOf(*control);
        std::string all = s.text + "|" + (s.visible ? "1" : "0") + "|" + s.name + "|" + s.description;
        for (const std::string& line : s.lines) all += "|" + line;
        if (const auto* canvas = dynamic_cast<const ui::Canvas*>(control.get())) {
            for (const ui::Canvas::Item& item : canvas->Items()) {
                all += "|" + RoundTripText(item.x1) + "," + RoundTripText(item.y1) + "," + RoundTripText(item.x2) +
                       "," + RoundTripText(item.y2);
            }
        }
        shown[control->Name()] = all;
    }
    shown["ScanStartTime"] = RoundTripText(f.state.ScanStartTime);
    shown["ElapsedTime"] = RoundTripText(f.state.ElapsedTime);
    shown["Z1"] = std::to_string(f.state.Z1);
    return shown;
}

// The one rule: the main window does the same, tick for tick, whether the
// Lab runs beside it or was never opened.
TEST_F(LabFormTest, TheMainWindowIsTheSameWithTheLabRunning)
{
    auto script = [this](bool withLab) {
        clock = 36000;
        ResetRandomGenerator();
        Open(Start::Run);
        if (withLab) {
            OpenLab();
            Command("nt=4");
            Command("go");
        }
        Click(form().Scramble);
        Release(form().KeyIn[1], ui::MouseButton::Right);
        Click(form().Restart);
        for (int k = 1; k <= 60; ++k) {
            TickAt(36001 + 0.05f * static_cast<float>(k));
            if (withLab && lab().running) lab().LabTimer->Fire();
        }
        Click(form().SampleScramble);
        Click(form().Walkup);
        return MainWindowShows(face(), form());
    };
    const auto alone = script(false);
    const auto beside = script(true);
    EXPECT_EQ(alone, beside);
}

// The Lab in the pseudo-language, which every test leaves again for English.
class LabLanguageTest : public LabFormTest {
protected:
    void TearDown() override
    {
        SetLanguage("en");
        LabFormTest::TearDown();
    }

    // What the Lab's window shows, control by control: the text, the spoken
    // name and description, a list's lines, a graph's menu; and the title.
    std::map<std::string, std::string> LabShows()
    {
        std::map<std::string, std::string> shown = {{"title", labFace_->ShownTitle()}};
        for (const auto& control : lab().window->Controls()) {
            const auto& s = labFace_->ShownOf(*control);
            std::string all = s.text + "|" + s.name + "|" + s.description;
            for (const std::string& line : s.lines) all += "|" + line;
            if (const auto* canvas = dynamic_cast<const ui::Canvas*>(control.get())) {
                for (const std::string& item : canvas->menu) all += "|" + item;
            }
            shown[control->Name()] = all;
        }
        return shown;
    }

    // T1 by inversion recovery, from the typed lines to the fit.
    void InversionRecovery()
    {
        for (const char* line : {"seq=ir", "np=512", "d1=12", "array d2=0.1,0.4,0.8,1.4,2,3,5,8"}) {
            Command(line);
            ASSERT_EQ(lab().LabCommand->Text(), "") << line << ": " << lab().LabMessage->Caption();
        }
        Command("go");
        ASSERT_TRUE(RunLab());
        Command("wft");
        Command("fit");
    }
};

// Nothing the Lab does reads what it shows: in another language a refused
// line is refused and kept, and the same experiment gives the same fit. Back
// in English, what the Lab composed itself is written again: it shows what it
// showed before, text for text, with its design's tooltips.
TEST_F(LabLanguageTest, RunsTheSameInAnotherLanguageAndComesBackToEnglish)
{
    Type(form().T1Value, "2");
    InversionRecovery();
    ASSERT_FALSE(lab().LabResult->Lines().empty());
    const std::string fit = lab().LabResult->Lines().back();
    ASSERT_EQ(fit.rfind("T1 = ", 0), 0u) << fit;
    const auto english = LabShows();

    ASSERT_TRUE(SetLanguage("en_XA"));
    RetranslateLab(lab());
    const std::vector<std::string> parameters = lab().LabParameters->Lines();
    Command("gain=99");
    EXPECT_FALSE(labFace_->ShownOf(*lab().LabMessage).text.empty());
    EXPECT_EQ(lab().LabCommand->Text(), "gain=99");
    EXPECT_EQ(lab().LabParameters->Lines(), parameters);
    Command("clear");
    ASSERT_TRUE(lab().LabResult->Lines().empty());
    InversionRecovery();
    ASSERT_FALSE(lab().LabResult->Lines().empty());
    EXPECT_EQ(lab().LabResult->Lines().back(), fit);
    // Every word the Lab showed or said on the way came from the catalogue;
    // what was typed and the data lines of its lists are the student's and
    // the experiment's.
    for (const auto& control : lab().window->Controls()) {
        const auto& shown = labFace_->ShownOf(*control);
        const bool typed = dynamic_cast<const ui::TextBox*>(control.get()) != nullptr;
        if (!typed) {
            EXPECT_EQ(Uncatalogued(shown.text), "") << control->Name() << ": " << shown.text;
        }
        for (const std::string* text : {&shown.tooltip, &shown.name, &shown.description}) {
            EXPECT_EQ(Uncatalogued(*text), "") << control->Name() << ": " << *text;
        }
    }
    EXPECT_EQ(Uncatalogued(labFace_->ShownTitle()), "");

    ASSERT_TRUE(SetLanguage("en"));
    RetranslateLab(lab());
    EXPECT_EQ(LabShows(), english);
    for (const auto& control : lab().window->Controls()) {
        EXPECT_EQ(labFace_->ShownOf(*control).tooltip, control->Tooltip()) << control->Name();
    }
    EXPECT_EQ(labFace_->ShownOf(*lab().LabGo).text, "Go");
    EXPECT_EQ(labFace_->ShownTitle(), "Orvane Lab");
}

}  // namespace
