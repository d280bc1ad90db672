// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFixture.h"
#include "experiment/CommandLine.h"


namespace {

// The parameter list of a freshly set-up form. Each name is padded so its value starts in column
// eight. Each row below expects exactly this list with at most one entry replaced.
const std::vector<std::string> kStartLines = {"sfrq   399.908", "tn     H1", "at     30", "tpwr   57",
                                              "pw     1.00",    "d1     0",  "nt     1",  "ct     1",
                                              "dfrq   399.908", "dn     H1", "dm     nnn", "p1     0"};

// One typed command and all that it must leave behind: the parameter list, two numbers of the
// simulator state, and whether acquisition started.
struct CommandRow {
    const char* typed;
    int position;      // the line it changes, -1 for none
    const char* line;  // that line afterwards
    // The acquisition time and pulse width expected afterwards. The start values are 30 and 1, as
    // the list shows.
    double at, pw;
    bool acquires;
};

// The command is taken only when the name matches exactly and in lower case, with no blank before
// it. Blanks after the name are dropped, but blanks after '=' stay in the line: "pw= 3" shows one
// more space. Text that is not a number leaves the number 0 while the line still shows the text
// ("pw=abc"). "pw=3us" keeps the leading 3. Unknown or empty names ("p=3", "sfrqxyzw=1", "=5")
// change nothing. Only a bare lower-case "ga" starts acquisition.
TEST_F(FormTest, CommandLinesLeaveExactlyTheseLines)
{
    const CommandRow rows[] = {
        {"pw=3", 4, "pw     3", 30, 3, false},
        {"PW=3", -1, nullptr, 30, 1, false},
        {" pw=3", -1, nullptr, 30, 1, false},
        {"pw =3", 4, "pw     3", 30, 3, false},
        {"pw= 3", 4, "pw      3", 30, 3, false},
        {"pw=abc", 4, "pw     abc", 30, 0, false},
        {"pw=", 4, "pw     ", 30, 0, false},
        {"pw=10.125", 4, "pw     10.125", 30, 0.125, false},
        {"pw=3us", 4, "pw     3us", 30, 3, false},
        {"pw=a=b", 4, "pw     a=b", 30, 0, false},
        {"p=3", -1, nullptr, 30, 1, false},
        {"sfrqxyzw=1", -1, nullptr, 30, 1, false},
        {"=5", -1, nullptr, 30, 1, false},
        {"dm=yyy", 10, "dm     yyy", 30, 1, false},
        {"p1=2", 11, "p1     2", 30, 1, false},
        {"at=10", 2, "at     10", 10, 1, false},
        {"at=100000", 2, "at     100000", 0, 1, false},
        {"ga", -1, nullptr, 30, 1, true},
        {"GA", -1, nullptr, 30, 1, false},
        {"ga ", -1, nullptr, 30, 1, false},
        {" ga", -1, nullptr, 30, 1, false},
        {"ga=1", -1, nullptr, 30, 1, false},
        {"", -1, nullptr, 30, 1, false},
    };
    // TearDown then SetUp gives each row a new form. A change made by one row therefore never
    // shows in the next row's expectations.
    for (const CommandRow& r : rows) {
        SCOPED_TRACE(std::string("typed \"") + r.typed + "\"");
        TearDown();
        SetUp();
        form().KeyboardInput->SetText(r.typed);
        // A command is submitted on the Enter key-up. The box is expected to be emptied afterwards
        // whatever was typed, the empty text included.
        KeyboardInput_KeyUp(form(), ui::kEnterKey);
        std::vector<std::string> want = kStartLines;
        // A position of -1 leaves the start list as it is, so the row claims that nothing was
        // rewritten.
        if (r.position >= 0) want[static_cast<std::size_t>(r.position)] = r.line;
        EXPECT_EQ(form().ParametersListBox->Lines(), want);
        EXPECT_EQ(form().KeyboardInput->Text(), "");
        EXPECT_EQ(state().AcquisitionTime, r.at);
        EXPECT_EQ(state().PulseWidth, r.pw);
        EXPECT_EQ(form().Timer1->Enabled(), r.acquires);
        // The button caption follows the timer: "Abort" while acquiring, "GA" when stopped.
        EXPECT_EQ(form().Restart->Caption(), r.acquires ? "Abort" : "GA");
    }
}

// A ga typed during a running scan does not continue that scan; it zeroes the start time, just as
// a first GA does.
TEST_F(FormTest, GaTwiceRestartsWithAFreshScan)
{
    form().KeyboardInput->SetText("ga");
    KeyboardInput_KeyUp(form(), ui::kEnterKey);
    // The start time is still 0, so 36010 s elapsed exceeds at 30 and this tick begins the scan.
    TickAt(36010);
    EXPECT_EQ(state().ScanStartTime, 36010);
    TickAt(36012);
    form().KeyboardInput->SetText("ga");
    KeyboardInput_KeyUp(form(), ui::kEnterKey);
    // The reset happens on Enter, before any tick.
    EXPECT_EQ(state().ScanStartTime, 0);
    // Two seconds into the scan do not exceed at: the first tick evaluates
    // against the start time 0, the second begins the new scan.
    TickAt(36013);
    EXPECT_EQ(state().ScanStartTime, 0);
    TickAt(36013.5f);
    EXPECT_EQ(state().ScanStartTime, 36013.5f);
    EXPECT_EQ(form().Restart->Caption(), "Abort");
    EXPECT_TRUE(form().Timer1->Enabled());
}

// An overflowing value becomes infinity in the state, while the line keeps the typed text. Nothing
// complains until the scan's first tick refuses it with one message naming pw. That tick stops the
// timer and puts "GA" back.
TEST_F(FormTest, OverflowingValueKeepsTheProgramRunningUntilTheScanRefusesIt)
{
    form().KeyboardInput->SetText("pw=1e999");
    KeyboardInput_KeyUp(form(), ui::kEnterKey);
    EXPECT_EQ(form().ParametersListBox->Lines()[4], "pw     1e999");
    EXPECT_TRUE(std::isinf(state().PulseWidth));
    form().KeyboardInput->SetText("ga");
    KeyboardInput_KeyUp(form(), ui::kEnterKey);
    TickAt(36001);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("pulse width pw"), std::string::npos);
    EXPECT_EQ(form().Restart->Caption(), "GA");
    EXPECT_FALSE(form().Timer1->Enabled());
    EXPECT_EQ(form().ParametersListBox->Lines()[4], "pw     1e999");
}

