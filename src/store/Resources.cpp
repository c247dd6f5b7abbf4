/*
 * Picks English or Japanese from the environment and serves default name lists and interface texts
 * from embedded property lists. The lists are parsed afresh on each call, while ResourceLocalizer
 * parses its tables once, on construction, and then answers from its own copies. Data that cannot
 * be parsed or has an unexpected shape yields empty lists or the caller's fallback text, not an
 * error.
 */
#include "store/Resources.h"

#include "store/PropertyList.h"

#include <cstdlib>
#include <span>

namespace ledgora {

namespace resources {
// The default lists are read as arrays of strings, and Localizable as a dictionary of tables, each
// a dictionary of texts.
std::string_view en_DefaultCategory();
std::string_view en_DefaultPayway();
std::string_view en_Localizable();
std::string_view ja_DefaultCategory();
std::string_view ja_DefaultPayway();
std::string_view ja_Localizable();
}  // namespace resources

namespace {

constexpr std::string_view kDefaultTable = "Localizable";

// Unset and empty variables look the same to callers. The view points into the environment, so it
// must not be kept across a change to it.
std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

bool isCLocale(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// The third character keeps out longer language codes: "ja" and "ja_JP.UTF-8" match, "jam" does
// not. The size test runs first, so index 2 exists when it is read.
bool isJapanese(std::string_view locale) {
    return locale.starts_with("ja") &&
           (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@');
}

// Resources are compiled in, so a parse failure is a build fault that the tests catch; the
// callers then get empty lists rather than a crash.
PlistValue parseResource(std::string_view bytes) {
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size());
    auto parsed = parsePropertyList(data);
    // The fallback is an empty dictionary, so asArray gives null for it and asDict gives no
    // tables.
    return parsed ? std::move(parsed.value()) : PlistValue();
}

std::vector<std::string> stringList(std::string_view bytes) {
    std::vector<std::string> names;
    const PlistValue list = parseResource(bytes);
    if (const PlistArray* items = list.asArray()) {
        for (const PlistValue& item : *items) {
            if (const std::string* name = item.asString()) {
                names.push_back(*name);
            }
        }
    }
    return names;
}

}  // namespace

// The first non-empty variable sets the locale, and LANGUAGE may override it unless that locale is
// empty or a C locale. LANG=en_US.UTF-8 with LANGUAGE=ja:en gives Japanese; LANG=C with
// LANGUAGE=ja gives English.
Language languageFromEnvironment() {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.empty()) {
            break;
        }
    }
    if (!isCLocale(locale)) {
        std::string_view languages = variable("LANGUAGE");
        while (!languages.empty()) {
            const std::size_t colon = languages.find(':');
            const std::string_view first = languages.substr(0, colon);
            // Empty items are skipped, so ":ja" selects ja. Only the first non-empty item counts:
            // "fr:ja" gives English.
            if (!first.empty()) {
                locale = first;
                break;
            }
            languages =
                colon == std::string_view::npos ? std::string_view() : languages.substr(colon + 1);
        }
    }
    return isJapanese(locale) ? Language::Japanese : Language::English;
}

std::vector<std::string> defaultCategoryList(Language language) {
    return stringList(language == Language::Japanese ? resources::ja_DefaultCategory()
                                                     : resources::en_DefaultCategory());
}

std::vector<std::string> defaultPaywayList(Language language) {
    return stringList(language == Language::Japanese ? resources::ja_DefaultPayway()
                                                     : resources::en_DefaultPayway());
}

// If the root is not a dictionary, no tables are stored and text answers with its fallback.
ResourceLocalizer::ResourceLocalizer(Language language) : language_(language) {
    const PlistValue root = parseResource(
        language == Language::Japanese ? resources::ja_Localizable() : resources::en_Localizable());
    const PlistDict* tables = root.asDict();
    if (!tables) {
        return;
    }
    for (const auto& [tableName, entries] : *tables) {
        const PlistDict* texts = entries.asDict();
        if (!texts) {
            continue;
        }
        Table& table = tables_[tableName];
        for (const auto& [key, value] : *texts) {
            if (const std::string* text = value.asString()) {
                // Copies the text, because the parsed tree is destroyed when the constructor ends.
                table.emplace(key, *text);
            }
        }
    }
}

// A missing table and a missing key both give the fallback. The result is a copy, independent of
// the tables and the arguments.
std::string ResourceLocalizer::text(std::string_view table, std::string_view key,
                                    std::string_view fallback) const {
    const auto found = tables_.find(table.empty() ? kDefaultTable : table);
    if (found == tables_.end()) {
        return std::string(fallback);
    }
    const auto entry = found->second.find(key);
    return entry == found->second.end() ? std::string(fallback) : entry->second;
}

}  // namespace ledgora
