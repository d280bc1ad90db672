// SPDX-License-Identifier: GPL-3.0-or-later
// A monkey at the real window: a seeded random mix of the student's events,
// delivered as Qt delivers them, with the clock jumping about and thousands of
// ticks, and the window's promises checked after every single event.
//
// ORVANE_MONKEY_SEED and ORVANE_MONKEY_EVENTS choose another run; a failure
// prints the seed, the event and the events before it, so that it replays.

#include "WindowFixture.h"
#include "app/LabWindow.h"
#include "lab/LabForm.h"
#include "experiment/Parameters.h"
#include "experiment/Restart.h"
#include "shims/Settings.h"
#include "state/NumberText.h"
#include "ui/Window.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Drives the real window with a long, seeded stream of random student actions and checks the
// window's promises after each one. One std::mt19937_64, seeded once, makes every choice, so the
// same seed and event count replay the same session. Each event first records a line through Begin
// into a bounded history, and Fail reports only the first broken promise, together with that
// history. The test keeps its own copy of what it typed into the text boxes, and CheckAll compares
// the boxes with it. After a GA that starts the timer, AfterTick watches the next ticks for a scan
// start or a stopping message.
constexpr std::uint64_t kDefaultSeed = 20261212;
// Events per run unless ORVANE_MONKEY_EVENTS gives another count; a Ticks event counts as one
// however many ticks it fires.
constexpr int kDefaultEvents = 12000;
// Upper bound of a Ticks run: it fires 1 + Below(50), so 1 to 50 ticks.
constexpr int kMaxTicksPerEvent = 50;
// How many event lines the failure report keeps; older ones are dropped from the front.
constexpr std::size_t kEventsRemembered = 20;
// A canvas holding this many items or more fails CheckAll, which catches drawings that pile up
// without being cleared.
constexpr std::size_t kMaxCanvasItems = 200000;
constexpr float kLockBarWidth = 5295;  // twips, the frame both lock bars lie in

// Reads an unsigned decimal from the environment; an unset or empty variable gives the default.
// std::strtoull stops at the first non-digit, so "12x" reads as 12 and text with no leading digits
// reads as 0.
std::uint64_t FromEnvironment(const char* name, std::uint64_t otherwise)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return otherwise;
    return std::strtoull(text, nullptr, 10);
}

// A caption that shows a number gone wrong.
bool ShowsNonFinite(const std::string& caption)
{
    // A plain substring search, so these letters count wherever they stand in the caption, even
    // inside a longer word.
    for (const char* bad : {"nan", "NaN", "NAN", "inf", "Inf", "INF"})
        if (caption.find(bad) != std::string::npos) return true;
    return false;
}

// True for one to three decimal digits whose value is at most 180: "180" and "007" pass, while
// "181", "-5" and "1.5" do not.
bool WholeNumberUpTo180(const std::string& caption)
{
    // The cap of three characters keeps std::stoi within int range and rejects any number of four
    // digits or more.
    if (caption.empty() || caption.size() > 3) return false;
    for (const char c : caption)
        if (c < '0' || c > '9') return false;
    return std::stoi(caption) <= 180;
}

