// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The student's language. Every text a student reads or hears is written in
// the sources in English and looked up, whole, in the catalogue of the
// language in use (gettext's .mo files, compiled into the program). English,
// and any language without a catalogue, use the text as it stands, so that
// English is exactly what the program always said.
//
// What is never translated: the program's name, parameter names and typed
// commands (sfrq, pw=3, ga), control names, and numbers, which keep "." as
// their decimal point in every language so that a student types pw=2.5
// everywhere.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Marks a text for the catalogue where it is written, to be translated where
// it is shown (a constant caption, a menu item).
constexpr const char* N_(const char* text) { return text; }

// The text in the language in use; itself when the catalogue has no entry.
std::string Tr(std::string_view english);

// The form of a text for a count: English gives singular for n == 1 and
// plural otherwise; a catalogue gives as many forms as its language has.
std::string TrN(std::string_view singular, std::string_view plural, unsigned long n);

// A sentence with places for values: %1 to %9, in any order a translation
// needs them. Anything else, a lone % too, stays as it is.
std::string Format(std::string_view pattern, const std::vector<std::string>& values);

template <typename... Values>
std::string Format(std::string_view pattern, const Values&... values)
{
    return Format(pattern, std::vector<std::string>{std::string(values)...});
}

struct Language {
    std::string code;    // as the catalogues are named: de, pt_BR, zh_CN; en
    std::string name;    // in the language itself: Deutsch, 中文（简体）
    bool rightToLeft = false;
};

// The languages a student can choose, English first. The pseudo-language
// en_XA, which tests use to find texts that miss the catalogue, is not listed
// but can be chosen by its code.
const std::vector<Language>& Languages();

// The language in use, English at the start.
const Language& CurrentLanguage();

// Uses the catalogue of a language code from Languages() or en_XA; false, and
// nothing changes, for a code with no catalogue.
bool SetLanguage(std::string_view code);

// The language of a catalogue we have for one wish: its code, or nullopt.
std::optional<std::string> LanguageCode(std::string_view wish);

// The best language for a list of wishes in order of preference, each a
// locale or language tag as systems and browsers give them ("de_DE.UTF-8",
// "pt-BR", "zh-Hans-CN", "fr"): the first one we have, by its region or by its
// language alone. English when none is ours, and for C and POSIX.
std::string MatchLanguage(const std::vector<std::string>& wishes);

// Splits a colon-separated list of wishes, as the LANGUAGE variable holds
// them, and adds the single wishes after it, skipping empty ones.
std::vector<std::string> LanguageWishes(std::string_view colonList, const std::vector<std::string>& more);
