// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Catalogue.h"
#include "state/Translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

class TranslationTest : public ::testing::Test {
protected:
    void TearDown() override { SetLanguage("en"); }
};

std::span<const unsigned char> BytesOf(const std::string& code)
{
    for (const EmbeddedCatalogue& c : EmbeddedCatalogues()) {
        if (c.code == code) return c.bytes;
    }
    return {};
}

std::set<std::string> Places(std::string_view text)
{
    std::set<std::string> places;
    const std::string s(text);
    static const std::regex place("%[1-9]");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), place); it != std::sregex_iterator(); ++it) places.insert(it->str());
    return places;
}

struct PluralCase {
    const char* name;
    const char* rule;
    unsigned long n;
    std::optional<unsigned long> form;
};

class PluralFormTest : public ::testing::TestWithParam<PluralCase> {};

TEST_P(PluralFormTest, PicksTheFormTheRuleSays)
{
    const PluralCase& c = GetParam();
    EXPECT_EQ(PluralForm(c.rule, c.n), c.form);
}

constexpr const char* kArabic =
    "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);";
const std::string kDeep = "nplurals=2; plural=" + std::string(200, '(') + "n" + std::string(200, ')') + ";";

INSTANTIATE_TEST_SUITE_P(
    Rules, PluralFormTest,
    ::testing::Values(PluralCase{"GermanOne", "nplurals=2; plural=(n != 1);", 1, 0},
                      PluralCase{"GermanNone", "nplurals=2; plural=(n != 1);", 0, 1},
                      PluralCase{"GermanMany", "nplurals=2; plural=(n != 1);", 7, 1},
                      PluralCase{"FrenchNoneIsSingular", "nplurals=2; plural=(n > 1);", 0, 0},
                      PluralCase{"FrenchTwo", "nplurals=2; plural=(n > 1);", 2, 1},
                      PluralCase{"JapaneseOneForm", "nplurals=1; plural=0;", 5, 0},
                      PluralCase{"ArabicZero", kArabic, 0, 0}, PluralCase{"ArabicOne", kArabic, 1, 1},
                      PluralCase{"ArabicTwo", kArabic, 2, 2}, PluralCase{"ArabicFew", kArabic, 10, 3},
                      PluralCase{"ArabicMany", kArabic, 99, 4}, PluralCase{"ArabicHundred", kArabic, 100, 5},
                      PluralCase{"ArabicFewAgain", kArabic, 103, 3},
                      PluralCase{"OperatorsAndSpaces", "plural= ! (n % 3) * 2 + (n <= 4) - (n >= 9) ;", 6, 2},
                      PluralCase{"DivisionByZeroIsZero", "plural=n / 0 + n % 0;", 5, 0},
                      PluralCase{"UnclosedBracket", "plural=(n != 1;", 1, std::nullopt},
                      PluralCase{"MissingElse", "plural=n ? 1;", 1, std::nullopt},
                      PluralCase{"UnknownWord", "plural=m;", 1, std::nullopt},
                      PluralCase{"Trailing", "plural=n 1;", 1, std::nullopt},
                      PluralCase{"NoRule", "nplurals=2;", 1, std::nullopt},
                      PluralCase{"TooDeep", kDeep.c_str(), 1, std::nullopt}),
    [](const ::testing::TestParamInfo<PluralCase>& row) { return std::string(row.param.name); });

TEST(CatalogueTest, BytesThatAreNoCatalogueGiveAnEmptyOneAndSaySo)
{
    const auto real = BytesOf("de");
    ASSERT_FALSE(real.empty());
    std::vector<unsigned char> badOffset(real.begin(), real.end());
    badOffset[12] = badOffset[13] = badOffset[14] = badOffset[15] = 0xff;  // the table of English texts
    std::vector<unsigned char> longString(real.begin(), real.end());
    // The first English text's length, made to run past the end.
    const std::size_t originals = longString[12] | longString[13] << 8;
    longString[originals + 8 + 3] = 0x7f;
    const std::vector<std::vector<unsigned char>> cases = {
        {}, {0x95, 0x04, 0x12, 0xde}, std::vector<unsigned char>(real.begin(), real.begin() + 30), badOffset, longString};
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Catalogue catalogue(cases[k]);
        EXPECT_FALSE(catalogue.Error().empty()) << "case " << k;
        EXPECT_EQ(catalogue.Size(), 0u) << "case " << k;
        EXPECT_EQ(catalogue.Find("Help"), std::nullopt);
    }
}

TEST(FormatTest, PutsEachValueInItsPlace)
{
    EXPECT_EQ(Format("FID: %1 s of %2 s acquired", "0.2", "30"), "FID: 0.2 s of 30 s acquired");
    EXPECT_EQ(Format("%2 before %1, %1 again", "a", "b"), "b before a, a again");
    EXPECT_EQ(Format("decayed to %1% of its start", "50"), "decayed to 50% of its start");
    EXPECT_EQ(Format("100 % sure, %0 and %3 stay", "x"), "100 % sure, %0 and %3 stay");
    EXPECT_EQ(Format("a value that says %2 is not read again: %1", "%2", "no"), "a value that says no is not read again: %2");
    EXPECT_EQ(Format("ends in %"), "ends in %");
}

