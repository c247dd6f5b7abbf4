/*
 * Decodes a typedstream byte sequence into an `Archive` of root values, objects and classes. After
 * the header the data is a run of groups, each a type string followed by the values it describes;
 * `readGroup` parses the type string and `readValue` dispatches on each type, coming back to
 * `readGroup` for the contents of an object. Later bytes may refer to earlier items by number, so
 * strings and objects must enter their tables in the order they are met. Readers return false on
 * failure and leave the cause in `error_`, which `run` hands out. Limits on depth, copied text and
 * empty values hold for the whole archive.
 */
#include "store/typedstream/TypedStream.h"

#include "store/typedstream/Format.h"
#include "store/typedstream/PrimitiveReader.h"
#include "store/typedstream/TypeParser.h"

#include <limits>
#include <memory>
#include <utility>

namespace ledgora::typedstream {

namespace {

using namespace format;
using namespace detail;

// Far more than real archives repeat (class names once, one-letter number types), far less
// than would let a small file fill memory.
constexpr std::uint64_t kCopiedTextPerByte = 4;

// A reference's place in its table, or -1 for none. The 8-byte form can hold any value, and
// adding the base to one near the top of the range would overflow.
std::int64_t tableIndex(std::int64_t reference) {
    return reference > std::numeric_limits<std::int64_t>::max() - kReferenceBase
               ? -1
               : reference + kReferenceBase;
}

// Objects, classes and C strings, the tables they are numbered in, and the groups of values
// they hold.
class Reader : PrimitiveReader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : PrimitiveReader(data) {}

    Result<Archive> run() {
        if (!readHeader(archive_.systemVersion)) {
            return std::move(*error_);
        }
        // The archiver writes at least the root object, so a bare header is a cut-off file.
        if (pos_ == data_.size()) {
            return Error{
                {},
                "truncated archive: nothing follows the header at byte " + std::to_string(pos_)};
        }
        // A group takes at least the first byte of its type string, so each turn moves `pos_` on
        // and the loop ends.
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
        // Set once the contents are read; `resolve` refuses an entry until then.
        bool finished = false;
        std::shared_ptr<Object> object;
        // Filled for classes only, as `object` is for objects only; `kind` tells which of the
        // fields applies.
        const ClassInfo* cls = nullptr;
        std::size_t text = 0;  // C strings: their text in the string table
    };

    struct SharedString {
        std::string text;
        // Shared, so that `readGroup` can hold on to the list while `strings_` grows.
        std::shared_ptr<const TypeList> types;  // parsed on its first use as a type string
    };

    // Counts one level for as long as it lives, so every early return restores `depth_`.
    class Nesting {
    public:
        explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
        ~Nesting() { --depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        int& depth_;
    };

    // A value holds its own copy of a text from the string table; without a bound, one long
    // text repeated through many one-byte references would take far more memory than the file.
    bool copyText(std::size_t index, std::size_t offset, std::string& into) {
        const std::string& text = strings_[index].text;
        // The total runs over the whole archive, not per string: with 1000 bytes of data, 4000
        // bytes of copied text pass and the copy that would exceed that fails.
        copiedText_ += text.size();
        if (copiedText_ > kCopiedTextPerByte * data_.size()) {
            return fail("the archive repeats more text than it can hold" + at(offset));
        }
        into = text;
        return true;
    }

    // `offset` is where the value that would nest deeper starts.
    bool checkDepth(std::size_t offset) {
        // Called before the `Nesting` that enters the level, so `depth_` still counts the outer
        // levels only.
        if (depth_ >= kMaxDepth) {
            return fail("values nest deeper than " + std::to_string(kMaxDepth) + " levels" +
                        at(offset));
        }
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
            // Nil is not an error here: an empty index leaves it to the caller to accept or refuse
            // it.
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
            // The size before the push is the new string's number: the first string is 0, the next
            // 1.
            index = strings_.size();
            strings_.push_back({std::move(*text), nullptr});
            return true;
        }
        // `head` was only looked at, not consumed, because it is the first byte of the encoded
        // integer.
        std::int64_t reference = 0;
        if (!readInteger(reference, what)) {
            return false;
        }
        const std::int64_t number = tableIndex(reference);
        // Only strings already read can be referred to: with three in the table, 0 to 2 are valid.
        // A negative number must be caught before the cast, which would turn it into a huge one.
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

    // Reads a reference and checks its range, its kind and that the entry is finished. `entry`
    // then points into `objects_` and holds only until the next push to that table, so callers
    // take what they need from it at once.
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
        // An object that contains a reference to itself, directly or through others, ends here. As
        // references reach finished objects only, the shared pointers form no cycles and the
        // memory is released.
        if (!entry->finished) {
            return fail("reference" + at(start) + " to #" + std::to_string(number) + ", " +
                        kindName(expected) + " whose decoding has not finished (a cycle)");
        }
        return true;
    }

