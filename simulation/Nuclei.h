#pragma once

struct Form;

// Shows the eight nucleus controls, nucleus 1 first.
void ShowNuclei(Form& form);

// Moves the rod and tip of nucleus 1 or 2 in both views to the vector
// (x, y, z): the upper view shows Z up and X right, the lower view Y up.
void PlaceNucleus(Form& form, int nucleus, double x, double y, double z);

// The tilt from +Z and the opening angle in the XY plane, in whole degrees.
void WriteAngleReadouts(Form& form);

// Switches between the non-rotating frame (the nuclei precess) and the
// rotating frame (they stand still while they relax).
void Simulator_Click(Form& form);
