#include "store/typedstream/TypedStream.h"

#include "store/typedstream/Format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace ledgora::typedstream {

namespace {

using namespace format;

// Deeper than any archive our files or the platform's classes produce, shallow enough that
// the recursive reader cannot exhaust the stack.
constexpr int kMaxDepth = 256;
// Far more than real archives repeat (class names once, one-letter number types), far less
// than would let a small file fill memory.
constexpr std::uint64_t kCopiedTextPerByte = 4;

bool isReservedTag(std::uint8_t byte) {
    return byte == 0x80 || (byte >= 0x88 && byte <= 0x91);
}
bool isTag(std::uint8_t byte) {
    return byte >= 0x80 && byte <= 0x91;
}

std::string hexByte(std::uint8_t byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0x0F];
}

std::string at(std::size_t offset) {
    return " at byte " + std::to_string(offset);
}

std::string byteCount(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b
               ? std::numeric_limits<std::uint64_t>::max()
               : a + b;
}

std::uint64_t saturatingMultiply(std::uint64_t a, std::uint64_t b) {
    if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return a * b;
}

// A reference's place in its table, or -1 for none. The 8-byte form can hold any value, and
// adding the base to one near the top of the range would overflow.
std::int64_t tableIndex(std::int64_t reference) {
    return reference > std::numeric_limits<std::int64_t>::max() - kReferenceBase
               ? -1
               : reference + kReferenceBase;
}

// One type of a type string, brackets resolved.
struct Type {
    char code = 0;
    std::uint64_t count = 0;        // arrays: the element count
    std::vector<Type> members;      // arrays: the element type; structs: the fields
    std::uint64_t minimumSize = 0;  // the fewest bytes a value of this type occupies
};
using TypeList = std::vector<Type>;

// Splits a type string into its types: one character per type, except that arrays and
// structs extend to their matching bracket.
class TypeParser {
public:
    explicit TypeParser(std::string_view text) : text_(text) {}

    std::optional<TypeList> parse() {
        TypeList types;
        while (pos_ < text_.size()) {
            Type type;
            if (!parseOne(0, type)) {
                return std::nullopt;
            }
            types.push_back(std::move(type));
        }
        return types;
    }

    const std::string& problem() const { return problem_; }

private:
    bool fail(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }

    bool parseOne(int depth, Type& type) {
        if (depth >= kMaxDepth) {
            return fail("brackets nest deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        if (pos_ >= text_.size()) {
            return fail("it ends inside brackets");
        }
        const char code = text_[pos_++];
        type.code = code;
        switch (code) {
            case 'c':
            case 'C':
            case 'B':
            case 's':
            case 'S':
            case 'i':
            case 'I':
            case 'l':
            case 'L':
            case 'q':
            case 'Q':
            case 'f':
            case 'd':
            case '+':
            case '*':
            case '%':
            case ':':
            case '#':
            case '@':
                type.minimumSize = 1;
                return true;
            case '!':
                return true;
            case '[':
                return parseArray(depth, type);
            case '{':
                return parseStruct(depth, type);
            case '(':
                return fail("unions are not supported");
            default:
                return fail(std::string("unknown type code '") + code + "'");
        }
    }

    bool parseArray(int depth, Type& type) {
        const std::size_t digits = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            ++pos_;
        }
        if (digits == pos_) {
            return fail("an array has no element count");
        }
        const auto [end, ec] =
            std::from_chars(text_.data() + digits, text_.data() + pos_, type.count);
        if (ec != std::errc() || end != text_.data() + pos_) {
            return fail("an array's element count is too large");
        }
        Type element;
        if (!parseOne(depth + 1, element)) {
            return false;
        }
        if (pos_ >= text_.size() || text_[pos_] != ']') {
            return fail("an array holds more than one element type or lacks its ']'");
        }
        ++pos_;
        type.minimumSize = saturatingMultiply(type.count, element.minimumSize);
        type.members.push_back(std::move(element));
        return true;
    }

