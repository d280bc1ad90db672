// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Accessibility.h"
#include "app/FormLayout.h"
#include "app/LabEntry.h"
#include "app/Language.h"
#include "app/StartUp.h"
#include "field/RedrawShimAndLock.h"
#include "form/Form.h"
#include "lab/LabForm.h"
#include "lab/LabLayout.h"
#include "shims/ChallengeCode.h"
#include "state/Translation.h"
#include "ui/Timer.h"
#include "ui/web/WebFace.h"

#include <emscripten.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

extern "C" void orvane_language_wishes(char* buffer, int size);
extern "C" void orvane_show_language(const char* code, int rightToLeft);
extern "C" void orvane_challenge_wish(char* buffer, int size);
extern "C" void orvane_tell(const char* name, const char* json);

namespace {

// A text as a JSON string.
std::string JsonText(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') json += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            json += ' ';
            continue;
        }
        json += c;
    }
    return json + "\"";
}

Form theForm;
Accessibility theAccess;

// The page around the forms in the language now in use.
void ShowPageLanguage()
{
    const Language& language = CurrentLanguage();
    orvane_show_language(language.code.c_str(), language.rightToLeft ? 1 : 0);
}

// A class's challenge from the address (?challenge=CODE): the next scramble of
// its level draws the class's hidden errors. The page around the form hears
// of the challenge, of each scramble and answer, of GA and of the sample
// revealed (Orvane.tell: the banner and result line, a learning platform, a
// parent page).
std::optional<ChallengeCode> theChallenge;  // the class's, from the address

std::string LevelName(int level)
{
    static const char* const kNames[] = {"easy", "normal", "hard"};
    return level >= 0 && level <= 2 ? kNames[level] : "none";
}

void ListenForTheClassroom(Form& form)
{
    std::string wish(256, '\0');
    orvane_challenge_wish(wish.data(), static_cast<int>(wish.size()));
    wish.resize(wish.find('\0'));
    if (!wish.empty()) {
        std::string why;
        theChallenge = ReadChallengeCode(wish, why);
        if (theChallenge) {
            UseChallengeCode(form.state, *theChallenge);
            const std::string code = ChallengeCodeText(*theChallenge);
            orvane_tell("challenge", ("{\"code\":\"" + code + "\",\"level\":\"" +
                                      LevelName(static_cast<int>(theChallenge->level)) + "\"}")
                                         .c_str());
        } else {
            orvane_tell("challengeRefused", ("{\"why\":" + JsonText(why) + "}").c_str());
        }
    }
    form.events.challengeStarted = [](int level) {
        orvane_tell("challengeStarted", ("{\"level\":\"" + LevelName(level) + "\"}").c_str());
    };
    form.events.challengeAnswered = [&form](double seconds, bool solved) {
        const long whole = std::lround(seconds);
        std::string json = "{\"seconds\":" + std::to_string(whole) + ",\"solved\":" + (solved ? "true" : "false");
        if (theChallenge && form.state.ChallengeDrawn && solved) {
            json += ",\"resultCode\":\"" + ResultCodeText({*theChallenge, whole}) + "\"";
        }
        orvane_tell("challengeAnswered", (json + "}").c_str());
    };
    form.events.scanStarted = [] { orvane_tell("scanStarted", "{}"); };
    form.events.sampleRevealed = [] { orvane_tell("sampleRevealed", "{}"); };
}

// The language the page starts in: the student's first wish we have.
std::string StartLanguage()
{
    std::string wishes(4096, '\0');
    orvane_language_wishes(wishes.data(), static_cast<int>(wishes.size()));
    wishes.resize(wishes.find('\0'));
    return MatchLanguage(LanguageWishes(wishes, {}));
}

struct Lab {
    ui::web::Page page{"LabForm"};
    LabForm form;
};
std::unique_ptr<Lab> theLab;

}  // namespace

// F2, the address's #lab and, once it is open, the graphs' "Open the Lab":
// the Lab's panel under the form, made the first time it is asked for.
extern "C" EMSCRIPTEN_KEEPALIVE void orvane_open_lab()
{
    if (theLab) return;
    theLab = std::make_unique<Lab>();
    CreateLabForm(theLab->page.PortWindow(), theLab->form, theForm);
    theLab->page.PortWindow().Retranslate();
    WireLabEvents(theLab->form);
    OfferLabInGraphMenus(theForm, [] { EM_ASM({ Orvane.openLab(); }); });
}

// A text of the page in the language now in use.
extern "C" EMSCRIPTEN_KEEPALIVE const char* orvane_translate(const char* english)
{
    static std::string shown;
    shown = Tr(english);
    return shown.c_str();
}

// The languages of the menu, as JSON: code, name in itself, direction.
extern "C" EMSCRIPTEN_KEEPALIVE const char* orvane_languages()
{
    static std::string json;
    json = "[";
    for (const Language& l : Languages()) {
        if (json.size() > 1) json += ",";
        json += "{\"code\":" + JsonText(l.code) + ",\"name\":" + JsonText(l.name) + ",\"rightToLeft\":" +
                (l.rightToLeft ? "true" : "false") + "}";
    }
    return (json += "]").c_str();
}

// The student chose a language from the page's menu: both forms and the page
// show it at once, whatever they are doing.
extern "C" EMSCRIPTEN_KEEPALIVE void orvane_use_language(const char* code)
{
    if (!SetLanguage(code)) return;
    ShowLanguage(theForm, theAccess);
    if (theLab) RetranslateLab(theLab->form);
    ShowPageLanguage();
}

// A page around the form asks whether an acquisition runs (embed.js): 1 or 0,
// and -1 until the form is built.
extern "C" EMSCRIPTEN_KEEPALIVE int orvane_scanning()
{
    if (!theForm.Timer1) return -1;
    return theForm.Timer1->Enabled() ? 1 : 0;
}

// The web page's Orvane: the same form and handlers as the desktop window,
// on the web face. The page stays alive after main returns; events and ticks
// come from the browser.
int main()
{
    static ui::web::Page page;
    Form& form = theForm;
    Accessibility& access = theAccess;
    SetLanguage(StartLanguage());
    CreateForm(page.PortWindow(), form);
    page.PortWindow().Retranslate();
    WireEvents(form, access);
    Form_Load(form);
    // The page's one activation: the form is in sight as soon as it is built.
    Form_Activate(form);
    access.AfterAction(form);
    ListenForTheClassroom(form);
    EM_ASM({ Orvane.makeLanguageMenu(); });
    ShowPageLanguage();
    EM_ASM({
        if (location.hash === '#lab') Orvane.openLab();
    });
    return 0;
}
