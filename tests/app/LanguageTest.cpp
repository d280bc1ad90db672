// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFixture.h"
#include "Pseudo.h"

#include "app/Language.h"
#include "experiment/Restart.h"
#include "export/GraphMenu.h"
#include "shims/Scrambles.h"
#include "ui/MessageBox.h"
#include "state/Translation.h"

#include <map>

namespace {

// Everything the window shows and says, control by control.
struct Shown {
    std::string text, tooltip, name, description;
    bool operator==(const Shown&) const = default;
};

class LanguageTest : public FormTest {
protected:
    void TearDown() override
    {
        FormTest::TearDown();
        SetLanguage("en");
    }

    std::map<std::string, Shown> WindowShows()
    {
        std::map<std::string, Shown> all;
        for (const auto& control : form().window->Controls()) {
            const auto& s = face().ShownOf(*control);
            all[control->Name()] = {s.text, s.tooltip, s.name, s.description};
        }
        all["title"] = {face().ShownTitle(), "", "", ""};
        return all;
    }

    // Each text the window shows, says or asks, checked for the catalogue's
    // brackets: captions, tooltips, spoken names and descriptions, the
    // title, every message and announcement so far, and the graphs' menus.
    void ExpectAllCatalogued(const std::string& after)
    {
        SCOPED_TRACE(after);
        for (const auto& control : form().window->Controls()) {
            const auto& s = face().ShownOf(*control);
            const bool typed = dynamic_cast<const ui::TextBox*>(control.get()) != nullptr;
            for (const std::string* text : {&s.text, &s.tooltip, &s.name, &s.description}) {
                if (typed && text == &s.text) continue;  // what the student typed
                EXPECT_EQ(Uncatalogued(*text), "") << control->Name() << ": " << *text;
            }
            if (const auto* graph = dynamic_cast<const ui::Canvas*>(control.get())) {
                for (const std::string& item : graph->menu) EXPECT_EQ(Uncatalogued(Tr(item)), "") << item;
            }
        }
        const std::string title = face().ShownTitle();
        ASSERT_EQ(title.rfind(ui::kProgramTitle, 0), 0u);
        EXPECT_EQ(Uncatalogued(title.substr(std::string(ui::kProgramTitle).size())), "") << title;
        for (const Message& m : messages) {
            EXPECT_EQ(Uncatalogued(m.text), "") << m.text;
            EXPECT_EQ(Uncatalogued(m.title), "") << m.title;
        }
        for (const std::string& said : form().window->Announcements()) EXPECT_EQ(Uncatalogued(said), "") << said;
    }
};

TEST_F(LanguageTest, InThePseudoLanguageEveryTextPassesThroughTheCatalogue)
{
    ASSERT_TRUE(SetLanguage("en_XA"));
    Open(Start::Run);
    ExpectAllCatalogued("start-up");

    Click(form().Help);
    Click(form().ScrambleHard);
    Release(form().KeyIn[0], ui::MouseButton::Right);
    Click(form().Walkup);  // the answer, not found: the failure message
    Click(form().ShimXLabel);
    Click(form().ShimYLabel);
    ExpectAllCatalogued("help, a scramble answered, the map");

    Type(form().KeyboardInput, "at=0");
    Enter(form().KeyboardInput);
    Type(form().KeyboardInput, "ga");
    Enter(form().KeyboardInput);
    TickAt(36001);  // refused: at is no time
    Type(form().KeyboardInput, "at=2");
    Enter(form().KeyboardInput);
    Click(form().Restart);
    for (int tick = 0; tick < 300; ++tick) TickAt(36001 + tick * 0.01f);
    Click(form().Simulator);
    ExpectAllCatalogued("a refused and a running acquisition");
    for (int tick = 0; tick < 300; ++tick) TickAt(36004 + tick * 0.01f);
    form().PlotFID->onMenu(0);  // this face has no files: it says so
    ExpectAllCatalogued("the end of the scan, a graph's menu");
    EXPECT_GE(messages.size(), 4u);
}

// A language chosen while the window is open shows at once in everything it
// shows and says; English again is exactly what it was.
TEST_F(LanguageTest, AnotherLanguageShowsAtOnceAndEnglishComesBackAsItWas)
{
    Click(form().ShimXLabel);
    ASSERT_TRUE(SetLanguage("de"));
    ShowLanguage(form(), access());
    // The handlers read the captions they wrote, in English, whatever is shown.
    EXPECT_EQ(form().Restart->Caption(), kStartCaption);
    Click(form().Restart);
    EXPECT_EQ(form().Restart->Caption(), kStopCaption);
    Click(form().Restart);
    EXPECT_EQ(form().Restart->Caption(), kStartCaption);
    ASSERT_TRUE(SetLanguage("en"));
    ShowLanguage(form(), access());
    const auto english = WindowShows();

    ASSERT_TRUE(SetLanguage("de"));
    ShowLanguage(form(), access());
    for (const auto& control : form().window->Controls()) {
        if (const auto* captioned = dynamic_cast<const ui::Captioned*>(control.get())) {
            EXPECT_EQ(face().ShownOf(*control).text, Tr(captioned->Caption())) << control->Name();
        }
        EXPECT_EQ(face().ShownOf(*control).tooltip, control->Tooltip()) << control->Name();
    }
    EXPECT_NE(face().ShownOf(*form().Help).text, "Help");
    EXPECT_EQ(face().ShownOf(*form().Help).name, Tr("Help"));
    EXPECT_EQ(face().ShownTitle(), MainTitle());
    EXPECT_NE(WindowShows(), english);

    ASSERT_TRUE(SetLanguage("en"));
    ShowLanguage(form(), access());
    for (const auto& [name, shown] : WindowShows()) {
        const Shown& before = english.at(name);
        EXPECT_EQ(shown.text, before.text) << name;
        EXPECT_EQ(shown.tooltip, before.tooltip) << name;
        EXPECT_EQ(shown.name, before.name) << name;
        EXPECT_EQ(shown.description, before.description) << name;
    }
}

}  // namespace
