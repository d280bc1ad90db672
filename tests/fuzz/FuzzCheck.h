// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A property that every input must keep. When one fails, the fuzzer stops on
// that input and writes it out as a crash file; the message names the
// property and shows the text it failed on, with bytes past ASCII escaped.
[[noreturn]] inline void FuzzPropertyFailed(const char* file, int line, const char* property, std::string_view context)
{
    std::string shown;
    for (const char c : context) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    std::fprintf(stderr, "%s:%d: property failed: %s\n  on \"%s\"\n", file, line, property, shown.c_str());
    std::abort();
}

#define FUZZ_CHECK(condition, context)                                              \
    do {                                                                            \
        if (!(condition)) FuzzPropertyFailed(__FILE__, __LINE__, #condition, context); \
    } while (false)

// Bytes of the input as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}
