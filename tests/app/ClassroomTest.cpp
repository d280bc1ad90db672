// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"
#include "app/Options.h"
#include "experiment/Restart.h"
#include "field/FieldModel.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The window in front of a class: zoomed for a projector, driven from the
// keyboard alone, and read by a screen reader.
class ClassroomTest : public WindowTest {
protected:
    void Zoom(double zoom)
    {
        window->SetZoom(zoom);
        QApplication::processEvents();
    }

    // A key pressed and let go on a control, as Qt delivers the keyboard's;
    // `repeats` more presses marked as the keyboard's auto-repeat.
    static void Press(QWidget* widget, Qt::Key key, int repeats = 0)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        for (int k = 0; k < repeats; ++k) {
            QKeyEvent again(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(widget, &again);
        }
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

    static std::string Name(const ui::Control* control)
    {
        return QAccessible::queryAccessibleInterface(Widget(control))->text(QAccessible::Name).toStdString();
    }
    static std::string Description(const ui::Control* control)
    {
        return QAccessible::queryAccessibleInterface(Widget(control))->text(QAccessible::Description).toStdString();
    }

    void Acquire(float seconds)
    {
        Click(form().Restart);
        for (float t = 0; t <= seconds; t += 0.01f) TickAt(clock + 0.01f);
    }
};

TEST_F(ClassroomTest, TheWholeFormScalesWithTheZoom)
{
    struct Row {
        const char* name;
        int l, t, w, h;  // design twips
    };
    const Row rows[] = {{"KeyIn(3)", 240, 7440, 975, 375},
                        {"Info", 3960, 6360, 1575, 495},
                        {"PlotPeakShape", 5760, 0, 5295, 5295},
                        {"ParametersListBox", 5760, 6120, 5295, 3180}};
    for (double zoom : {1.5, 2.0}) {
        Zoom(zoom);
        SCOPED_TRACE(zoom);
        EXPECT_EQ(window->size(), QSize(qRound(1118 * zoom), qRound(622 * zoom)));
        EXPECT_DOUBLE_EQ(window->FormScale(), zoom);
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            const QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(r.name));
            EXPECT_EQ(w->geometry(), QRect(qRound(qRound(r.l / 15.0) * zoom), qRound(qRound(r.t / 15.0) * zoom),
                                           qRound(qRound(r.w / 15.0) * zoom), qRound(qRound(r.h / 15.0) * zoom)));
        }
        EXPECT_EQ(Widget(form().Info)->font().pixelSize(), qRound(21 * zoom));
    }
    Zoom(1.0);
    EXPECT_EQ(Widget(form().KeyIn[3])->geometry(), QRect(16, 496, 65, 25));
}

TEST_F(ClassroomTest, ALargerWindowKeepsTheFormsProportionsCentred)
{
    window->resize(1920, 1080);  // maximised on a full-HD projector
    QApplication::processEvents();
    const double scale = 1920.0 / 1118;  // the width limits; the form is centred top to bottom
    EXPECT_DOUBLE_EQ(window->FormScale(), scale);
    EXPECT_EQ(window->FormOffset(), QPoint(0, static_cast<int>((1080 - 622 * scale) / 2)));
    EXPECT_EQ(Widget(form().Help)->x(), window->FormOffset().x() + qRound(1048 * scale));
}

TEST_F(ClassroomTest, GraphsAreDrawnAfreshAndSharpAtTwoHundredPercent)
{
    Zoom(2.0);
    const QImage picture = Widget(form().PlotPeakShape)->grab().toImage();
    // The peak's baseline at y = -3, one logical pixel: two whole device
    // pixels of white and no grey fringe.
    const int column = 200;
    std::vector<int> lit;
    for (int y = 4; y < picture.height() - 4; ++y) {
        const QRgb p = picture.pixel(column, y) & 0xFFFFFF;
        EXPECT_TRUE(p == 0 || p == 0xFFFFFF) << y;
        if (p != 0) lit.push_back(y);
    }
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_EQ(lit[1], lit[0] + 1);
    EXPECT_NEAR(lit[0], 4 + 2 * 279, 2);
}

