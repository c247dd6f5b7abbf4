/*
 * Turns decoded objects into plain strings, arrays, numbers, data and colours, and packs or
 * unpacks a single colour as a whole archive. The readers check the class first and then the types
 * and number of the object's values; a mismatch gives nullopt, not a partial result.
 * unarchiveColor runs decode, takes the root object and hands it to colorValue, replacing that
 * nullopt with an error message. archiveColor writes the layout colorValue expects: the kind as a
 * char, then the components as floats.
 */
#include "store/typedstream/TypedStream.h"

#include <array>

namespace ledgora::typedstream {

namespace {

constexpr std::uint8_t kNamedColorKind = 6;

// Kinds without a fixed number of float components, the named kind among them, give nullopt, so
// colorValue has to branch off named colours before it asks.
std::optional<std::size_t> componentCount(std::int64_t kind) {
    switch (kind) {
        case 1:
        case 2:
            return 4;
        case 3:
        case 4:
            return 2;
        case 5:
            return 5;
        default:
            return std::nullopt;
    }
}

// True for an empty span, which lets arrayElements accept an array of count 0.
bool allOfType(std::span<const Value> values, char type) {
    for (const Value& value : values) {
        if (value.type != type) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Only the first value is examined; further values do not make the string unreadable.
std::optional<std::string> stringValue(const Object& object) {
    if (!object.isKindOf("NSString") || object.values.empty() || object.values[0].type != '+') {
        return std::nullopt;
    }
    if (const std::string* text = object.values[0].text()) {
        return *text;
    }
    return std::nullopt;
}

std::optional<std::vector<Value>> arrayElements(const Object& object) {
    const std::vector<Value>& values = object.values;
    if (!object.isKindOf("NSArray") || values.empty() || values[0].type != 'i') {
        return std::nullopt;
    }
    const std::optional<std::int64_t> count = values[0].integer();
    // The count has to match what follows it: a count of 2 needs three values in all. The
    // subtraction cannot wrap, because an empty list was turned away above.
    if (!count || *count < 0 || static_cast<std::uint64_t>(*count) != values.size() - 1) {
        return std::nullopt;
    }
    const std::span<const Value> elements(values.begin() + 1, values.end());
    if (!allOfType(elements, '@')) {
        return std::nullopt;
    }
    return std::vector<Value>(elements.begin(), elements.end());
}

std::optional<Number> numberValue(const Object& object) {
    const std::vector<Value>& values = object.values;
    if (!object.isKindOf("NSNumber") || values.size() != 2 || values[0].type != '*') {
        return std::nullopt;
    }
    const std::string* objCType = values[0].text();
    // The number carries its own type code as text, and the value after it must have been archived
    // under that same code: "i" has to be followed by a value of type 'i'.
    if (!objCType || objCType->size() != 1 || values[1].type != (*objCType)[0]) {
        return std::nullopt;
    }
    if (!values[1].integer() && !values[1].real()) {
        return std::nullopt;
    }
    return Number{(*objCType)[0], values[1]};
}

std::optional<Bytes> dataValue(const Object& object) {
    const std::vector<Value>& values = object.values;
    if (!object.isKindOf("NSData") || values.size() != 2 || values[0].type != 'i') {
        return std::nullopt;
    }
    const std::optional<std::int64_t> length = values[0].integer();
    const auto* bytes = std::get_if<Bytes>(&values[1].data);
    // The sign is tested before the cast, since a negative length would otherwise become a huge
    // unsigned one.
    if (!length || !bytes || *length < 0 || static_cast<std::uint64_t>(*length) != bytes->size()) {
        return std::nullopt;
    }
    return *bytes;
}

std::optional<Color> colorValue(const Object& object) {
    const std::vector<Value>& values = object.values;
    if (!object.isKindOf("NSColor") || values.empty() || values[0].type != 'c') {
        return std::nullopt;
    }
    const std::optional<std::int64_t> kind = values[0].integer();
    if (kind == kNamedColorKind) {
        // A catalog colour cannot be looked up here; the colour archived beside its name
        // stands in for it.
        if (values.size() != 4 || !allOfType(std::span(values).subspan(1), '@')) {
            return std::nullopt;
        }
        const Object* fallback = values[3].object();
        // Recursion applies the full checks to the fallback. The result has the fallback's space
        // and components, so archiving it again writes a plain colour without the name.
        return fallback ? colorValue(*fallback) : std::nullopt;
    }
    const std::optional<std::size_t> count = kind ? componentCount(*kind) : std::nullopt;
    // The kind itself is the extra one: kind 3 has 2 components and so needs exactly 3 values.
    if (!count || values.size() != 1 + *count) {
        return std::nullopt;
    }
    Color color;
    // Color::Space shares its numbers with the archived kinds, and archiveColor writes them back
    // unchanged; renumbering the enum would break both directions. Only kinds 1 to 5 get this far.
    color.space = static_cast<Color::Space>(*kind);
    for (std::size_t i = 1; i < values.size(); ++i) {
        const std::optional<double> component = values[i].real();
        if (values[i].type != 'f' || !component) {
            return std::nullopt;
        }
        color.components.push_back(static_cast<float>(*component));
    }
    return color;
}

// The components must not be empty, which encodeFloats asserts, and their number must fit the
// space, or colorValue will refuse the result. Four components go out as one group under the type
// string "ffff".
Bytes archiveColor(const Color& color) {
    constexpr std::array<ClassLink, 2> kChain{{{"NSColor", 0}, {"NSObject", 0}}};
    Encoder encoder;
    encoder.beginObject(kChain);
    encoder.encodeChar(static_cast<std::int8_t>(color.space));
    encoder.encodeFloats(color.components);
    encoder.endObject();
    return encoder.finish();
}

Result<Color> unarchiveColor(std::span<const std::uint8_t> data) {
    Result<Archive> archive = decode(data);
    if (!archive) {
        return archive.error();
    }
    const Object* root = archive->rootObject();
    if (!root) {
        return Error{{}, "the archive holds no root object"};
    }
    // Tested apart from colorValue, whose nullopt would not tell a wrong class from an unreadable
    // colour.
    if (!root->isKindOf("NSColor")) {
        return Error{{}, "the archived object is of class " + root->cls->name + ", not a colour"};
    }
    std::optional<Color> color = colorValue(*root);
    if (!color) {
        return Error{{}, "the archived colour is in a form that cannot be read"};
    }
    return std::move(*color);
}

}  // namespace ledgora::typedstream
