// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LabWindow.h"

#include "lab/LabLayout.h"
#include "ui/Geometry.h"
#include "ui/Zoom.h"

#include <cmath>

LabWindow::LabWindow(const Form& main, double zoom)
{
    setMinimumSize(static_cast<int>(std::lround(ui::ToPixels(ui::kClientWidthTwips) * ui::kSmallestZoom)),
                   static_cast<int>(std::lround(ui::ToPixels(ui::kClientHeightTwips) * ui::kSmallestZoom)));
    // The main window closing ends the program, whether the Lab is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(static_cast<int>(std::lround(ui::ToPixels(ui::kClientWidthTwips) * zoom)),
           static_cast<int>(std::lround(ui::ToPixels(ui::kClientHeightTwips) * zoom)));
    CreateLabForm(PortWindow(), lab_, main);
    WireLabEvents(lab_);
}

LabWindow::~LabWindow() = default;
