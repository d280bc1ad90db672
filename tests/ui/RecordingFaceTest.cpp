// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFixture.h"

#include <algorithm>

namespace {

// After each of the student's actions, what every face was last told is what
// the port's controls hold: no change stays on the C++ side unseen.
TEST_F(FormTest, EveryControlShowsWhatThePortHolds)
{
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step kSteps[] = {
        {"start-up", [] {}},
        {"raise Z1", [this] { Release(form().KeyIn[1], ui::MouseButton::Right); }},
        {"scramble", [this] { Click(form().Scramble); }},
        {"map view", [this] { Click(form().ShimXLabel); }},
        {"typed line", [this] {
             Type(form().KeyboardInput, "at=2");
             Enter(form().KeyboardInput);
         }},
        {"GA and ticks", [this] {
             Click(form().Restart);
             TickAt(36001);
             TickAt(36001.5f);
         }},
        {"hidden sample", [this] { Click(form().SampleScramble); }},
        {"answer", [this] { Click(form().Walkup); }},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        step.act();
        for (const auto& control : form().window->Controls()) {
            SCOPED_TRACE(control->Name());
            const auto& shown = face().ShownOf(*control);
            EXPECT_EQ(shown.visible, control->Visible());
            EXPECT_EQ(shown.name, control->AccessibleName());
            EXPECT_EQ(shown.description, control->AccessibleDescription());
            if (auto* captioned = dynamic_cast<const ui::Captioned*>(control.get())) {
                EXPECT_EQ(shown.text, captioned->Caption());
            } else if (auto* box = dynamic_cast<const ui::TextBox*>(control.get())) {
                EXPECT_EQ(shown.text, box->Text());
            } else if (auto* list = dynamic_cast<const ui::ListBox*>(control.get())) {
                EXPECT_EQ(shown.lines, list->Lines());
            }
        }
    }
    EXPECT_EQ(face().ShownTitle(), form().window->Title());
    EXPECT_EQ(face().Running(*form().Timer1), form().Timer1->Enabled());
}

// A face delivers nothing to a hidden control: the hidden sample's boxes
// take no typing, and what they held is kept.
TEST_F(FormTest, HiddenControlsTakeNoEvents)
{
    Click(form().SampleScramble);
    ASSERT_FALSE(form().PW90Value->Visible());
    const std::string hidden = form().PW90Value->Text();
    EXPECT_FALSE(face().Type(*form().PW90Value, "7"));
    EXPECT_EQ(form().PW90Value->Text(), hidden);
    Click(form().SampleScramble);
    EXPECT_TRUE(face().Type(*form().PW90Value, "7"));
    EXPECT_EQ(form().PW90Value->Text(), "7");
}

// The graphs' menus need files and a clipboard, which this face does not
// offer: choosing an item says so and changes nothing.
TEST_F(FormTest, GraphMenuWithoutFilesSaysSo)
{
    const auto before = form().PlotFID->Items().size();
    ASSERT_TRUE(face().ChooseMenu(*form().PlotFID, 2));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("Nothing was saved."), std::string::npos);
    EXPECT_EQ(form().PlotFID->Items().size(), before);
}

}  // namespace
