// The direct reader of month files: one pass over the bytes straight into records, with no
// tree of archived objects in between. It follows the archive reader's rules for every form it
// accepts (integer and real forms, the string and object tables, grouped values, the limits on
// copied text and on nesting), so that what it reads is exactly what the archive reader would
// give; every other form it leaves to that reader.
#include "store/MonthFile.h"

#include "store/typedstream/Format.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace ledgora {

namespace {

using namespace typedstream::format;

// The archive reader refuses to copy more class-name text than this many times the input.
constexpr std::uint64_t kCopiedTextPerByte = 4;
// Longer class chains than any month file has go to the archive reader, which bounds them.
constexpr int kMaxChainLength = 16;

// What a class is, by the names on its chain.
enum ClassKind : std::uint8_t {
    kMonthList = 1,
    kPaymentData = 2,
    kString = 4,
    kArray = 8,
};

std::uint8_t kindOfName(std::string_view name) {
    if (name == "MonthDataList") {
        return kMonthList;
    }
    if (name == "PaymentData") {
        return kPaymentData;
    }
    if (name == "NSString") {
        return kString;
    }
    if (name == "NSArray") {
        return kArray;
    }
    return 0;
}

// The one-character type codes whose values this reader takes apart; everything else (C
// strings, classes, selectors, arrays, structs, unknown codes) is left to the archive reader.
bool isSimpleCode(char code) {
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
        case '@':
            return true;
        default:
            return false;
    }
}

bool isIntegerCode(char code) {
    return code != 'f' && code != 'd' && code != '+' && code != '@';
}

class DirectReader {
public:
    explicit DirectReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::optional<DecodedMonth> run() {
        if (!readHeader()) {
            return std::nullopt;
        }
        // The root group is the month list alone, and nothing follows it.
        std::string_view rootType;
        if (!readTypeString(rootType) || rootType != "@" || !take(kTagNew)) {
            return std::nullopt;
        }
        std::uint8_t kind = 0;
        if (!readNewObject(kind) || !(kind & kMonthList) || !monthListVersion_) {
            return std::nullopt;
        }
        const bool hasSummary = *monthListVersion_ >= 2;
        Group group;
        std::int32_t year = 0;
        std::int32_t month = 0;
        DecodedMonth decoded;
        if (!readInt32(group, year) || !readInt32(group, month) ||
            !readRecords(group, decoded.records) ||
            (hasSummary && !readStringObject(group, decoded.summary)) || !readEnd(group) ||
            pos_ != data_.size()) {
            return std::nullopt;
        }
        decoded.month = YearMonth{year, month};
        return decoded;
    }

private:
    struct SharedString {
        std::string_view text;
        // Whether the text was checked as a type string: 0 not yet, 1 simple codes, 2 not.
        std::uint8_t typeState = 0;
    };

    struct ClassEntry {
        std::uint64_t slot = 0;  // its number in the object table
        std::uint8_t kind = 0;
        bool finished = false;
    };

    // Where an object's contents stand: the type string being read and its next code.
    struct Group {
        std::string_view types;
        std::size_t next = 0;
    };

    bool has(std::size_t count) const { return count <= data_.size() - pos_; }

    [[gnu::always_inline]] bool take(std::uint8_t byte) {
        if (pos_ < data_.size() && data_[pos_] == byte) {
            ++pos_;
            return true;
        }
        return false;
    }

    // The little-endian header as the store and the platform write it; other signatures and
    // length forms are the archive reader's.
    bool readHeader() {
        constexpr std::uint8_t kSignature[] = {
            kStreamerVersion, 11, 's', 't', 'r', 'e', 'a', 'm', 't', 'y', 'p', 'e', 'd'};
        if (!has(sizeof kSignature) ||
            std::memcmp(data_.data(), kSignature, sizeof kSignature) != 0) {
            return false;
        }
        pos_ = sizeof kSignature;
        std::int64_t system = 0;
        return readInteger(system);
    }

