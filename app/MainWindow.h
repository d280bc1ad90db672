#pragma once

#include "form/Form.h"
#include "ui/qt/QtFace.h"

// The one window of Orvane on the desktop: the form built at its places on
// the Qt face, start-up run, and the window's one activation.
class MainWindow : public ui::qt::Surface {
public:
    enum class StartUp { Run, Skip };  // Skip leaves the design state, for tests

    explicit MainWindow(StartUp startUp = StartUp::Run);
    ~MainWindow() override;

    Form& form() { return form_; }

protected:
    void showEvent(class QShowEvent* event) override;

private:
    Form form_;
    bool activated_ = false;
};
