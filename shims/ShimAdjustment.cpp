// SPDX-License-Identifier: GPL-3.0-or-later
#include "shims/ShimAdjustment.h"

#include "form/Form.h"
#include "field/RedrawShimAndLock.h"
#include "shims/Settings.h"
#include "ui/Controls.h"

void KeyIn_MouseUp(Form& form, int index, ui::MouseButton button)
{
    if (index < 0 || index >= kSettingCount) return;
    // A step past the 16-bit range leaves the setting as it is; the labels and
    // the displays are refreshed all the same, as for any other release.
    if (button == ui::MouseButton::Left) StepSetting(form.state, index, -1);
    else if (button == ui::MouseButton::Right) StepSetting(form.state, index, +1);
    WriteSettingLabels(form);
    RedrawShimAndLock(form);
}

bool KeyIn_KeyDown(Form& form, int index, ui::Key key)
{
    switch (key) {
    case ui::Key::Left:
    case ui::Key::Minus: KeyIn_MouseUp(form, index, ui::MouseButton::Left); return true;
    case ui::Key::Right:
    case ui::Key::Plus: KeyIn_MouseUp(form, index, ui::MouseButton::Right); return true;
    case ui::Key::Space:
    case ui::Key::Enter: KeyIn_MouseUp(form, index, ui::MouseButton::Middle); return true;
    case ui::Key::Other: break;
    }
    return false;
}

void WriteSettingLabels(Form& form, int first, int last)
{
    for (int i = first; i <= last; ++i) {
        form.ShimLabel[static_cast<std::size_t>(i)]->SetCaption(SettingText(Setting(form.state, i)));
    }
}

void WriteSettingLabels(Form& form)
{
    WriteSettingLabels(form, 0, kSettingCount - 1);
}
