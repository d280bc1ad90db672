// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LabWindow.h"

#include "lab/LabLayout.h"
#include "ui/Geometry.h"
#include "ui/Zoom.h"

#include <QKeySequence>
#include <QShortcut>

#include <cmath>

namespace {

}  // namespace

LabWindow::LabWindow(const Form& main, double zoom)
{
    setMinimumSize(ui::qt::DesignSize(ui::kSmallestZoom));
    // The main window closing ends the program, whether the Lab is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(ui::qt::DesignSize(zoom));
    CreateLabForm(PortWindow(), lab_, main);
    PortWindow().Retranslate();
    WireLabEvents(lab_);
    // The main window's zoom keys, for this window.
    auto add = [this](const QKeySequence& keys, auto act) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, this, act);
    };
    auto step = [this](int direction) {
        if (isFullScreen() || isMaximized()) showNormal();
        resize(ui::qt::DesignSize(ui::NextZoomStep(FormScale(), direction)));
    };
    add(QKeySequence::ZoomIn, [step] { step(+1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Equal), [step] { step(+1); });
    add(QKeySequence::ZoomOut, [step] { step(-1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_0), [step] { step(0); });
    add(QKeySequence(Qt::Key_F11), [this] { isFullScreen() ? showNormal() : showFullScreen(); });
}

LabWindow::~LabWindow() = default;

void LabWindow::Retranslate()
{
    RetranslateLab(lab_);
}
