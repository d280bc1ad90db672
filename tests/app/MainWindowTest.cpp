// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "ui/Canvas.h"
#include "ui/Controls.h"
#include "ui/Timer.h"
#include "ui/Windowless.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The window as created, before start-up runs.
class DesignState : public ::testing::Test {
protected:
    MainWindow window{MainWindow::StartUp::Skip};
    Form& f = window.form();

    QWidget* Find(const char* name) { return window.findChild<QWidget*>(QString::fromLatin1(name)); }
};

struct PlaceRow {
    const char* name;
    const char* kind;  // the Qt class
    int l, t, w, h;    // twips
    const char* caption;
};

TEST_F(DesignState, EveryControlAtItsPlaceWithItsCaption)
{
    const PlaceRow rows[] = {
        {"PlotBField", "ui::Canvas", 240, 12, 5295, 5295, nullptr},
        {"Label1", "QLabel", 0, 0, 255, 255, "Z"},
        {"Label3", "QLabel", 0, 2520, 255, 255, "0"},
        {"Label2", "QLabel", 0, 5040, 255, 255, "-Z"},
        {"Label4", "QLabel", 5400, 5280, 135, 255, "B"},
        {"Label13", "QLabel", 1680, 5280, 2055, 255, "Magnetic Field along Z axis"},
        {"PlotPeakShape", "ui::Canvas", 5760, 0, 5295, 5295, nullptr},
        {"ShimXLabel", "QLabel", 6840, 5280, 2895, 255, "Z3"},
        {"ShimYLabel", "QLabel", 5520, 2520, 255, 255, "Z4"},
        {"Label16", "QLabel", 14040, 240, 135, 255, "Z"},
        {"Label15", "QLabel", 14880, 1440, 135, 255, "X"},
        {"Label14", "QLabel", 14040, 2880, 135, 255, "Y"},
        {"Label7", "QLabel", 14880, 4080, 135, 255, "X"},
        {"Angle1Label", "QLabel", 15480, 1200, 495, 255, "Label7"},
        {"Label19", "QLabel", 16080, 1200, 615, 255, "degrees"},
        {"Angle2Label", "QLabel", 15480, 3840, 495, 255, "Label7"},
        {"Label20", "QLabel", 16080, 3840, 615, 255, "degrees"},
        {"Simulator", "QPushButton", 11280, 2400, 1095, 375, "Non-Rotating"},
        {"Label17", "QLabel", 11160, 2760, 1455, 255, "Coordinate System"},
        {"Restart", "QPushButton", 15480, 2400, 1095, 375, "GA"},
        {"Label18", "QLabel", 15480, 2760, 1215, 255, "Pulse Sequence"},
        {"Help", "QPushButton", 15720, 0, 1095, 255, "Help"},
        {"KeyIn(0)", "QPushButton", 240, 6360, 975, 375, "Z0"},
        {"KeyIn(5)", "QPushButton", 240, 8160, 975, 375, "LockGain"},
        {"KeyIn(7)", "QPushButton", 240, 8880, 975, 375, "LockPhase"},
        {"ShimLabel(0)", "QLabel", 1320, 6360, 495, 375, "51"},
        {"ShimLabel(4)", "QLabel", 1320, 7800, 495, 375, "0"},
        {"ShimLabel(7)", "QLabel", 1320, 8880, 495, 375, "140"},
        {"Info", "QLabel", 3960, 6360, 1575, 495, "Label9"},
        {"Walkup", "QPushButton", 4080, 7800, 1575, 375, "DAZ EDUDA3"},
        {"ScrambleEasy", "QPushButton", 4080, 8280, 1575, 255, "Scramble Easy"},
        {"Scramble", "QPushButton", 4080, 8640, 1575, 255, "Scramble"},
        {"ScrambleHard", "QPushButton", 4080, 9000, 1575, 255, "Scramble Hard"},
        {"KeyboardInput", "QLineEdit", 5760, 5640, 5295, 405, ""},
        {"ParametersListBox", "QListWidget", 5760, 6120, 5295, 3180, nullptr},
        {"PlotFID", "ui::Canvas", 11280, 5640, 5295, 2655, nullptr},
        {"LockFID", "QLabel", 13560, 5400, 735, 255, "FID"},
        {"Label6", "QLabel", 11040, 5640, 255, 255, "Mx"},
        {"MxLabel", "QLabel", 11280, 5280, 615, 255, "Label19"},
        {"Label8", "QLabel", 15840, 8280, 735, 255, "Time (s)"},
        {"TimeLabel", "QLabel", 15960, 8520, 615, 255, "0"},
        {"Label5", "QLabel", 12720, 8400, 2295, 255, "Sample Properties"},
        {"Label10", "QLabel", 11400, 8640, 855, 255, "PW90 (us)"},
        {"Label11", "QLabel", 12480, 8640, 855, 255, "T1 (s)"},
        {"Label12", "QLabel", 13560, 8640, 855, 255, "T2 (s)"},
        {"PW90Value", "QLineEdit", 11400, 8880, 855, 375, "1"},
        {"T1Value", "QLineEdit", 12480, 8880, 855, 375, "10"},
        {"T2Value", "QLineEdit", 13560, 8880, 855, 375, "5"},
        {"SampleScramble", "QPushButton", 15000, 8880, 1575, 375, "Scramble Sample"},
    };
    for (const PlaceRow& r : rows) {
        SCOPED_TRACE(r.name);
        QWidget* w = Find(r.name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->inherits(r.kind) || std::string(r.kind) == "ui::Canvas");
        const QRect design(qRound(r.l / 15.0), qRound(r.t / 15.0), qRound(r.w / 15.0), qRound(r.h / 15.0));
        // A label may widen for a caption longer than its box; nothing else moves.
        if (qobject_cast<QLabel*>(w) != nullptr && w->width() > design.width()) {
            EXPECT_EQ(w->y(), design.y());
            EXPECT_EQ(w->height(), design.height());
            EXPECT_LE(w->width(), design.width() + 4);
        } else {
            EXPECT_EQ(w->geometry(), design);
        }
        if (r.caption == nullptr) continue;
        QString caption;
        if (auto* label = qobject_cast<QLabel*>(w)) caption = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(w)) caption = button->text();
        else if (auto* box = qobject_cast<QLineEdit*>(w)) caption = box->text();
        EXPECT_EQ(caption.toStdString(), r.caption);
    }
}

