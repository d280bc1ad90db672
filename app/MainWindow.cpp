#include "app/MainWindow.h"

#include "app/StartUp.h"
#include "experiment/CommandLine.h"
#include "experiment/Restart.h"
#include "experiment/SampleScramble.h"
#include "field/RedrawShimAndLock.h"
#include "shims/Scrambles.h"
#include "shims/ShimAdjustment.h"
#include "shims/ShimAxes.h"
#include "simulation/Nuclei.h"
#include "simulation/Timer1.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/Timer.h"
#include "ui/Twips.h"

#include <QShowEvent>

#include <string>

namespace {

using ui::Align;
using ui::FontFace;

constexpr Colour kNucleus1Colour = Rgb(0, 192, 0);
constexpr Colour kNucleus2Colour = Rgb(192, 0, 0);
constexpr Colour kLockLevelColour = Rgb(255, 0, 0);
constexpr Colour kLockLevelX5Colour = Rgb(0, 255, 0);
constexpr int kTimerIntervalMs = 10;

const std::string kCaption = ui::kProgramTitle + std::string(164, ' ') +
                             "Questions and ideas: write to the Orvane developers through the project page";

template <typename Control>
Control* Place(Control* control, int left, int top, int width, int height)
{
    control->setGeometry(ui::TwipsRect(left, top, width, height));
    return control;
}

ui::Label* AddLabel(QWidget* parent, const char* name, const std::string& caption, int l, int t, int w, int h,
                    Align align = Align::Left, const QFont& font = ui::DefaultFont())
{
    auto* label = new ui::Label(parent, name, caption, align);
    label->setFont(font);
    label->SetDesignGeometry(ui::TwipsRect(l, t, w, h));
    return label;
}

ui::Button* AddButton(QWidget* parent, const char* name, const std::string& caption, int l, int t, int w, int h)
{
    auto* button = Place(new ui::Button(parent, name, caption), l, t, w, h);
    button->setFont(ui::DefaultFont());
    return button;
}

ui::TextBox* AddSampleBox(QWidget* parent, const char* name, const std::string& text, int left)
{
    auto* box = Place(new ui::TextBox(parent, name, text, Align::Right), left, 8880, 855, 375);
    box->setFont(ui::DefaultFont());
    return box;
}

}  // namespace

