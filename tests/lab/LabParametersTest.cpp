// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/model/LabCommand.h"
#include "lab/model/LabParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The start values are checked as the whole list LabParameterLines writes, so their order, the
// padding of each name to eight characters ("seq" plus five blanks) and the text of each value are
// all pinned here.
TEST(LabParameters, StartWithWhatAStudentMeetsFirst)
{
    // Two start values follow from others: at 1.024 is np 4096 over sw 4000, and p1 2 is twice pw
    // 1; rows of the next test move these links.
    const std::vector<std::string> want = {
        "seq     onepulse", "sample  water", "pw      1",    "p1      2",   "d1      2",    "d2      1",
        "tau     0.05",     "n       64",    "nt      1",    "ss      0",   "np      4096", "sw      4000",
        "at      1.024",    "gain    40",    "tof     0",    "lb      0",   "fn      8192", "rp      0",
        "lp      0"};
    EXPECT_EQ(LabParameterLines(LabParameters{}), want);
}

// One typed line and the parameter line it leaves (or the array it makes).
TEST(LabCommand, SetsWhatIsTyped)
{
    // Each row is a set of lines typed in order, one parameter line that must appear afterwards,
    // and the number of array elements that then remain. Worked links: at=2 at sw 4000 gives np
    // 8000; sw=2000 with np 4096 gives at 2.048; np=2000 at sw 4000 gives at 0.5.
    const struct {
        const char* name;
        std::vector<const char*> typed;
        const char* line;  // a line the list must then show
        // ArrayElements is 1 whenever nothing is arrayed, as after d2=3 ends the array of d2.
        int elements;
    } rows[] = {
        {"a number", {"gain=50"}, "gain    50", 1},
        {"blanks around", {"  d1 = 5 "}, "d1      5", 1},
        {"exponent", {"tau=5e-3"}, "tau     0.005", 1},
        {"a word in any case", {"SEQ=IR"}, "seq     ir", 1},
        {"the other sample", {"sample=ethanol"}, "sample  ethanol", 1},
        {"at moves np", {"at=2"}, "np      8000", 1},
        {"sw moves at", {"sw=2000"}, "at      2.048", 1},
        {"np moves at", {"np=2000"}, "at      0.5", 1},
        {"p1 follows pw until set", {"pw=3"}, "p1      6", 1},
        {"p1 once set stays", {"p1=5", "pw=2"}, "p1      5", 1},
        {"an array", {"array d2=0.1,1,10"}, "d2      0.1,1,10", 3},
        {"an array of pw carries p1", {"array pw = 1, 2"}, "p1      2,4", 2},
        {"setting the arrayed parameter ends the array", {"array d2=1,2", "d2=3"}, "d2      3", 1},
        {"another parameter keeps the array", {"array d2=1,2", "nt=4"}, "d2      1,2", 2},
        {"the largest array", {"array nt=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,"
                               "29,30,31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,"
                               "57,58,59,60,61,62,63,64"},
         "nt      1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,"
         "36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60,61,62,63,64",
         64},
        {"range ends", {"gain=0", "gain=60"}, "gain    60", 1},
        {"negative offset", {"tof=-250.5"}, "tof     -250.5", 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        LabParameters p;
        for (const char* line : r.typed) {
            // Each line is read against the parameters the previous line left, so in "p1=5" then
            // "pw=2" the second line meets a p1 already set and leaves it at 5.
            const LabCommand c = ReadLabCommand(line, p);
            ASSERT_EQ(c.kind, LabCommandKind::Set) << c.message;
            EXPECT_EQ(c.message, "");
            // ReadLabCommand hands back new parameters rather than changing p, so they must be
            // copied back for the next line to see them.
            p = c.parameters;
        }
        const std::vector<std::string> lines = LabParameterLines(p);
        // The line only has to appear somewhere in the list, so a row checks the parameter it
        // names and nothing else.
        EXPECT_NE(std::find(lines.begin(), lines.end(), r.line), lines.end()) << r.line;
        EXPECT_EQ(ArrayElements(p), r.elements);
    }
}

TEST(LabCommand, ReadsTheActions)
{
    // Actions are read whatever their case and the blanks around them, and "ga" reads as Go just
    // as "go" does.
    const struct {
        const char* line;
        LabCommandKind kind;
    } rows[] = {{"go", LabCommandKind::Go},       {"ga", LabCommandKind::Go},     {" GO ", LabCommandKind::Go},
                {"stop", LabCommandKind::Stop},   {"wft", LabCommandKind::Wft},   {"aph", LabCommandKind::Aph},
                {"fit", LabCommandKind::Fit},     {"clear", LabCommandKind::Clear}};
    for (const auto& r : rows) {
        const LabCommand c = ReadLabCommand(r.line, LabParameters{});
        EXPECT_EQ(c.kind, r.kind) << r.line;
        EXPECT_EQ(c.message, "") << r.line;
    }
}

// Every line the Lab cannot use: a message that says what is wrong and what
// is expected, and the parameters as they were.
TEST(LabCommand, RefusesWithAMessageAndChangesNothing)
{
    // Messages are compared as whole strings. The range quoted for at follows from np and sw: 16
    // points over sw 4000 Hz is 0.004 s, and 65536 points over 4000 Hz is 16.384 s.
    const struct {
        const char* name;
        const char* line;
        const char* message;
    } rows[] = {
        {"gain above its range", "gain=70", "gain must be a number from 0 to 60 dB"},
        {"a unit after the number", "pw=3us", "pw must be a number from 0 to 1000 us"},
        {"no number", "d1=abc", "d1 must be a number from 0 to 3600 s"},
        {"nothing after =", "tof=", "tof must be a number from -10000 to 10000 Hz"},
        {"past the largest double", "d1=1e999", "d1 must be a number from 0 to 3600 s"},
        {"an exponent without digits", "d1=1e", "d1 must be a number from 0 to 3600 s"},
        {"two points", "sw=1.2.3", "sw must be a number from 100 to 100000 Hz"},
        {"blanks inside", "nt=1 6", "nt must be a whole number from 1 to 100000"},
        {"a fraction of a scan", "nt=2.5", "nt must be a whole number from 1 to 100000"},
        {"negative phase past its range", "rp=-4000", "rp must be a number from -3600 to 3600 degrees"},
        {"fn not a power of two", "fn=1000", "fn must be a power of two from 256 to 262144"},
        {"np too small", "np=8", "np must be a whole number from 16 to 65536"},
        {"at past np's range", "at=100",
         "at must be a number from 0.004 to 16.384 s (np = at x sw, from 16 to 65536 points at sw 4000 Hz)"},
        {"an unknown sequence", "seq=hahn", "seq must be one of onepulse, ir, echo, cpmg"},
        {"an unknown sample", "sample=benzene", "sample must be water or ethanol"},
        {"an unknown name", "foo=1",
         "unknown parameter foo: the parameters are seq, sample, pw, p1, d1, d2, tau, n, nt, ss, np, sw, at, gain, "
         "tof, lb, fn, rp, lp"},
        {"no name", "=3", "a name is missing before \"=\": type name=value, array name=v1,v2,..., go, stop, wft, aph, "
                          "fit or clear"},
        {"two words before =", "p w=3", "\"p w\" is not one name: type name=value, array name=v1,v2,..., go, stop, "
                                        "wft, aph, fit or clear"},
        {"an unknown word", "shim", "\"shim\" is not a command: type name=value, array name=v1,v2,..., go, stop, wft, "
                                    "aph, fit or clear"},
        {"an empty line", "   ", "the command line is empty: type name=value, array name=v1,v2,..., go, stop, wft, "
                                 "aph, fit or clear"},
        {"a name alone", "pw", "pw needs a value: for example pw=1"},
        {"an array of one value", "array pw=3",
         "an array needs at least two values, separated by commas, for example array pw=1,2"},
        {"array without values", "array pw", "array needs name=values: for example array pw=1,2,3,4"},
        {"array without a name", "array =1,2", "array needs a parameter name: for example array pw=1,2,3,4"},
        {"an array of a parameter that cannot be", "array np=1024,2048",
         "np cannot be arrayed: the parameters that can be arrayed are pw, p1, d1, d2, tau, nt, gain and tof"},
        {"an array of an unknown name", "array foo=1,2",
         "unknown parameter foo: the parameters are seq, sample, pw, p1, d1, d2, tau, n, nt, ss, np, sw, at, gain, "
         "tof, lb, fn, rp, lp"},
        {"an array value out of range", "array gain=10,70",
         "array gain: \"70\" is refused; gain must be a number from 0 to 60 dB"},
        {"an empty array value", "array d2=1,,2", "array d2: a value is missing; d2 must be a number from 0 to 3600 s"},
        {"too many values", "array nt=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,"
                            "31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50,51,52,53,54,55,56,57,58,59,60,"
                            "61,62,63,64,65",
         "an array has at most 64 values"},
    };
    LabParameters current;
    // An array of d2 is already in place, so each refusal below must also leave an existing array
    // untouched, not only plain values.
    ASSERT_EQ(ArrayLabParameter(current, "d2", "1,2"), "");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const LabCommand c = ReadLabCommand(r.line, current);
        EXPECT_EQ(c.kind, LabCommandKind::Refused);
        EXPECT_EQ(c.message, r.message);
        // The parameters returned with a refusal must print exactly as current did, which is how
        // the test sees that nothing changed.
        EXPECT_EQ(LabParameterLines(c.parameters), LabParameterLines(current));
    }
}

