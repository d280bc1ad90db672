// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Accessibility.h"
#include "app/FormLayout.h"
#include "app/LabEntry.h"
#include "app/StartUp.h"
#include "field/RedrawShimAndLock.h"
#include "form/Form.h"
#include "lab/LabForm.h"
#include "lab/LabLayout.h"
#include "ui/web/WebFace.h"

#include <emscripten.h>

#include <memory>

namespace {

Form theForm;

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
    WireLabEvents(theLab->form);
    OfferLabInGraphMenus(theForm, [] { EM_ASM({ Orvane.openLab(); }); });
}

// The web page's Orvane: the same form and handlers as the desktop window,
// on the web face. The page stays alive after main returns; events and ticks
// come from the browser.
int main()
{
    static ui::web::Page page;
    Form& form = theForm;
    static Accessibility access;
    CreateForm(page.PortWindow(), form);
    WireEvents(form, access);
    Form_Load(form);
    // The page's one activation: the form is in sight as soon as it is built.
    Form_Activate(form);
    access.AfterAction(form);
    EM_ASM({
        if (location.hash === '#lab') Orvane.openLab();
    });
    return 0;
}
