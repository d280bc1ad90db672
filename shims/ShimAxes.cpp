#include "shims/ShimAxes.h"

#include "app/Form.h"
#include "field/FieldModel.h"
#include "field/RedrawShimAndLock.h"
#include "ui/Controls.h"

#include <array>

namespace {

constexpr std::array<const char*, 4> kShimNames = {"Z1", "Z2", "Z3", "Z4"};

}  // namespace

std::string NextXAxisCaption(const std::string& caption)
{
    if (caption == kIntensityView) return kShimNames[0];
    const int shim = ShimOnAxis(caption);
    if (shim == 4) return kIntensityView;
    // Any caption outside the cycle goes back to its start.
    return kShimNames[static_cast<std::size_t>(shim)];
}

std::string NextYAxisCaption(const std::string& caption)
{
    const int shim = ShimOnAxis(caption);
    return kShimNames[static_cast<std::size_t>(shim % 4)];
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