    bool parseStruct(int depth, Type& type) {
        while (pos_ < text_.size() && text_[pos_] != '=' && text_[pos_] != '}') {
            ++pos_;
        }
        if (pos_ >= text_.size()) {
            return fail("a struct lacks its '}'");
        }
        if (text_[pos_++] == '}') {
            return true;
        }
        while (pos_ < text_.size() && text_[pos_] != '}') {
            Type field;
            if (!parseOne(depth + 1, field)) {
                return false;
            }
            type.minimumSize = saturatingAdd(type.minimumSize, field.minimumSize);
            type.members.push_back(std::move(field));
        }
        if (pos_ >= text_.size()) {
            return fail("a struct lacks its '}'");
        }
        ++pos_;
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string problem_;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    Result<Archive> run() {
        if (!readHeader()) {
            return std::move(*error_);
        }
        // The archiver writes at least the root object, so a bare header is a cut-off file.
        if (pos_ == data_.size()) {
            return Error{
                {},
                "truncated archive: nothing follows the header at byte " + std::to_string(pos_)};
        }
        while (pos_ < data_.size()) {
            if (!readGroup(archive_.roots)) {
                return std::move(*error_);
            }
        }
        return std::move(archive_);
    }

private:
    enum class Kind { Object, Class, CString };

    // An entry of the object table: objects, classes and C strings share one numbering.
    struct Entry {
        Kind kind = Kind::Object;
        bool finished = false;
        std::shared_ptr<Object> object;
        const ClassInfo* cls = nullptr;
        std::size_t text = 0;  // C strings: their text in the string table
    };

    struct SharedString {
        std::string text;
        std::shared_ptr<const TypeList> types;  // parsed on its first use as a type string
    };

    class Nesting {
    public:
        explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
        ~Nesting() { --depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        int& depth_;
    };

    bool fail(std::string message) {
        if (!error_) {
            error_ = Error{{}, std::move(message)};
        }
        return false;
    }

    std::size_t remaining() const { return data_.size() - pos_; }

    // A value holds its own copy of a text from the string table; without a bound, one long
    // text repeated through many one-byte references would take far more memory than the file.
    bool copyText(std::size_t index, std::size_t offset, std::string& into) {
        const std::string& text = strings_[index].text;
        copiedText_ += text.size();
        if (copiedText_ > kCopiedTextPerByte * data_.size()) {
            return fail("the archive repeats more text than it can hold" + at(offset));
        }
        into = text;
        return true;
    }

    // Whether `count` bytes from `start` are there. The checks run for every value, so the
    // messages are built only on the cold path of a failure.
    bool has(std::size_t start, std::uint64_t count) const {
        return start <= data_.size() && count <= data_.size() - start;
    }

    bool need(std::size_t start, std::uint64_t count, std::string_view what,
              std::string_view prefix = {}) {
        if (!has(start, count)) [[unlikely]] {
            return failTruncated(start, prefix, what);
        }
        return true;
    }

    [[gnu::cold, gnu::noinline]] bool failTruncated(std::size_t start, std::string_view prefix,
                                                    std::string_view what) {
        return fail("truncated archive: " + std::string(prefix) + std::string(what) + at(start) +
                    " runs past the end (" + byteCount(data_.size()) + ")");
    }

    [[gnu::cold, gnu::noinline]] bool failTag(std::uint8_t head, std::size_t start,
                                              std::string_view prefix, std::string_view what) {
        if (isReservedTag(head)) {
            return fail("reserved tag " + hexByte(head) + at(start));
        }
        return fail("unexpected tag " + hexByte(head) + at(start) + " where " +
                    std::string(prefix) + std::string(what) + " was expected");
    }

    bool checkDepth() {
        if (depth_ >= kMaxDepth) {
            return fail("values nest deeper than " + std::to_string(kMaxDepth) + " levels" +
                        at(pos_));
        }
        return true;
    }

    // A multi-byte field in the writer's byte order.
    std::uint64_t takeFixed(std::size_t width) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t index = bigEndian_ ? i : width - 1 - i;
            value = (value << 8) | data_[pos_ + index];
        }
        pos_ += width;
        return value;
    }

    bool readHeader() {
        if (data_.empty()) {
            return fail("not a typedstream archive: the data is empty");
        }
        const std::uint8_t version = data_[pos_++];
        if (version != kStreamerVersion) {
            return fail("unsupported typedstream version " + std::to_string(version) + at(0) +
                        " (only version 4 is read)");
        }
        const std::size_t signatureAt = pos_;
        std::optional<std::string> signature;
        if (!readUnsharedString(signature, "the signature")) {
            return false;
        }
        if (signature == kBigEndianSignature) {
            bigEndian_ = true;
        } else if (signature != kLittleEndianSignature) {
            return fail(
                "not a typedstream archive: no \"streamtyped\" or \"typedstream\" signature" +
                at(signatureAt));
        }
        std::int64_t systemVersion = 0;
        if (!readInteger(systemVersion, "the system version")) {
            return false;
        }
        archive_.systemVersion = static_cast<std::int32_t>(systemVersion);
        return true;
    }

