// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Accessibility.h"
#include "app/FormLayout.h"
#include "app/StartUp.h"
#include "field/RedrawShimAndLock.h"
#include "form/Form.h"
#include "ui/web/WebFace.h"

// The web page's Orvane: the same form and handlers as the desktop window,
// on the web face. The page stays alive after main returns; events and ticks
// come from the browser.
int main()
{
    static ui::web::Page page;
    static Form form;
    static Accessibility access;
    CreateForm(page.PortWindow(), form);
    WireEvents(form, access);
    Form_Load(form);
    // The page's one activation: the form is in sight as soon as it is built.
    Form_Activate(form);
    access.AfterAction(form);
    return 0;
}
