// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include "app/FormLayout.h"
#include "app/Options.h"
#include "app/LabEntry.h"
#include "app/LabWindow.h"
#include "app/StartUp.h"
#include "field/RedrawShimAndLock.h"
#include "ui/Geometry.h"
#include "ui/Zoom.h"

#include <QKeySequence>
#include <QResizeEvent>
#include <QShortcut>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace {

}  // namespace

MainWindow::MainWindow(StartUp startUp, double zoom)
{
    setMinimumSize(ui::qt::DesignSize(ui::kSmallestZoom));
    SetZoom(zoom);
    CreateForm(PortWindow(), form_);
    WireEvents(form_, access_);
    if (startUp == StartUp::Run) Form_Load(form_);

    // The window's keys, wherever the focus is.
    auto add = [this](const QKeySequence& keys, auto act) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, this, act);
    };
    add(QKeySequence::ZoomIn, [this] { StepZoom(+1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { StepZoom(+1); });
    add(QKeySequence::ZoomOut, [this] { StepZoom(-1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { StepZoom(0); });
    add(QKeySequence(Qt::Key_F11), [this] { ToggleFullScreen(); });
    add(QKeySequence(Qt::Key_F2), [this] { OpenLab(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::SetZoom(double zoom)
{
    zoom_ = std::clamp(zoom, ui::kSmallestZoom, ui::kLargestZoom);
    if (isFullScreen() || isMaximized()) showNormal();
    asked_ = ui::qt::DesignSize(zoom_);
    resize(asked_);
}

void MainWindow::StepZoom(int direction)
{
    SetZoom(ui::NextZoomStep(FormScale(), direction));
    if (onZoomChosen) onZoomChosen(zoom_);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    ui::qt::Surface::resizeEvent(event);
    // A size that comes from the window system, for the window in its normal
    // state and other than the one the zoom asked for, is the student's
    // resize by hand: the form's scale in it is the zoom chosen. Maximised
    // and full screen are states of the window, not sizes to keep.
    const bool byHand = event->spontaneous() && isVisible() &&
                        !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) &&
                        event->size() != asked_;
    if (!byHand) return;
    zoom_ = FormScale();
    asked_ = event->size();
    if (onZoomChosen) onZoomChosen(zoom_);
}

void MainWindow::OpenLab()
{
    if (!lab_) {
        lab_ = std::make_unique<LabWindow>(form_, zoom_);
        // Once the Lab is in use, the graphs' menus also bring it back; until
        // then they stay as they are.
        OfferLabInGraphMenus(form_, [this] { OpenLab(); });
    }
    lab_->show();
    lab_->raise();
    lab_->activateWindow();
}

void MainWindow::ToggleFullScreen()
{
    if (isFullScreen()) showNormal();
    else showFullScreen();
}

void MainWindow::showEvent(QShowEvent* event)
{
    ui::qt::Surface::showEvent(event);
    // The window's one activation: when it first appears, before the event
    // loop can deliver a tick. Returning to the window from another
    // application, or from a message box, is no activation.
    if (activated_) return;
    activated_ = true;
    Form_Activate(form_);
    access_.AfterAction(form_);
}

std::unique_ptr<MainWindow> OpenMainWindow(const Options& options, QSettings& settings)
{
    auto window = std::make_unique<MainWindow>(MainWindow::StartUp::Run, StartZoom(options, settings));
    window->onZoomChosen = [&settings](double chosen) { RememberZoom(settings, chosen); };
    return window;
}
