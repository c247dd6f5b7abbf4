/*
 * Turns property-list bytes into a PlistValue tree and back, using libplist for both formats.
 * Parsing checks size and format, then runs the matching guard, and only then lets the library
 * build its nodes, which NodeReader copies into values that outlive them. Writing goes the other
 * way: toNode builds a library tree, which is rendered as XML and handed to the atomic file
 * writer. Library trees are held by their root in a PlistHandle. Parse errors carry no path until
 * the file-reading functions fill it in.
 */
#include "store/PropertyList.h"

#include "store/AtomicFile.h"
#include "store/PlistInputGuards.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <unordered_map>

namespace ledgora {

namespace {

// Gathers the call operators of several lambdas into one object, so std::visit picks the lambda by
// the type the variant holds.
template <typename... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// plist_free releases a node with all its children, so a handle belongs on a root only; one on a
// child would free it twice.
struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

Error invalid(std::string cause) {
    return invalidPropertyList(std::move(cause));
}

Error tooDeep() {
    return invalid("containers nested more than " + std::to_string(kMaxPlistNesting) +
                   " levels deep");
}

// --- Conversion between the parser's nodes and PlistValue -----------------------------------

class NodeReader {
public:
    // Here depth is the number of containers already entered: 0 for the root, and items get the
    // depth of the container they sit in. A root array is therefore level 1, 512 nested containers
    // pass, and the 513th is refused.
    std::optional<PlistValue> read(plist_t node, int depth) {
        switch (plist_get_node_type(node)) {
            case PLIST_BOOLEAN: {
                std::uint8_t value = 0;
                plist_get_bool_val(node, &value);
                return PlistValue(value != 0);
            }
            case PLIST_UINT: {
                std::uint64_t value = 0;
                plist_get_uint_val(node, &value);
                // The parser keeps signed integers in the unsigned field bit for bit.
                return PlistValue(static_cast<std::int64_t>(value));
            }
            case PLIST_UID: {
                std::uint64_t value = 0;
                plist_get_uid_val(node, &value);
                return PlistValue(static_cast<std::int64_t>(value));
            }
            case PLIST_REAL: {
                double value = 0;
                plist_get_real_val(node, &value);
                return PlistValue(value);
            }
            case PLIST_DATE: {
                std::int32_t seconds = 0;
                std::int32_t micros = 0;
                plist_get_date_val(node, &seconds, &micros);
                // Joins the two parts into one real: 10 seconds and 500000 microseconds give 10.5.
                return PlistValue(static_cast<double>(seconds) + static_cast<double>(micros) / 1e6);
            }
            case PLIST_STRING: {
                std::uint64_t length = 0;
                const char* text = plist_get_string_ptr(node, &length);
                // The length comes from the library rather than from a terminator, so a NUL inside
                // the string does not cut it short.
                return PlistValue(text ? std::string(text, static_cast<std::size_t>(length))
                                       : std::string());
            }
            case PLIST_DATA: {
                std::uint64_t length = 0;
                const char* data = plist_get_data_ptr(node, &length);
                const auto* begin = reinterpret_cast<const std::uint8_t*>(data);
                return PlistValue(data ? Bytes(begin, begin + length) : Bytes());
            }
            case PLIST_ARRAY:
                return readArray(node, depth + 1);
            case PLIST_DICT:
                return readDict(node, depth + 1);
            // Dictionary keys are taken from the iterator in readDict, so a key node is not
            // expected as a value. A kind without a case of its own also leaves the switch and
            // ends at the error below.
            case PLIST_KEY:
            case PLIST_NONE:
                break;
        }
        error_ = invalid("a value of an unsupported kind");
        return std::nullopt;
    }

