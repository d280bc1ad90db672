// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include "app/FormLayout.h"
#include "app/Options.h"
#include "app/LabEntry.h"
#include "app/LabWindow.h"
#include "app/Language.h"
#include "shims/ChallengeCode.h"
#include "app/StartUp.h"
#include "field/RedrawShimAndLock.h"
#include "ui/Geometry.h"
#include "ui/MessageBox.h"
#include "ui/Zoom.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputDialog>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QTranslator>
#include <QMenu>
#include <QResizeEvent>
#include <QShortcut>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace {

// The toolkit's own words (a file dialog's buttons, OK and Cancel) in the
// language of the windows, from Qt's translations where they are installed.
void UseToolkitLanguage(const std::string& code)
{
    static QTranslator* toolkit = nullptr;
    if (toolkit) {
        QCoreApplication::removeTranslator(toolkit);
        delete toolkit;
        toolkit = nullptr;
    }
    if (code == "en" || code == "en_XA") return;
    auto* translator = new QTranslator;
    if (translator->load(QStringLiteral("qtbase_") + QString::fromStdString(code),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        toolkit = translator;
    } else {
        delete translator;
    }
}

}  // namespace

MainWindow::MainWindow(StartUp startUp, double zoom)
{
    setMinimumSize(ui::qt::DesignSize(ui::kSmallestZoom));
    SetZoom(zoom);
    UseToolkitLanguage(CurrentLanguage().code);
    CreateForm(PortWindow(), form_);
    PortWindow().Retranslate();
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

void MainWindow::UseLanguage(const std::string& code)
{
    if (!::SetLanguage(code)) return;
    UseToolkitLanguage(code);
    ShowLanguage(form_, access_);
    ShowTitle();
    if (lab_) lab_->Retranslate();
}

void MainWindow::TakeChallenge(const std::string& text)
{
    std::string why;
    const auto code = ReadChallengeCode(text, why);
    if (!code) return;
    UseChallengeCode(form_.state, *code);
    challenge_ = ChallengeCodeText(*code);
    form_.events.challengeAnswered = [this, c = *code](double seconds, bool solved) {
        // Only the class's own scramble, solved, has a result to hand in.
        if (!solved || !form_.state.ChallengeDrawn || !result_.empty()) return;
        const long whole = std::lround(seconds);
        result_ = Format(Tr("solved in %1 min %2 s, result code %3"), std::to_string(whole / 60),
                         std::to_string(whole % 60), ResultCodeText({c, whole}));
        ShowTitle();
    };
    ShowTitle();
}

void MainWindow::ShowTitle()
{
    if (challenge_.empty()) return;
    std::string title = std::string(ui::kProgramTitle) + " \u00b7 " + Format(Tr("challenge %1"), challenge_);
    if (!result_.empty()) title += " \u00b7 " + result_;
    PortWindow().SetTitle(title);
}

void MainWindow::ChooseLanguage()
{
    QStringList names;
    int current = 0;
    for (const Language& language : Languages()) {
        if (language.code == CurrentLanguage().code) current = static_cast<int>(names.size());
        names << QString::fromStdString(language.name);
    }
    bool chosen = false;
    const QString name = QInputDialog::getItem(this, QString::fromStdString(Tr("Language")),
                                               QString::fromStdString(Tr("The language of Orvane's windows:")), names,
                                               current, false, &chosen);
    if (!chosen) return;
    const auto k = static_cast<std::size_t>(names.indexOf(name));
    if (k >= Languages().size()) return;
    UseLanguage(Languages()[k].code);
    if (onLanguageChosen) onLanguageChosen(Languages()[k].code);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // Only the window's background: the controls' right clicks are theirs,
    // including those of labels that let the mouse through, shown or not.
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->geometry().contains(event->pos())) return;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("WindowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(menu->addAction(QString::fromStdString(Tr(kLanguageItem))), &QAction::triggered, this,
                     [this] { ChooseLanguage(); });
    menu->popup(event->globalPos());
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
    window->onLanguageChosen = [&settings](const std::string& code) { RememberLanguage(settings, code); };
    if (options.challenge) window->TakeChallenge(*options.challenge);
    return window;
}
