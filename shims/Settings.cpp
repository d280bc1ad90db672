// SPDX-License-Identifier: GPL-3.0-or-later
#include "shims/Settings.h"

#include <limits>

bool StepSetting(SimulatorState& s, int index, int step)
{
    std::int16_t& setting = Setting(s, index);
    const int stepped = setting + step;
    if (stepped < std::numeric_limits<std::int16_t>::min() || stepped > std::numeric_limits<std::int16_t>::max())
        return false;
    setting = static_cast<std::int16_t>(stepped);
    return true;
}

std::string SettingText(std::int16_t value)
{
    return std::to_string(value);
}
