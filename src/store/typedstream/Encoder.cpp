#include "store/typedstream/TypedStream.h"

#include "store/typedstream/Format.h"

#include <array>
#include <bit>
#include <cassert>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>

namespace ledgora::typedstream {

namespace {

using namespace format;

void putLittleEndian(Bytes& out, std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The original typedstream writer keeps the 2-byte form symmetric (±32767), so −32768 takes
// 4 bytes.
void putInteger(Bytes& out, std::int64_t value) {
    if (value >= -110 && value <= 127) {
        out.push_back(static_cast<std::uint8_t>(value));
    } else if (value >= -32767 && value <= 32767) {
        out.push_back(kTagInt16);
        putLittleEndian(out, static_cast<std::uint64_t>(value), 2);
    } else if (value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max()) {
        out.push_back(kTagInt32);
        putLittleEndian(out, static_cast<std::uint64_t>(value), 4);
    } else {
        out.push_back(kTagInt64);
        putLittleEndian(out, static_cast<std::uint64_t>(value), 8);
    }
}

// A real whose value is an integer in the 32-bit range is written in the integer form, as the
// original typedstream writer does (the sign of −0.0 is lost that way); anything else in the
// IEEE form.
// The archiver's bounds (±2147483646) round to ±2^31 when compared with a float.
void putReal(Bytes& out, float value) {
    const double x = value;
    std::int32_t integral = 0;
    if (x >= -2147483648.0 && x < 2147483648.0) {
        integral = static_cast<std::int32_t>(value);
    }
    if (static_cast<double>(integral) == x) {
        putInteger(out, integral);
        return;
    }
    out.push_back(kTagReal);
    putLittleEndian(out, std::bit_cast<std::uint32_t>(value), 4);
}

void putUnsharedString(Bytes& out, std::string_view text) {
    putInteger(out, static_cast<std::int64_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

constexpr ClassLink kStringChain[] = {{"NSString", 1}, {"NSObject", 0}};
constexpr ClassLink kArrayChain[] = {{"NSMutableArray", 0}, {"NSArray", 0}, {"NSObject", 0}};

}  // namespace

// Texts looked up by content without making a std::string of the key.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};
using TextTable = std::unordered_map<std::string, std::int64_t, TextHash, std::equal_to<>>;

struct Encoder::State {
    static constexpr std::int64_t kAbsent = -1;

    Bytes out;
    // Text → string-table number. Nearly every shared string is a one-letter type string
    // ("i", "@", "f", "+"), written several times per record: those are found by their letter.
    std::array<std::int64_t, 256> letters;
    TextTable strings;
    TextTable classes;  // name → object-table number
    std::int64_t nextString = 0;
    std::int64_t nextObject = 0;
    int openObjects = 0;

    State() { letters.fill(kAbsent); }

    void putReference(std::int64_t number) { putInteger(out, number - kReferenceBase); }

    void putSharedString(std::string_view text) {
        std::int64_t* letter =
            text.size() == 1 ? &letters[static_cast<unsigned char>(text.front())] : nullptr;
        if (letter && *letter != kAbsent) {
            putReference(*letter);
            return;
        }
        if (!letter) {
            if (const auto found = strings.find(text); found != strings.end()) {
                putReference(found->second);
                return;
            }
            strings.emplace(std::string(text), nextString);
        } else {
            *letter = nextString;
        }
        ++nextString;
        out.push_back(kTagNew);
        putUnsharedString(out, text);
    }

    // Each class not yet in the stream takes the next object-table number, subclass first;
    // the chain stops at the first class written before, or with nil after the root class.
    void putClassChain(std::span<const ClassLink> chain) {
        for (const ClassLink& cls : chain) {
            if (const auto found = classes.find(cls.name); found != classes.end()) {
                putReference(found->second);
                return;
            }
            out.push_back(kTagNew);
            classes.emplace(std::string(cls.name), nextObject++);
            putSharedString(cls.name);
            putInteger(out, cls.version);
        }
        out.push_back(kTagNil);
    }

    // The object's own number is taken before those of its classes.
    void beginObject(std::span<const ClassLink> chain) {
        assert(!chain.empty());
        putSharedString("@");
        out.push_back(kTagNew);
        ++nextObject;
        putClassChain(chain);
        ++openObjects;
    }

    void endObject() {
        assert(openObjects > 0);
        out.push_back(kTagEnd);
        --openObjects;
    }
};

Encoder::Encoder() : state_(std::make_unique<State>()) {
    Bytes& out = state_->out;
    out.push_back(kStreamerVersion);
    putUnsharedString(out, kLittleEndianSignature);
    putInteger(out, kSystemVersion);
}

Encoder::~Encoder() = default;
Encoder::Encoder(Encoder&&) noexcept = default;
Encoder& Encoder::operator=(Encoder&&) noexcept = default;

void Encoder::encodeInt(std::int32_t value) {
    state_->putSharedString("i");
    putInteger(state_->out, value);
}

void Encoder::encodeFloat(float value) {
    state_->putSharedString("f");
    putReal(state_->out, value);
}

void Encoder::encodeChar(std::int8_t value) {
    state_->putSharedString("c");
    state_->out.push_back(static_cast<std::uint8_t>(value));
}

void Encoder::encodeFloats(std::span<const float> values) {
    assert(!values.empty());
    state_->putSharedString(std::string(values.size(), 'f'));
    for (const float value : values) {
        putReal(state_->out, value);
    }
}

void Encoder::encodeNil() {
    state_->putSharedString("@");
    state_->out.push_back(kTagNil);
}

void Encoder::encodeString(std::string_view utf8) {
    state_->beginObject(kStringChain);
    state_->putSharedString("+");
    putUnsharedString(state_->out, utf8);
    state_->endObject();
}

void Encoder::beginObject(std::span<const ClassLink> chain) {
    state_->beginObject(chain);
}

void Encoder::endObject() {
    state_->endObject();
}

void Encoder::beginArray(std::int32_t count) {
    state_->beginObject(kArrayChain);
    encodeInt(count);
}

void Encoder::reserve(std::size_t bytes) {
    state_->out.reserve(bytes);
}

Bytes Encoder::finish() {
    assert(state_->openObjects == 0);
    return std::move(state_->out);
}

}  // namespace ledgora::typedstream
