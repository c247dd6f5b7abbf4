#pragma once

#include <string>
#include <string_view>

namespace ledgora {

// Looks up user-visible texts by table and key. The core asks this interface so that the
// command line and the desktop app answer the same key the same way. Tables are named as
// the texts are grouped: "" (the default table), "StringUtility", "NumberUtility", ...
class Localizer {
public:
    virtual ~Localizer() = default;

    // The localised text of `key` in `table`, or `fallback` when the table lacks the key.
    virtual std::string text(std::string_view table, std::string_view key,
                             std::string_view fallback) const = 0;

    // The localised text, falling back to the key's own text.
    std::string text(std::string_view table, std::string_view key) const {
        return text(table, key, key);
    }
};

// A localizer that knows no text: every lookup answers its fallback.
class NullLocalizer final : public Localizer {
public:
    std::string text(std::string_view, std::string_view, std::string_view fallback) const override {
        return std::string(fallback);
    }
    using Localizer::text;
};

}  // namespace ledgora
