// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One language's catalogue as msgfmt compiles it (the GNU .mo format), read
// in place from the bytes built into the program, and the catalogues the
// build put there.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Catalogue {
public:
    // Reads a .mo file; an empty catalogue, and a reason in Error(), for bytes
    // that are not one.
    explicit Catalogue(std::span<const unsigned char> bytes);

    const std::string& Error() const { return error_; }
    std::size_t Size() const { return entries_.size(); }

    // The translation of a text, of a text with a plural form for a count.
    std::optional<std::string_view> Find(std::string_view english) const;
    std::optional<std::string_view> FindPlural(std::string_view singular, unsigned long n) const;

    // Each entry: its English (singular) text and all its translated forms.
    struct Entry {
        std::string_view english;
        std::string_view englishPlural;
        std::vector<std::string_view> forms;
    };
    std::vector<Entry> Entries() const;

    // The header's Plural-Forms rule, as the catalogue says it.
    const std::string& PluralRule() const { return pluralRule_; }

private:
    struct Strings {
        std::string_view englishPlural;
        std::string_view translation;  // the forms, separated by NUL
    };
    std::unordered_map<std::string_view, Strings> entries_;
    std::string pluralRule_ = "nplurals=2; plural=(n != 1);";
    std::string error_;
};

// Which form of a plural a Plural-Forms expression picks for n: the C
// expression of gettext's headers (n, numbers, ! * / % + - < > <= >= == !=
// && || ?: and brackets). Nullopt for an expression it cannot read.
std::optional<unsigned long> PluralForm(std::string_view rule, unsigned long n);

// A catalogue compiled into the program by the build.
struct EmbeddedCatalogue {
    const char* code;
    std::span<const unsigned char> bytes;
};
std::span<const EmbeddedCatalogue> EmbeddedCatalogues();
