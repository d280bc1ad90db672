// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program-wide generator of uniform numbers in [0, 1), in single precision.
// It starts from a fixed seed and is never seeded from the clock, so every run
// draws the same sequence. The argument chooses the draw:
//   positive: the next number of the sequence;
//   0:        the number drawn last, again;
//   negative: restart the sequence from a seed made from the argument and give
//             its first number, so equal negative arguments give equal numbers.
float Rnd(double argument);

// Puts the generator back to its state at program start (for tests).
void ResetRandomGenerator();
