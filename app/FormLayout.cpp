// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FormLayout.h"

#include "app/Accessibility.h"
#include "app/StartUp.h"
#include "experiment/CommandLine.h"
#include "experiment/Restart.h"
#include "experiment/SampleScramble.h"
#include "export/GraphMenu.h"
#include "field/FieldModel.h"
#include "field/RedrawShimAndLock.h"
#include "form/Form.h"
#include "shims/Challenge.h"
#include "shims/Scrambles.h"
#include "shims/Settings.h"
#include "shims/ShimAdjustment.h"
#include "shims/ShimAxes.h"
#include "simulation/Nuclei.h"
#include "simulation/Timer1.h"
#include "state/Translation.h"
#include "ui/MessageBox.h"
#include "ui/Window.h"

#include <string>
#include <vector>

namespace {

using ui::Align;
using ui::Font;
using ui::FontFace;

constexpr Colour kNucleus1Colour = Rgb(0, 192, 0);
constexpr Colour kNucleus2Colour = Rgb(192, 0, 0);
constexpr Colour kLockLevelColour = Rgb(255, 0, 0);
constexpr Colour kLockLevelX5Colour = Rgb(0, 255, 0);
constexpr float kAxisHalfLength = 1080;  // twips from a view's centre to the end of its axes
constexpr Font kBold12{FontFace::Sans, 12, true};
constexpr Font kCourier{FontFace::Mono, 12, true};

// Tooltips, shown in the student's language by the port.
const char* const kSettingTip =
    N_("Left click, or Left or Minus: one step down.\nRight click, or Right or Plus: one step up.\n"
       "Middle click, or Space or Enter: draw again.");
const char* const kAxisTip = N_("Click, or Space or Enter: the next shim on this axis of the map.");

ui::Label* AddLabel(ui::Window& w, const char* name, const std::string& caption, int l, int t, int wd, int h,
                    Align align = Align::Left, Font font = ui::kDefaultFont)
{
    return &w.AddLabel({name, {l, t, wd, h}, font, align}, caption);
}

ui::Button* AddButton(ui::Window& w, const char* name, const std::string& caption, int l, int t, int wd, int h)
{
    return &w.AddButton({name, {l, t, wd, h}}, caption);
}

ui::TextBox* AddSampleBox(ui::Window& w, const char* name, const std::string& text, int left)
{
    return &w.AddTextBox({name, {left, 8880, 855, 375}, ui::kDefaultFont, Align::Right}, text);
}

// The two fixed axes of a nucleus view, crossing at its centre.
void AddAxes(ui::Window& w, double centreY)
{
    const auto x = static_cast<float>(kNucleusCentreX), y = static_cast<float>(centreY);
    w.AddLine(x, y - kAxisHalfLength, x, y + kAxisHalfLength);
    w.AddLine(x - kAxisHalfLength, y, x + kAxisHalfLength, y);
}

}  // namespace

std::string MainTitle()
{
    // The program's name, far to the left of a line for the student's questions.
    return ui::kProgramTitle + std::string(164, ' ') +
           Tr("Questions and ideas: write to the Orvane developers through the project page");
}