TEST_F(ClassroomTest, AMouseReleaseAtTwoHundredPercentLandsOnTheButtonUnderIt)
{
    Zoom(2.0);
    // The middle of KeyIn(3) in the design, doubled, in the window.
    const QPoint at(qRound((240 + 975 / 2.0) / 15 * 2), qRound((7440 + 375 / 2.0) / 15 * 2));
    QWidget* under = window->childAt(at);
    ASSERT_EQ(under, Widget(form().KeyIn[3]));
    PressAndRelease(under, Qt::RightButton, QPointF(under->mapFrom(window.get(), at)));
    EXPECT_EQ(state().Z3, 1);
    EXPECT_EQ(form().ShimLabel[3]->Caption(), "1");
}

// Starts of the program one after another, each opened as the program opens
// its window, over one settings file of the test's own.
class ZoomMemoryTest : public ::testing::Test {
protected:
    std::unique_ptr<MainWindow> Start(const std::vector<const char*>& arguments)
    {
        QStringList line{QStringLiteral("orvane")};
        for (const char* argument : arguments) line << QString::fromUtf8(argument);
        const CommandLine command = ParseCommandLine(line);
        EXPECT_FALSE(command.exitStatus);
        settings = std::make_unique<QSettings>(home.filePath(QStringLiteral("Orvane.conf")), QSettings::IniFormat);
        auto opened = OpenMainWindow(command.options, *settings);
        opened->show();
        opened->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(opened.get()));
        return opened;
    }

    void Stop(std::unique_ptr<MainWindow>& window)
    {
        window.reset();
        settings->sync();
        settings.reset();
    }

    QTemporaryDir home;
    std::unique_ptr<QSettings> settings;
};

TEST_F(ZoomMemoryTest, TheCommandLinesZoomIsForItsRunAndTheZoomChosenInTheWindowIsKept)
{
    ASSERT_TRUE(home.isValid());
    // In order: each start opens at the zoom the runs before it left.
    struct Run {
        const char* name;
        std::vector<const char*> arguments;
        double opensAt;
        std::function<void(MainWindow&)> student;  // what the student does in the run
    };
    const auto nothing = [](MainWindow&) {};
    const auto zoomKey = [](MainWindow& w) { QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier); };
    const auto resizeByHand = [](MainWindow& w) {
        // As the window system resizes the window when its edge is dragged.
        w.windowHandle()->resize(qRound(1118 * 1.5), qRound(622 * 1.5));
        QApplication::processEvents();
    };
    const auto maximise = [](MainWindow& w) {
        w.showMaximized();
        QApplication::processEvents();
    };
    const Run runs[] = {
        {"first start", {}, 1.0, nothing},
        {"--zoom 150", {"--zoom", "150"}, 1.5, nothing},
        {"a plain start after --zoom", {}, 1.0, zoomKey},
        {"after Ctrl+Plus", {}, 1.25, nothing},
        {"--zoom 200 with a resize by hand", {"--zoom", "200"}, 2.0, resizeByHand},
        {"after the resize", {}, 1.5, maximise},
        {"after maximising", {}, 1.5, nothing},
        {"--zoom=300% with Ctrl+0", {"--zoom=300%"}, 3.0, [](MainWindow& w) { QTest::keyClick(&w, Qt::Key_0, Qt::ControlModifier); }},
        {"after Ctrl+0", {}, 1.0, nothing},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        std::unique_ptr<MainWindow> window = Start(run.arguments);
        EXPECT_DOUBLE_EQ(window->Zoom(), run.opensAt);
        EXPECT_EQ(window->size(), QSize(qRound(1118 * run.opensAt), qRound(622 * run.opensAt)));
        run.student(*window);
        Stop(window);
    }
}