    // Meaningful once read has returned nothing. The innermost failure sets error_, and the
    // enclosing containers pass the empty result up without overwriting it.
    Error error() const { return error_.value_or(invalid("unreadable value")); }

private:
    std::optional<PlistValue> readArray(plist_t node, int depth) {
        if (depth > kMaxPlistNesting) {
            error_ = tooDeep();
            return std::nullopt;
        }
        PlistArray items;
        items.reserve(plist_array_get_size(node));
        // The library allocates the iterator and the caller frees it, so both the early return and
        // the normal end below must call std::free. The items it yields still belong to the tree
        // and are not freed.
        plist_array_iter iter = nullptr;
        plist_array_new_iter(node, &iter);
        for (;;) {
            plist_t item = nullptr;
            plist_array_next_item(node, iter, &item);
            if (!item) {
                break;
            }
            auto value = read(item, depth);
            if (!value) {
                std::free(iter);
                return std::nullopt;
            }
            items.push_back(std::move(*value));
        }
        std::free(iter);
        return PlistValue(std::move(items));
    }

    std::optional<PlistValue> readDict(plist_t node, int depth) {
        if (depth > kMaxPlistNesting) {
            error_ = tooDeep();
            return std::nullopt;
        }
        PlistDict entries;
        // Maps each key to its position in entries, so a repeated key is found without scanning
        // the list again for each item.
        std::unordered_map<std::string, std::size_t> index;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (;;) {
            char* rawKey = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &rawKey, &item);
            if (!item) {
                std::free(rawKey);
                break;
            }
            // The iterator hands out its own allocated copy of the key. It is copied into a string
            // and freed at once, so the failure return below has only the iterator left to
            // release.
            std::string key = rawKey ? rawKey : "";
            std::free(rawKey);
            auto value = read(item, depth);
            if (!value) {
                std::free(iter);
                return std::nullopt;
            }
            // The stored position is entries.size() before the append, which is the slot the new
            // entry will take. With keys a, b, a, the second a finds position 0, so the list stays
            // two long and a keeps its first place with the later value. The index copies the key,
            // leaving it free to be moved into entries.
            const auto [slot, inserted] = index.try_emplace(key, entries.size());
            if (inserted) {
                entries.emplace_back(std::move(key), std::move(*value));
            } else {
                entries[slot->second].second = std::move(*value);
            }
        }
        std::free(iter);
        return PlistValue(std::move(entries));
    }