struct WishCase {
    const char* wish;
    std::optional<std::string> code;
};

TEST(LanguageChoiceTest, AWishFindsOurLanguageByRegionOrLanguage)
{
    const std::vector<WishCase> cases = {
        {"de", "de"},           {"de_DE.UTF-8", "de"},     {"de-AT", "de"},       {"pt-BR", "pt_BR"},
        {"pt_PT", "pt_BR"},     {"zh-Hans-CN", "zh_CN"},   {"zh_TW", "zh_CN"},    {"ZH-cn", "zh_CN"},
        {"ja_JP.eucJP", "ja"},  {"ar_EG.UTF-8", "ar"},     {"fr_CA@euro", "fr"},  {"en_US.UTF-8", "en"},
        {"en-XA", "en_XA"},     {"C", "en"},               {"POSIX", "en"},       {"C.UTF-8", "en"},
        {"sv_SE", std::nullopt}, {"", std::nullopt},       {"xx", std::nullopt},
    };
    for (const WishCase& c : cases) EXPECT_EQ(LanguageCode(c.wish), c.code) << '"' << c.wish << '"';
    EXPECT_EQ(MatchLanguage({"sv_SE", "nb", "fr_BE", "de"}), "fr");
    EXPECT_EQ(MatchLanguage({"sv_SE"}), "en");
    EXPECT_EQ(MatchLanguage({}), "en");
    EXPECT_EQ(LanguageWishes("sv::fr_FR:", {"", "de_DE.UTF-8"}), (std::vector<std::string>{"sv", "fr_FR", "de_DE.UTF-8"}));
}

TEST_F(TranslationTest, EnglishIsTheTextAsWrittenAndAnUnknownLanguageChangesNothing)
{
    EXPECT_EQ(CurrentLanguage().code, "en");
    EXPECT_EQ(Tr("Help"), "Help");
    EXPECT_EQ(Tr("a text no catalogue has"), "a text no catalogue has");
    EXPECT_EQ(TrN("one peak", "%1 peaks", 1), "one peak");
    EXPECT_EQ(TrN("one peak", "%1 peaks", 0), "%1 peaks");
    ASSERT_TRUE(SetLanguage("de"));
    EXPECT_NE(Tr("Help"), "Help");
    EXPECT_FALSE(SetLanguage("xx"));
    EXPECT_EQ(CurrentLanguage().code, "de");
    EXPECT_EQ(Tr("a text no catalogue has"), "a text no catalogue has");
    ASSERT_TRUE(SetLanguage("en"));
    EXPECT_EQ(Tr("Help"), "Help");
}

TEST_F(TranslationTest, OnlyArabicReadsRightToLeft)
{
    for (const Language& language : Languages()) {
        ASSERT_TRUE(SetLanguage(language.code)) << language.code;
        EXPECT_EQ(CurrentLanguage().rightToLeft, language.code == "ar") << language.code;
        EXPECT_FALSE(language.name.empty());
    }
    EXPECT_EQ(Languages().front().code, "en");
}

// Every language of the menu translates every text of the pseudo-language,
// which the build makes from the template of all of them, and keeps their
// places for values; its plural rule names a form it has for any count.
TEST(CataloguesTest, EachLanguageTranslatesEveryTextAndKeepsItsPlaces)
{
    const Catalogue all(BytesOf("en_XA"));
    ASSERT_TRUE(all.Error().empty()) << all.Error();
    ASSERT_GT(all.Size(), 100u);
    for (const Language& language : Languages()) {
        if (language.code == "en") continue;
        SCOPED_TRACE(language.code);
        const Catalogue catalogue(BytesOf(language.code));
        ASSERT_TRUE(catalogue.Error().empty()) << catalogue.Error();
        for (const Catalogue::Entry& entry : all.Entries()) {
            const bool plural = !entry.englishPlural.empty();
            const std::vector<std::string_view> forms = [&] {
                for (const Catalogue::Entry& e : catalogue.Entries()) {
                    if (e.english == entry.english) return e.forms;
                }
                return std::vector<std::string_view>{};
            }();
            ASSERT_FALSE(forms.empty() || forms.front().empty()) << "untranslated: " << entry.english;
            for (const std::string_view form : forms) {
                const auto places = Places(form);
                if (plural) {
                    // A form may leave the count out ("one peak"), no other value.
                    const auto allowed = Places(entry.englishPlural);
                    EXPECT_TRUE(std::includes(allowed.begin(), allowed.end(), places.begin(), places.end()))
                        << entry.english << " => " << form;
                } else {
                    EXPECT_EQ(places, Places(entry.english)) << entry.english << " => " << form;
                }
            }
            if (plural) {
                for (unsigned long n = 0; n <= 1000; ++n) {
                    const auto form = PluralForm(catalogue.PluralRule(), n);
                    ASSERT_TRUE(form && *form < forms.size()) << entry.english << ", n = " << n;
                }
            }
        }
    }
}

}  // namespace
