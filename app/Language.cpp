// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Language.h"

#include "app/Accessibility.h"
#include "app/FormLayout.h"
#include "form/Form.h"
#include "ui/Window.h"

void ShowLanguage(Form& form, Accessibility& access)
{
    form.window->Retranslate();
    form.window->SetTitle(MainTitle());
    access.AfterAction(form);
}