void CreateForm(ui::Window& w, Form& f)
{
    f.window = &w;
    w.SetTitle(MainTitle());

    // Top row, magnetic field panel.
    f.PlotBField = &w.AddCanvas({"PlotBField", {240, 12, 5295, 5295}, ui::kDefaultFont, Align::Left,
                                 N_("Magnetic field along the sample's Z axis"), "", true},
                                -15, 15, 30, -30);
    AddLabel(w, "Label1", "Z", 0, 0, 255, 255, Align::Centre);
    AddLabel(w, "Label3", "0", 0, 2520, 255, 255, Align::Centre);
    AddLabel(w, "Label2", "-Z", 0, 5040, 255, 255, Align::Centre);
    AddLabel(w, "Label0", "-B", 240, 5280, 135, 255);
    AddLabel(w, "Label4", "B", 5400, 5280, 135, 255);
    AddLabel(w, "Label13", N_("Magnetic Field along Z axis"), 1680, 5280, 2055, 255);

    // Top row, peak-shape panel.
    f.PlotPeakShape =
        &w.AddCanvas({"PlotPeakShape", {5760, 0, 5295, 5295}, ui::kDefaultFont, Align::Left,
                      N_("Peak shape, a map of peak shapes over two shims, or the acquired spectrum"), "", true},
                     -15, 15, 30, -30);
    f.ShimXLabel = &w.AddLabel({"ShimXLabel", {6840, 5280, 2895, 255}, ui::kDefaultFont, Align::Centre, "", kAxisTip, true},
                               kShimNames[3]);
    f.ShimYLabel = &w.AddLabel({"ShimYLabel", {5520, 2520, 255, 255}, ui::kDefaultFont, Align::Centre, "", kAxisTip, true},
                               kShimNames[4]);

    // Top row, spinning nuclei: upper Z-X view, then lower Y-X view.
    AddAxes(w, kUpperCentreY);
    AddLabel(w, "Label16", "Z", 14040, 240, 135, 255);
    AddLabel(w, "Label15", "X", 14880, 1440, 135, 255);
    w.AddShape(ui::Shape::Kind::Oval, 12480, 720, 255, 1215);
    w.AddShape(ui::Shape::Kind::Oval, 15120, 720, 255, 1215);
    f.Nucleus1 = &w.AddLine(14040, 2280, 13800, 360, kNucleus1Colour, 2);
    f.Nucleus2 = &w.AddLine(13920, 2160, 13920, 240, kNucleus2Colour, 2);
    f.Nucleus1N = &w.AddShape(ui::Shape::Kind::Circle, 13800, 240, 75, 75);
    f.Nucleus2N = &w.AddShape(ui::Shape::Kind::Circle, 14040, 240, 75, 75);
    AddAxes(w, kLowerCentreY);
    AddLabel(w, "Label14", "Y", 14040, 2880, 135, 255);
    AddLabel(w, "Label7", "X", 14880, 4080, 135, 255);
    w.AddShape(ui::Shape::Kind::Oval, 12480, 3360, 255, 1215);
    w.AddShape(ui::Shape::Kind::Oval, 15120, 3360, 255, 1215);
    f.Nucleus1xy = &w.AddLine(14040, 4920, 13800, 3000, kNucleus1Colour, 2);
    f.Nucleus2xy = &w.AddLine(13920, 4800, 13920, 2880, kNucleus2Colour, 2);
    f.Nucleus1Nxy = &w.AddShape(ui::Shape::Kind::Circle, 13800, 3000, 75, 75);
    f.Nucleus2Nxy = &w.AddShape(ui::Shape::Kind::Circle, 13920, 2880, 75, 75);
    for (ui::Shape* tip : {f.Nucleus1N, f.Nucleus2N, f.Nucleus1Nxy, f.Nucleus2Nxy}) tip->SetFill(0);
    for (ui::Line* rod : {f.Nucleus1, f.Nucleus2, f.Nucleus1xy, f.Nucleus2xy}) rod->SetVisible(false);
    for (ui::Shape* tip : {f.Nucleus1N, f.Nucleus2N, f.Nucleus1Nxy, f.Nucleus2Nxy}) tip->SetVisible(false);
    f.Angle1Label = AddLabel(w, "Angle1Label", "Label7", 15480, 1200, 495, 255);
    AddLabel(w, "Label19", N_("degrees"), 16080, 1200, 615, 255);
    f.Angle2Label = AddLabel(w, "Angle2Label", "Label7", 15480, 3840, 495, 255);
    AddLabel(w, "Label20", N_("degrees"), 16080, 3840, 615, 255);
    f.Simulator = AddButton(w, "Simulator", kNonRotatingFrame, 11280, 2400, 1095, 375);
    AddLabel(w, "Label17", N_("Coordinate System"), 11160, 2760, 1455, 255);
    f.Restart = AddButton(w, "Restart", kStartCaption, 15480, 2400, 1095, 375);
    AddLabel(w, "Label18", N_("Pulse Sequence"), 15480, 2760, 1215, 255);
    f.Help = AddButton(w, "Help", N_("Help"), 15720, 0, 1095, 255);

    // Bottom row, lock panel.
    w.AddShape(ui::Shape::Kind::Rectangle, 240, 5640, 5295, 255);
    f.LockLevel = &w.AddShape(ui::Shape::Kind::Rectangle, 240, 5640, 1575, 255);
    f.LockLevel->SetFill(kLockLevelColour);
    w.AddShape(ui::Shape::Kind::Rectangle, 240, 6000, 5295, 255);
    f.LockLevelX5 = &w.AddShape(ui::Shape::Kind::Rectangle, 240, 6000, 2175, 255);
    f.LockLevelX5->SetFill(kLockLevelX5Colour);
    static const char* const kShimLabelDesign[kSettingCount] = {"51", "0", "0", "0", "0", "20", "20", "140"};
    for (int i = 0; i < kSettingCount; ++i) {
        const int top = 6360 + 360 * i;
        const auto k = static_cast<std::size_t>(i);
        const std::string index = "(" + std::to_string(i) + ")";
        f.KeyIn[k] = &w.AddButton({"KeyIn" + index, {240, top, 975, 375}, ui::kDefaultFont, Align::Centre, "", kSettingTip},
                                  kSettingNames[k]);
        f.ShimLabel[k] =
            AddLabel(w, ("ShimLabel" + index).c_str(), kShimLabelDesign[k], 1320, top, 495, 375, Align::Right, kBold12);
    }
    f.Info = AddLabel(w, "Info", "Label9", 3960, 6360, 1575, 495, Align::Centre, Font{FontFace::Sans, 15.75});
    f.Walkup = AddButton(w, "Walkup", kNoChallenge, 4080, 7800, 1575, 375);
    f.ScrambleEasy = AddButton(w, "ScrambleEasy", N_("Scramble Easy"), 4080, 8280, 1575, 255);
    f.Scramble = AddButton(w, "Scramble", N_("Scramble"), 4080, 8640, 1575, 255);
    f.ScrambleHard = AddButton(w, "ScrambleHard", N_("Scramble Hard"), 4080, 9000, 1575, 255);

    // Bottom row, experiment panel.
    f.KeyboardInput = &w.AddTextBox({"KeyboardInput", {5760, 5640, 5295, 405}, kCourier, Align::Left}, "");
    f.ParametersListBox = &w.AddListBox({"ParametersListBox", {5760, 6120, 5295, 3180}, kCourier});

    // Bottom row, FID and sample panel.
    f.PlotFID = &w.AddCanvas({"PlotFID", {11280, 5640, 5295, 2655}, ui::kDefaultFont, Align::Left,
                              N_("Free induction decay, or the lock signal"), "", true},
                             0, 1000, 30, -2000);
    f.LockFID = AddLabel(w, "LockFID", kFidTitle, 13560, 5400, 735, 255, Align::Centre, kBold12);
    AddLabel(w, "Label6", "Mx", 11040, 5640, 255, 255);
    f.MxLabel = AddLabel(w, "MxLabel", "Label19", 11280, 5280, 615, 255);
    AddLabel(w, "Label8", N_("Time (s)"), 15840, 8280, 735, 255, Align::Right);
    f.TimeLabel = AddLabel(w, "TimeLabel", "0", 15960, 8520, 615, 255, Align::Right);
    AddLabel(w, "Label5", N_("Sample Properties"), 12720, 8400, 2295, 255, Align::Left, kBold12);
    AddLabel(w, "Label10", N_("PW90 (us)"), 11400, 8640, 855, 255, Align::Centre);
    AddLabel(w, "Label11", N_("T1 (s)"), 12480, 8640, 855, 255, Align::Centre);
    AddLabel(w, "Label12", N_("T2 (s)"), 13560, 8640, 855, 255, Align::Centre);
    f.PW90Value = AddSampleBox(w, "PW90Value", "1", 11400);
    f.T1Value = AddSampleBox(w, "T1Value", "10", 12480);
    f.T2Value = AddSampleBox(w, "T2Value", "5", 13560);
    f.SampleScramble = AddButton(w, "SampleScramble", N_("Scramble Sample"), 15000, 8880, 1575, 375);

    // On from creation; the first redraw switches it off before any tick.
    f.Timer1 = &w.AddTimer(kTimerIntervalMs, true);

    w.SetTabOrder(ReadingOrder(f));
}

