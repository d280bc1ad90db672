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
struct Classroom {
    std::optional<ChallengeCode> challenge;  // the class's, from the address
    bool waiting = false;                    // for the scramble of its level
    bool drawn = false;                      // its scramble is the one being shimmed
} theClassroom;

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
        theClassroom.challenge = ReadChallengeCode(wish, why);
        if (theClassroom.challenge) {
            UseChallengeCode(form.state, *theClassroom.challenge);
            theClassroom.waiting = true;
            const std::string code = ChallengeCodeText(*theClassroom.challenge);
            orvane_tell("challenge", ("{\"code\":\"" + code + "\",\"level\":\"" +
                                      LevelName(static_cast<int>(theClassroom.challenge->level)) + "\"}")
                                         .c_str());
        } else {
            orvane_tell("challengeRefused", ("{\"why\":" + JsonText(why) + "}").c_str());
        }
    }
    form.events.challengeStarted = [&form](int level) {
        // The class's challenge is spent by the scramble that drew it.
        theClassroom.drawn = theClassroom.waiting && form.state.ChallengeLevel == -1;
        if (theClassroom.drawn) theClassroom.waiting = false;
        orvane_tell("challengeStarted", ("{\"level\":\"" + LevelName(level) + "\"}").c_str());
    };
    form.events.challengeAnswered = [](double seconds, bool solved) {
        const long whole = std::lround(seconds);
        std::string json = "{\"seconds\":" + std::to_string(whole) + ",\"solved\":" + (solved ? "true" : "false");
        if (theClassroom.drawn && solved) {
            json += ",\"resultCode\":\"" + ResultCodeText({*theClassroom.challenge, whole}) + "\"";
        }
        theClassroom.drawn = false;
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
    std::vector<std::string> each;
    for (std::size_t at = 0; at < wishes.size();) {
        const std::size_t end = std::min(wishes.find('\n', at), wishes.size());
        each.push_back(wishes.substr(at, end - at));
        at = end + 1;
    }
    return MatchLanguage(each);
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
        json += "{\"code\":\"" + l.code + "\",\"name\":\"" + l.name + "\",\"rightToLeft\":" +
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
