/*
 * Checks the built-in lists and texts in English and Japanese and the choice between the two
 * languages. Expected texts are compared literally, so a changed resource needs a change here.
 * Language detection reads process-wide environment variables, so its tests run in a fixture that
 * saves them beforehand and puts them back afterwards.
 */
#include "store/Resources.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace ledgora {
namespace {

using Names = std::vector<std::string>;

TEST(Resources, DefaultListsOfBothLanguages) {
    // The vectors are compared whole, so order counts as well as wording. Both languages list
    // their nine categories in parallel, from food to income.
    EXPECT_EQ(defaultCategoryList(Language::English),
              (Names{"Food", "Household Goods", "Utilities", "Housing", "Transport",
                     "Phone & Internet", "Health", "Entertainment", "Income"}));
    EXPECT_EQ(defaultCategoryList(Language::Japanese),
              (Names{"食費", "日用品", "水道光熱費", "住居費", "交通費", "通信費", "医療費",
                     "娯楽費", "収入"}));
    EXPECT_EQ(defaultPaywayList(Language::English),
              (Names{"Cash", "Credit Card", "Debit Card", "Bank Transfer", "E-Money"}));
    EXPECT_EQ(defaultPaywayList(Language::Japanese),
              (Names{"現金", "クレジットカード", "デビットカード", "銀行振込", "電子マネー"}));
}

TEST(Resources, LocalizedTexts) {
    // The table, the key and the language together select a text; each row checks one such
    // combination.
    struct Case {
        Language language;
        const char* table;
        const char* key;
        const char* expected;
    };
    // An empty table name gives the same text as Localizable. The tables are separate, so a key is
    // found only under its own table and a miss in either part returns the fallback.
    const Case cases[] = {
        {Language::English, "", "DataFolderName", "Ledgora Data"},
        {Language::English, "Localizable", "DataFolderName", "Ledgora Data"},
        {Language::English, "StringUtility", "Space Character", " "},
        {Language::English, "StringUtility", "Kuten Character", ","},
        {Language::English, "StringUtility", "Minus Character", "-"},
        {Language::English, "StringUtility", "Tilde Character", "~"},
        {Language::English, "NumberUtility", "Multiple Character", "\u00d7"},
        {Language::Japanese, "", "DataFolderName", "Ledgora データ"},
        {Language::Japanese, "StringUtility", "Space Character", "\u3000"},
        {Language::Japanese, "StringUtility", "Kuten Character", "、"},
        {Language::Japanese, "StringUtility", "Minus Character", "\uff0d"},
        {Language::Japanese, "StringUtility", "Tilde Character", "\u301c"},
        {Language::Japanese, "NumberUtility", "Multiple Character", "\u00d7"},
        // A key of another table is not found in this one.
        {Language::English, "", "Space Character", "fallback"},
        {Language::English, "StringUtility", "DataFolderName", "fallback"},
        {Language::Japanese, "NoSuchTable", "DataFolderName", "fallback"},
        {Language::Japanese, "StringUtility", "No Such Key", "fallback"},
    };
    // Both localizers are alive at once and are queried in turn, which would fail if the language
    // were kept in shared state.
    const ResourceLocalizer english(Language::English);
    const ResourceLocalizer japanese(Language::Japanese);
    EXPECT_EQ(english.language(), Language::English);
    EXPECT_EQ(japanese.language(), Language::Japanese);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "/" + c.key);
        const Localizer& localizer = c.language == Language::Japanese ? japanese : english;
        // The fallback is a word that none of the resources under test contains, so a failed
        // lookup cannot pass for a found text.
        EXPECT_EQ(localizer.text(c.table, c.key, "fallback"), c.expected);
    }
    // With no fallback given, a missing text comes back as its key.
    EXPECT_EQ(japanese.text("StringUtility", "No Such Key"), "No Such Key");
}

// setenv and unsetenv change the whole process, so without the restore a failed or finished test
// would alter the language seen by later ones.
class LanguageFromEnvironment : public testing::Test {
protected:
    static constexpr std::array<const char*, 4> kVariables = {"LC_ALL", "LC_MESSAGES", "LANG",
                                                              "LANGUAGE"};

    void SetUp() override {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            const char* value = std::getenv(kVariables[i]);
            // The value is copied because the pointer from getenv may become invalid once the
            // variable is set again. Unset and empty are kept apart, since an empty variable must
            // be restored as empty and not removed.
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            // A variable that was unset before yields a null pointer here, which makes assign()
            // remove it.
            assign(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    // A null value means unset. Existing values are overwritten.
    static void assign(const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // Entry i belongs to kVariables[i], so the two arrays must have the same length and order.
    std::array<std::optional<std::string>, 4> saved_;
};

TEST_F(LanguageFromEnvironment, FollowsTheMessageLocale) {
    // A null pointer stands for an unset variable and an empty string for one that is set but
    // empty; the table needs both.
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        Language expected;
    };
    const auto en = Language::English;
    const auto ja = Language::Japanese;
    // The first non-empty one of LC_ALL, LC_MESSAGES and LANG gives the locale, so an empty LC_ALL
    // with a Japanese LC_MESSAGES and an English LANG gives Japanese. LANGUAGE then overrides it
    // with its first non-empty entry, unless the locale is C, POSIX or not set. The language code
    // must match whole: jam_XX is not Japanese, although it begins with ja.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, en},
        {"ja_JP.UTF-8", nullptr, nullptr, nullptr, ja},
        {nullptr, nullptr, "en_US", nullptr, en},
        {nullptr, nullptr, "ja", nullptr, ja},
        {nullptr, nullptr, "ja_JP.eucJP", nullptr, ja},
        {nullptr, nullptr, "ja.UTF-8@x", nullptr, ja},
        {nullptr, nullptr, "jam_XX", nullptr, en},
        {"C", nullptr, "ja", nullptr, en},
        {"en_US.UTF-8", "ja_JP.UTF-8", nullptr, nullptr, en},
        {"", "ja_JP.UTF-8", "en_US.UTF-8", nullptr, ja},
        {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", nullptr, en},
        {nullptr, "", "ja_JP.UTF-8", nullptr, ja},
        {nullptr, nullptr, "en_US.UTF-8", "ja:en", ja},
        {nullptr, nullptr, "ja_JP.UTF-8", "en_US:ja", en},
        {nullptr, nullptr, "en_US.UTF-8", ":ja_JP", ja},
        {nullptr, nullptr, "en_US.UTF-8", "", en},
        // LANGUAGE is ignored in the C locale.
        {nullptr, nullptr, "C", "ja", en},
        {"POSIX", nullptr, nullptr, "ja", en},
        {nullptr, nullptr, "C.UTF-8", "ja", en},
        {nullptr, nullptr, nullptr, "ja", en},
    };
    for (const Case& c : cases) {
        // Null pointers are replaced by a word, because streaming a null C string is undefined.
        SCOPED_TRACE(testing::Message()
                     << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
                     << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "(unset)")
                     << " LANG=" << (c.lang ? c.lang : "(unset)")
                     << " LANGUAGE=" << (c.language ? c.language : "(unset)"));
        // All four variables are assigned for each row, so nothing carries over from the row
        // before or from the user's own settings.
        assign("LC_ALL", c.lcAll);
        assign("LC_MESSAGES", c.lcMessages);
        assign("LANG", c.lang);
        assign("LANGUAGE", c.language);
        EXPECT_EQ(languageFromEnvironment(), c.expected);
    }
}

}  // namespace
}  // namespace ledgora