    std::optional<Error> error_;
};

// Builds a library tree by recursion and hands ownership of the returned node to the caller.
// Appending or setting an item passes the child to its parent, so only the outermost node needs a
// handle.
plist_t toNode(const PlistValue& value) {
    return std::visit(
        Overloaded{
            [](bool b) { return plist_new_bool(b ? 1 : 0); },
            // The library has no signed integers; it writes the bits back as a signed number.
            [](std::int64_t i) { return plist_new_uint(static_cast<std::uint64_t>(i)); },
            [](double d) { return plist_new_real(d); },
            [](const std::string& s) { return plist_new_string(s.c_str()); },
            [](const Bytes& data) {
                // An empty vector may have a null data pointer, so the library is given a real
                // address with length 0 instead.
                static const char kNothing = 0;
                return plist_new_data(
                    data.empty() ? &kNothing : reinterpret_cast<const char*>(data.data()),
                    data.size());
            },
            [](const PlistArray& items) {
                plist_t array = plist_new_array();
                for (const PlistValue& item : items) {
                    plist_array_append_item(array, toNode(item));
                }
                return array;
            },
            [](const PlistDict& entries) {
                plist_t dict = plist_new_dict();
                for (const auto& [key, item] : entries) {
                    plist_dict_set_item(dict, key.c_str(), toNode(item));
                }
                return dict;
            },
        },
        value.storage());
}

// Looks at the six letters only, not at the version digits after them. The size test comes first
// so that the comparison cannot read past a short input.
bool isBinary(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view kMagic = "bplist";
    return bytes.size() >= kMagic.size() &&
           std::equal(kMagic.begin(), kMagic.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// A quick test, not validation: after an optional UTF-8 byte order mark and whitespace, the first
// character must be '<'. Text with nothing but whitespace fails.
bool looksLikeXml(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '<';
}

}  // namespace

// --- PlistValue ------------------------------------------------------------------------------

PlistValue::PlistValue() : storage_(PlistDict{}) {}
PlistValue::PlistValue(bool value) : storage_(value) {}
PlistValue::PlistValue(std::int64_t value) : storage_(value) {}
// Without this overload a plain int such as 5 would be ambiguous between the bool, 64-bit and
// double constructors.
PlistValue::PlistValue(int value) : storage_(std::int64_t{value}) {}
PlistValue::PlistValue(double value) : storage_(value) {}
PlistValue::PlistValue(std::string value) : storage_(std::move(value)) {}
// Without this overload a string literal would convert to bool, since that pointer conversion is
// preferred to building a std::string. Null becomes an empty string.
PlistValue::PlistValue(const char* value) : storage_(std::string(value ? value : "")) {}
PlistValue::PlistValue(Bytes value) : storage_(std::move(value)) {}
PlistValue::PlistValue(PlistArray value) : storage_(std::move(value)) {}
// Stores the entries as given, without looking for repeated keys, so the caller must supply each
// key once. Lookups, set and remove act on the first match.
PlistValue::PlistValue(PlistDict value) : storage_(std::move(value)) {}

std::optional<std::int64_t> PlistValue::asInteger() const {
    if (const auto* i = std::get_if<std::int64_t>(&storage_)) {
        return *i;
    }
    if (const auto* b = std::get_if<bool>(&storage_)) {
        return *b ? 1 : 0;
    }
    if (const auto* d = std::get_if<double>(&storage_)) {
        // NaN compares false with both limits and would otherwise reach the cast, which is
        // undefined for it.
        if (std::isnan(*d)) {
            return std::nullopt;
        }
        // 2^63 is exact as a double; anything at or beyond it does not fit.
        constexpr double kLimit = 9223372036854775808.0;
        if (*d >= kLimit) {
            return std::numeric_limits<std::int64_t>::max();
        }
        // Strict, unlike the upper test, because -2^63 itself fits. So 1e19 gives the maximum,
        // -1e19 the minimum, and -2.9 reaches the cast and gives -2.
        if (*d < -kLimit) {
            return std::numeric_limits<std::int64_t>::min();
        }
        return static_cast<std::int64_t>(*d);
    }
    return std::nullopt;
}

std::optional<double> PlistValue::asReal() const {
    if (const auto* d = std::get_if<double>(&storage_)) {
        return *d;
    }
    if (const auto* i = std::get_if<std::int64_t>(&storage_)) {
        // Integers beyond 2^53 in magnitude may be rounded: 9007199254740993 becomes
        // 9007199254740992.
        return static_cast<double>(*i);
    }
    if (const auto* b = std::get_if<bool>(&storage_)) {
        return *b ? 1.0 : 0.0;
    }
    return std::nullopt;
}

std::optional<bool> PlistValue::asBool() const {
    if (const auto* b = std::get_if<bool>(&storage_)) {
        return *b;
    }
    if (const auto* i = std::get_if<std::int64_t>(&storage_)) {
        return *i != 0;
    }
    if (const auto* d = std::get_if<double>(&storage_)) {
        return *d != 0.0;
    }
    return std::nullopt;
}

// Scans in order and returns a pointer into this value's own storage. A later set that appends, or
// a remove, can leave that pointer dangling.
const PlistValue* PlistValue::find(std::string_view key) const {
    const auto* entries = asDict();
    if (!entries) {
        return nullptr;
    }
    for (const auto& [name, value] : *entries) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

// Both arguments are taken by value, so a copy of something held in this same dictionary stays
// intact while the storage is replaced or grows.
void PlistValue::set(std::string key, PlistValue value) {
    if (!isDict()) {
        storage_ = PlistDict{};
    }
    auto& entries = std::get<PlistDict>(storage_);
    for (auto& [name, existing] : entries) {
        if (name == key) {
            existing = std::move(value);
            return;
        }
    }
    entries.emplace_back(std::move(key), std::move(value));
}

bool PlistValue::remove(std::string_view key) {
    auto* entries = std::get_if<PlistDict>(&storage_);
    if (!entries) {
        return false;
    }
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        if (it->first == key) {
            // Erasing shifts the later entries down and keeps their order. It also invalidates the
            // iterator, hence the immediate return.
            entries->erase(it);
            return true;
        }
    }
    return false;
}

bool PlistValue::operator==(const PlistValue& other) const {
    const auto* mine = asDict();
    const auto* theirs = other.asDict();
    if (!mine || !theirs) {
        // The variant compares kinds first, so integer 1, real 1.0 and true all differ. Arrays
        // compare item by item through this same operator, so dictionaries inside them also ignore
        // key order.
        return storage_ == other.storage_;
    }
    // Dictionaries are equal whatever the order of their keys; the same order is the usual case.
    if (mine->size() != theirs->size()) {
        return false;
    }
    if (*mine == *theirs) {
        return true;
    }
    // With equal sizes and unique keys, finding each of our entries on the other side is enough;
    // no reverse pass is needed. {a:1, b:2} and {b:2, a:1} fail the ordered comparison above and
    // match here.
    for (const auto& [key, value] : *mine) {
        const PlistValue* match = other.find(key);
        if (!match || !(*match == value)) {
            return false;
        }
    }
    return true;
}

// --- Parsing and writing ---------------------------------------------------------------------

Result<PlistValue> parsePropertyList(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return Error{{}, "is empty, not a property list"};
    }
    // The library takes a 32-bit length, and the cast further down would cut a larger size short.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        return Error{{}, "is too large for a property list"};
    }
    const bool binary = isBinary(bytes);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!binary && !looksLikeXml(text)) {
        return Error{{}, "is not a property list (neither XML nor binary)"};
    }
    // Binary lists are exempt, since zero bytes are normal in them.
    if (!binary && text.find('\0') != std::string_view::npos) {
        // XML cannot hold it, and the parser aborts the program on one inside a key.
        return invalid("malformed XML: a NUL character");
    }
    const Status guard = binary ? checkBinaryPlistGraph(bytes) : checkXmlPlistNesting(text);
    if (!guard) {
        return guard.error();
    }

    // Stays null when the library cannot parse the input, which is what the handle test below
    // detects.
    plist_t raw = nullptr;
    plist_from_memory(text.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
    const PlistHandle root(raw);
    if (!root) {
        return invalid(binary ? "damaged binary data" : "malformed XML");
    }
    NodeReader reader;
    auto value = reader.read(root.get(), 0);
    if (!value) {
        return reader.error();
    }
    return std::move(*value);
}

