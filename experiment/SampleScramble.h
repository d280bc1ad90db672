// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Form;

// The unknown-sample game: the first click hides the three sample boxes and
// fills them with random PW90, T2 and T1 (T1 built on T2); the next click
// reveals them unchanged.
void SampleScramble_Click(Form& form);

