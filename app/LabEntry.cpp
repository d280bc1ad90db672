// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LabEntry.h"

#include "form/Form.h"
#include "ui/Canvas.h"

void OfferLabInGraphMenus(Form& form, const std::function<void()>& openLab)
{
    for (ui::Canvas* graph : {form.PlotBField, form.PlotPeakShape, form.PlotFID}) {
        const int item = static_cast<int>(graph->menu.size());
        graph->menu.push_back(kOpenLabItem);
        graph->onMenu = [own = graph->onMenu, item, openLab](int chosen) {
            if (chosen == item) openLab();
            else if (own) own(chosen);
        };
    }
}
