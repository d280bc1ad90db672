// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Translation.h"

#include "state/Catalogue.h"
#include "state/Characters.h"

#include <algorithm>
#include <memory>

namespace {

const Language kPseudoLanguage{"en_XA", "[Ƥšéûđô]", false};

struct InUse {
    const Language* language = nullptr;
    std::unique_ptr<Catalogue> catalogue;  // none for English
};

InUse& Current()
{
    static InUse current{&Languages().front(), nullptr};
    return current;
}

// A wish as a catalogue name would spell it: "pt-BR" and "pt_BR.UTF-8" both
// give "pt_br"; scripts of Chinese name their region (Hans is the mainland's).
std::string Normalised(std::string_view wish)
{
    std::string tag = AsciiLower(wish.substr(0, std::min(wish.find('.'), wish.find('@'))));
    std::replace(tag.begin(), tag.end(), '-', '_');
    if (tag.rfind("zh_hans", 0) == 0) return "zh_cn";
    return tag;
}

const Language* ByCode(std::string_view code)
{
    const std::string wanted = AsciiLower(code);
    for (const Language& l : Languages()) {
        if (AsciiLower(l.code) == wanted) return &l;
    }
    return wanted == AsciiLower(kPseudoLanguage.code) ? &kPseudoLanguage : nullptr;
}

}  // namespace

const std::vector<Language>& Languages()
{
    static const std::vector<Language> all = {
        {"en", "English", false},        {"de", "Deutsch", false},           {"es", "Español", false},
        {"fr", "Français", false},       {"pt_BR", "Português (Brasil)", false},
        {"zh_CN", "中文（简体）", false}, {"ja", "日本語", false},             {"ar", "العربية", true},
    };
    return all;
}

const Language& CurrentLanguage()
{
    return *Current().language;
}

bool SetLanguage(std::string_view code)
{
    const Language* language = ByCode(code);
    if (!language) return false;
    std::unique_ptr<Catalogue> catalogue;
    if (language->code != "en") {
        for (const EmbeddedCatalogue& embedded : EmbeddedCatalogues()) {
            if (embedded.code == language->code) catalogue = std::make_unique<Catalogue>(embedded.bytes);
        }
        if (!catalogue || !catalogue->Error().empty()) return false;
    }
    Current() = {language, std::move(catalogue)};
    return true;
}

std::optional<std::string> LanguageCode(std::string_view wish)
{
    const std::string tag = Normalised(wish);
    if (tag == "c" || tag == "posix") return "en";
    if (const Language* exact = ByCode(tag)) return exact->code;
    // A region we have no catalogue for takes its language's: de_AT is
    // German, pt_PT Brazil's Portuguese, zh_TW simplified Chinese.
    const std::string language = tag.substr(0, tag.find('_'));
    for (const Language& l : Languages()) {
        if (AsciiLower(l.code.substr(0, l.code.find('_'))) == language) return l.code;
    }
    return std::nullopt;
}

std::string MatchLanguage(const std::vector<std::string>& wishes)
{
    for (const std::string& wish : wishes) {
        if (auto code = LanguageCode(wish)) return *code;
    }
    return "en";
}

std::vector<std::string> LanguageWishes(std::string_view colonList, const std::vector<std::string>& more)
{
    std::vector<std::string> wishes;
    for (std::size_t at = 0; at <= colonList.size();) {
        const std::size_t end = std::min(colonList.find(':', at), colonList.size());
        if (end > at) wishes.emplace_back(colonList.substr(at, end - at));
        at = end + 1;
    }
    for (const std::string& wish : more) {
        if (!wish.empty()) wishes.push_back(wish);
    }
    return wishes;
}

std::string Tr(std::string_view english)
{
    const Catalogue* catalogue = Current().catalogue.get();
    if (catalogue) {
        if (const auto found = catalogue->Find(english)) return std::string(*found);
    }
    return std::string(english);
}

std::string TrN(std::string_view singular, std::string_view plural, unsigned long n)
{
    const Catalogue* catalogue = Current().catalogue.get();
    if (catalogue) {
        if (const auto found = catalogue->FindPlural(singular, n)) return std::string(*found);
    }
    return std::string(n == 1 ? singular : plural);
}

std::string Format(std::string_view pattern, const std::vector<std::string>& values)
{
    std::string text;
    text.reserve(pattern.size() + 16 * values.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto k = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (k < values.size()) {
                text += values[k];
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}