TEST(LabParameters, ARefusedValueLeavesEveryParameterAsItWas)
{
    LabParameters p;
    ASSERT_EQ(SetLabParameter(p, "pw", "3"), "");
    // Both a plain value (pw) and an array (tau) are set first, so a refusal through either entry
    // point must leave both as they were.
    ASSERT_EQ(ArrayLabParameter(p, "tau", "0.01,0.02"), "");
    const std::vector<std::string> before = LabParameterLines(p);
    const struct {
        const char* name;
        const char* text;
    } rows[] = {{"pw", "-1"}, {"pw", "nan"}, {"tau", "1e999"}, {"at", "0"}, {"fn", "0"}, {"p1", "2000"}, {"seq", ""}};
    for (const auto& r : rows) {
        EXPECT_NE(SetLabParameter(p, r.name, r.text), "") << r.name << "=" << r.text;
        // Appending ",1" makes the bad text the first of two values, so ArrayLabParameter must
        // refuse the whole array because of that one value.
        EXPECT_NE(ArrayLabParameter(p, r.name, std::string(r.text) + ",1"), "") << r.name;
        EXPECT_EQ(LabParameterLines(p), before) << r.name << "=" << r.text;
    }
}

TEST(LabParameters, AnElementTakesItsArrayedValue)
{
    LabParameters p;
    ASSERT_EQ(ArrayLabParameter(p, "pw", "1,3"), "");
    // Element 1 is the second run of the array: pw takes 3, p1 follows it to 6 while p1 has not
    // been set, and arrayName is empty because a single element holds no array.
    const LabParameters second = ElementParameters(p, 1);
    EXPECT_EQ(second.pw, 3);
    EXPECT_EQ(P1Of(second), 6);
    EXPECT_EQ(second.arrayName, "");
    // Once p1 is typed it no longer follows pw, so element 1 keeps p1 at 5 although its pw is 3.
    ASSERT_EQ(SetLabParameter(p, "p1", "5"), "");
    EXPECT_EQ(P1Of(ElementParameters(p, 1)), 5);
}

TEST(IsWhollyNumber, FollowsTheNumberRuleToTheEnd)
{
    const struct {
        const char* text;
        bool want;
    } rows[] = {{"1", true},   {" -2.5 ", true}, {".5", true},    {"5.", true},  {"1e-3", true}, {"+1E+2", true},
                {"", false},   {".", false},     {"1e", false},   {"1 2", false}, {"3us", false}, {"--1", false},
                {"1e+", false}, {"0x10", false}, {"inf", false},  {"1,5", false}};
    // The accepted form is an optional sign, digits with a point allowed on either side but not
    // alone, and an exponent only with digits; blanks around it pass, while blanks inside, units,
    // hex, inf and a decimal comma do not.
    for (const auto& r : rows) EXPECT_EQ(IsWhollyNumber(r.text), r.want) << '"' << r.text << '"';
}

}  // namespace
