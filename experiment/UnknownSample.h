// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The values of a hidden sample from the three draws, as their texts.
float SamplePw90FromDraw(float r);  // 0.1 .. 5.0 us
float SampleT2FromDraw(float r);    // 0.1 .. 10.0 s
double SampleT1FromDraw(float r, const std::string& t2Text);  // T2 + 0.1 .. 10.0 s