// The library allocates the text, so it is copied out and then released with the library's own
// function. The result is empty if no text was produced.
Bytes toXmlPropertyList(const PlistValue& value) {
    const PlistHandle root(toNode(value));
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    if (!xml) {
        return {};
    }
    const auto* begin = reinterpret_cast<const std::uint8_t*>(xml);
    Bytes out(begin, begin + length);
    plist_to_xml_free(xml);
    return out;
}

// Has three outcomes: an error, success holding nothing when the file is not found, and success
// holding the value. Other read failures remain errors, so an unreadable file is not mistaken for
// an absent one.
Result<std::optional<PlistValue>> readPropertyListFileIfPresent(const std::string& path) {
    FileContents contents = readWholeFile(path);
    if (contents.failure) {
        if (contents.failure->notFound) {
            return std::optional<PlistValue>();
        }
        return contents.failure->error;
    }
    auto parsed = parsePropertyList(contents.bytes);
    if (!parsed) {
        Error error = parsed.error();
        // The parser sees only bytes and leaves the path empty, so it is added here.
        error.path = path;
        return error;
    }
    return std::optional<PlistValue>(std::move(parsed.value()));
}

Result<PlistValue> readPropertyListFile(const std::string& path) {
    auto read = readPropertyListFileIfPresent(path);
    if (!read) {
        return read.error();
    }
    if (!read->has_value()) {
        return Error{path, "does not exist"};
    }
    // The first star unwraps the Result and the second the optional, both checked above.
    return std::move(**read);
}

Status writePropertyListFile(const std::string& path, const PlistValue& value, unsigned mode) {
    // The whole XML text is built in memory before the writer is called.
    return writeFileAtomically(path, toXmlPropertyList(value), mode);
}

}  // namespace ledgora
