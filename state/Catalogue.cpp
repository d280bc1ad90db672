// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Catalogue.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr char kPluralSeparator = '\0';

// The expression of a Plural-Forms header, evaluated as it is read: the
// grammar of C's conditional expressions over unsigned long, with n the
// count. Division by zero gives 0 rather than a fault.
class PluralExpression {
public:
    PluralExpression(std::string_view text, unsigned long n) : text_(text), n_(n) {}

    std::optional<unsigned long> Value()
    {
        const unsigned long value = Conditional();
        Blanks();
        if (failed_ || at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    void Blanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n')) ++at_;
    }
    bool Take(std::string_view token)
    {
        Blanks();
        if (text_.substr(at_, token.size()) != token) return false;
        // "<" is not "<=", "!" is not "!=".
        if (token.size() == 1 && (token == "<" || token == ">" || token == "!") && at_ + 1 < text_.size() &&
            text_[at_ + 1] == '=')
            return false;
        at_ += token.size();
        return true;
    }
    unsigned long Conditional()
    {
        const unsigned long test = Or();
        if (!Take("?")) return test;
        const unsigned long yes = Conditional();
        if (!Take(":")) failed_ = true;
        const unsigned long no = Conditional();
        return test ? yes : no;
    }
    unsigned long Or()
    {
        unsigned long value = And();
        while (Take("||")) value = (And() != 0) || value != 0;
        return value;
    }
    unsigned long And()
    {
        unsigned long value = Equality();
        while (Take("&&")) value = (Equality() != 0) && value != 0;
        return value;
    }
    unsigned long Equality()
    {
        unsigned long value = Relation();
        for (;;) {
            if (Take("==")) value = value == Relation();
            else if (Take("!=")) value = value != Relation();
            else return value;
        }
    }
    unsigned long Relation()
    {
        unsigned long value = Sum();
        for (;;) {
            if (Take("<=")) value = value <= Sum();
            else if (Take(">=")) value = value >= Sum();
            else if (Take("<")) value = value < Sum();
            else if (Take(">")) value = value > Sum();
            else return value;
        }
    }
    unsigned long Sum()
    {
        unsigned long value = Product();
        for (;;) {
            if (Take("+")) value += Product();
            else if (Take("-")) value -= Product();
            else return value;
        }
    }
    unsigned long Product()
    {
        unsigned long value = Unary();
        for (;;) {
            if (Take("*")) {
                value *= Unary();
            } else if (Take("/")) {
                const unsigned long d = Unary();
                value = d == 0 ? 0 : value / d;
            } else if (Take("%")) {
                const unsigned long d = Unary();
                value = d == 0 ? 0 : value % d;
            } else {
                return value;
            }
        }
    }
    unsigned long Unary()
    {
        if (Take("!")) return Unary() == 0;
        return Primary();
    }
    unsigned long Primary()
    {
        if (++depth_ > kMaxDepth) {
            failed_ = true;
            return 0;
        }
        Blanks();
        unsigned long value = 0;
        if (Take("(")) {
            value = Conditional();
            if (!Take(")")) failed_ = true;
        } else if (Take("n")) {
            value = n_;
        } else if (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') value = value * 10 + (text_[at_++] - '0');
        } else {
            failed_ = true;
        }
        --depth_;
        return value;
    }

    static constexpr int kMaxDepth = 64;  // brackets nested deeper than any real rule
    std::string_view text_;
    unsigned long n_;
    std::size_t at_ = 0;
    int depth_ = 0;
    bool failed_ = false;
};

// The value of a header field ("Plural-Forms: ...\n"), without its name.
std::string_view HeaderField(std::string_view header, std::string_view name)
{
    for (std::size_t at = 0; at < header.size();) {
        const std::size_t end = std::min(header.find('\n', at), header.size());
        const std::string_view line = header.substr(at, end - at);
        if (line.substr(0, name.size()) == name) return line.substr(name.size());
        at = end + 1;
    }
    return {};
}

std::vector<std::string_view> Forms(std::string_view translation)
{
    std::vector<std::string_view> forms;
    for (std::size_t at = 0;;) {
        const std::size_t end = translation.find(kPluralSeparator, at);
        forms.push_back(translation.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) return forms;
        at = end + 1;
    }
}

}  // namespace

std::optional<unsigned long> PluralForm(std::string_view rule, unsigned long n)
{
    const std::size_t plural = rule.find("plural=");
    if (plural == std::string_view::npos) return std::nullopt;
    std::string_view expression = rule.substr(plural + 7);
    if (const std::size_t end = expression.find(';'); end != std::string_view::npos) expression = expression.substr(0, end);
    return PluralExpression(expression, n).Value();
}

Catalogue::Catalogue(std::span<const unsigned char> bytes)
{
    auto word = [&bytes](std::size_t at) -> std::optional<std::uint32_t> {
        if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
        return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
               static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    };
    // A string of the file: its length and offset in a table; the file keeps
    // a NUL after it, which the length does not count.
    auto text = [&](std::size_t table, std::uint32_t index) -> std::optional<std::string_view> {
        const auto length = word(table + 8ull * index), offset = word(table + 8ull * index + 4);
        if (!length || !offset || *offset > bytes.size() || bytes.size() - *offset <= *length) return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(bytes.data()) + *offset, *length);
    };
    const auto magic = word(0), count = word(8), originals = word(12), translations = word(16);
    if (!magic || *magic != kMagic || !count || !originals || !translations) {
        error_ = "not a little-endian GNU .mo catalogue";
        return;
    }
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto english = text(*originals, i), translation = text(*translations, i);
        if (!english || !translation) {
            error_ = "a string lies outside the catalogue";
            entries_.clear();
            return;
        }
        if (english->empty()) {
            if (const std::string_view rule = HeaderField(*translation, "Plural-Forms:"); !rule.empty()) pluralRule_ = rule;
            continue;
        }
        // A text with a plural keeps both English forms, NUL-separated.
        const std::size_t split = english->find(kPluralSeparator);
        Strings strings{{}, *translation};
        std::string_view singular = *english;
        if (split != std::string_view::npos) {
            singular = english->substr(0, split);
            strings.englishPlural = english->substr(split + 1);
        }
        entries_.emplace(singular, strings);
    }
}

std::optional<std::string_view> Catalogue::Find(std::string_view english) const
{
    const auto entry = entries_.find(english);
    if (entry == entries_.end() || entry->second.translation.empty()) return std::nullopt;
    return Forms(entry->second.translation).front();
}

std::optional<std::string_view> Catalogue::FindPlural(std::string_view singular, unsigned long n) const
{
    const auto entry = entries_.find(singular);
    if (entry == entries_.end() || entry->second.translation.empty()) return std::nullopt;
    const std::vector<std::string_view> forms = Forms(entry->second.translation);
    const std::optional<unsigned long> form = PluralForm(pluralRule_, n);
    if (!form || *form >= forms.size()) return std::nullopt;
    return forms[*form];
}

std::vector<Catalogue::Entry> Catalogue::Entries() const
{
    std::vector<Entry> all;
    for (const auto& [english, strings] : entries_) all.push_back({english, strings.englishPlural, Forms(strings.translation)});
    return all;
}
