#include "experiment/Parameters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

SimulatorState WithStartLines()
{
    SimulatorState s;
    for (int i = 0; i < kParameterCount; ++i) s.ParameterLines[static_cast<std::size_t>(i)] = kStartParameterLines[static_cast<std::size_t>(i)];
    ReadAcquisitionParameters(s);
    return s;
}

TEST(Parameters, StartLinesGiveThirtySecondsAndOneMicrosecond)
{
    const SimulatorState s = WithStartLines();
    EXPECT_EQ(s.AcquisitionTime, 30);
    EXPECT_EQ(s.PulseWidth, 1);
    for (std::size_t i = 12; i < 16; ++i) EXPECT_TRUE(s.ParameterLines[i].empty());
}

TEST(Parameters, OnlyTheLastFiveCharactersCount)
{
    EXPECT_EQ(ValueOfLastFive("pw     10.125"), 0.125);
    EXPECT_EQ(ValueOfLastFive("at     100000"), 0);
    EXPECT_EQ(ValueOfLastFive("at     99999"), 99999);
    EXPECT_EQ(ValueOfLastFive("pw"), 0);
    EXPECT_TRUE(std::isinf(ValueOfLastFive("pw     1e999")));
}

TEST(CommandLine, SecondAssignmentReplacesTheFirst)
{
    SimulatorState s = WithStartLines();
    ApplyCommandLine(s, "pw=3");
    EXPECT_EQ(s.PulseWidth, 3);
    ApplyCommandLine(s, "pw=5");
    EXPECT_EQ(s.ParameterLines[kPwLine], "pw     5");
    EXPECT_EQ(s.PulseWidth, 5);
}

TEST(CommandLine, EveryParameterCanBeEdited)
{
    SimulatorState s = WithStartLines();
    for (int i = 0; i < kParameterCount; ++i) {
        const std::string name = std::string(kStartParameterLines[static_cast<std::size_t>(i)]).substr(0, kNameField);
        const std::string trimmed = name.substr(0, name.find(' '));
        EXPECT_TRUE(ApplyCommandLine(s, trimmed + "=7").assignment);
        EXPECT_EQ(s.ParameterLines[static_cast<std::size_t>(i)], name + "7");
    }
}

TEST(CommandLine, NameLongerThanSevenIsCut)
{
    SimulatorState s = WithStartLines();
    s.ParameterLines[0] = "sfrqxyz1";  // a line whose name field is the cut name
    ApplyCommandLine(s, "sfrqxyzw=2");
    EXPECT_EQ(s.ParameterLines[0], "sfrqxyz2");
}

}  // namespace