TEST_F(DesignState, CaptionsWiderThanTheirLabelWidenItInsteadOfBeingCut)
{
    // "-B" is wider than its 9-pixel label: the label grows to the right.
    QWidget* label = Find("Label0");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry().topLeft(), QPoint(16, 352));
    EXPECT_GE(label->geometry().width(), label->fontMetrics().horizontalAdvance(QStringLiteral("-B")));
}

TEST_F(DesignState, WindowOpensAtTheClientSizeAndCanBeResized)
{
    EXPECT_EQ(window.size(), QSize(1118, 622));
    EXPECT_EQ(window.minimumSize(), QSize(559, 311));
    EXPECT_GT(window.maximumSize().width(), 1118 * 3);
    const QString title = window.windowTitle();
    EXPECT_TRUE(title.startsWith(QStringLiteral("Orvane") + QString(164, QLatin1Char(' '))));
    EXPECT_GT(title.size(), 6 + 164);
    EXPECT_FALSE(title.at(6 + 164).isSpace());
}

TEST_F(DesignState, TimerIsOnAndNucleiHidden)
{
    EXPECT_TRUE(f.Timer1->Enabled());
    EXPECT_EQ(f.Timer1->Interval(), 10);
    for (ui::Line* rod : {f.Nucleus1, f.Nucleus2, f.Nucleus1xy, f.Nucleus2xy}) EXPECT_FALSE(rod->Visible());
    for (ui::Shape* tip : {f.Nucleus1N, f.Nucleus2N, f.Nucleus1Nxy, f.Nucleus2Nxy}) EXPECT_FALSE(tip->Visible());
    EXPECT_EQ(f.Nucleus1->PenWidth(), 2);
    EXPECT_EQ(f.Nucleus1->LineColour(), Rgb(0, 192, 0));
    EXPECT_EQ(f.Nucleus2xy->LineColour(), Rgb(192, 0, 0));
    EXPECT_EQ(f.LockLevel->Width(), 1575);
    EXPECT_EQ(f.LockLevel->FillColour(), Rgb(255, 0, 0));
    EXPECT_EQ(f.LockLevelX5->Width(), 2175);
    EXPECT_EQ(f.LockLevelX5->FillColour(), Rgb(0, 255, 0));
    EXPECT_TRUE(f.ParametersListBox->Lines().empty());
    EXPECT_TRUE(f.ShimYLabel->Visible());
}

TEST_F(DesignState, CanvasesStartWithTheirDesignScales)
{
    EXPECT_EQ(f.PlotBField->ScaleLeft(), -15);
    EXPECT_EQ(f.PlotBField->ScaleTop(), 15);
    EXPECT_EQ(f.PlotBField->ScaleWidth(), 30);
    EXPECT_EQ(f.PlotBField->ScaleHeight(), -30);
    EXPECT_EQ(f.PlotFID->ScaleLeft(), 0);
    EXPECT_EQ(f.PlotFID->ScaleTop(), 1000);
    EXPECT_EQ(f.PlotFID->ScaleWidth(), 30);
    EXPECT_EQ(f.PlotFID->ScaleHeight(), -2000);
}

TEST_F(DesignState, FontsOfTheDesign)
{
    const struct {
        const char* name;
        int pixels;
        bool bold, fixedPitch;
    } rows[] = {
        {"Label13", 11, false, false},        {"KeyIn(3)", 11, false, false},
        {"ShimLabel(2)", 16, true, false},    {"Info", 21, false, false},
        {"LockFID", 16, true, false},         {"Label5", 16, true, false},
        {"KeyboardInput", 16, true, true},    {"ParametersListBox", 16, true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QFont font = Find(r.name)->font();
        EXPECT_EQ(font.pixelSize(), r.pixels);
        EXPECT_EQ(font.bold(), r.bold);
        EXPECT_EQ(QFontInfo(font).fixedPitch(), r.fixedPitch);
    }
}

}  // namespace
