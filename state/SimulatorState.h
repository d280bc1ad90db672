// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The one record of window-level variables that every handler shares. It is
// created zeroed (every number 0, every text empty); start-up gives it its start
// values. Only the user-interface thread touches it.
struct SimulatorState {
    static constexpr int kBasisPoints = 101;    // sample points 0..100
    static constexpr int kBasisSlots = 5;       // shim functions Z0..Z4
    static constexpr int kBins = 101;           // peak-shape bins 0..100
    static constexpr int kParameterSlots = 16;  // parameter lines 0..15

    double Pi = 0;
    std::array<std::array<double, kBasisSlots>, kBasisPoints> ShimBasis{};

    // The eight settings of the KeyIn buttons.
    std::int16_t Z0 = 0, Z1 = 0, Z2 = 0, Z3 = 0, Z4 = 0;
    std::int16_t LockGain = 0, LockPower = 0, LockPhase = 0;

    // Hidden errors of the shimming challenge: single precision when drawn,
    // 0 after the standard shim set.
    float Z0Offset = 0, Z1Offset = 0, Z2Offset = 0, Z3Offset = 0, Z4Offset = 0;
    std::int16_t LockPhaseOffset = 0;

    // Peak shapes left by the last redraw, bins 0..100 (no code ever reads or
    // writes a negative bin).
    std::array<double, kBins> PeakShape{};
    std::array<double, kBins> CentrePeakShape{};

    float ScrambleStartTime = 0;
    std::int32_t ScrambleStartDay = 0;  // the clock's day of ScrambleStartTime
    // A class's shared challenge (a challenge code): the next scramble of its
    // level, 0 easy to 2 hard, restarts the generator with this negative
    // argument for its draws. Once drawn, the challenge is spent.
    int ChallengeLevel = -1;  // -1: no challenge waiting
    double ChallengeRestart = 0;
    bool ChallengeDrawn = false;  // the last scramble drew the class's challenge

    std::array<std::string, kParameterSlots> ParameterLines{};
    double AcquisitionTime = 0;  // seconds, parameter "at"
    double PulseWidth = 0;       // microseconds, parameter "pw"

    float ScanStartTime = 0;
    std::int32_t ScanStartDay = 0;  // the clock's day of ScanStartTime
    float ElapsedTime = 0;
    // A GA start asks for a fresh scan. The first tick begins it if the elapsed
    // time left from before has passed at; otherwise that tick runs once
    // against the zero start time, and the tick after it begins the scan
    // whatever the elapsed time, so no acquisition time or time of day can
    // keep a started acquisition from scanning.
    enum class FreshScan : std::uint8_t { None, Asked, Due };
    FreshScan FreshScanStage = FreshScan::None;
    double T1 = 0, T2 = 0, PW90 = 0;
    double MxyAfterPulse = 0;
    double T1Offset = 0, T2Offset = 0;
    double PrecessionPhase = 0;
    double PrecessionStep = 0;
    double TiltAngle = 0, SpreadAngle = 0;
};
