#include "app/MainWindow.h"

#include "app/FormLayout.h"
#include "app/LabEntry.h"
#include "app/LabWindow.h"
#include "app/StartUp.h"
#include "field/RedrawShimAndLock.h"
#include "ui/Geometry.h"
#include "ui/Zoom.h"

#include <QKeySequence>
#include <QShortcut>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace {

QSize DesignSize(double zoom)
{
    return {static_cast<int>(std::lround(ui::ToPixels(ui::kClientWidthTwips) * zoom)),
            static_cast<int>(std::lround(ui::ToPixels(ui::kClientHeightTwips) * zoom))};
}

}  // namespace

MainWindow::MainWindow(StartUp startUp, double zoom)
{
    setMinimumSize(DesignSize(ui::kSmallestZoom));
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
    resize(DesignSize(zoom_));
}

void MainWindow::StepZoom(int direction)
{
    SetZoom(ui::NextZoomStep(FormScale(), direction));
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