MainWindow::MainWindow(StartUp startUp)
{
    setWindowTitle(QString::fromStdString(kCaption));
    setFont(ui::DefaultFont());
    setFixedSize(qRound(ui::ToPixels(kClientWidthTwips)), qRound(ui::ToPixels(kClientHeightTwips)));
    form_.window = this;
    CreateControls();
    WireEvents();
    if (startUp == StartUp::Run) Form_Load(form_);
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateControls()
{
    Form& f = form_;
    QWidget* w = this;

    // Top row, magnetic field panel.
    f.PlotBField = Place(new ui::Canvas(w, "PlotBField", -15, 15, 30, -30), 240, 12, 5295, 5295);
    AddLabel(w, "Label1", "Z", 0, 0, 255, 255, Align::Centre);
    AddLabel(w, "Label3", "0", 0, 2520, 255, 255, Align::Centre);
    AddLabel(w, "Label2", "-Z", 0, 5040, 255, 255, Align::Centre);
    AddLabel(w, "Label0", "-B", 240, 5280, 135, 255);
    AddLabel(w, "Label4", "B", 5400, 5280, 135, 255);
    AddLabel(w, "Label13", "Magnetic Field along Z axis", 1680, 5280, 2055, 255);

    // Top row, peak-shape panel.
    f.PlotPeakShape = Place(new ui::Canvas(w, "PlotPeakShape", -15, 15, 30, -30), 5760, 0, 5295, 5295);
    f.ShimXLabel = AddLabel(w, "ShimXLabel", "Z3", 6840, 5280, 2895, 255, Align::Centre);
    f.ShimYLabel = AddLabel(w, "ShimYLabel", "Z4", 5520, 2520, 255, 255, Align::Centre);

    // Top row, spinning nuclei: upper Z-X view, then lower Y-X view.
    AddLine(13920, 240, 13920, 2400);
    AddLine(12840, 1320, 15000, 1320);
    AddLabel(w, "Label16", "Z", 14040, 240, 135, 255);
    AddLabel(w, "Label15", "X", 14880, 1440, 135, 255);
    AddShape(ui::Shape::Kind::Oval, 12480, 720, 255, 1215);
    AddShape(ui::Shape::Kind::Oval, 15120, 720, 255, 1215);
    f.Nucleus1 = &AddLine(14040, 2280, 13800, 360, kNucleus1Colour, 2);
    f.Nucleus2 = &AddLine(13920, 2160, 13920, 240, kNucleus2Colour, 2);
    f.Nucleus1N = &AddShape(ui::Shape::Kind::Circle, 13800, 240, 75, 75);
    f.Nucleus2N = &AddShape(ui::Shape::Kind::Circle, 14040, 240, 75, 75);
    AddLine(13920, 2880, 13920, 5040);
    AddLine(12840, 3960, 15000, 3960);
    AddLabel(w, "Label14", "Y", 14040, 2880, 135, 255);
    AddLabel(w, "Label7", "X", 14880, 4080, 135, 255);
    AddShape(ui::Shape::Kind::Oval, 12480, 3360, 255, 1215);
    AddShape(ui::Shape::Kind::Oval, 15120, 3360, 255, 1215);
    f.Nucleus1xy = &AddLine(14040, 4920, 13800, 3000, kNucleus1Colour, 2);
    f.Nucleus2xy = &AddLine(13920, 4800, 13920, 2880, kNucleus2Colour, 2);
    f.Nucleus1Nxy = &AddShape(ui::Shape::Kind::Circle, 13800, 3000, 75, 75);
    f.Nucleus2Nxy = &AddShape(ui::Shape::Kind::Circle, 13920, 2880, 75, 75);
    for (ui::Shape* tip : {f.Nucleus1N, f.Nucleus2N, f.Nucleus1Nxy, f.Nucleus2Nxy}) tip->SetFill(0);
    for (ui::Line* rod : {f.Nucleus1, f.Nucleus2, f.Nucleus1xy, f.Nucleus2xy}) rod->SetVisible(false);
    for (ui::Shape* tip : {f.Nucleus1N, f.Nucleus2N, f.Nucleus1Nxy, f.Nucleus2Nxy}) tip->SetVisible(false);
    f.Angle1Label = AddLabel(w, "Angle1Label", "Label7", 15480, 1200, 495, 255);
    AddLabel(w, "Label19", "degrees", 16080, 1200, 615, 255);
    f.Angle2Label = AddLabel(w, "Angle2Label", "Label7", 15480, 3840, 495, 255);
    AddLabel(w, "Label20", "degrees", 16080, 3840, 615, 255);
    f.Simulator = AddButton(w, "Simulator", "Non-Rotating", 11280, 2400, 1095, 375);
    AddLabel(w, "Label17", "Coordinate System", 11160, 2760, 1455, 255);
    f.Restart = AddButton(w, "Restart", kStartCaption, 15480, 2400, 1095, 375);
    AddLabel(w, "Label18", "Pulse Sequence", 15480, 2760, 1215, 255);
    f.Help = AddButton(w, "Help", "Help", 15720, 0, 1095, 255);

    // Bottom row, lock panel.
    AddShape(ui::Shape::Kind::Rectangle, 240, 5640, 5295, 255);
    f.LockLevel = &AddShape(ui::Shape::Kind::Rectangle, 240, 5640, 1575, 255);
    f.LockLevel->SetFill(kLockLevelColour);
    AddShape(ui::Shape::Kind::Rectangle, 240, 6000, 5295, 255);
    f.LockLevelX5 = &AddShape(ui::Shape::Kind::Rectangle, 240, 6000, 2175, 255);
    f.LockLevelX5->SetFill(kLockLevelX5Colour);
    static const char* const kKeyInNames[8] = {"KeyIn(0)", "KeyIn(1)", "KeyIn(2)", "KeyIn(3)",
                                               "KeyIn(4)", "KeyIn(5)", "KeyIn(6)", "KeyIn(7)"};
    static const char* const kShimLabelNames[8] = {"ShimLabel(0)", "ShimLabel(1)", "ShimLabel(2)",
                                                   "ShimLabel(3)", "ShimLabel(4)", "ShimLabel(5)",
                                                   "ShimLabel(6)", "ShimLabel(7)"};
    static const char* const kKeyInCaptions[8] = {"Z0", "Z1", "Z2", "Z3", "Z4", "LockGain", "LockPower", "LockPhase"};
    static const char* const kShimLabelDesign[8] = {"51", "0", "0", "0", "0", "20", "20", "140"};
    for (int i = 0; i < 8; ++i) {
        const int top = 6360 + 360 * i;
        f.KeyIn[i] = AddButton(w, kKeyInNames[i], kKeyInCaptions[i], 240, top, 975, 375);
        f.ShimLabel[i] = AddLabel(w, kShimLabelNames[i], kShimLabelDesign[i], 1320, top, 495, 375, Align::Right,
                                  ui::DesignFont(FontFace::Sans, 12, true));
    }
    f.Info = AddLabel(w, "Info", "Label9", 3960, 6360, 1575, 495, Align::Centre,
                      ui::DesignFont(FontFace::Sans, 15.75));
    f.Walkup = AddButton(w, "Walkup", "DAZ EDUDA3", 4080, 7800, 1575, 375);
    f.ScrambleEasy = AddButton(w, "ScrambleEasy", "Scramble Easy", 4080, 8280, 1575, 255);
    f.Scramble = AddButton(w, "Scramble", "Scramble", 4080, 8640, 1575, 255);
    f.ScrambleHard = AddButton(w, "ScrambleHard", "Scramble Hard", 4080, 9000, 1575, 255);

    // Bottom row, experiment panel.
    const QFont courier = ui::DesignFont(FontFace::Mono, 12, true);
    f.KeyboardInput = Place(new ui::TextBox(w, "KeyboardInput", "", Align::Left), 5760, 5640, 5295, 405);
    f.KeyboardInput->setFont(courier);
    f.ParametersListBox = Place(new ui::ListBox(w, "ParametersListBox"), 5760, 6120, 5295, 3180);
    f.ParametersListBox->setFont(courier);

    // Bottom row, FID and sample panel.
    f.PlotFID = Place(new ui::Canvas(w, "PlotFID", 0, 1000, 30, -2000), 11280, 5640, 5295, 2655);
    f.LockFID = AddLabel(w, "LockFID", "FID", 13560, 5400, 735, 255, Align::Centre,
                         ui::DesignFont(FontFace::Sans, 12, true));
    AddLabel(w, "Label6", "Mx", 11040, 5640, 255, 255);
    f.MxLabel = AddLabel(w, "MxLabel", "Label19", 11280, 5280, 615, 255);
    AddLabel(w, "Label8", "Time (s)", 15840, 8280, 735, 255, Align::Right);
    f.TimeLabel = AddLabel(w, "TimeLabel", "0", 15960, 8520, 615, 255, Align::Right);
    AddLabel(w, "Label5", "Sample Properties", 12720, 8400, 2295, 255, Align::Left,
             ui::DesignFont(FontFace::Sans, 12, true));
    AddLabel(w, "Label10", "PW90 (us)", 11400, 8640, 855, 255, Align::Centre);
    AddLabel(w, "Label11", "T1 (s)", 12480, 8640, 855, 255, Align::Centre);
    AddLabel(w, "Label12", "T2 (s)", 13560, 8640, 855, 255, Align::Centre);
    f.PW90Value = AddSampleBox(w, "PW90Value", "1", 11400);
    f.T1Value = AddSampleBox(w, "T1Value", "10", 12480);
    f.T2Value = AddSampleBox(w, "T2Value", "5", 13560);
    f.SampleScramble = AddButton(w, "SampleScramble", "Scramble Sample", 15000, 8880, 1575, 375);

    // What a screen reader says of the three graphs.
    f.PlotBField->setAccessibleDescription(QStringLiteral("Magnetic field along the sample's Z axis"));
    f.PlotPeakShape->setAccessibleDescription(
        QStringLiteral("Peak shape, a map of peak shapes over two shims, or the acquired spectrum"));
    f.PlotFID->setAccessibleDescription(QStringLiteral("Free induction decay, or the lock signal"));

    // On from creation; the first redraw switches it off before any tick.
    timer_ = std::make_unique<ui::Timer>(kTimerIntervalMs, true);
    f.Timer1 = timer_.get();
}

void MainWindow::WireEvents()
{
    Form& f = form_;
    f.Help->onClick = [&f] { Help_Click(f); };
    f.KeyboardInput->onKeyUp = [&f](int keyCode) { KeyboardInput_KeyUp(f, keyCode); };
    for (int i = 0; i < 8; ++i) {
        f.KeyIn[i]->onMouseUp = [&f, i](ui::MouseButton button) { KeyIn_MouseUp(f, i, static_cast<int>(button)); };
    }
    f.Restart->onClick = [&f] { Restart_Click(f); };
    f.SampleScramble->onClick = [&f] { SampleScramble_Click(f); };
    f.ScrambleEasy->onClick = [&f] { ScrambleEasy_Click(f); };
    f.Scramble->onClick = [&f] { Scramble_Click(f); };
    f.ScrambleHard->onClick = [&f] { ScrambleHard_Click(f); };
    f.Walkup->onClick = [&f] { Walkup_Click(f); };
    f.ShimXLabel->onClick = [&f] { ShimXLabel_Click(f); };
    f.ShimYLabel->onClick = [&f] { ShimYLabel_Click(f); };
    f.Simulator->onClick = [&f] { Simulator_Click(f); };
    f.Timer1->onTick = [&f] { Timer1_Timer(f); };
}

void MainWindow::showEvent(QShowEvent* event)
{
    ui::Surface::showEvent(event);
    // The window's one activation: when it first appears, before the event
    // loop can deliver a tick. Returning to the window from another
    // application, or from a message box, is no activation.
    if (activated_) return;
    activated_ = true;
    Form_Activate(form_);
}
