// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pseudo.h"
#include "WindowFixture.h"

#include "app/LabWindow.h"
#include "app/Language.h"
#include "field/RedrawShimAndLock.h"
#include "lab/LabForm.h"
#include "shims/ChallengeCode.h"
#include "state/Translation.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionButton>

#include <map>

namespace {

// The window in each language, chosen while it is open, as the student does
// from the window's menu. The pseudo-language en_XA is one of them.
class LanguageQtTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        window->UseLanguage("en");
        WindowTest::TearDown();
    }

    std::map<QWidget*, QRect> Places() const
    {
        std::map<QWidget*, QRect> places;
        for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) places[w] = w->geometry();
        return places;
    }

    static QString CaptionOf(const QWidget* w)
    {
        if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text();
        if (const auto* button = qobject_cast<const QPushButton*>(w)) return button->text();
        return {};
    }

    // Where a caption does not fit inside its control, at the font the face
    // gave it: the text and what it needs against what it has.
    static std::string Overflow(const QWidget* w)
    {
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().isEmpty() || !label->isVisible()) return {};
            const QRect box = label->contentsRect();
            const int flags = (label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine) | int(label->alignment());
            const QRect needed = label->fontMetrics().boundingRect(box, flags, label->text());
            if (needed.width() <= box.width() && needed.height() <= box.height()) return {};
            return label->text().toStdString() + " needs " + std::to_string(needed.width()) + "x" +
                   std::to_string(needed.height()) + " in " + std::to_string(box.width()) + "x" +
                   std::to_string(box.height());
        }
        if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect box = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const int needed = button->fontMetrics().horizontalAdvance(button->text());
            if (needed <= box.width()) return {};
            return button->text().toStdString() + " needs " + std::to_string(needed) + " in " + std::to_string(box.width());
        }
        return {};
    }
};

TEST_P(LanguageQtTest, EveryCaptionFitsItsControlWhereItStoodAndEnglishComesBack)
{
    Click(form().ShimXLabel);  // the map's axis captions too
    const auto places = Places();
    std::map<QWidget*, QString> english;
    for (QLabel* label : window->findChildren<QLabel*>()) english[label] = label->text();
    for (QPushButton* button : window->findChildren<QPushButton*>()) english[button] = button->text();

    window->UseLanguage(GetParam());
    ASSERT_EQ(CurrentLanguage().code, GetParam());
    EXPECT_EQ(Places(), places) << "the form keeps its layout";
    const bool rightToLeft = CurrentLanguage().rightToLeft;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(w->objectName().toStdString());
        // A caption the language writes as English does is shown as designed.
        const auto before = english.find(w);
        if (before != english.end() && before->second != CaptionOf(w)) {
            EXPECT_EQ(Overflow(w), "");
        }
        const bool captioned = qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w);
        EXPECT_EQ(w->layoutDirection(), captioned && rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
    EXPECT_EQ(Widget(form().KeyboardInput)->layoutDirection(), Qt::LeftToRight) << "what the student types";

    window->UseLanguage("en");
    for (QLabel* label : window->findChildren<QLabel*>()) EXPECT_EQ(label->text(), english[label]);
    EXPECT_EQ(Places(), places);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageQtTest,
                         ::testing::Values("en_XA", "de", "es", "fr", "pt_BR", "zh_CN", "ja", "ar"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

class PseudoLanguageQtTest : public WindowTest {
protected:
    void TearDown() override
    {
        window->UseLanguage("en");
        WindowTest::TearDown();
    }
};

// What the widgets themselves show and tell a screen reader, the menus and
// the message boxes, in the pseudo-language: nothing misses the catalogue.
TEST_F(PseudoLanguageQtTest, EveryWidgetTextPassesThroughTheCatalogue)
{
    window->UseLanguage("en_XA");
    window->OpenLab();
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : window->Lab()->findChildren<QWidget*>()) widgets.push_back(w);
    for (QWidget* w : widgets) {
        SCOPED_TRACE(w->objectName().toStdString());
        const bool control = w->parent() == window.get() || w->parent() == window->Lab();
        EXPECT_EQ(Uncatalogued(w->toolTip().toStdString()), "");
        EXPECT_EQ(Uncatalogued(w->accessibleDescription().toStdString()), "");
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QListWidget*>(w) && control) {
            EXPECT_EQ(Uncatalogued(w->accessibleName().toStdString()), "");
        }
        if (const auto* label = qobject_cast<QLabel*>(w); label && control) {
            EXPECT_EQ(Uncatalogued(label->text().toStdString()), "");
        }
        if (const auto* button = qobject_cast<QPushButton*>(w); button && control) {
            EXPECT_EQ(Uncatalogued(button->text().toStdString()), "");
        }
    }
    // The graphs' menu and the window's own.
    auto menuAt = [](QWidget* target, QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    for (QMenu* menu : {menuAt(Widget(form().PlotFID), QPoint(5, 5)), menuAt(window.get(), QPoint(2, 620))}) {
        ASSERT_NE(menu, nullptr);
        for (const QAction* action : menu->actions()) EXPECT_EQ(Uncatalogued(action->text().toStdString()), "");
        menu->close();
    }
    Click(form().Help);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(Uncatalogued(messages.back().text), "");
    EXPECT_EQ(Uncatalogued(messages.back().title), "");
    EXPECT_EQ(Uncatalogued(window->windowTitle().toStdString().substr(6)), "");
}

}  // namespace

namespace {

using ChallengeQtTest = WindowTest;

// orvane --challenge: the class's scramble, and the title says so; a
// solved answer adds the result code to hand in.
TEST_F(ChallengeQtTest, TheTitleNamesTheChallengeAndThenTheResultCode)
{
    window->TakeChallenge("n7k2qm6");
    EXPECT_EQ(window->windowTitle().toStdString(), "Orvane \u00b7 challenge N7K2QM6");
    EXPECT_EQ(state().ChallengeLevel, 1);
    Click(form().Scramble);
    EXPECT_EQ(state().ChallengeLevel, -1) << "the challenge is drawn";
    // The student finds the answers, then asks for them: solved.
    SetAnswers(state());
    RedrawShimAndLock(form());
    clock += 192;
    Click(form().Walkup);
    const std::string result = ResultCodeText({{ScrambleLevel::Normal, 0}, 192});
    std::string why;
    const auto code = ReadChallengeCode("N7K2QM6", why);
    ASSERT_TRUE(code);
    EXPECT_EQ(window->windowTitle().toStdString(), "Orvane \u00b7 challenge N7K2QM6 \u00b7 solved in 3 min 12 s, result code " +
                                                       ResultCodeText({*code, 192}));
    EXPECT_NE(result, ResultCodeText({*code, 192}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "You got it in 3.2 minutes!!!");
}

}  // namespace