    [[gnu::always_inline]] bool readInteger(std::int64_t& value) {
        if (pos_ >= data_.size()) {
            return false;
        }
        const std::uint8_t head = data_[pos_];
        if (head < 0x80 || head > 0x91) {
            ++pos_;
            value = static_cast<std::int8_t>(head);
            return true;
        }
        std::size_t width = 0;
        if (head == kTagInt16) {
            width = 2;
        } else if (head == kTagInt32) {
            width = 4;
        } else if (head == kTagInt64) {
            width = 8;
        } else {
            return false;
        }
        if (!has(width + 1)) {
            return false;
        }
        ++pos_;
        const std::uint64_t raw = takeLittleEndian(width);
        if (width == 2) {
            value = static_cast<std::int16_t>(raw);
        } else if (width == 4) {
            value = static_cast<std::int32_t>(raw);
        } else {
            value = static_cast<std::int64_t>(raw);
        }
        return true;
    }

    std::uint64_t takeLittleEndian(std::size_t width) {
        std::uint64_t value = 0;
        for (std::size_t i = width; i-- > 0;) {
            value = (value << 8) | data_[pos_ + i];
        }
        pos_ += width;
        return value;
    }

    // Length and bytes; nil is refused (no month field may be a nil text).
    bool readText(std::string_view& text) {
        if (pos_ < data_.size() && data_[pos_] == kTagNil) {
            return false;
        }
        std::int64_t length = 0;
        if (!readInteger(length) || length < 0 || !has(static_cast<std::uint64_t>(length))) {
            return false;
        }
        const auto size = static_cast<std::size_t>(length);
        text = std::string_view(reinterpret_cast<const char*>(data_.data() + pos_), size);
        pos_ += size;
        return true;
    }

    // A table number from a reference, as the archive reader computes it.
    static std::optional<std::uint64_t> tableIndex(std::int64_t reference) {
        if (reference > std::numeric_limits<std::int64_t>::max() - kReferenceBase ||
            reference + kReferenceBase < 0) {
            return std::nullopt;
        }
        return static_cast<std::uint64_t>(reference + kReferenceBase);
    }

    // A shared string, new or a reference to the string table; nil is refused.
    [[gnu::always_inline]] bool readSharedString(std::size_t& index) {
        if (pos_ >= data_.size()) {
            return false;
        }
        const std::uint8_t head = data_[pos_];
        // Nearly every reference is a single byte.
        if (head < 0x80 || head > 0x91) {
            const auto number =
                static_cast<std::size_t>(static_cast<std::int8_t>(head) + kReferenceBase);
            if (number >= strings_.size()) {
                return false;
            }
            ++pos_;
            index = number;
            return true;
        }
        if (head == kTagNil) {
            return false;
        }
        if (head == kTagNew) {
            ++pos_;
            std::string_view text;
            if (!readText(text)) {
                return false;
            }
            index = strings_.size();
            strings_.push_back({text, 0});
            return true;
        }
        std::int64_t reference = 0;
        if (!readInteger(reference)) {
            return false;
        }
        const auto number = tableIndex(reference);
        if (!number || *number >= strings_.size()) {
            return false;
        }
        index = static_cast<std::size_t>(*number);
        return true;
    }

    [[gnu::always_inline]] bool readTypeString(std::string_view& types) {
        std::size_t index = 0;
        if (!readSharedString(index)) {
            return false;
        }
        SharedString& entry = strings_[index];
        if (entry.typeState == 1) [[likely]] {
            types = entry.text;
            return true;
        }
        if (entry.typeState == 0) {
            const bool simple = !entry.text.empty() &&
                                std::all_of(entry.text.begin(), entry.text.end(), isSimpleCode);
            entry.typeState = simple ? 1 : 2;
        }
        types = entry.text;
        return entry.typeState == 1;
    }

    // The next value's type code within an object's contents, reading the next type string
    // when the group is used up. False at the end tag, which is left unread, or on failure.
    [[gnu::always_inline]] bool nextCode(Group& group, char& code) {
        if (group.next < group.types.size()) {
            code = group.types[group.next++];
            return true;
        }
        if (pos_ >= data_.size() || data_[pos_] == kTagEnd) {
            return false;
        }
        if (!readTypeString(group.types)) {
            return false;
        }
        group.next = 1;
        code = group.types[0];
        return true;
    }

    // The object's end tag, with no value of its group left over.
    [[gnu::always_inline]] bool readEnd(const Group& group) {
        return group.next == group.types.size() && take(kTagEnd);
    }