    // The integer forms: a literal byte, or a tag followed by 2, 4 or 8 bytes.
    bool readInteger(std::int64_t& value, std::string_view what, std::string_view prefix = {}) {
        const std::size_t start = pos_;
        if (!need(start, 1, what, prefix)) {
            return false;
        }
        const std::uint8_t head = data_[pos_];
        std::size_t width = 0;
        if (head == kTagInt16) {
            width = 2;
        } else if (head == kTagInt32) {
            width = 4;
        } else if (head == kTagInt64) {
            width = 8;
        } else if (isTag(head)) [[unlikely]] {
            return failTag(head, start, prefix, what);
        } else {
            ++pos_;
            value = static_cast<std::int8_t>(head);
            return true;
        }
        if (!has(start, width + 1)) [[unlikely]] {
            return failTruncated(
                start, "the " + std::to_string(width) + "-byte form of " + std::string(prefix),
                what);
        }
        ++pos_;
        const std::uint64_t raw = takeFixed(width);
        if (width == 2) {
            value = static_cast<std::int16_t>(raw);
        } else if (width == 4) {
            value = static_cast<std::int32_t>(raw);
        } else {
            value = static_cast<std::int64_t>(raw);
        }
        return true;
    }

    bool readReal(std::size_t width, double& value) {
        const std::size_t start = pos_;
        if (!need(start, 1, "a real")) {
            return false;
        }
        if (data_[pos_] != kTagReal) {
            std::int64_t integral = 0;
            if (!readInteger(integral, "a real")) {
                return false;
            }
            value = width == 4 ? static_cast<double>(static_cast<float>(integral))
                               : static_cast<double>(integral);
            return true;
        }
        if (!has(start, width + 1)) [[unlikely]] {
            return failTruncated(start, "the " + std::to_string(width) + "-byte form of ",
                                 "a real");
        }
        ++pos_;
        const std::uint64_t raw = takeFixed(width);
        value = width == 4
                    ? static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(raw)))
                    : std::bit_cast<double>(raw);
        return true;
    }

    bool readUnsharedString(std::optional<std::string>& text, std::string_view what) {
        const std::size_t start = pos_;
        if (!need(start, 1, what)) {
            return false;
        }
        if (data_[pos_] == kTagNil) {
            ++pos_;
            text.reset();
            return true;
        }
        std::int64_t length = 0;
        if (!readInteger(length, what, "the length of ")) {
            return false;
        }
        if (length < 0) {
            return fail("negative length " + std::to_string(length) + " of " + std::string(what) +
                        at(start));
        }
        const auto size = static_cast<std::uint64_t>(length);
        if (!has(pos_, size)) [[unlikely]] {
            return failTruncated(pos_, {}, "a string of " + byteCount(size));
        }
        const auto* begin = reinterpret_cast<const char*>(data_.data() + pos_);
        text.emplace(begin, static_cast<std::size_t>(size));
        pos_ += static_cast<std::size_t>(size);
        return true;
    }

    // Type strings, class names and C-string texts: new text, nil, or a string-table reference.
    bool readSharedString(std::optional<std::size_t>& index, std::string_view what) {
        const std::size_t start = pos_;
        if (!need(start, 1, what)) {
            return false;
        }
        const std::uint8_t head = data_[pos_];
        if (head == kTagNil) {
            ++pos_;
            index.reset();
            return true;
        }
        if (head == kTagNew) {
            ++pos_;
            std::optional<std::string> text;
            if (!readUnsharedString(text, what)) {
                return false;
            }
            if (!text) {
                return fail("new shared string" + at(start) + " has no text");
            }
            index = strings_.size();
            strings_.push_back({std::move(*text), nullptr});
            return true;
        }
        std::int64_t reference = 0;
        if (!readInteger(reference, what)) {
            return false;
        }
        const std::int64_t number = tableIndex(reference);
        if (number < 0 || static_cast<std::uint64_t>(number) >= strings_.size()) {
            return fail("string reference" + at(start) + " to string #" + std::to_string(number) +
                        " is out of range (" + std::to_string(strings_.size()) +
                        " strings read so far)");
        }
        index = static_cast<std::size_t>(number);
        return true;
    }

    static const char* kindName(Kind kind) {
        switch (kind) {
            case Kind::Object:
                return "an object";
            case Kind::Class:
                return "a class";
            case Kind::CString:
                return "a C string";
        }
        return "an entry";
    }

    bool resolve(std::size_t start, Kind expected, Entry*& entry) {
        std::int64_t reference = 0;
        if (!readInteger(reference, "a reference")) {
            return false;
        }
        const std::int64_t number = tableIndex(reference);
        if (number < 0 || static_cast<std::uint64_t>(number) >= objects_.size()) {
            return fail("reference" + at(start) + " to #" + std::to_string(number) +
                        " is out of range (" + std::to_string(objects_.size()) +
                        " objects, classes and C strings read so far)");
        }
        entry = &objects_[static_cast<std::size_t>(number)];
        if (entry->kind != expected) {
            return fail("reference" + at(start) + " to #" + std::to_string(number) + ", " +
                        kindName(entry->kind) + ", where " + kindName(expected) + " is expected");
        }
        if (!entry->finished) {
            return fail("reference" + at(start) + " to #" + std::to_string(number) + ", " +
                        kindName(expected) + " whose decoding has not finished (a cycle)");
        }
        return true;
    }

    // A class chain: a literal class with its superclass chain, a reference to a class read
    // before, or nil where a chain ends.
    bool readClass(const ClassInfo*& cls, bool allowNil) {
        const std::size_t start = pos_;
        if (!need(start, 1, "a class")) {
            return false;
        }
        const std::uint8_t head = data_[pos_];
        if (head == kTagNil) {
            if (!allowNil) {
                return fail("object without a class" + at(start));
            }
            ++pos_;
            cls = nullptr;
            return true;
        }
        if (head != kTagNew) {
            Entry* entry = nullptr;
            if (!resolve(start, Kind::Class, entry)) {
                return false;
            }
            cls = entry->cls;
            return true;
        }
        if (!checkDepth()) {
            return false;
        }
        ++pos_;
        const std::size_t slot = objects_.size();
        objects_.push_back({Kind::Class, false, nullptr, nullptr, 0});
        std::optional<std::size_t> name;
        if (!readSharedString(name, "a class name")) {
            return false;
        }
        if (!name || strings_[*name].text.empty()) {
            return fail("class without a name" + at(start));
        }
        std::int64_t version = 0;
        if (!readInteger(version, "a class version")) {
            return false;
        }
        ClassInfo& info = archive_.classes.emplace_back();
        if (!copyText(*name, start, info.name)) {
            return false;
        }
        info.version = static_cast<std::int32_t>(version);
        archive_.versions.emplace(info.name, info.version);
        objects_[slot].cls = &info;
        const ClassInfo* superclass = nullptr;
        {
            const Nesting nesting(depth_);
            if (!readClass(superclass, true)) {
                return false;
            }
        }
        info.superclass = superclass;
        objects_[slot].finished = true;
        cls = &info;
        return true;
    }

    bool readObject(std::vector<Value>& into) {
        const std::size_t start = pos_;
        if (!need(start, 1, "an object")) {
            return false;
        }
        const std::uint8_t head = data_[pos_];
        if (head == kTagNil) {
            ++pos_;
            into.push_back(Value{'@', {}});
            return true;
        }
        if (head != kTagNew) {
            Entry* entry = nullptr;
            if (!resolve(start, Kind::Object, entry)) {
                return false;
            }
            into.push_back(Value{'@', ObjectPtr(entry->object)});
            return true;
        }
        if (!checkDepth()) {
            return false;
        }
        const Nesting nesting(depth_);
        ++pos_;
        const std::size_t slot = objects_.size();
        auto object = std::make_shared<Object>();
        // Room for a record's seven values without regrowing.
        object->values.reserve(8);
        objects_.push_back({Kind::Object, false, object, nullptr, 0});
        if (!readClass(object->cls, false)) {
            return false;
        }
        for (;;) {
            if (pos_ >= data_.size()) {
                return fail("truncated archive: the object" + at(start) +
                            " has no end tag before the end (" + byteCount(data_.size()) + ")");
            }
            if (data_[pos_] == kTagEnd) {
                ++pos_;
                break;
            }
            if (!readGroup(object->values)) {
                return false;
            }
        }
        objects_[slot].finished = true;
        into.push_back(Value{'@', ObjectPtr(std::move(object))});
        return true;
    }

    bool readCString(std::vector<Value>& into) {
        const std::size_t start = pos_;
        if (!need(start, 1, "a C string")) {
            return false;
        }
        const std::uint8_t head = data_[pos_];
        if (head == kTagNil) {
            ++pos_;
            into.push_back(Value{'*', {}});
            return true;
        }
        if (head != kTagNew) {
            Entry* entry = nullptr;
            if (!resolve(start, Kind::CString, entry)) {
                return false;
            }
            std::string text;
            if (!copyText(entry->text, start, text)) {
                return false;
            }
            into.push_back(Value{'*', std::move(text)});
            return true;
        }
        ++pos_;
        const std::size_t slot = objects_.size();
        objects_.push_back({Kind::CString, false, nullptr, nullptr, 0});
        std::optional<std::size_t> text;
        if (!readSharedString(text, "the text of a C string")) {
            return false;
        }
        if (!text) {
            return fail("new C string" + at(start) + " has no text");
        }
        objects_[slot].text = *text;
        objects_[slot].finished = true;
        std::string copy;
        if (!copyText(*text, start, copy)) {
            return false;
        }
        into.push_back(Value{'*', std::move(copy)});
        return true;
    }

    // A type string and the values it describes, appended to `into`.
    bool readGroup(std::vector<Value>& into) {
        const std::size_t start = pos_;
        std::optional<std::size_t> index;
        if (!readSharedString(index, "a type string")) {
            return false;
        }
        if (!index) {
            return fail("nil type string" + at(start));
        }
        SharedString& entry = strings_[*index];
        if (entry.text.empty()) {
            return fail("empty type string" + at(start));
        }
        if (!entry.types) {
            TypeParser parser(entry.text);
            auto types = parser.parse();
            if (!types) {
                return fail("type string \"" + entry.text + "\"" + at(start) + ": " +
                            parser.problem());
            }
            entry.types = std::make_shared<const TypeList>(std::move(*types));
        }
        const std::shared_ptr<const TypeList> types = entry.types;
        for (const Type& type : *types) {
            if (!readValue(type, into)) {
                return false;
            }
        }
        return true;
    }

    bool readValue(const Type& type, std::vector<Value>& into) {
        const std::size_t start = pos_;
        if (!readValueBody(type, into)) {
            return false;
        }
        // Values that occupy no bytes ('!', "[0c]", empty structs) could otherwise be
        // multiplied without bound by one-byte references to their type string.
        if (pos_ == start && ++emptyValues_ > data_.size()) {
            return fail("the archive describes more empty values than it has bytes" + at(start));
        }
        return true;
    }

    bool readRawByte(char code, std::vector<Value>& into) {
        if (!need(pos_, 1, std::string("a '") + code + "' byte")) {
            return false;
        }
        const std::uint8_t byte = data_[pos_++];
        const std::int64_t value =
            code == 'c' ? std::int64_t{static_cast<std::int8_t>(byte)} : std::int64_t{byte};
        into.push_back(Value{code, value});
        return true;
    }

    bool readIntegerValue(char code, std::vector<Value>& into) {
        std::int64_t value = 0;
        if (!readInteger(value, "an integer")) {
            return false;
        }
        switch (code) {
            case 's':
                value = static_cast<std::int16_t>(value);
                break;
            case 'S':
                value = static_cast<std::uint16_t>(value);
                break;
            case 'i':
            case 'l':
                value = static_cast<std::int32_t>(value);
                break;
            case 'I':
            case 'L':
                value = static_cast<std::uint32_t>(value);
                break;
            default:
                break;
        }
        into.push_back(Value{code, value});
        return true;
    }

    bool readValueBody(const Type& type, std::vector<Value>& into) {
        switch (type.code) {
            case 'c':
            case 'C':
            case 'B':
                return readRawByte(type.code, into);
            case 's':
            case 'S':
            case 'i':
            case 'I':
            case 'l':
            case 'L':
            case 'q':
            case 'Q':
                return readIntegerValue(type.code, into);
            case 'f':
            case 'd': {
                double value = 0.0;
                if (!readReal(type.code == 'f' ? 4 : 8, value)) {
                    return false;
                }
                into.push_back(Value{type.code, value});
                return true;
            }
            case '+': {
                std::optional<std::string> text;
                if (!readUnsharedString(text, "a string")) {
                    return false;
                }
                into.push_back(text ? Value{'+', std::move(*text)} : Value{'+', {}});
                return true;
            }
            case '*':
                return readCString(into);
            case '%':
            case ':': {
                const std::size_t start = pos_;
                std::optional<std::size_t> index;
                if (!readSharedString(index, "a shared string")) {
                    return false;
                }
                if (!index) {
                    into.push_back(Value{type.code, {}});
                    return true;
                }
                std::string text;
                if (!copyText(*index, start, text)) {
                    return false;
                }
                into.push_back(Value{type.code, std::move(text)});
                return true;
            }
            case '#': {
                const ClassInfo* cls = nullptr;
                if (!readClass(cls, true)) {
                    return false;
                }
                into.push_back(cls ? Value{'#', cls} : Value{'#', {}});
                return true;
            }
            case '@':
                return readObject(into);
            case '[':
                return readArray(type, into);
            case '{':
                return readStruct(type, into);
            case '!':
                into.push_back(Value{'!', {}});
                return true;
            default:
                return fail(std::string("unsupported type code '") + type.code + "'" + at(pos_));
        }
    }

    bool readArray(const Type& type, std::vector<Value>& into) {
        const std::size_t start = pos_;
        const Type& element = type.members.front();
        if (element.code == 'c' || element.code == 'C') {
            if (!need(start, type.count, "a byte array of " + byteCount(type.count))) {
                return false;
            }
            const auto size = static_cast<std::size_t>(type.count);
            Bytes bytes(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                        data_.begin() + static_cast<std::ptrdiff_t>(pos_ + size));
            pos_ += size;
            into.push_back(Value{'[', std::move(bytes)});
            return true;
        }
        if (element.minimumSize > 0 ? type.count > remaining() / element.minimumSize
                                    : type.count > data_.size() - emptyValues_) {
            return fail("an array of " + std::to_string(type.count) + " elements" + at(start) +
                        " needs more than the " + byteCount(remaining()) + " that remain");
        }
        if (!checkDepth()) {
            return false;
        }
        const Nesting nesting(depth_);
        std::vector<Value> elements;
        for (std::uint64_t i = 0; i < type.count; ++i) {
            if (!readValue(element, elements)) {
                return false;
            }
        }
        into.push_back(Value{'[', std::move(elements)});
        return true;
    }

    bool readStruct(const Type& type, std::vector<Value>& into) {
        if (!checkDepth()) {
            return false;
        }
        const Nesting nesting(depth_);
        std::vector<Value> fields;
        for (const Type& field : type.members) {
            if (!readValue(field, fields)) {
                return false;
            }
        }
        into.push_back(Value{'{', std::move(fields)});
        return true;
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool bigEndian_ = false;
    int depth_ = 0;
    std::uint64_t emptyValues_ = 0;
    std::uint64_t copiedText_ = 0;
    std::vector<SharedString> strings_;
    std::vector<Entry> objects_;
    Archive archive_;
    std::optional<Error> error_;
};

}  // namespace