TEST_F(ClassroomTest, KeysOnTheSettingButtonsActAsTheMouseButtons)
{
    struct Row {
        const char* name;
        Qt::Key key;
        int repeats;
        int wantZ1;
    };
    const Row rows[] = {{"Left steps down", Qt::Key_Left, 0, -1},    {"Minus steps down", Qt::Key_Minus, 0, -1},
                        {"Right steps up", Qt::Key_Right, 0, 1},      {"Plus steps up", Qt::Key_Plus, 0, 1},
                        {"Space redraws only", Qt::Key_Space, 0, 0},  {"Enter redraws only", Qt::Key_Return, 0, 0},
                        {"a held key repeats", Qt::Key_Right, 4, 5},  {"another key does nothing", Qt::Key_A, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        state().Z1 = 0;
        Click(form().Restart);  // an acquisition that any release stops
        ASSERT_TRUE(form().Timer1->Enabled());
        Press(Widget(form().KeyIn[1]), r.key, r.repeats);
        EXPECT_EQ(state().Z1, r.wantZ1);
        const bool released = r.key != Qt::Key_A;
        if (released) {
            EXPECT_EQ(form().ShimLabel[1]->Caption(), std::to_string(r.wantZ1));
        }
        EXPECT_EQ(form().Timer1->Enabled(), !released);
        if (!released) Click(form().Restart);
        form().Restart->SetCaption(kStartCaption);
    }
}

TEST_F(ClassroomTest, SpaceAndEnterPressButtonsAndStepTheAxisLabels)
{
    Press(Widget(form().Restart), Qt::Key_Space);
    EXPECT_EQ(form().Restart->Caption(), "Abort");
    Press(Widget(form().Restart), Qt::Key_Return);
    EXPECT_EQ(form().Restart->Caption(), "GA");
    Press(Widget(form().ShimXLabel), Qt::Key_Space);
    EXPECT_EQ(form().ShimXLabel->Caption(), "Z1");
    EXPECT_TRUE(form().ShimYLabel->Visible());
    Press(Widget(form().ShimYLabel), Qt::Key_Enter);
    EXPECT_EQ(form().ShimYLabel->Caption(), "Z2");
    Press(Widget(form().ShimXLabel), Qt::Key_Left);  // not a key of the labels
    EXPECT_EQ(form().ShimXLabel->Caption(), "Z1");
    for (const ui::Control* c : {static_cast<const ui::Control*>(form().KeyIn[0]),
                                 static_cast<const ui::Control*>(form().ShimXLabel)}) {
        EXPECT_FALSE(Widget(c)->toolTip().isEmpty()) << c->Name();
    }
}

TEST_F(ClassroomTest, TabGoesThroughEveryControlInReadingOrder)
{
    const std::vector<std::string> want = {
        "PlotBField", "KeyIn(0)", "KeyIn(1)", "KeyIn(2)", "KeyIn(3)", "KeyIn(4)", "KeyIn(5)", "KeyIn(6)",
        "KeyIn(7)", "Walkup", "ScrambleEasy", "Scramble", "ScrambleHard", "PlotPeakShape", "ShimXLabel",
        "KeyboardInput", "ParametersListBox", "Help", "Simulator", "Restart", "PlotFID", "PW90Value", "T1Value",
        "T2Value", "SampleScramble"};
    Widget(form().PlotBField)->setFocus();
    std::vector<std::string> seen;
    for (std::size_t k = 0; k < want.size(); ++k) {
        QWidget* focused = window->focusWidget();
        ASSERT_NE(focused, nullptr);
        seen.push_back(focused->objectName().toStdString());
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(seen, want);  // ShimYLabel is hidden in the single-peak view
    EXPECT_EQ(window->focusWidget()->objectName().toStdString(), "PlotBField");
}

TEST_F(ClassroomTest, AScreenReaderHearsWhatEachControlIsAndShows)
{
    EXPECT_EQ(Name(form().KeyIn[1]), "Z1 shim, 0");
    EXPECT_EQ(Name(form().KeyIn[5]), "Lock gain, 20");
    EXPECT_EQ(Name(form().Info), "Lock level, 53.22");
    EXPECT_EQ(Name(form().PlotBField), "Magnetic field along the sample's Z axis");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Widget(form().PlotBField))->role(), QAccessible::Graphic);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Widget(form().ShimXLabel))->role(), QAccessible::Button);
    EXPECT_NE(Description(form().PlotBField).find("it is flat"), std::string::npos);
    EXPECT_NE(Description(form().PlotPeakShape).find("Peak shape: one peak"), std::string::npos);
    EXPECT_NE(Description(form().PlotFID).find("Lock signal"), std::string::npos);

    PressAndRelease(form().KeyIn[1], Qt::RightButton);
    EXPECT_EQ(Name(form().KeyIn[1]), "Z1 shim, 1");
    EXPECT_NE(Description(form().PlotBField).find("higher toward +Z"), std::string::npos)
        << Description(form().PlotBField);

    Click(form().ShimXLabel);
    EXPECT_EQ(Name(form().PlotPeakShape), "Map of peak shapes");
    EXPECT_NE(Description(form().PlotPeakShape).find("Z1 one step lower"), std::string::npos);
    EXPECT_NE(Description(form().PlotPeakShape).find("Z4 the same from bottom to top"), std::string::npos);

    Acquire(4.1f);
    EXPECT_EQ(Name(form().TimeLabel), "Acquisition time, " + form().TimeLabel->Caption() + " s");
    EXPECT_EQ(Name(form().Restart), "Abort acquisition");
    // The graph's words follow a few times a second, not at every tick.
    const std::string fid = Description(form().PlotFID);
    EXPECT_TRUE(QString::fromStdString(fid).contains(
        QRegularExpression(QStringLiteral("^FID: 4\\.\\d s of 30 s acquired, Mx -?\\d\\.\\d\\d, decayed to \\d+% of its start\\.$"))))
        << fid;
}

