// SPDX-License-Identifier: GPL-3.0-or-later
#include "shims/ShimAxes.h"

#include "form/Form.h"
#include "field/FieldModel.h"
#include "field/RedrawShimAndLock.h"
#include "ui/Controls.h"

std::string NextXAxisCaption(const std::string& caption)
{
    if (caption == kIntensityView) return kShimNames[1];
    const int shim = ShimOnAxis(caption);
    if (shim == kShims - 1) return kIntensityView;
    // Any caption outside the cycle goes back to its start.
    return kShimNames[static_cast<std::size_t>(shim + 1)];
}

std::string NextYAxisCaption(const std::string& caption)
{
    const int shim = ShimOnAxis(caption);
    return kShimNames[static_cast<std::size_t>(shim % (kShims - 1) + 1)];
}

void ShimXLabel_Click(Form& form)
{
    do {
        const std::string next = NextXAxisCaption(form.ShimXLabel->Caption());
        if (next == kIntensityView) form.ShimYLabel->SetVisible(false);
        else if (form.ShimXLabel->Caption() == kIntensityView) form.ShimYLabel->SetVisible(true);
        form.ShimXLabel->SetCaption(next);
    } while (form.ShimXLabel->Caption() == form.ShimYLabel->Caption());
    RedrawShimAndLock(form);
}

void ShimYLabel_Click(Form& form)
{
    do {
        form.ShimYLabel->SetCaption(NextYAxisCaption(form.ShimYLabel->Caption()));
    } while (form.ShimXLabel->Caption() == form.ShimYLabel->Caption());
    RedrawShimAndLock(form);
}
