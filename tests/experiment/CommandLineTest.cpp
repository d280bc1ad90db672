// SPDX-License-Identifier: GPL-3.0-or-later
#include "experiment/Parameters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Tests the reading of parameter lines: values from their last five characters counted as UTF-8
// characters, the seven-character name field, and command lines that replace a named line.
// WithStartLines gives a state holding the start lines, with the acquisition values read from
// them.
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
    // Only the last five characters are parsed: "10.125" ends in "0.125", and "100000" in "00000",
    // which is 0.
    EXPECT_EQ(ValueOfLastFive("pw     10.125"), 0.125);
    EXPECT_EQ(ValueOfLastFive("at     100000"), 0);
    EXPECT_EQ(ValueOfLastFive("at     99999"), 99999);
    EXPECT_EQ(ValueOfLastFive("pw"), 0);
    // An overflowing value reads as infinity.
    EXPECT_TRUE(std::isinf(ValueOfLastFive("pw     1e999")));
}

TEST(Parameters, TheLastFiveAreCharactersNotBytes)
{
    const struct {
        const char* name;
        std::string line;
        double want;
    } rows[] = {
        {"micro sign unit", "pw     2.5\xC2\xB5s", 2.5},
        {"accented letter after five digits", "pw     12345\xC3\xA9", 2345},
        {"two micro signs", "at     1234\xC2\xB5\xC2\xB5", 234},
        {"euro sign, three bytes", "at     9876\xE2\x82\xAC", 9876},
        {"four-byte character", "at     1234\xF0\x9D\x84\x9E", 1234},
        {"line of four characters", "\xC2\xB5" "12", 0},
        {"stray continuation byte counts as one", "pw     12345\xB5", 2345},
        {"cut-short sequence counts as one", "at     12345\xE2\x82", 2345},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ValueOfLastFive(r.line), r.want);
    }
}

TEST(Parameters, NameFieldIsSevenCharacters)
{
    const struct {
        const char* name;
        std::string typed;
        std::string field;
    } rows[] = {
        {"padded", "pw", "pw     "},
        {"cut", "sfrqxyzw", "sfrqxyz"},
        {"accented name padded by characters", "\xC3\xA9", "\xC3\xA9      "},
        {"cut between characters, not inside one", "\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5",
         "\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5"},
        {"name ending in a two-byte character", "sfrqxy\xC3\xA9", "sfrqxy\xC3\xA9"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(NameField(r.typed), r.field);
    }
}

TEST(CommandLine, NonAsciiValueIsStoredAsTypedAndReadByCharacters)
{
    SimulatorState s = WithStartLines();
    ApplyCommandLine(s, "pw=2.5\xC2\xB5s");
    // The line keeps the typed bytes, and its last five characters, "2.5" and two more, read as
    // 2.5.
    EXPECT_EQ(s.ParameterLines[kPwLine], "pw     2.5\xC2\xB5s");
    EXPECT_EQ(s.PulseWidth, 2.5);
    ApplyCommandLine(s, "at=1234\xC2\xB5\xC2\xB5");
    EXPECT_EQ(s.ParameterLines[kAtLine], "at     1234\xC2\xB5\xC2\xB5");
    // The last five characters are "234" and two two-byte characters, so 1234 reads as 234.
    EXPECT_EQ(s.AcquisitionTime, 234);
    // A name with a character beyond ASCII is no parameter's name.
    const SimulatorState before = s;
    ApplyCommandLine(s, "p\xC3\xA9=3");
    EXPECT_EQ(s.ParameterLines, before.ParameterLines);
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
        // assignment reports that the line named a parameter; the new line is the padded name
        // followed by the value.
        EXPECT_TRUE(ApplyCommandLine(s, trimmed + "=7").assignment);
        EXPECT_EQ(s.ParameterLines[static_cast<std::size_t>(i)], name + "7");
    }
}

TEST(CommandLine, NameLongerThanSevenIsCut)
{
    SimulatorState s = WithStartLines();
    // An eight-character typed name is cut to seven, so it matches this line's name field and its
    // value is replaced.
    s.ParameterLines[0] = "sfrqxyz1";  // a line whose name field is the cut name
    ApplyCommandLine(s, "sfrqxyzw=2");
    EXPECT_EQ(s.ParameterLines[0], "sfrqxyz2");
}

TEST(Parameters, ValueOfANamedLineIsItsTextAfterTheNameField)
{
    SimulatorState s = WithStartLines();
    ApplyCommandLine(s, "tn=\xC2\xB9\xC2\xB3" "C");
    const struct {
        const char* name;
        std::string want;
    } rows[] = {
        {"sfrq", "399.908"},
        {"tn", "\xC2\xB9\xC2\xB3" "C"},
        {"sfrqxyzw", ""},  // cut to a name field no line has
        {"xx", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ParameterValue(s, r.name), r.want);
    }
    // The field is counted in characters: a name of two-byte characters
    // selects its own line, and the value is all that follows the seventh.
    s.ParameterLines[11] = "\xC2\xB5\xC2\xB5     42";
    // Two two-byte characters and five spaces make a seven-character field, so the value starts at
    // byte 9, here "42".
    EXPECT_EQ(ParameterValue(s, "\xC2\xB5\xC2\xB5"), "42");
}

}  // namespace