TEST_F(ClassroomTest, EveryControlIsReadUnderTheNameTheFormGivesIt)
{
    // Names follow what the form shows, so each view is read again: the
    // axis labels name a view of their own once the map is on.
    struct View {
        const char* name;
        std::function<void()> enter;
    };
    const View views[] = {{"single peak", [] {}},
                          {"map of two shims", [this] { Click(form().ShimXLabel); }}};
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        view.enter();
        std::vector<std::string> named;
        for (const auto& control : form().window->Controls()) {
            if (control->AccessibleName().empty()) continue;  // read by its caption
            SCOPED_TRACE(control->Name());
            named.push_back(control->Name());
            EXPECT_EQ(Name(control.get()), control->AccessibleName());
        }
        for (const char* axis : {"ShimXLabel", "ShimYLabel", "PlotPeakShape", "KeyIn(0)", "Info"}) {
            EXPECT_NE(std::find(named.begin(), named.end(), axis), named.end()) << axis << " has no name";
        }
    }
    EXPECT_EQ(Name(form().ShimXLabel), "Map's horizontal shim, Z1");
}

TEST_F(ClassroomTest, AScreenReaderPressesTheAxisLabelsAsAClickDoes)
{
    auto actions = [](const ui::Control* control) {
        return QAccessible::queryAccessibleInterface(Widget(control))->actionInterface();
    };
    const QString press = QAccessibleActionInterface::pressAction();
    ASSERT_NE(actions(form().ShimXLabel), nullptr);
    EXPECT_TRUE(actions(form().ShimXLabel)->actionNames().contains(press));
    EXPECT_FALSE(actions(form().ShimYLabel)->actionNames().contains(press)) << "hidden in the single-peak view";
    const std::string hidden = form().ShimYLabel->Caption();
    actions(form().ShimYLabel)->doAction(press);
    EXPECT_EQ(form().ShimYLabel->Caption(), hidden) << "a hidden label is not pressed";

    actions(form().ShimXLabel)->doAction(press);
    EXPECT_EQ(form().ShimXLabel->Caption(), "Z1");
    EXPECT_EQ(Name(form().ShimXLabel), "Map's horizontal shim, Z1");
    ASSERT_TRUE(form().ShimYLabel->Visible());
    ASSERT_TRUE(actions(form().ShimYLabel)->actionNames().contains(press));
    actions(form().ShimYLabel)->doAction(press);
    EXPECT_EQ(form().ShimYLabel->Caption(), "Z2");
    EXPECT_EQ(Name(form().ShimYLabel), "Map's vertical shim, Z2");
}

TEST_F(ClassroomTest, TheLockLevelIsAnnouncedOnceAfterAStepAndRarelyDuringAScan)
{
    const ui::Window& w = *form().window;
    const int before = w.AnnouncementCount();
    PressAndRelease(form().KeyIn[0], Qt::LeftButton);
    ASSERT_EQ(w.AnnouncementCount(), before + 1);
    EXPECT_EQ(w.Announcements().back(), "Lock level 26.61");
    PressAndRelease(form().KeyIn[0], Qt::MiddleButton);  // the level stays: nothing to say
    EXPECT_EQ(w.AnnouncementCount(), before + 1);
    PressAndRelease(form().KeyIn[0], Qt::RightButton);
    EXPECT_EQ(w.Announcements().back(), "Lock level 53.22");

    const int atStart = w.AnnouncementCount();
    Acquire(20);  // 2000 ticks
    const int during = w.AnnouncementCount() - atStart;
    EXPECT_GE(during, 3);
    EXPECT_LE(during, 4);  // at most one every five seconds
    EXPECT_EQ(w.Announcements().back().rfind("FID ", 0), 0u);
    const auto* spoken = window->findChild<QLabel*>(QStringLiteral("Announcement"));
    EXPECT_EQ(spoken->accessibleName().toStdString(), w.Announcements().back());
}

}  // namespace