std::optional<std::int64_t> Value::integer() const {
    if (const auto* value = std::get_if<std::int64_t>(&data)) {
        return *value;
    }
    if (const auto* value = std::get_if<double>(&data)) {
        // Outside this range (and for NaN) the conversion would be undefined.
        if (*value > -9223372036854775808.0 && *value < 9223372036854775808.0) {
            return static_cast<std::int64_t>(*value);
        }
    }
    return std::nullopt;
}

std::optional<double> Value::real() const {
    if (const auto* value = std::get_if<double>(&data)) {
        return *value;
    }
    if (const auto* value = std::get_if<std::int64_t>(&data)) {
        return static_cast<double>(*value);
    }
    return std::nullopt;
}

const Object* Value::object() const {
    const auto* pointer = std::get_if<ObjectPtr>(&data);
    return pointer ? pointer->get() : nullptr;
}

bool Object::isKindOf(std::string_view name) const {
    for (const ClassInfo* c = cls; c; c = c->superclass) {
        if (c->name == name) {
            return true;
        }
    }
    return false;
}

std::optional<std::int32_t> Archive::versionForClassName(std::string_view name) const {
    const auto found = versions.find(name);
    if (found == versions.end()) {
        return std::nullopt;
    }
    return found->second;
}

const Object* Archive::rootObject() const {
    const Object* root = nullptr;
    for (const Value& value : roots) {
        if (const Object* object = value.object()) {
            if (root) {
                return nullptr;
            }
            root = object;
        }
    }
    return root;
}

Result<Archive> decode(std::span<const std::uint8_t> data) {
    return Reader(data).run();
}

}  // namespace ledgora::typedstream
