#pragma once

#include "app/Form.h"
#include "ui/Windowless.h"

#include <memory>

// The one window of Orvane: builds every control at its place in its design
// state, runs start-up and wires the events to their handlers.
class MainWindow : public ui::Surface {
public:
    enum class StartUp { Run, Skip };  // Skip leaves the design state, for tests

    explicit MainWindow(StartUp startUp = StartUp::Run);
    ~MainWindow() override;

    Form& form() { return form_; }

    static constexpr int kClientWidthTwips = 16770;
    static constexpr int kClientHeightTwips = 9330;

protected:
    void showEvent(class QShowEvent* event) override;

private:
    void CreateControls();
    void WireEvents();

    Form form_;
    std::unique_ptr<ui::Timer> timer_;
    bool activated_ = false;
};
