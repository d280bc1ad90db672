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
#include "state/Translation.h"
#include "ui/web/WebFace.h"

#include <emscripten.h>

#include <memory>
#include <string>

extern "C" void orvane_language_wishes(char* buffer, int size);
extern "C" void orvane_show_language(const char* code, int rightToLeft);

namespace {

Form theForm;
Accessibility theAccess;

// The page around the forms in the language now in use.
void ShowPageLanguage()
{
    const Language& language = CurrentLanguage();
    orvane_show_language(language.code.c_str(), language.rightToLeft ? 1 : 0);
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
    EM_ASM({ Orvane.makeLanguageMenu(); });
    ShowPageLanguage();
    EM_ASM({
        if (location.hash === '#lab') Orvane.openLab();
    });
    return 0;
}
