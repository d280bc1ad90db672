// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lab/model/LabParameters.h"

#include <string>
#include <string_view>

// The Lab's command box, as on an instrument: one typed line becomes one
// action, or a message saying what is wrong and what is expected. Reading a
// line changes nothing: a line that sets or arrays a parameter hands back the
// parameters as they would be, and the caller keeps them.
//   name=value              sets a parameter (SetLabParameter)
//   array name=v1,v2,...    arrays one parameter (ArrayLabParameter)
//   go, ga                  acquire
//   stop                    end the experiment, keeping the scans acquired
//   wft                     weight, zero-fill, Fourier transform, phase
//   aph                     automatic zero-order phase
//   fit                     fit the array (or the cpmg echoes)
//   clear                   forget the acquired data and results; the
//                           parameters stay
// Blanks around words are ignored; words are read in any letter case.

enum class LabCommandKind { Refused, Set, Go, Stop, Wft, Aph, Fit, Clear };

struct LabCommand {
    LabCommandKind kind = LabCommandKind::Refused;
    LabParameters parameters;  // Set: with the change made; otherwise as they were
    std::string message;       // Refused: what is wrong and what is expected
};

LabCommand ReadLabCommand(std::string_view line, const LabParameters& current);
