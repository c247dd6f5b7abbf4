#include "store/PropertyList.h"

#include "store/AtomicFile.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <unordered_map>

namespace ledgora {

namespace {

template <typename... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

Error invalid(std::string cause) {
    return Error{{}, "is not a valid property list (" + std::move(cause) + ")"};
}

Error tooDeep() {
    return invalid("containers nested more than " + std::to_string(kMaxPlistNesting) +
                   " levels deep");
}

// --- Guards run before the bytes reach the parser -------------------------------------------

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':';
}

bool isContainerTag(std::string_view text, std::size_t nameStart) {
    for (const std::string_view name : {std::string_view("array"), std::string_view("dict")}) {
        if (text.compare(nameStart, name.size(), name) == 0) {
            const std::size_t after = nameStart + name.size();
            return after >= text.size() || !isNameChar(text[after]);
        }
    }
    return false;
}

// Follows the element structure just far enough to count the open <array> and <dict>
// elements, skipping comments, CDATA sections and declarations whose text may look like tags.
Status checkXmlNesting(std::string_view text) {
    int depth = 0;
    std::size_t at = text.find('<');
    while (at != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        std::size_t next;
        if (rest.starts_with("<!--")) {
            next = text.find("-->", at + 4);
        } else if (rest.starts_with("<![CDATA[")) {
            next = text.find("]]>", at + 9);
        } else if (rest.starts_with("<?")) {
            next = text.find("?>", at + 2);
        } else if (rest.starts_with("</")) {
            if (isContainerTag(text, at + 2) && depth > 0) {
                --depth;
            }
            next = text.find('>', at + 2);
        } else {
            next = text.find('>', at + 1);
            if (!rest.starts_with("<!") && isContainerTag(text, at + 1) &&
                next != std::string_view::npos && text[next - 1] != '/') {
                if (++depth > kMaxPlistNesting) {
                    return tooDeep();
                }
            }
        }
        if (next == std::string_view::npos) {
            break;  // unterminated markup: the parser will refuse it
        }
        at = text.find('<', next + 1);
    }
    return Status::success();
}

// Walks the object graph of a binary property list without recursion. The parser expands
// every reference into a node of its own and recurses while doing so, so a crafted file can
// exhaust the stack (a long chain of arrays) or the memory (arrays that refer twice to the
// next one, doubling at every step). Both are refused here, together with reference loops,
// offsets outside the data and the dictionary keys that would make the parser abort.
class BinaryGraphCheck {
public:
    explicit BinaryGraphCheck(std::span<const std::uint8_t> data) : data_(data) {}

    Status run() {
        constexpr std::size_t kHeader = 8;
        constexpr std::size_t kTrailer = 32;
        if (data_.size() < kHeader + kTrailer) {
            return damaged("too short");
        }
        const std::size_t trailer = data_.size() - kTrailer;
        offsetSize_ = data_[trailer + 6];
        refSize_ = data_[trailer + 7];
        const std::uint64_t objects = readUnsigned(trailer + 8, 8);
        const std::uint64_t top = readUnsigned(trailer + 16, 8);
        const std::uint64_t table = readUnsigned(trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) {
            return damaged("bad trailer");
        }
        // Every object takes at least one byte, so a larger count cannot be right.
        if (objects == 0 || objects > trailer || top >= objects || table < kHeader ||
            table > trailer || (trailer - table) / offsetSize_ < objects) {
            return damaged("bad trailer");
        }
        objectCount_ = static_cast<std::size_t>(objects);
        tableOffset_ = static_cast<std::size_t>(table);
        objectsEnd_ = trailer;
        // A tree of n references expands to n + 1 nodes, and each reference costs a byte.
        budget_ = data_.size();
        return walk(static_cast<std::size_t>(top));
    }

private:
    struct Container {
        std::size_t refs = 0;     // position of the first reference
        std::uint64_t count = 0;  // number of references
        std::uint64_t keys = 0;   // how many of them, from the first, are dictionary keys
    };
    struct Frame {
        std::size_t object;
        Container container;
        std::uint64_t nextRef;
        std::uint64_t nodes;
    };
    enum class Mark : std::uint8_t { Unseen, Open, Done };

    static Error damaged(const char* what) {
        return invalid(std::string("damaged binary data: ") + what);
    }

