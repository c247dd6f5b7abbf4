#pragma once

// Reading and writing typedstream archives, the sequential object archives that month files
// and archived colours are stored in. The reader builds a small tree of what the stream holds
// (objects with their class chain and their values, in stream order); the foundation helpers
// below turn the well-known classes (strings, arrays, numbers, data, colours) into plain C++
// values. The writer produces streams in the same byte form as the original typedstream
// writer on a little-endian machine.

#include "store/Result.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ledgora::typedstream {

using Bytes = std::vector<std::uint8_t>;

// A class as recorded in the stream: its name, the version the writer gave it, and its
// superclass (null for a root class).
struct ClassInfo {
    std::string name;
    std::int32_t version = 0;
    const ClassInfo* superclass = nullptr;
};

struct Object;
using ObjectPtr = std::shared_ptr<const Object>;

// One value of a group. `type` is the value's own type code: 'i', 'f', 'c', '@', '+', '*', ...;
// '[' for an array value and '{' for a struct value, whose elements are the vector alternative.
struct Value {
    char type = 0;
    std::variant<std::monostate,      // nil object, nil string, nil class
                 std::int64_t,        // integers and chars (c C s S i I l L q Q B)
                 double,              // reals (f d)
                 std::string,         // '+' '*' ':' '%' texts
                 Bytes,               // [Nc] / [NC] raw bytes
                 ObjectPtr,           // '@'
                 const ClassInfo*,    // '#'
                 std::vector<Value>>  // other arrays and structs
        data;

    bool isNil() const { return std::holds_alternative<std::monostate>(data); }
    // The value as an integer: integers as they are, reals truncated toward zero.
    std::optional<std::int64_t> integer() const;
    // The value as a real: reals as they are, integers converted.
    std::optional<double> real() const;
    const std::string* text() const { return std::get_if<std::string>(&data); }
    const Object* object() const;
};

// An object of the stream: its class chain and its contents, the values of all the groups
// its writer encoded, in stream order, however they were grouped ("iiii" or four "i").
struct Object {
    const ClassInfo* cls = nullptr;
    std::vector<Value> values;

    // True when `name` is the object's class or one of its superclasses.
    bool isKindOf(std::string_view name) const;
};

// A decoded stream.
struct Archive {
    std::int32_t systemVersion = 0;
    // The top-level values (one "@" for an archived root object).
    std::vector<Value> roots;

    // The version the stream recorded for a class name, if the name occurs in the stream.
    std::optional<std::int32_t> versionForClassName(std::string_view name) const;
    // The root object, when the stream holds exactly one non-nil object at the top.
    const Object* rootObject() const;

    std::deque<ClassInfo> classes;  // owns the ClassInfo records the values point to
    std::map<std::string, std::int32_t, std::less<>> versions;
};

// Decodes a whole stream. Malformed or truncated input gives an error naming the byte offset
// and what was wrong; it never crashes, hangs or allocates more than the input can justify.
Result<Archive> decode(std::span<const std::uint8_t> data);

// --- Foundation classes -------------------------------------------------------------------

// NSString / NSMutableString → its UTF-8 text.
std::optional<std::string> stringValue(const Object& object);
// NSArray / NSMutableArray → its elements (each an '@' value).
std::optional<std::vector<Value>> arrayElements(const Object& object);
// NSNumber → the number's value (integer or real as stored) with its objCType code.
struct Number {
    char objCType = 0;
    Value value;
};
std::optional<Number> numberValue(const Object& object);
// NSData / NSMutableData → its bytes.
std::optional<Bytes> dataValue(const Object& object);

// NSColor: the colour-space kind byte and its float components.
struct Color {
    enum class Space : std::uint8_t {
        CalibratedRGB = 1,    // red, green, blue, alpha
        DeviceRGB = 2,        // red, green, blue, alpha
        CalibratedWhite = 3,  // white, alpha
        DeviceWhite = 4,      // white, alpha
        DeviceCMYK = 5,       // cyan, magenta, yellow, black, alpha
    };
    Space space = Space::CalibratedRGB;
    std::vector<float> components;

    static Color calibratedRGB(float r, float g, float b, float a = 1.0f) {
        return {Space::CalibratedRGB, {r, g, b, a}};
    }
    static Color calibratedWhite(float white, float alpha = 1.0f) {
        return {Space::CalibratedWhite, {white, alpha}};
    }
    bool operator==(const Color&) const = default;
};
std::optional<Color> colorValue(const Object& object);

// A colour archived as the root object of its own stream, and back.
Bytes archiveColor(const Color& color);
Result<Color> unarchiveColor(std::span<const std::uint8_t> data);

// --- Writing ------------------------------------------------------------------------------

// One class of an object's chain, subclass first; the chain written ends with the root class.
struct ClassLink {
    std::string_view name;
    std::int32_t version = 0;
};

// Writes a stream as the original typedstream writer does: every encode call below writes one
// group (a type string, then the value). Type strings and class names are shared by content;
// a class written once is referred back to afterwards.
class Encoder {
public:
    Encoder();  // writes the little-endian stream header
    ~Encoder();
    Encoder(Encoder&&) noexcept;
    Encoder& operator=(Encoder&&) noexcept;

    void encodeInt(std::int32_t value);  // group "i"
    void encodeFloat(float value);       // group "f"
    void encodeChar(std::int8_t value);  // group "c"
    // One group of floats ("ff", "ffff"), as colours write their components.
    void encodeFloats(std::span<const float> values);

    void encodeNil();                          // group "@" holding nil
    void encodeString(std::string_view utf8);  // group "@" holding a new NSString

    // Group "@" holding a new object of the given chain (subclass first, ending with the
    // root class, e.g. {{"MonthDataList", 2}, {"DataList", 0}, {"NSObject", 0}}); the
    // object's own groups follow until endObject().
    void beginObject(std::span<const ClassLink> chain);
    void endObject();

    // Group "@" holding a new NSMutableArray (→ NSArray → NSObject) with its count group;
    // the caller then encodes `count` "@" groups and calls endObject().
    void beginArray(std::int32_t count);

    // Room for a stream of about `bytes`, so that a large one is not copied as it grows.
    void reserve(std::size_t bytes);

    // The finished stream. The encoder is spent afterwards.
    Bytes finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ledgora::typedstream
