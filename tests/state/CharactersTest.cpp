// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Characters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row pairs a byte string with the character count and the three-character ends that
// CharacterCount, LastCharacters and FirstCharacters must give. In the ill-formed rows, the count
// fixes how many characters each broken run of bytes makes.
struct Row {
    const char* name;
    std::string text;
    std::size_t count;       // characters in the text
    std::string lastThree;   // its last three characters
    std::string firstThree;  // its first three characters
};

// "µ" is two bytes, "€" three, "𝄞" four.
const Row kRows[] = {
    {"ASCII", "abcde", 5, "cde", "abc"},
    {"empty", "", 0, "", ""},
    {"shorter than asked", "ab", 2, "ab", "ab"},
    {"two-byte characters", "2.5\xC2\xB5s", 5, "5\xC2\xB5s", "2.5"},
    {"three- and four-byte", "\xE2\x82\xAC" "1\xF0\x9D\x84\x9E" "2", 4, "1\xF0\x9D\x84\x9E" "2", "\xE2\x82\xAC" "1\xF0\x9D\x84\x9E"},
    {"stray continuation byte", "12\xB5" "34", 5, "\xB5" "34", "12\xB5"},
    {"byte never used", "1\xFF\xFE" "2", 4, "\xFF\xFE" "2", "1\xFF\xFE"},
    {"sequence cut short by the end", "12345\xE2\x82", 6, "45\xE2\x82", "123"},
    {"sequence cut short by an ASCII byte", "\xE2\x82" "9", 2, "\xE2\x82" "9", "\xE2\x82" "9"},
    {"lead byte before a lead byte", "\xC3\xC3\xA9", 2, "\xC3\xC3\xA9", "\xC3\xC3\xA9"},
    {"overlong form", "\xC0\xAF" "7", 3, "\xC0\xAF" "7", "\xC0\xAF" "7"},
    {"surrogate", "\xED\xA0\x80" "7", 4, "\xA0\x80" "7", "\xED\xA0\x80"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", 4, "\x90\x80\x80", "\xF4\x90\x80"},
};

// Asking for as many characters as the row counts must give back the whole text from either end.
// This ties the count to the cutting functions. Asking for none from the end must give an empty
// result, the empty row included.
TEST(Characters, CountsCodePointsAndEachIllFormedPartOnce)
{
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(CharacterCount(r.text), r.count);
        EXPECT_EQ(LastCharacters(r.text, 3), r.lastThree);
        EXPECT_EQ(FirstCharacters(r.text, 3), r.firstThree);
        EXPECT_EQ(std::string(FirstCharacters(r.text, r.count)), r.text);
        EXPECT_EQ(std::string(LastCharacters(r.text, r.count)), r.text);
        EXPECT_EQ(LastCharacters(r.text, 0), "");
    }
}

TEST(Characters, AWellFormedCharacterAfterGarbageIsItself)
{
    // Each prefix is an incomplete or stray byte run. Whatever the run, the last three characters
    // must be exactly the three well-formed characters after it, so reading back from the end
    // never joins the first of them to the garbage before it.
    for (const char* garbage : {"\xE2", "\xF0\x9D", "\xF0\x9D\x84", "\x80", "\xC2"}) {
        SCOPED_TRACE(garbage);
        const std::string tail = "\xC2\xB5" "\xE2\x82\xAC" "\xF0\x9D\x84\x9E";
        EXPECT_EQ(LastCharacters(std::string(garbage) + tail, 3), tail);
    }
}

}  // namespace