    // How an item numbered in the object table starts: nil, a reference to an entry read
    // before (resolved into `entry`), or a new entry, whose contents follow the tag.
    enum class Lead { Failed, Nil, Reference, New };

    // Consumes the tag of nil and new items. Any other first byte belongs to a reference and stays
    // in place for `resolve` to read.
    Lead readLead(Kind kind, Entry*& entry) {
        const std::size_t start = pos_;
        if (!need(start, 1, kindName(kind))) {
            return Lead::Failed;
        }
        const std::uint8_t head = data_[pos_];
        if (head == kTagNil || head == kTagNew) {
            ++pos_;
            return head == kTagNil ? Lead::Nil : Lead::New;
        }
        return resolve(start, kind, entry) ? Lead::Reference : Lead::Failed;
    }

    // A class chain: a literal class with its superclass chain, a reference to a class read
    // before, or nil where a chain ends.
    bool readClass(const ClassInfo*& cls, bool allowNil) {
        const std::size_t start = pos_;
        Entry* entry = nullptr;
        switch (readLead(Kind::Class, entry)) {
            case Lead::Failed:
                return false;
            case Lead::Nil:
                // Nil ends a superclass chain and is a valid class value, but an object must have
                // a class of its own.
                if (!allowNil) {
                    return fail("object without a class" + at(start));
                }
                cls = nullptr;
                return true;
            case Lead::Reference:
                cls = entry->cls;
                return true;
            case Lead::New:
                break;
        }
        if (!checkDepth(start)) {
            return false;
        }
        // The slot is taken before the contents are read, because numbers follow the order in
        // which items begin: a class at 4 with a new superclass gives that one 5. It is kept as an
        // index, since reading the superclass can grow `objects_` and move its entries.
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
        // `info` is used after the recursive call below has added more classes, and objects keep
        // pointers to it, so `classes` must be a container whose elements stay put as it grows.
        ClassInfo& info = archive_.classes.emplace_back();
        if (!copyText(*name, start, info.name)) {
            return false;
        }
        // Only the low 32 bits of the version are kept.
        info.version = static_cast<std::int32_t>(version);
        archive_.versions.emplace(info.name, info.version);
        objects_[slot].cls = &info;
        const ClassInfo* superclass = nullptr;
        {
            // Each superclass counts as one level deeper, which bounds the recursion for a long
            // chain.
            const Nesting nesting(depth_);
            if (!readClass(superclass, true)) {
                return false;
            }
        }
        info.superclass = superclass;
        // Set only after the whole chain is read, so a class cannot name itself as its superclass
        // and `isKindOf` reaches an end.
        objects_[slot].finished = true;
        cls = &info;
        return true;
    }

    bool readObject(std::vector<Value>& into) {
        const std::size_t start = pos_;
        Entry* entry = nullptr;
        switch (readLead(Kind::Object, entry)) {
            case Lead::Failed:
                return false;
            case Lead::Nil:
                // A nil object still adds a value, one without data, so the values after it keep
                // their positions.
                into.push_back(Value{'@', {}});
                return true;
            case Lead::Reference:
                // Shares the object read earlier instead of copying it, so both values lead to the
                // same one.
                into.push_back(Value{'@', ObjectPtr(entry->object)});
                return true;
            case Lead::New:
                break;
        }
        if (!checkDepth(start)) {
            return false;
        }
        // Lasts to the end of the method, so the class and all values of the object count as one
        // level deeper.
        const Nesting nesting(depth_);
        const std::size_t slot = objects_.size();
        auto object = std::make_shared<Object>();
        // Room for a record's seven values without regrowing.
        object->values.reserve(8);
        // Entered before its class is read: an object numbered 0 with a new class gives that class
        // 1. The table and the local pointer share the object, so it stays reachable if the
        // table's entries move.
        objects_.push_back({Kind::Object, false, object, nullptr, 0});
        if (!readClass(object->cls, false)) {
            return false;
        }
        for (;;) {
            if (pos_ >= data_.size()) {
                return fail("truncated archive: the object" + at(start) +
                            " has no end tag before the end (" + byteCount(data_.size()) + ")");
            }
            // The end tag is looked for only where a group could start; the same byte inside a
            // value belongs to that value.
            if (data_[pos_] == kTagEnd) {
                ++pos_;
                break;
            }
            if (!readGroup(object->values)) {
                return false;
            }
        }
        objects_[slot].finished = true;
        // Moves the local pointer only; the table's own one keeps the object available to later
        // references.
        into.push_back(Value{'@', ObjectPtr(std::move(object))});
        return true;
    }

