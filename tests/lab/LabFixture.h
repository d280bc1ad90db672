// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/StartValues.h"
#include "lab/model/LabExperiment.h"
#include "lab/model/LabParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The start state's magnet, its shims changed where a test says so, and a
// sample; the Lab's parameters set as a student types them.
struct Magnet {
    int z0 = 50;
    int z1 = 0;
};

inline LabInputs LabInputsFor(double t1, double t2, double pw90 = 1, Magnet magnet = {})
{
    SimulatorState s = StartState();
    s.Z0 = static_cast<std::int16_t>(magnet.z0);
    s.Z1 = static_cast<std::int16_t>(magnet.z1);
    return ReadLabInputs(s, pw90, t1, t2);
}

inline LabParameters Typed(const std::vector<std::pair<const char*, const char*>>& lines)
{
    LabParameters p;
    for (const auto& [name, value] : lines) {
        const std::string refusal = std::string(value).find(',') != std::string::npos
                                        ? ArrayLabParameter(p, name, value)
                                        : SetLabParameter(p, name, value);
        EXPECT_EQ(refusal, "") << name << "=" << value;
    }
    return p;
}

inline LabData Acquired(const LabParameters& p, const LabInputs& in, int isochromats)
{
    LabExperiment e(p, in, isochromats);
    e.RunToEnd();
    return e.Data();
}

inline bool HasNoNumberWords(const std::string& text)
{
    for (const char* word : {"nan", "NaN", "inf", "Inf"}) {
        if (text.find(word) != std::string::npos) return false;
    }
    return true;
}