    std::uint64_t readUnsigned(std::size_t at, std::size_t width) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value = (value << 8) | data_[at + i];
        }
        return value;
    }

    // The element count that follows a marker, inline or as an integer object of its own;
    // `at` moves past it.
    std::optional<std::uint64_t> sizeAfterMarker(std::uint8_t marker, std::size_t& at) const {
        if ((marker & 0x0Fu) != 0x0F) {
            return marker & 0x0Fu;
        }
        if (at >= objectsEnd_ || (data_[at] >> 4) != 0x1 || (data_[at] & 0x0Fu) > 3) {
            return std::nullopt;
        }
        const std::size_t width = std::size_t{1} << (data_[at] & 0x0Fu);
        if (objectsEnd_ - at - 1 < width) {
            return std::nullopt;
        }
        const std::uint64_t size = readUnsigned(at + 1, width);
        at += 1 + width;
        return size;
    }

    // The parser aborts the whole program on a dictionary key that holds a NUL character.
    Status checkKey(std::size_t object) const {
        const std::uint64_t offset = readUnsigned(tableOffset_ + object * offsetSize_, offsetSize_);
        if (offset < 8 || offset >= objectsEnd_) {
            return damaged("object offset out of range");
        }
        std::size_t at = static_cast<std::size_t>(offset);
        const std::uint8_t marker = data_[at++];
        const int kind = marker >> 4;
        if (kind != 0x5 && kind != 0x6) {
            return Status::success();  // not a string: the parser refuses it by itself
        }
        const auto size = sizeAfterMarker(marker, at);
        const std::size_t unit = kind == 0x6 ? 2 : 1;
        if (!size || *size > (objectsEnd_ - at) / unit) {
            return damaged("string runs past the end");
        }
        for (std::size_t i = 0; i < *size; ++i) {
            const std::size_t p = at + i * unit;
            if (data_[p] == 0 && (unit == 1 || data_[p + 1] == 0)) {
                return damaged("a dictionary key holds a NUL character");
            }
        }
        return Status::success();
    }

    // The references of the object when it is an array, a set or a dictionary.
    Result<std::optional<Container>> containerAt(std::size_t object) const {
        const std::uint64_t offset = readUnsigned(tableOffset_ + object * offsetSize_, offsetSize_);
        if (offset < 8 || offset >= objectsEnd_) {
            return damaged("object offset out of range");
        }
        std::size_t at = static_cast<std::size_t>(offset);
        const std::uint8_t marker = data_[at++];
        const int kind = marker >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD) {
            return std::optional<Container>{};
        }
        const auto size = sizeAfterMarker(marker, at);
        if (!size) {
            return damaged("bad container size");
        }
        const std::uint64_t count = *size;
        const std::uint64_t refs = kind == 0xD ? count * 2 : count;
        if (count > objectsEnd_ || (objectsEnd_ - at) / refSize_ < refs) {
            return damaged("container runs past the end");
        }
        return std::optional<Container>{Container{at, refs, kind == 0xD ? count : 0}};
    }

    Status walk(std::size_t top) {
        std::vector<Mark> marks(objectCount_, Mark::Unseen);
        std::vector<std::uint64_t> nodes(objectCount_, 0);
        std::vector<bool> keyChecked(objectCount_, false);
        std::vector<Frame> stack;

        // Answers the node count of `object` when it is known at once, or opens a frame.
        const auto enter = [&](std::size_t object) -> Result<std::optional<std::uint64_t>> {
            if (marks[object] == Mark::Done) {
                return std::optional<std::uint64_t>{nodes[object]};
            }
            if (marks[object] == Mark::Open) {
                return damaged("an object contains itself");
            }
            auto container = containerAt(object);
            if (!container) {
                return container.error();
            }
            if (!*container) {
                marks[object] = Mark::Done;
                nodes[object] = 1;
                return std::optional<std::uint64_t>{1};
            }
            if (stack.size() >= static_cast<std::size_t>(kMaxPlistNesting)) {
                return tooDeep();
            }
            marks[object] = Mark::Open;
            stack.push_back(Frame{object, **container, 0, 1});
            return std::optional<std::uint64_t>{};
        };
        const auto addTo = [&](Frame& frame, std::uint64_t count) -> Status {
            frame.nodes += count;
            if (frame.nodes > budget_) {
                return damaged("shared references expand beyond the size of the data");
            }
            return Status::success();
        };

        if (auto first = enter(top); !first) {
            return first.error();
        }
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.nextRef == frame.container.count) {
                const Frame done = frame;
                stack.pop_back();
                marks[done.object] = Mark::Done;
                nodes[done.object] = done.nodes;
                if (!stack.empty()) {
                    if (auto added = addTo(stack.back(), done.nodes); !added) {
                        return added;
                    }
                }
                continue;
            }
            const std::uint64_t ref = readUnsigned(
                frame.container.refs + static_cast<std::size_t>(frame.nextRef) * refSize_,
                refSize_);
            const bool isKey = frame.nextRef < frame.container.keys;
            ++frame.nextRef;
            if (ref >= objectCount_) {
                return damaged("reference out of range");
            }
            if (isKey && !keyChecked[static_cast<std::size_t>(ref)]) {
                if (Status key = checkKey(static_cast<std::size_t>(ref)); !key) {
                    return key;
                }
                keyChecked[static_cast<std::size_t>(ref)] = true;
            }
            auto entered = enter(static_cast<std::size_t>(ref));
            if (!entered) {
                return entered.error();
            }
            // `frame` may dangle once `enter` pushed; only a known count is added here.
            if (*entered) {
                if (auto added = addTo(stack.back(), **entered); !added) {
                    return added;
                }
            }
        }
        return Status::success();
    }

    std::span<const std::uint8_t> data_;
    std::size_t offsetSize_ = 0;
    std::size_t refSize_ = 0;
    std::size_t objectCount_ = 0;
    std::size_t tableOffset_ = 0;
    std::size_t objectsEnd_ = 0;
    std::uint64_t budget_ = 0;
};

