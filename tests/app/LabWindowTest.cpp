// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"
#include "app/LabEntry.h"
#include "app/LabWindow.h"
#include "lab/LabForm.h"
#include "lab/LabHandlers.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// F2 opens the Lab's window beside the main one, once; it reads the main
// window's form and never keeps the program running on its own.
TEST_F(WindowTest, F2OpensTheLabOnce)
{
    ASSERT_EQ(window->Lab(), nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F2);
    LabWindow* lab = window->Lab();
    ASSERT_NE(lab, nullptr);
    EXPECT_TRUE(lab->isVisible());
    EXPECT_EQ(lab->windowTitle(), "Orvane Lab");
    EXPECT_FALSE(lab->testAttribute(Qt::WA_QuitOnClose));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_EQ(window->Lab(), lab);
}

// Each of the Lab's controls is the Qt widget of its kind, named as the
// control, with the name a screen reader reads.
TEST_F(WindowTest, TheLabsControlsAreRealWidgetsWithTheirNames)
{
    window->OpenLab();
    LabForm& lab = window->Lab()->lab();
    struct Row {
        const ui::Control* control;
        const char* className;
    };
    const Row rows[] = {{lab.LabCommand, "QLineEdit"},    {lab.LabParameters, "QListWidget"},
                        {lab.LabGo, "QPushButton"},       {lab.LabStop, "QPushButton"},
                        {lab.LabProcess, "QPushButton"},  {lab.LabFit, "QPushButton"},
                        {lab.LabResult, "QListWidget"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control->Name());
        QWidget* widget = Widget(row.control);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName().toStdString(), row.control->Name());
        EXPECT_TRUE(widget->inherits(row.className));
    }
    for (const ui::Control* graph : {lab.LabFid, lab.LabSpectrum, lab.LabArrayPlot}) {
        SCOPED_TRACE(graph->Name());
        EXPECT_EQ(Widget(graph)->objectName().toStdString(), graph->Name());
        EXPECT_FALSE(graph->AccessibleDescription().empty());
    }
}

// Typing into the Lab's real command box and Enter runs the line.
TEST_F(WindowTest, TheLabsCommandBoxTakesTypedLines)
{
    window->OpenLab();
    LabForm& lab = window->Lab()->lab();
    auto* box = static_cast<QLineEdit*>(Widget(lab.LabCommand));
    QTest::keyClicks(box, "gain=52");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), "");
    bool shown = false;
    for (const std::string& line : lab.LabParameters->Lines()) shown = shown || line == "gain    52";
    EXPECT_TRUE(shown);
}

// Until the Lab is opened the graphs' menus are as they were; once it is,
// they also bring it back.
TEST_F(WindowTest, TheGraphMenusOfferTheLabOnceItIsOpen)
{
    for (const ui::Canvas* graph : {form().PlotBField, form().PlotPeakShape, form().PlotFID}) {
        EXPECT_EQ(graph->menu.size(), 3u);
    }
    window->OpenLab();
    window->Lab()->hide();
    for (ui::Canvas* graph : {form().PlotBField, form().PlotPeakShape, form().PlotFID}) {
        SCOPED_TRACE(graph->Name());
        ASSERT_EQ(graph->menu.size(), 4u);
        EXPECT_EQ(graph->menu.back(), kOpenLabItem);
        window->Lab()->hide();
        graph->onMenu(3);
        EXPECT_TRUE(window->Lab()->isVisible());
    }
}

}  // namespace