    // An integer value as the archive reader keeps it: raw bytes for chars, the integer
    // forms cut to the width of their code.
    bool readIntegerValue(char code, std::int64_t& value) {
        if (code == 'c' || code == 'C' || code == 'B') {
            if (pos_ >= data_.size()) {
                return false;
            }
            const std::uint8_t byte = data_[pos_++];
            value = code == 'c' ? std::int64_t{static_cast<std::int8_t>(byte)} : std::int64_t{byte};
            return true;
        }
        if (!readInteger(value)) {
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
        return true;
    }

    [[gnu::always_inline]] bool readInt32(Group& group, std::int32_t& value) {
        char code = 0;
        if (!nextCode(group, code)) {
            return false;
        }
        std::int64_t wide = 0;
        // The form every field is written in, taken without the general dispatch.
        if (code == 'i') {
            if (!readInteger(wide)) {
                return false;
            }
            value = static_cast<std::int32_t>(wide);
            return true;
        }
        if (!isIntegerCode(code) || !readIntegerValue(code, wide) ||
            wide < std::numeric_limits<std::int32_t>::min() ||
            wide > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        value = static_cast<std::int32_t>(wide);
        return true;
    }

    // An amount: a real of either width, or a whole number (class version 1).
    bool readAmount(Group& group, float& amount) {
        char code = 0;
        if (!nextCode(group, code) || code == '+' || code == '@') {
            return false;
        }
        if (isIntegerCode(code)) {
            std::int64_t value = 0;
            if (!readIntegerValue(code, value)) {
                return false;
            }
            amount = static_cast<float>(static_cast<double>(value));
            return true;
        }
        const std::size_t width = code == 'f' ? 4 : 8;
        if (pos_ < data_.size() && data_[pos_] == kTagReal) {
            if (!has(width + 1)) {
                return false;
            }
            ++pos_;
            const std::uint64_t raw = takeLittleEndian(width);
            if (width == 8) {
                amount = static_cast<float>(std::bit_cast<double>(raw));
                return true;
            }
            // The archive reader widens a float to a double and back, which makes a
            // signalling NaN quiet; the same bits come out here.
            auto bits = static_cast<std::uint32_t>(raw);
            if ((bits & 0x7F800000u) == 0x7F800000u && (bits & 0x007FFFFFu) != 0) {
                bits |= 0x00400000u;
            }
            amount = std::bit_cast<float>(bits);
            return true;
        }
        std::int64_t integral = 0;
        if (!readInteger(integral)) {
            return false;
        }
        amount = width == 4 ? static_cast<float>(integral)
                            : static_cast<float>(static_cast<double>(integral));
        return true;
    }

    // A class chain after an object's new tag: literal classes, each taking the next number,
    // ending with nil or a finished class read before. `kind` gathers the chain's names.
    bool readClassChain(std::uint8_t& kind) {
        std::size_t literal[kMaxChainLength];
        std::uint8_t ownKind[kMaxChainLength];
        int count = 0;
        std::uint8_t inherited = 0;
        for (;;) {
            if (pos_ >= data_.size()) {
                return false;
            }
            const std::uint8_t head = data_[pos_];
            if (head == kTagNil) {
                if (count == 0) {
                    return false;  // an object without a class
                }
                ++pos_;
                break;
            }
            if (head != kTagNew) {
                std::int64_t reference = 0;
                if (!readInteger(reference)) {
                    return false;
                }
                const ClassEntry* found = classAt(reference);
                if (!found) {
                    return false;
                }
                inherited = found->kind;
                break;
            }
            ++pos_;
            if (count == kMaxChainLength) {
                return false;
            }
            std::size_t name = 0;
            std::int64_t version = 0;
            if (!readSharedString(name) || strings_[name].text.empty() || !readInteger(version)) {
                return false;
            }
            const std::string_view text = strings_[name].text;
            copiedText_ += text.size();
            if (copiedText_ > kCopiedTextPerByte * data_.size()) {
                return false;
            }
            ownKind[count] = kindOfName(text);
            // The first class of this name in the stream gives the version the archive
            // reader reports for it.
            if (ownKind[count] == kMonthList && !monthListVersion_) {
                monthListVersion_ = static_cast<std::int32_t>(version);
            }
            literal[count] = classes_.size();
            classes_.push_back({nextSlot_++, 0, false});
            ++count;
        }
        // Superclasses first: each class is what its own name and its superclass make it.
        for (int i = count; i-- > 0;) {
            inherited |= ownKind[i];
            classes_[literal[i]].kind = inherited;
            classes_[literal[i]].finished = true;
        }
        kind = inherited;
        return true;
    }

    const ClassEntry* classAt(std::int64_t reference) const {
        const auto number = tableIndex(reference);
        if (!number) {
            return nullptr;
        }
        const auto found = std::lower_bound(
            classes_.begin(), classes_.end(), *number,
            [](const ClassEntry& entry, std::uint64_t slot) { return entry.slot < slot; });
        if (found == classes_.end() || found->slot != *number || !found->finished) {
            return nullptr;
        }
        return &*found;
    }

    // A new object (its tag read): its number, then its class chain.
    bool readNewObject(std::uint8_t& kind) {
        ++nextSlot_;
        return readClassChain(kind);
    }

    // A text field: nil for an empty text, or a new NSString holding one unshared string.
    bool readStringObject(Group& group, std::string& text) {
        char code = 0;
        if (!nextCode(group, code) || code != '@' || pos_ >= data_.size()) {
            return false;
        }
        if (data_[pos_] == kTagNil) {
            ++pos_;
            text.clear();
            return true;
        }
        std::uint8_t kind = 0;
        if (!take(kTagNew) || !readNewObject(kind) || !(kind & kString)) {
            return false;
        }
        Group contents;
        std::string_view bytes;
        if (!nextCode(contents, code) || code != '+' || !readText(bytes) || !readEnd(contents)) {
            return false;
        }
        // Made to its length: assigned into an empty string it would take twice the room.
        text = std::string(bytes);
        return true;
    }

    bool readRecord(Group& array, RecordArray& records) {
        char code = 0;
        std::uint8_t kind = 0;
        if (!nextCode(array, code) || code != '@' || !take(kTagNew) || !readNewObject(kind) ||
            !(kind & kPaymentData)) {
            return false;
        }
        Group fields;
        std::int32_t year = 0;
        std::int32_t month = 0;
        std::int32_t date = 0;
        std::int32_t category = 0;
        std::string details;
        float amount = 0.0f;
        std::int32_t payway = 0;
        if (!readInt32(fields, year) || !readInt32(fields, month) || !readInt32(fields, date) ||
            !readInt32(fields, category) || !readStringObject(fields, details) ||
            !readAmount(fields, amount) || !readInt32(fields, payway) || !readEnd(fields)) {
            return false;
        }
        records.push_back(PaymentData::fromArchive(year, month, date, category, std::move(details),
                                                   amount, payway));
        return true;
    }

    // The month's array: a new NSArray, its count as an "i", that many records, its end.
    bool readRecords(Group& group, RecordArray& records) {
        char code = 0;
        std::uint8_t kind = 0;
        if (!nextCode(group, code) || code != '@' || !take(kTagNew) || !readNewObject(kind) ||
            !(kind & kArray)) {
            return false;
        }
        Group elements;
        std::int64_t count = 0;
        if (!nextCode(elements, code) || code != 'i' || !readIntegerValue(code, count) ||
            count < 0) {
            return false;
        }
        // A record takes a dozen bytes at the very least: no more are reserved than the rest
        // of the input could hold.
        records.reserve(std::min(static_cast<std::size_t>(count), (data_.size() - pos_) / 12));
        for (std::int64_t i = 0; i < count; ++i) {
            if (!readRecord(elements, records)) {
                return false;
            }
        }
        return readEnd(elements);
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::vector<SharedString> strings_;
    std::vector<ClassEntry> classes_;  // in the order of their numbers
    std::uint64_t nextSlot_ = 0;
    std::uint64_t copiedText_ = 0;
    std::optional<std::int32_t> monthListVersion_;
};

}  // namespace

std::optional<DecodedMonth> readMonthFileDirectly(std::span<const std::uint8_t> data) {
    return DirectReader(data).run();
}

}  // namespace ledgora
