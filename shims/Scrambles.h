// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Form;

// The three scrambles hide random shim (and, for the hard one, lock) errors and
// start the challenge clock; Walkup loads the standard shim set, or, while a
// challenge is pending, reports it and shows the answers.
void ScrambleEasy_Click(Form& form);
void Scramble_Click(Form& form);
void ScrambleHard_Click(Form& form);
void Walkup_Click(Form& form);
