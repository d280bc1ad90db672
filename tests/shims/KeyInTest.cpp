// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFixture.h"
#include "field/FieldModel.h"
#include "shims/Settings.h"
#include "shims/ShimAdjustment.h"
#include "state/NumberText.h"


#include <random>

namespace {

std::vector<std::string> Labels(Form& f)
{
    std::vector<std::string> labels;
    for (ui::Label* l : f.ShimLabel) labels.push_back(l->Caption());
    return labels;
}

TEST_F(FormTest, ReleasesStepOneSettingAndRewriteAllLabels)
{
    const struct {
        const char* name;
        int index;
        ui::MouseButton button;
        std::vector<std::string> labels;
        const char* info;
    } rows[] = {
        {"left lowers Z0", 0, ui::MouseButton::Left, {"49", "0", "0", "0", "0", "20", "20", "140"}, "26.61"},
        {"right raises Z0", 0, ui::MouseButton::Right, {"51", "0", "0", "0", "0", "20", "20", "140"}, "53.22"},
        {"middle changes nothing but the labels", 0, ui::MouseButton::Middle, {"50", "0", "0", "0", "0", "20", "20", "140"}, "53.22"},
        {"another button changes nothing", 3, ui::MouseButton::Other, {"50", "0", "0", "0", "0", "20", "20", "140"}, "53.22"},
        {"left lowers Z1 below zero", 1, ui::MouseButton::Left, {"50", "-1", "0", "0", "0", "20", "20", "140"}, nullptr},
        {"right raises the lock phase", 7, ui::MouseButton::Right, {"50", "0", "0", "0", "0", "20", "20", "141"}, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        ASSERT_EQ(form().ShimLabel[0]->Caption(), "51");  // the design caption while Z0 is 50
        KeyIn_MouseUp(form(), r.index, r.button);
        EXPECT_EQ(Labels(form()), r.labels);
        if (r.info != nullptr) {
            EXPECT_EQ(form().Info->Caption(), r.info);
        }
        EXPECT_FALSE(form().Timer1->Enabled());
    }
}

TEST_F(FormTest, TenLeftReleasesLowerTheGainToTen)
{
    for (int i = 0; i < 10; ++i) KeyIn_MouseUp(form(), 5, ui::MouseButton::Left);
    EXPECT_EQ(state().LockGain, 10);
    EXPECT_EQ(form().ShimLabel[5]->Caption(), "10");
    EXPECT_EQ(form().Info->Caption(), "26.61");  // w = 0.01: L = 3.96
}

TEST_F(FormTest, StepsPastTheSixteenBitEndsAreRefused)
{
    state().Z2 = 32767;
    state().LockPhase = -32768;
    KeyIn_MouseUp(form(), 2, ui::MouseButton::Right);
    KeyIn_MouseUp(form(), 7, ui::MouseButton::Left);
    EXPECT_EQ(state().Z2, 32767);
    EXPECT_EQ(state().LockPhase, -32768);
    EXPECT_EQ(form().ShimLabel[2]->Caption(), "32767");
    EXPECT_EQ(form().ShimLabel[7]->Caption(), "-32768");
    EXPECT_EQ(form().LockFID->Caption(), "Lock");
    KeyIn_MouseUp(form(), 2, ui::MouseButton::Left);
    EXPECT_EQ(state().Z2, 32766);
}

TEST_F(FormTest, ExtremeGainAndPowerComputeWithoutOverflow)
{
    state().LockGain = 182;
    state().LockPower = 180;
    KeyIn_MouseUp(form(), 6, ui::MouseButton::Right);
    EXPECT_EQ(state().LockPower, 181);
    EXPECT_EQ(form().Info->Caption(), "100");
    EXPECT_NEAR(form().PlotFID->Items()[1].y2, 850, 1e-3);
}

// Long random runs of releases: after every one, the window shows what the
// model computes for the settings the labels show.
TEST_F(FormTest, RandomReleasesKeepEveryDisplayInStepWithTheModel)
{
    std::mt19937 random(12345);
    for (int n = 0; n < 600; ++n) {
        const int index = static_cast<int>(random() % 8);
        const ui::MouseButton button = std::array<ui::MouseButton, 3>{ui::MouseButton::Left, ui::MouseButton::Right, ui::MouseButton::Middle}[random() % 3];
        KeyIn_MouseUp(form(), index, button);
        for (int i = 0; i < 8; ++i) {
            ASSERT_EQ(TextToNumber(form().ShimLabel[static_cast<std::size_t>(i)]->Caption()), Setting(state(), i));
        }
        SimulatorState copy = state();
        RedrawModel model;
        ComputeRedrawModel(copy, 0, 4, model);
        ASSERT_EQ(form().Info->Caption(), model.lock.saturated ? "100" : PlainText(model.lock.readout)) << n;
        ASSERT_EQ(form().PlotFID->Items().size(), 27u);
        ASSERT_EQ(form().PlotBField->Items().size(), 9u * 99);
    }
}

}  // namespace
