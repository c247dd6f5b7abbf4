#pragma once

#include "calc/Localizer.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ledgora {

// The languages whose default lists and texts are shipped.
enum class Language { English, Japanese };

// The language of the user's messages, chosen from the environment as the C library chooses
// a message locale: LC_ALL, else LC_MESSAGES, else LANG (the first that is not empty), with the
// first entry of LANGUAGE taking precedence unless that locale is the C locale. "ja" and
// "ja_JP..." give Japanese, anything else English.
Language languageFromEnvironment();

// The category list a new settings dictionary starts with; its last entry is the income category.
std::vector<std::string> defaultCategoryList(Language language);
// The payment methods a new settings dictionary starts with.
std::vector<std::string> defaultPaywayList(Language language);

// Answers the core's texts from the shipped tables of one language. The table "" is the
// default table, "Localizable".
class ResourceLocalizer final : public Localizer {
public:
    explicit ResourceLocalizer(Language language);

    std::string text(std::string_view table, std::string_view key,
                     std::string_view fallback) const override;
    using Localizer::text;

    Language language() const { return language_; }

private:
    using Table = std::map<std::string, std::string, std::less<>>;

    Language language_;
    std::map<std::string, Table, std::less<>> tables_;
};

}  // namespace ledgora