// After a scan, at typed as a number no scan can use: the FID graph's words
// keep the scan's time and say that at cannot be used, before and after the
// GA that refuses it, and never read Infinity.
TEST_F(FormTest, AnUnusableAcquisitionTimeIsNamedNotSpeltInTheFidGraphsWords)
{
    // Calls the box's own key-up handler rather than the free KeyboardInput_KeyUp, so this path is
    // covered too.
    auto type = [this](const char* line) {
        form().KeyboardInput->SetText(line);
        form().KeyboardInput->onKeyUp(ui::kEnterKey);
    };
    // With at 0.5 the scan begins at 36001. The tick at 36001.2 adds a point 0.2 s in, which is
    // the time the words must keep.
    type("at=0.5");
    type("ga");
    TickAt(36001);
    TickAt(36001.2f);
    Click(form().Restart);  // Abort
    const std::string unusable = " The acquisition time at is not a usable number of seconds.";
    // First the value is typed while stopped, then ga tries to use it. Both times the words must
    // still start with the last scan's 0.2 s and end with the unusable sentence.
    for (const char* line : {"at=1e999", "ga"}) {
        SCOPED_TRACE(line);
        type(line);
        TickAt(36002);
        const std::string words = form().PlotFID->AccessibleDescription();
        EXPECT_EQ(words.rfind("FID: 0.2 s acquired, Mx ", 0), 0u) << words;
        // The min keeps substr in range when the words are shorter than the expected sentence; the
        // comparison then simply fails.
        EXPECT_EQ(words.substr(words.size() - std::min(words.size(), unusable.size())), unusable) << words;
        EXPECT_EQ(words.find("Infinity"), std::string::npos) << words;
    }
    // Only the refused GA raises a message; typing at=1e999 raises none.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("acquisition time at"), std::string::npos);
}

}  // namespace