void WireEvents(Form& f, Accessibility& access)
{
    // Every event the student sets off, and what a screen reader hears after it.
    auto action = [&f, &access](auto handler) {
        return [&f, &access, handler](auto... event) {
            handler(event...);
            access.AfterAction(f);
        };
    };
    auto pressed = [](ui::Key key) { return key == ui::Key::Space || key == ui::Key::Enter; };
    f.Help->onClick = action([&f] { Help_Click(f); });
    f.KeyboardInput->onKeyUp = action([&f](int keyCode) { KeyboardInput_KeyUp(f, keyCode); });
    for (int i = 0; i < kSettingCount; ++i) {
        ui::Button& key = *f.KeyIn[static_cast<std::size_t>(i)];
        key.onMouseUp = action([&f, i](ui::MouseButton button) { KeyIn_MouseUp(f, i, button); });
        key.onKey = [&f, &access, i](ui::Key k) {
            const bool used = KeyIn_KeyDown(f, i, k);
            if (used) access.AfterAction(f);
            return used;
        };
    }
    f.Restart->onClick = action([&f] { Restart_Click(f); });
    f.SampleScramble->onClick = action([&f] { SampleScramble_Click(f); });
    f.ScrambleEasy->onClick = action([&f] { ScrambleEasy_Click(f); });
    f.Scramble->onClick = action([&f] { Scramble_Click(f); });
    f.ScrambleHard->onClick = action([&f] { ScrambleHard_Click(f); });
    f.Walkup->onClick = action([&f] { Walkup_Click(f); });
    f.ShimXLabel->onClick = action([&f] { ShimXLabel_Click(f); });
    f.ShimYLabel->onClick = action([&f] { ShimYLabel_Click(f); });
    // The axis labels are pressed like buttons from the keyboard.
    for (ui::Label* axis : {f.ShimXLabel, f.ShimYLabel}) {
        axis->onKey = [axis, pressed](ui::Key k) {
            if (!pressed(k) || !axis->onClick) return false;
            axis->onClick();
            return true;
        };
    }
    f.Simulator->onClick = action([&f] { Simulator_Click(f); });
    f.Timer1->onTick = [&f, &access] {
        Timer1_Timer(f);
        if (f.Timer1->Enabled()) access.AfterTick(f);
        else access.AfterAction(f);
    };
    // The three graphs, and nothing else of the form, have a context menu.
    const std::vector<std::string> menu(kGraphMenu.begin(), kGraphMenu.end());
    f.PlotBField->menu = menu;
    f.PlotBField->onMenu = [&f](int item) { PlotBField_ContextMenu(f, item); };
    f.PlotPeakShape->menu = menu;
    f.PlotPeakShape->onMenu = [&f](int item) { PlotPeakShape_ContextMenu(f, item); };
    f.PlotFID->menu = menu;
    f.PlotFID->onMenu = [&f](int item) { PlotFID_ContextMenu(f, item); };
}