    // A C string is numbered twice over: itself in `objects_`, its text in `strings_`. Two C
    // strings can thus have different object numbers and share one text.
    bool readCString(std::vector<Value>& into) {
        const std::size_t start = pos_;
        Entry* entry = nullptr;
        switch (readLead(Kind::CString, entry)) {
            case Lead::Failed:
                return false;
            case Lead::Nil:
                into.push_back(Value{'*', {}});
                return true;
            case Lead::Reference: {
                std::string text;
                // A repeated C string is copied anew, so it counts toward the text limit each
                // time.
                if (!copyText(entry->text, start, text)) {
                    return false;
                }
                into.push_back(Value{'*', std::move(text)});
                return true;
            }
            case Lead::New:
                break;
        }
        const std::size_t slot = objects_.size();
        objects_.push_back({Kind::CString, false, nullptr, nullptr, 0});
        std::optional<std::size_t> text;
        if (!readSharedString(text, "the text of a C string")) {
            return false;
        }
        if (!text) {
            return fail("new C string" + at(start) + " has no text");
        }
        // Keeps the index rather than the text, so later references find it in the string table.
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
        // This reference holds only until `strings_` grows, which reading the values below can
        // cause; it is not used after the type list has been taken from it.
        SharedString& entry = strings_[*index];
        if (entry.text.empty()) {
            return fail("empty type string" + at(start));
        }
        // Parsed once per string-table entry; later groups with the same type string reuse the
        // list.
        if (!entry.types) {
            TypeParser parser(entry.text);
            auto types = parser.parse();
            if (!types) {
                return fail("type string \"" + entry.text + "\"" + at(start) + ": " +
                            parser.problem());
            }
            entry.types = std::make_shared<const TypeList>(std::move(*types));
        }
        // An own share of the list: the loop below runs over it while nested groups may add
        // strings and move the entries of `strings_`.
        const std::shared_ptr<const TypeList> types = entry.types;
        for (const Type& type : *types) {
            if (!readValue(type, into)) {
                return false;
            }
        }
        return true;
    }

    bool readValue(const Type& type, std::vector<Value>& into) {
        // Remembered to tell whether the value took any bytes; only those that took none count
        // toward the limit below.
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

    // These types are stored as one plain byte, so a value equal to a tag is not taken for one.
    // The byte 0xFF gives -1 for 'c' and 255 for 'C' and 'B'.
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
        // The encoded integer may be wider than its type, so it is cut to the type's width and
        // sign: 65535 becomes -1 as 's' and stays 65535 as 'S'. 'l' and 'L' are 32 bits wide
        // whatever the platform's long is; 'q' and 'Q' pass unchanged.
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
                // Both widths end up as a double, so `Value::real` need not tell them apart.
                if (!readReal(type.code == 'f' ? 4 : 8, value)) {
                    return false;
                }
                into.push_back(Value{type.code, value});
                return true;
            }
            // This text is written out in place and gets no number in `strings_`, so no later
            // reference can name it.
            case '+': {
                std::optional<std::string> text;
                if (!readUnsharedString(text, "a string")) {
                    return false;
                }
                // Nil and an empty text stay distinct: nil is a value without data, an empty text
                // holds "".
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
                // A nil class becomes a value without data, not one holding a null pointer.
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
        // Relies on the type parser giving an array its element type as first member.
        const Type& element = type.members.front();
        // Byte arrays become a single block of bytes; other arrays become a list with one value
        // per element.
        if (element.code == 'c' || element.code == 'C') {
            // Must come before the count is narrowed and used as an offset, as it comes from the
            // type string and can be any size.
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
        // Refuses an impossible count before the loop starts. Dividing avoids the overflow that
        // multiplying could cause: with 10 bytes left and elements of at least 4, 10 / 4 is 2, so
        // a count of 3 fails. Elements that may take no bytes are held to what is left of the
        // empty-value limit; `readValue` stops decoding once that is exceeded, so the subtraction
        // does not wrap.
        if (element.minimumSize > 0 ? type.count > remaining() / element.minimumSize
                                    : type.count > data_.size() - emptyValues_) {
            return fail("an array of " + std::to_string(type.count) + " elements" + at(start) +
                        " needs more than the " + byteCount(remaining()) + " that remain");
        }
        if (!checkDepth(pos_)) {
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
        if (!checkDepth(pos_)) {
            return false;
        }
        const Nesting nesting(depth_);
        // Fields are gathered apart, so the struct takes one place in `into` however many fields
        // it has.
        std::vector<Value> fields;
        for (const Type& field : type.members) {
            if (!readValue(field, fields)) {
                return false;
            }
        }
        into.push_back(Value{'{', std::move(fields)});
        return true;
    }

    int depth_ = 0;
    // Like `copiedText_`, this only grows during a decode; `depth_` rises and falls with the
    // nesting.
    std::uint64_t emptyValues_ = 0;
    std::uint64_t copiedText_ = 0;
    // In the order first read; a string's position is the number that references use, so entries
    // are neither removed nor reordered. The same holds for `objects_`.
    std::vector<SharedString> strings_;
    std::vector<Entry> objects_;
    Archive archive_;
};

}  // namespace

// Each call has a Reader of its own, so numbering and limits start afresh, and after an error the
// partly built archive is dropped with it.
Result<Archive> decode(std::span<const std::uint8_t> data) {
    return Reader(data).run();
}

}  // namespace ledgora::typedstream
