// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Accessibility.h"
#include "form/Form.h"
#include "ui/qt/QtFace.h"

#include <functional>
#include <memory>
#include <string>

class QSettings;
struct Options;
class LabWindow;

// The one window of Orvane on the desktop: the form built at its places on
// the Qt face, start-up run, and the window's one activation. The window can
// be resized, maximised and put on the full screen; the form scales with it.
class MainWindow : public ui::qt::Surface {
public:
    enum class StartUp { Run, Skip };  // Skip leaves the design state, for tests

    explicit MainWindow(StartUp startUp = StartUp::Run, double zoom = 1.0);
    ~MainWindow() override;

    Form& form() { return form_; }

    // The window's size at a zoom factor of the design (1 is 1118 x 622); a
    // maximised or full-screen window is restored first.
    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }
    // Ctrl+Plus and Ctrl+Minus: the next zoom step up or down; Ctrl+0: 100 %.
    void StepZoom(int direction);
    void ToggleFullScreen();

    // F2 and the graphs' "Open the Lab": opens the Lab's window beside this
    // one, or brings it to the front.
    void OpenLab();
    LabWindow* Lab() const { return lab_.get(); }

    // Every caption, name and message of both windows from now on in a
    // language of Languages(); the student chooses it from the menu of the
    // window's background (a right click beside the controls).
    void UseLanguage(const std::string& code);
    void ChooseLanguage();
    std::function<void(const std::string&)> onLanguageChosen;

    // A class's challenge code (orvane --challenge): the next scramble of its
    // level draws the class's hidden errors; the answer's time and the result
    // code to hand in are shown in the title.
    void TakeChallenge(const std::string& code);

    // Told of every zoom the student chooses, with a zoom key or by resizing
    // the window by hand, so that it can be remembered.
    std::function<void(double)> onZoomChosen;

protected:
    void showEvent(class QShowEvent* event) override;
    void resizeEvent(class QResizeEvent* event) override;
    void contextMenuEvent(class QContextMenuEvent* event) override;

private:
    Form form_;
    Accessibility access_;
    std::unique_ptr<LabWindow> lab_;  // reads form_, so goes before it
    double zoom_ = 1;
    QSize asked_;  // the size SetZoom last gave the window
    bool activated_ = false;
    std::string challenge_, result_;  // the code taken, and the answer's words
    void ShowTitle();
};

// The window as the program opens it: at the zoom of the command line or the
// one last chosen (StartZoom), and keeping in `settings`, which outlives it,
// every zoom and language the student then chooses.
std::unique_ptr<MainWindow> OpenMainWindow(const Options& options, QSettings& settings);
