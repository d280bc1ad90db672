#include "app/MainWindow.h"

#include "app/FormLayout.h"
#include "app/StartUp.h"
#include "field/RedrawShimAndLock.h"
#include "ui/Geometry.h"

#include <QShowEvent>

MainWindow::MainWindow(StartUp startUp)
{
    setFixedSize(ui::RoundToPixel(ui::kClientWidthTwips), ui::RoundToPixel(ui::kClientHeightTwips));
    CreateForm(PortWindow(), form_);
    WireEvents(form_);
    if (startUp == StartUp::Run) Form_Load(form_);
}

MainWindow::~MainWindow() = default;

void MainWindow::showEvent(QShowEvent* event)
{
    ui::qt::Surface::showEvent(event);
    // The window's one activation: when it first appears, before the event
    // loop can deliver a tick. Returning to the window from another
    // application, or from a message box, is no activation.
    if (activated_) return;
    activated_ = true;
    Form_Activate(form_);
}