// Types the text into the widget key by key, as the keyboard would: QTest
// knows the keys of ASCII; other characters come as a key with their text.
void TypeText(QWidget* widget, const std::string& text)
{
    for (const QChar c : QString::fromStdString(text)) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
            continue;
        }
        // Characters up to 0xFF use their code as the key; beyond that the key is Qt::Key_unknown
        // and only the event's text carries the character. QString iterates UTF-16 units, so a
        // character outside the Basic Multilingual Plane is sent as two events.
        const int key = c.unicode() <= 0xFF ? static_cast<int>(c.unicode()) : static_cast<int>(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// True only when the whole caption parses as a finite number from -1 to 1: "0.5" passes, while
// "0.5x", "1.01" and "" do not.
bool NumberWithinOne(const std::string& caption)
{
    if (caption.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(caption.c_str(), &end);
    // *end must be the terminator, so any text after the number fails the check.
    return *end == '\0' && std::isfinite(value) && value >= -1 && value <= 1;
}

class MonkeyTest : public WindowTest {
protected:
    using Rng = std::mt19937_64;

    // Draws a value from 0 to n-1 as the generator's output modulo n; n must be positive.
    int Below(int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    double Uniform(double low, double high)
    {
        // The top 53 bits divided by 2^53 give a fraction in [0, 1), which is then scaled onto the
        // span from low to high.
        return low + (high - low) * (static_cast<double>(rng() >> 11) / 9007199254740992.0);  // 53 random bits
    }
    template <typename T, std::size_t N>
    const T& Pick(const std::array<T, N>& from)
    {
        // Uses one draw like every other choice, so the order of draws alone fixes the whole
        // session for a seed.
        return from[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

    // --- The record of what happened, for the report of a failure. ---

    void Begin(const std::string& what)
    {
        // current holds the latest event's line; recent keeps at most kEventsRemembered of them,
        // oldest first.
        current = "#" + std::to_string(eventNumber) + " " + what;
        recent.push_back(current);
        if (recent.size() > kEventsRemembered) recent.pop_front();
    }

    void Fail(const std::string& what)
    {
        // Only the first failure is reported; it also sets failed, which stops Run and every
        // further check.
        if (failed) return;
        failed = true;
        std::ostringstream report;
        // The report names the seed and event count to set in the environment to replay the same
        // session.
        report << what << "\n  seed " << seed << ", event " << eventNumber << " of " << events
               << " (replay: ORVANE_MONKEY_SEED=" << seed << " ORVANE_MONKEY_EVENTS=" << events << ")"
               << "\n  the last events, oldest first:";
        for (const std::string& line : recent) report << "\n    " << line;
        ADD_FAILURE() << report.str();
    }

    // --- The window's promises, checked after every event. ---

    void CheckAll()
    {
        // Each check returns at its first failure, so one call adds at most one report.
        if (failed) return;
        const Form& f = form();
        // Every label and button caption on the main window must be free of NaN and infinity
        // spellings; other controls are skipped.
        for (const auto& control : f.window->Controls()) {
            std::string caption;
            if (const auto* label = dynamic_cast<const ui::Label*>(control.get())) caption = label->Caption();
            else if (const auto* button = dynamic_cast<const ui::Button*>(control.get())) caption = button->Caption();
            else continue;
            if (ShowsNonFinite(caption)) return Fail(control->Name() + " shows \"" + caption + "\"");
        }
        // Each text box must hold exactly what the test typed into it since it was last cleared,
        // typed over or entered.
        const std::array<std::pair<const ui::TextBox*, const std::string*>, 4> boxes = {
            {{f.KeyboardInput, &typedCommand}, {f.PW90Value, &typedSample[0]}, {f.T1Value, &typedSample[1]},
             {f.T2Value, &typedSample[2]}}};
        for (const auto& [box, expected] : boxes) {
            if (box->Text() != *expected)
                return Fail(box->Name() + " holds \"" + Shortened(box->Text()) + "\", not what was typed, \"" +
                            Shortened(*expected) + "\"");
        }
        const std::vector<std::string>& lines = f.ParametersListBox->Lines();
        // The list must show exactly kParameterCount lines, each equal to the state's line of the
        // same index.
        if (lines.size() != static_cast<std::size_t>(kParameterCount))
            return Fail("the parameter list has " + std::to_string(lines.size()) + " lines");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] != f.state.ParameterLines[i])
                return Fail("parameter list line " + std::to_string(i) + " is \"" + Shortened(lines[i]) +
                            "\", the parameter is \"" + Shortened(f.state.ParameterLines[i]) + "\"");
        }
        // Besides the literal caption "Label7", an angle label must show a whole number from 0 to
        // 180; besides "Label19", MxLabel must show a number from -1 to 1.
        for (const ui::Label* angle : {f.Angle1Label, f.Angle2Label}) {
            if (angle->Caption() != "Label7" && !WholeNumberUpTo180(angle->Caption()))
                return Fail(angle->Name() + " shows \"" + angle->Caption() + "\"");
        }
        if (f.MxLabel->Caption() != "Label19" && !NumberWithinOne(f.MxLabel->Caption()))
            return Fail("MxLabel shows \"" + f.MxLabel->Caption() + "\"");
        // A lock bar's width must be finite and inside the frame, from 0 to 5295 twips.
        for (const ui::Shape* bar : {f.LockLevel, f.LockLevelX5}) {
            const float width = bar->Width();
            if (!std::isfinite(width) || width < 0 || width > kLockBarWidth)
                return Fail("a lock bar is " + std::to_string(width) + " twips wide");
        }
        for (const ui::Canvas* canvas : {f.PlotBField, f.PlotPeakShape, f.PlotFID}) {
            if (canvas->Items().size() >= kMaxCanvasItems)
                return Fail(canvas->Name() + " holds " + std::to_string(canvas->Items().size()) + " items");
        }
        // The remaining checks apply only while the Lab is open.
        if (!window->Lab()) return;
        for (const auto& control : window->Lab()->lab().window->Controls()) {
            // A refusal gives back the line typed, whatever letters it holds.
            if (control->Name() == "LabMessage" && labLineQuoted) continue;
            // The accessible name and description, any caption and every list line are joined into
            // one string, so a NaN or infinity anywhere in what the control shows is caught.
            std::string shown = control->AccessibleName() + " " + control->AccessibleDescription();
            if (const auto* c = dynamic_cast<const ui::Captioned*>(control.get())) shown += " " + c->Caption();
            if (const auto* l = dynamic_cast<const ui::ListBox*>(control.get())) {
                for (const std::string& line : l->Lines()) shown += " " + line;
            }
            // Here lowercase "inf" counts only when a space follows it.
            for (const char* bad : {"nan", "NaN", "inf ", "Infinity"}) {
                if (shown.find(bad) != std::string::npos) return Fail(control->Name() + " shows \"" + shown + "\"");
            }
        }
    }

    // --- The Lab beside the window: lines typed into it, its buttons, and
    // slices of its experiments between the main window's ticks. ---

    void LabEvent()
    {
        // Requires an open Lab; OneEvent calls this only when window->Lab() is set.
        LabForm& lab = window->Lab()->lab();
        static constexpr std::array<const char*, 22> kLines = {
            "go", "stop", "wft", "aph", "fit", "clear", "np=256", "np=64", "nt=4", "nt=1", "seq=ir",
            "seq=echo", "seq=cpmg", "seq=onepulse", "sample=ethanol", "gain=60", "array d2=0.1,1,5",
            "array pw=1,2,3", "n=8", "frobnicate", "gain=1e999", "tau=0.01"};
        // Below(4): 0 types a line, 1 clicks a Lab button, and 2 or 3 fire the Lab timer, so half
        // of all Lab events are slices.
        switch (Below(4)) {
        case 0: {
            // One line in five is up to 20 random characters; the rest come from the fixed list.
            const std::string line = OneIn(5) ? Garbage(20) : std::string(Pick(kLines));
            Begin("types \"" + Shortened(line) + "\" into the Lab");
            // A typed line holding nan or inf in any of these spellings may come back in
            // LabMessage, so CheckAll then skips that control.
            labLineQuoted = line.find("nan") != std::string::npos || line.find("NaN") != std::string::npos ||
                            line.find("inf") != std::string::npos || line.find("Inf") != std::string::npos;
            TypeText(Widget(lab.LabCommand), line);
            QTest::keyClick(Widget(lab.LabCommand), Qt::Key_Return);
            break;
        }
        case 1: {
            const std::array<ui::Button*, 4> buttons = {lab.LabGo, lab.LabStop, lab.LabProcess, lab.LabFit};
            ui::Button* button = Pick(buttons);
            Begin("clicks " + button->Name());
            Click(button);
            break;
        }
        default:
            Begin("Lab slices");
            // Below(4) is drawn again on every pass, so the loop runs until a fresh draw is not
            // above k: at least one slice, at most four.
            for (int k = 0; k < 1 + Below(4); ++k) lab.LabTimer->Fire();
            break;
        }
    }

    static std::string Shortened(const std::string& text)
    {
        // Lines over 60 bytes keep their first 60 and gain the full byte count, e.g. a 10000-byte
        // line ends "... (10000 bytes)".
        return text.size() <= 60 ? text : text.substr(0, 60) + "... (" + std::to_string(text.size()) + " bytes)";
    }

    // --- GA: by the second tick after it a scan has begun, or been refused. ---

    void AfterEvent()
    {
        if (failed) return;
        // A GA whose acquisition stopped before any tick leaves nothing to watch.
        if (gaPending && !form().Timer1->Enabled()) gaPending = false;  // stopped before it ticked
        CheckAll();
    }

    void ArmGa()
    {
        // Armed only when, after the click or Enter, the timer runs and Restart shows the stop
        // caption, i.e. an acquisition began; the message count is noted so that only later
        // messages count.
        if (form().Timer1->Enabled() && form().Restart->Caption() == std::string(kStopCaption)) {
            gaPending = true;
            ticksSinceGa = 0;
            messagesAtGa = messages.size();
        }
    }

    // A message that stopped the acquisition, not just any (Help is one too).
    bool RefusedSinceGa() const
    {
        // Looks only at messages added since ArmGa, for the text that a stopped acquisition shows.
        for (std::size_t k = messagesAtGa; k < messages.size(); ++k)
            if (messages[k].text.find("The acquisition has stopped.") != std::string::npos) return true;
        return false;
    }

    void AfterTick()
    {
        // Called only for ticks the timer delivered while it was enabled.
        if (!gaPending) return;
        ++ticksSinceGa;
        // FreshScanStage None means the scan has begun; its start must be this very tick's clock,
        // and both nuclei must be in sight.
        if (state().FreshScanStage == SimulatorState::FreshScan::None) {
            gaPending = false;
            if (state().ScanStartTime != clock)
                return Fail("the scan begun after GA starts at " + std::to_string(state().ScanStartTime) +
                            ", the tick was at " + std::to_string(clock));
            if (!form().Nucleus1->Visible() || !form().Nucleus2xy->Visible())
                return Fail("a scan began after GA, but the nuclei are hidden");
        } else if (RefusedSinceGa()) {
            gaPending = false;  // refused, and the student was told why
        } else if (ticksSinceGa >= 2) {
            gaPending = false;
            Fail("no scan had begun by the second tick after GA, and no message said why");
        }
    }

    // --- The events. ---

    static const char* ButtonName(Qt::MouseButton button)
    {
        // Any button other than left or right is named middle; AnyButton yields only these three.
        return button == Qt::LeftButton ? "left" : button == Qt::RightButton ? "right" : "middle";
    }

    Qt::MouseButton AnyButton()
    {
        static constexpr std::array<Qt::MouseButton, 3> kButtons = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        return Pick(kButtons);
    }

    void ReleaseOverSetting()
    {
        const int i = Below(kSettingCount);
        const Qt::MouseButton button = AnyButton();
        Begin(std::string(ButtonName(button)) + " release over " + kSettingNames[static_cast<std::size_t>(i)]);
        // Both press and release land on the chosen setting's button, so this is a complete step.
        PressAndRelease(Widget(form().KeyIn[static_cast<std::size_t>(i)]), button);
    }

    // Pressed on a setting button, released beside it: no step.
    void ReleaseBesideSetting()
    {
        const int i = Below(kSettingCount);
        const Qt::MouseButton button = AnyButton();
        QWidget* widget = Widget(form().KeyIn[static_cast<std::size_t>(i)]);
        const QRectF rect(widget->rect());
        const QPointF inside = rect.center();
        // The release point is 4 pixels right of the button or 30 below its centre, both outside
        // its rectangle.
        const QPointF outside = OneIn(2) ? QPointF(rect.right() + 4, rect.center().y())
                                         : QPointF(rect.center().x(), rect.bottom() + 30);
        Begin(std::string(ButtonName(button)) + " press on " + kSettingNames[static_cast<std::size_t>(i)] +
              ", release beside it");
        // Both events go to the pressed widget, as Qt delivers them while a button is held; the
        // release's button state is NoButton because nothing is still down.
        QMouseEvent press(QEvent::MouseButtonPress, inside, widget->mapToGlobal(inside), button, button, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, outside, widget->mapToGlobal(outside), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

    // A click on the window where no control is.
    void ClickOnBareWindow()
    {
        // Tries up to 20 random points; childAt returning null means no child widget covers the
        // point. std::max keeps Below's argument positive for a window of zero size.
        QWidget* surface = window.get();
        const Qt::MouseButton button = AnyButton();
        for (int attempt = 0; attempt < 20; ++attempt) {
            const QPoint at(Below(std::max(1, surface->width())), Below(std::max(1, surface->height())));
            if (surface->childAt(at) != nullptr) continue;
            Begin(std::string(ButtonName(button)) + " click on the bare window at " + std::to_string(at.x()) + "," +
                  std::to_string(at.y()));
            PressAndRelease(surface, button, QPointF(at));
            return;
        }
        // Still recorded as an event, so the history shows a turn in which nothing was sent.
        Begin("no bare spot found on the window");
    }

    void SettingAtItsEnd()
    {
        // Values at, and one or two steps inside, the int16_t limits, so a step on the setting
        // meets the end of its range.
        static constexpr std::array<std::int16_t, 6> kEnds = {32767, 32766, 32765, -32768, -32767, -32766};
        const int i = Below(kSettingCount);
        const std::int16_t value = Pick(kEnds);
        const Qt::MouseButton button = AnyButton();
        Begin(std::string(kSettingNames[static_cast<std::size_t>(i)]) + " set to " + std::to_string(value) + ", " +
              ButtonName(button) + " release over it");
        // Written straight into the state before the click, bypassing the window.
        Setting(state(), i) = value;
        PressAndRelease(Widget(form().KeyIn[static_cast<std::size_t>(i)]), button);
    }

    std::string RandomNumberText()
    {
        std::ostringstream text;
        // Below(9): cases 0 to 4 are each drawn once in nine, and the default takes 5 to 8, so
        // four draws in nine give a number from 0 to 60.
        switch (Below(9)) {
        case 0: text << Below(1000); break;
        case 1: text << Uniform(-100, 100); break;
        // A fraction times a power of ten from -40 to 39, reaching far into tiny and huge
        // magnitudes.
        case 2: text << Uniform(0, 1) * std::pow(10.0, Below(80) - 40); break;
        // Exponents from -350 to 349 lie past the range of double at both ends.
        case 3: text << (OneIn(2) ? "-" : "") << "1e" << Below(700) - 350; break;
        // A leading point with no integer part, e.g. ".7".
        case 4: text << "." << Below(100); break;
        default: text << Uniform(0, 60); break;
        }
        return text.str();
    }

    std::string Garbage(int maxLength)
    {
        static const std::string kChars = "abcdefghijklmnopqrstuvwxyz ABCXYZ0123456789.,-+=eE*/()!?#%&'\"_:;<>[]{}|~`@$^\\";
        std::string text;
        // Length 0 to maxLength inclusive, so an empty string is possible.
        const int length = Below(maxLength + 1);
        for (int k = 0; k < length; ++k) text += kChars[static_cast<std::size_t>(Below(static_cast<int>(kChars.size())))];
        return text;
    }

    std::string CommandLine()
    {
        // Repeated entries are drawn more often; the list mixes values at the edges of float
        // range, NaN and infinity spellings, case and spaces around ga, empty names and values,
        // and non-ASCII text.
        static constexpr std::array<const char*, 24> kFixed = {
            "pw=2.5µs", "pw=2.5µs", "at=1e999", "at=-1e999", "pw=1e999", "pw=-1e999", "at=0", "at=-3", "at=nan",
            "pw=inf", "at=1e-45", "at=3e38", "at=4e38", "ga", "ga", "GA", " ga", "ga ", "tpwr=", "=", "=5", "d1=Ω",
            "nt=é1", "sfrq=abc"};
        // Below(10): 0 garbage, 1 an empty line, 2 a fixed hard case, 3 plain ga, 4 or 5 an at
        // value, 6 or 7 a pw value, 8 a random name, otherwise a long line or garbage on both
        // sides of =.
        switch (Below(10)) {
        case 0: return Garbage(40);
        case 1: return "";
        case 2: return Pick(kFixed);
        case 3: return "ga";
        case 4:
        case 5: return "at=" + RandomNumberText();
        case 6:
        case 7: return "pw=" + RandomNumberText();
        // NameField pads the garbage to seven characters; keeping 0 to 7 bytes of it gives names
        // that may be empty or end in spaces.
        case 8: return NameField(Garbage(4)).substr(0, static_cast<std::size_t>(Below(8))) + "=" + RandomNumberText();
        default:
            if (OneIn(8)) {
                static constexpr std::array<const char*, 4> kLongStarts = {"at=", "pw=", "p1=", "xx"};
                std::string line = Pick(kLongStarts);
                // A line of exactly 10000 bytes: the start, then nines or x's.
                line += std::string(10000 - line.size(), OneIn(2) ? '9' : 'x');
                return line;
            }
            return Garbage(12) + "=" + Garbage(12);
        }
    }

    void TypeCommand()
    {
        const std::string line = CommandLine();
        // A long line is always entered, so the box never reaches its limit.
        const bool enter = line.size() > 100 || typedCommand.size() > 100 || !OneIn(5);
        Begin(std::string(line.size() > 100 ? "pasted" : "typed") + " into KeyboardInput \"" + Shortened(line) + "\"" +
              (enter ? " + Enter" : ""));
        // Only the exact text "ga" in the box at Enter counts as GA here; " ga" and "GA" do not
        // arm the watch.
        const bool ga = enter && typedCommand + line == "ga";
        QWidget* box = Widget(form().KeyboardInput);
        if (line.size() > 100) {
            // Pasted: typing it key by key would take the box seconds.
            QApplication::clipboard()->setText(QString::fromStdString(line));
            // typedCommand below assumes the pasted text lands after whatever is already in the
            // box.
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            TypeText(box, line);
        }
        typedCommand += line;
        if (!enter) return;
        CheckAll();  // the whole line is in the box before Enter
        QTest::keyClick(box, Qt::Key_Return);
        // After Enter the box is expected to be empty.
        typedCommand.clear();
        // Armed after Enter, so it reads the timer and the caption as the command left them.
        if (ga) ArmGa();
    }

    void TypeSample()
    {
        static constexpr std::array<const char*, 12> kFixed = {"1", "0", "-1", "1e999", "µ", "2.5µs", ".", "1e-320",
                                                               "3", "10", "nan", "Ω"};
        const int k = Below(3);
        // k picks the PW90, T1 or T2 box and the matching entry of typedSample.
        const ui::TextBox* port = k == 0 ? form().PW90Value : k == 1 ? form().T1Value : form().T2Value;
        if (!port->Visible()) {  // hidden under an unknown sample: nothing to type into
            Begin("no sample box to type into");
            return;
        }
        QWidget* box = Widget(port);
        std::string& typed = typedSample[static_cast<std::size_t>(k)];
        if (OneIn(5)) {
            Begin("emptied sample box " + std::to_string(k) + " with Ctrl+A, Backspace");
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Backspace);
            // Select-all then Backspace empties the box, so the record is cleared to match.
            typed.clear();
            return;
        }
        const int kind = Below(4);
        const std::string text = kind == 0 ? std::string(Pick(kFixed)) : kind == 1 ? Garbage(6) : RandomNumberText();
        // Mostly the whole box is typed over; sometimes the text goes on the end.
        const bool over = !text.empty() && (typed.size() > 40 || !OneIn(4));
        Begin(std::string(over ? "typed over" : "typed on the end of") + " sample box " + std::to_string(k) + " \"" +
              text + "\"");
        if (over) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            typed.clear();
        }
        TypeText(box, text);
        typed += text;
    }

    void ClickButton(ui::Button* button)
    {
        // Read before the click, which changes Restart's caption.
        const bool ga = button == form().Restart && button->Caption() == std::string(kStartCaption);
        // Scramble Sample hides the sample with an unknown one, and shows it again.
        const bool unknownSample = button == form().SampleScramble && form().PW90Value->Visible();
        Begin("click " + button->Name() + " (\"" + button->Caption() + "\")");
        Click(button);
        if (unknownSample) {
            // After a click that found the sample boxes visible, the record is reset from what the
            // boxes now hold, and each value must read as a finite number above zero.
            typedSample = {form().PW90Value->Text(), form().T1Value->Text(), form().T2Value->Text()};
            for (const std::string& text : typedSample) {
                const double value = TextToNumber(text);
                if (!std::isfinite(value) || value <= 0) Fail("Scramble Sample wrote \"" + text + "\"");
            }
        }
        if (ga) ArmGa();
    }

    void ClickAxisLabel()
    {
        ui::Label* label = OneIn(2) ? form().ShimXLabel : form().ShimYLabel;
        Begin("click " + label->Name() + " (\"" + label->Caption() + "\")");
        Click(label);
    }

    void SetClock(float to, const std::string& why)
    {
        // The line shows the old and new times before clock changes, so a failure at the next tick
        // can be traced to the jump.
        Begin("clock " + why + ": " + std::to_string(clock) + " -> " + std::to_string(to));
        clock = to;
    }

    void JumpClock()
    {
        // Below(5): forwards up to two hours, wrapped past midnight by fmod; backwards up to two
        // hours but not below 0; within 3 seconds before midnight; within 2 seconds after it; or
        // anywhere in the day.
        switch (Below(5)) {
        case 0: SetClock(std::fmod(clock + static_cast<float>(Uniform(0, 7200)), kSecondsPerDay), "forwards"); break;
        case 1: SetClock(std::max(0.0f, clock - static_cast<float>(Uniform(0, 7200))), "backwards"); break;
        case 2: SetClock(kSecondsPerDay - static_cast<float>(Uniform(0, 3)), "to just before midnight"); break;
        case 3: SetClock(static_cast<float>(Uniform(0, 2)), "across midnight"); break;
        default: SetClock(static_cast<float>(Uniform(0, kSecondsPerDay - 1)), "anywhere in the day"); break;
        }
    }

    void Zoom()
    {
        static constexpr std::array<double, 3> kZooms = {1.0, 1.5, 2.0};
        const double zoom = Pick(kZooms);
        Begin("zoom " + std::to_string(zoom));
        // The zooms drawn are 1, 1.5 and 2.
        window->SetZoom(zoom);
    }

    // Ticks as the timer delivers them, the clock moving on between them and
    // sometimes past midnight.
    void Ticks()
    {
        // 0.1 appears twice, so it is drawn twice as often as each other step.
        static constexpr std::array<float, 6> kSteps = {0.05f, 0.1f, 0.1f, 0.5f, 1.0f, 7.0f};
        const int count = 1 + Below(kMaxTicksPerEvent);
        const float step = Pick(kSteps);
        const std::string what = std::to_string(count) + " ticks " + std::to_string(step) + " s apart from " +
                                 std::to_string(clock);
        // Stops at the first failure, so the report's last line names the tick that broke a
        // promise.
        for (int k = 0; k < count && !failed; ++k) {
            if (k == 0) {
                Begin(what + ", tick 1");
            } else {  // one line for the whole run of ticks
                // Later ticks overwrite the run's line in recent and current instead of adding
                // one, so a run of 50 ticks takes one of the 20 remembered lines.
                current = "#" + std::to_string(eventNumber) + " " + what + ", tick " + std::to_string(k + 1);
                recent.back() = current;
            }
            clock += step;
            // Wraps past midnight: a clock of kSecondsPerDay - 0.05 plus a step of 0.1 becomes
            // 0.05.
            if (clock >= kSecondsPerDay) clock -= kSecondsPerDay;
            // Read before Fire, since a tick may stop the timer; AfterTick runs for each tick
            // delivered to a running timer.
            const bool ran = form().Timer1->Enabled();
            form().Timer1->Fire();
            if (ran) AfterTick();
            CheckAll();
        }
    }

    void OneEvent()
    {
        // While an acquisition runs, the student mostly watches it.
        if (form().Timer1->Enabled() && OneIn(2)) return Ticks();
        // With the Lab open, one remaining event in four goes to it.
        if (window->Lab() && OneIn(4)) return LabEvent();
        // Below(40) weights the choices: ticks take cases 32 to 39, eight in forty; setting
        // releases and typed commands five each; Restart three.
        switch (Below(40)) {
        case 0: case 1: case 2: case 3: case 4: ReleaseOverSetting(); break;
        case 5: case 6: ReleaseBesideSetting(); break;
        case 7: ClickOnBareWindow(); break;
        case 8: case 9: SettingAtItsEnd(); break;
        case 10: case 11: case 12: case 13: case 14: TypeCommand(); break;
        case 15: case 16: case 17: ClickButton(form().Restart); break;
        case 18: ClickButton(form().ScrambleEasy); break;
        case 19: ClickButton(form().Scramble); break;
        case 20: ClickButton(form().ScrambleHard); break;
        case 21: ClickButton(form().Walkup); break;
        case 22: ClickAxisLabel(); break;
        case 23: ClickButton(form().SampleScramble); break;
        case 24: ClickButton(form().Simulator); break;
        case 25: ClickButton(form().Help); break;
        case 26: case 27: case 28: TypeSample(); break;
        case 29: case 30: JumpClock(); break;
        case 31: Zoom(); break;
        default: Ticks(); break;
        }
    }

    // Paints the whole window now, without running the event loop (its timer
    // would tick on its own), so that painting meets every state too.
    void Paint()
    {
        Begin("paint the window");
        // grab renders the window into a pixmap directly; a null image means painting produced
        // nothing.
        const QImage picture = window->grab().toImage();
        if (picture.isNull()) Fail("the window could not be painted");
    }

    void Run()
    {
        // The record starts from what the boxes hold before the first event, and CheckAll runs
        // once before any event is sent.
        typedSample = {form().PW90Value->Text(), form().T1Value->Text(), form().T2Value->Text()};
        typedCommand = form().KeyboardInput->Text();
        CheckAll();
        for (eventNumber = 1; eventNumber <= events && !failed; ++eventNumber) {
            OneEvent();
            AfterEvent();
            // Every 50th event the window is also painted and checked again.
            if (eventNumber % 50 == 0 && !failed) {
                Paint();
                AfterEvent();
            }
        }
    }

    // Members are initialised in declaration order, so seed is read before rng is seeded with it.
    std::uint64_t seed = FromEnvironment("ORVANE_MONKEY_SEED", kDefaultSeed);
    // Narrowed to int; a count with no leading digits reads as 0, and the run then sends no
    // events.
    int events = static_cast<int>(FromEnvironment("ORVANE_MONKEY_EVENTS", kDefaultEvents));
    Rng rng{seed};
    int eventNumber = 0;
    std::string current;
    // The last kEventsRemembered event lines, oldest first, for the failure report.
    std::deque<std::string> recent;
    // Set by the first Fail; Run, CheckAll, AfterEvent and Ticks stop once it is set.
    bool failed = false;

    // What the test typed into KeyboardInput since its last Enter.
    std::string typedCommand;
    // What was typed into the PW90, T1 and T2 boxes, in that order.
    std::array<std::string, 3> typedSample;

    bool labLineQuoted = false;  // the Lab's last typed line says nan or inf
    // Set by ArmGa; cleared when a scan begins, a stopping message appears, the timer stops, or
    // the check fails.
    bool gaPending = false;
    int ticksSinceGa = 0;
    // Index into messages from which RefusedSinceGa looks for the stopping text.
    std::size_t messagesAtGa = 0;
};

// The session without OpenLab, on the main window alone.
TEST_F(MonkeyTest, KeepsEveryPromiseThroughARandomSession)
{
    Run();
}

// The same promises with the Lab open and busy beside the window, and the
// Lab's own: nothing it shows says NaN or Infinity.
TEST_F(MonkeyTest, KeepsEveryPromiseWithTheLabBesideIt)
{
    // Opened before Run so that OneEvent can send Lab events and CheckAll reaches the Lab's
    // controls.
    window->OpenLab();
    Run();
}

}  // namespace
