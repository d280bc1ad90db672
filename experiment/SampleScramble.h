#pragma once

#include <string>

struct Form;

// The unknown-sample game: the first click hides the three sample boxes and
// fills them with random PW90, T2 and T1 (T1 built on T2); the next click
// reveals them unchanged.
void SampleScramble_Click(Form& form);

// The values of a hidden sample from the three draws, as their texts.
float SamplePw90FromDraw(float r);  // 0.1 .. 5.0 us
float SampleT2FromDraw(float r);    // 0.1 .. 10.0 s
double SampleT1FromDraw(float r, const std::string& t2Text);  // T2 + 0.1 .. 10.0 s
