// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/Translation.h"

struct Form;

// The centre of both views, in twips: the upper Z-X view and the lower Y-X view.
inline constexpr double kNucleusCentreX = 13920;
inline constexpr double kUpperCentreY = 1320;
inline constexpr double kLowerCentreY = 3960;

// The captions of Simulator: the frame the nuclei are seen in.
inline constexpr const char* kNonRotatingFrame = N_("Non-Rotating");
inline constexpr const char* kRotatingFrame = N_("Rotating");
// Radians the precession phase advances per tick in the non-rotating frame.
inline constexpr double kNonRotatingStep = 0.1;

// Shows the eight nucleus controls, nucleus 1 first.
void ShowNuclei(Form& form);

// Moves the rod and tip of nucleus 1 or 2 in both views to the vector
// (x, y, z): the upper view shows Z up and X right, the lower view Y up.
void PlaceNucleus(Form& form, int nucleus, double x, double y, double z);

// The tilt from +Z and the opening angle in the XY plane (twice the spread),
// in whole degrees.
void WriteAngleReadouts(Form& form, double tilt, double spread);

// Switches between the non-rotating frame (the nuclei precess) and the
// rotating frame (they stand still while they relax).
void Simulator_Click(Form& form);
