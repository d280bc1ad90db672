// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lab/LabForm.h"
#include "ui/qt/QtFace.h"

struct Form;

// The Lab on the desktop: a second window of the main window's size, the
// Lab's form on the Qt face, reading the main window's form.
class LabWindow : public ui::qt::Surface {
public:
    explicit LabWindow(const Form& main, double zoom = 1.0);
    ~LabWindow() override;

    LabForm& lab() { return lab_; }
    // Everything the Lab shows, again in the language now in use.
    void Retranslate();

private:
    LabForm lab_;
};