// --- Conversion between the parser's nodes and PlistValue -----------------------------------

class NodeReader {
public:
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
                return PlistValue(static_cast<double>(seconds) + static_cast<double>(micros) / 1e6);
            }
            case PLIST_STRING: {
                std::uint64_t length = 0;
                const char* text = plist_get_string_ptr(node, &length);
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
            case PLIST_KEY:
            case PLIST_NONE:
                break;
        }
        error_ = invalid("a value of an unsupported kind");
        return std::nullopt;
    }

    Error error() const { return error_.value_or(invalid("unreadable value")); }

private:
    std::optional<PlistValue> readArray(plist_t node, int depth) {
        if (depth > kMaxPlistNesting) {
            error_ = tooDeep();
            return std::nullopt;
        }
        PlistArray items;
        items.reserve(plist_array_get_size(node));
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
            std::string key = rawKey ? rawKey : "";
            std::free(rawKey);
            auto value = read(item, depth);
            if (!value) {
                std::free(iter);
                return std::nullopt;
            }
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

plist_t toNode(const PlistValue& value) {
    return std::visit(
        Overloaded{
            [](bool b) { return plist_new_bool(b ? 1 : 0); },
            // The library has no signed integers; it writes the bits back as a signed number.
            [](std::int64_t i) { return plist_new_uint(static_cast<std::uint64_t>(i)); },
            [](double d) { return plist_new_real(d); },
            [](const std::string& s) { return plist_new_string(s.c_str()); },
            [](const Bytes& data) {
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

bool isBinary(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view kMagic = "bplist";
    return bytes.size() >= kMagic.size() &&
           std::equal(kMagic.begin(), kMagic.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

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
PlistValue::PlistValue(int value) : storage_(std::int64_t{value}) {}
PlistValue::PlistValue(double value) : storage_(value) {}
PlistValue::PlistValue(std::string value) : storage_(std::move(value)) {}
PlistValue::PlistValue(const char* value) : storage_(std::string(value ? value : "")) {}
PlistValue::PlistValue(Bytes value) : storage_(std::move(value)) {}
PlistValue::PlistValue(PlistArray value) : storage_(std::move(value)) {}
PlistValue::PlistValue(PlistDict value) : storage_(std::move(value)) {}

std::optional<std::int64_t> PlistValue::asInteger() const {
    if (const auto* i = std::get_if<std::int64_t>(&storage_)) {
        return *i;
    }
    if (const auto* b = std::get_if<bool>(&storage_)) {
        return *b ? 1 : 0;
    }
    if (const auto* d = std::get_if<double>(&storage_)) {
        if (std::isnan(*d)) {
            return std::nullopt;
        }
        // 2^63 is exact as a double; anything at or beyond it does not fit.
        constexpr double kLimit = 9223372036854775808.0;
        if (*d >= kLimit) {
            return std::numeric_limits<std::int64_t>::max();
        }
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
        return storage_ == other.storage_;
    }
    // Dictionaries are equal whatever the order of their keys; the same order is the usual case.
    if (mine->size() != theirs->size()) {
        return false;
    }
    if (*mine == *theirs) {
        return true;
    }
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
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        return Error{{}, "is too large for a property list"};
    }
    const bool binary = isBinary(bytes);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!binary && !looksLikeXml(text)) {
        return Error{{}, "is not a property list (neither XML nor binary)"};
    }
    if (!binary && text.find('\0') != std::string_view::npos) {
        // XML cannot hold it, and the parser aborts the program on one inside a key.
        return invalid("malformed XML: a NUL character");
    }
    const Status guard = binary ? BinaryGraphCheck(bytes).run() : checkXmlNesting(text);
    if (!guard) {
        return guard.error();
    }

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

Result<PlistValue> readPropertyListFile(const std::string& path) {
    FileContents contents = readWholeFile(path);
    if (contents.failure) {
        if (contents.failure->notFound) {
            return Error{path, "does not exist"};
        }
        return contents.failure->error;
    }
    auto parsed = parsePropertyList(contents.bytes);
    if (!parsed) {
        Error error = parsed.error();
        error.path = path;
        return error;
    }
    return parsed;
}

Status writePropertyListFile(const std::string& path, const PlistValue& value, unsigned mode) {
    return writeFileAtomically(path, toXmlPropertyList(value), mode);
}

}  // namespace ledgora
