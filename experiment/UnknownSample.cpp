// SPDX-License-Identifier: GPL-3.0-or-later
#include "experiment/UnknownSample.h"

#include "state/NumberText.h"

#include <cmath>

float SamplePw90FromDraw(float r)
{
    return static_cast<float>(std::floor(static_cast<double>(r) * 50 + 1) / 10);
}

float SampleT2FromDraw(float r)
{
    return static_cast<float>(std::floor(static_cast<double>(r) * 100 + 1) / 10);
}

double SampleT1FromDraw(float r, const std::string& t2Text)
{
    return std::floor(static_cast<double>(r) * 100 + 1) / 10 + TextToNumber(t2Text);
}
