// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/GraphData.h"

#include <string>
#include <vector>

// The FID as a JCAMP-DX 5.01 file, the exchange format of NMR software: one
// NTUPLES block of data type NMR FID with two pages, the real part (Mx) and
// the imaginary part (My), each as (time, value) pairs in seconds. Points
// are stored at their own times (XYPOINTS), so an uneven tick leaves the time
// axis straight. Numbers are written with the digits that read back the same
// double, "." as the decimal point.
struct JcampFid {
    std::string title;
    double observeFrequency = 0;  // MHz, from sfrq
    std::string nucleus;          // as typed in tn ("H1")
    std::vector<FidPoint> points;
};
std::string JcampText(const JcampFid& fid);

// The nucleus as JCAMP-DX writes it: the mass number raised before the
// element, "H1" and "1H" both give "^1H"; anything else stays as typed.
std::string JcampNucleus(const std::string& typed);
