// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts are UTF-8, and a character is what the student sees as one: one code
// point, whatever the number of its bytes. Bytes that do not form a
// well-formed character count as one character for each maximal ill-formed
// part (a lead byte with the continuation bytes that may follow it, or a
// byte that cannot start a character), as a text box shows one replacement
// mark for each; so no text is refused, and a well-formed character after
// such bytes is still counted as itself.

// The number of bytes of the character that starts at byte `at` (1 to 4).
std::size_t CharacterBytes(std::string_view text, std::size_t at);

std::size_t CharacterCount(std::string_view text);

// The first (last) `count` characters of a text, or the whole text when it
// has fewer.
std::string_view FirstCharacters(std::string_view text, std::size_t count);
std::string_view LastCharacters(std::string_view text, std::size_t count);

// The text with A to Z as a to z; every other byte as it is (names and
// commands are ASCII, whatever the student's language).
std::string AsciiLower(std::string_view text);
