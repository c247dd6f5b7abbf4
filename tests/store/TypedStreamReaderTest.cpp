/*
 * Tests decoding of typedstream archives, from stored fixtures, from bytes written out by hand and
 * from the Encoder. A decoded tree is rendered by describe() into a compact string, so that a
 * whole structure can be compared in one expectation. Well-formed input covers object graphs,
 * references, both byte orders and the type codes. Malformed input covers truncation, single
 * changed bytes and a table of specific errors whose messages name the cause and often the byte.
 */
#include "store/typedstream/TypedStream.h"

#include "TypedStreamBytes.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

namespace ledgora::typedstream {
namespace {

using test::archive;
using test::bytes;
using test::kHeader;

// The same length as kHeader, but the signature and the byte order differ: the system version 1000
// is written 03 E8 here and E8 03 there.
constexpr std::string_view kBigEndianHeader = R"(04 0B "typedstream" 81 03 E8 )";

// A missing file is reported with EXPECT, because a fatal ASSERT cannot be used in a function that
// returns a value. The caller then gets no bytes and fails in its own checks as well.
Bytes fixture(const std::string& name) {
    std::ifstream in(test::fixturesFolder() / "typedstream" / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A compact rendering of a decoded value tree: "i:7", "+:\"Rent\"", "@Foo(i:7 f:12.5)".
std::string describe(const Value& value);

// It and describe() call each other, as objects, arrays and structs hold further values. One space
// separates neighbours, with none at the ends.
std::string describeAll(const std::vector<Value>& values) {
    std::string out;
    for (const Value& value : values) {
        out += (out.empty() ? "" : " ") + describe(value);
    }
    return out;
}

std::string describe(const Value& value) {
    std::ostringstream out;
    // Objects and classes are left out here because their branches write the sign themselves,
    // directly before the class name.
    if (value.type != '@' && value.type != '#') {
        out << value.type;
    }
    if (value.isNil()) {
        // Nil is handled before the alternatives of the variant. An object gives @nil and a class
        // #nil, while other types have already written their code and add :nil, as in *:nil.
        out << (value.type == '@' || value.type == '#' ? std::string(1, value.type) : ":") << "nil";
    } else if (const auto* integer = std::get_if<std::int64_t>(&value.data)) {
        out << ':' << *integer;
    } else if (const auto* real = std::get_if<double>(&value.data)) {
        // The stream prints six significant digits, so 21692800 appears as 2.16928e+07 in the
        // expected strings.
        out << ':' << *real;
    } else if (const std::string* text = value.text()) {
        out << ":\"" << *text << '"';
    } else if (const auto* raw = std::get_if<Bytes>(&value.data)) {
        out << "bytes:";
        // The high half of the byte comes first, so 0xDE is written DE.
        for (const std::uint8_t byte : *raw) {
            constexpr char kDigits[] = "0123456789ABCDEF";
            out << kDigits[byte >> 4] << kDigits[byte & 0x0F];
        }
    } else if (const Object* object = value.object()) {
        out << '@' << object->cls->name << '(' << describeAll(object->values) << ')';
    } else if (const auto* cls = std::get_if<const ClassInfo*>(&value.data)) {
        out << '#' << (*cls)->name;
    } else if (const auto* elements = std::get_if<std::vector<Value>>(&value.data)) {
        // Arrays and structs arrive here with their type code already written, which gives forms
        // such as [(i:1 i:300) and {(i:1 f:0.5). The opening bracket is that code and has no
        // closing partner.
        out << '(' << describeAll(*elements) << ')';
    }
    return out.str();
}

std::string chainOf(const Object& object) {
    std::string out;
    // Walks from the object's own class to the root, whose superclass is null.
    for (const ClassInfo* cls = object.cls; cls; cls = cls->superclass) {
        out += (out.empty() ? "" : " > ") + cls->name + " v" + std::to_string(cls->version);
    }
    return out;
}

// A failed decode is recorded without stopping the test, and an empty archive is returned. Callers
// therefore check the root before they use it. Many pass a temporary buffer, so the archive must
// not depend on the input once decoding is done.
Archive decodeOrFail(std::span<const std::uint8_t> data) {
    Result<Archive> result = decode(data);
    if (!result) {
        ADD_FAILURE() << result.error().message;
        return {};
    }
    return std::move(result).value();
}

// --- Archives written by the original typedstream writer (tests/data/typedstream) ---------

TEST(TypedStreamReaderTest, ReadsPlatformStringArchive) {
    const Archive decoded = decodeOrFail(fixture("NSString.typedstream"));
    EXPECT_EQ(decoded.systemVersion, 1000);
    const Object* root = decoded.rootObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(chainOf(*root), "NSString v1 > NSObject v0");
    EXPECT_EQ(stringValue(*root), "Hello, world");
    EXPECT_EQ(decoded.versionForClassName("NSString"), 1);
    EXPECT_EQ(decoded.versionForClassName("NSObject"), 0);
    // A class that does not occur in the archive has no version. That must differ from 0, which is
    // a real version, as NSObject shows.
    EXPECT_EQ(decoded.versionForClassName("NSArray"), std::nullopt);
}

TEST(TypedStreamReaderTest, ReadsPlatformMutableArrayArchive) {
    const Archive decoded = decodeOrFail(fixture("NSMutableArray.typedstream"));
    const Object* root = decoded.rootObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(chainOf(*root), "NSMutableArray v0 > NSArray v0 > NSObject v0");
    // The raw values of an array object begin with its element count, so the 2 stands in front of
    // the two elements.
    EXPECT_EQ(describe(decoded.roots[0]),
              R"(@NSMutableArray(i:2 @NSString(+:"x") @NSNumber(*:"q" q:2)))");

    // arrayElements() leaves out that leading count and returns just the elements, hence a size of
    // 2 and not 3.
    const auto elements = arrayElements(*root);
    ASSERT_TRUE(elements);
    ASSERT_EQ(elements->size(), 2u);
    EXPECT_EQ(stringValue(*(*elements)[0].object()), "x");
    const auto number = numberValue(*(*elements)[1].object());
    ASSERT_TRUE(number);
    // The stored type code is kept with the number, so the width it was archived with is not lost.
    EXPECT_EQ(number->objCType, 'q');
    EXPECT_EQ(number->value.integer(), 2);
    EXPECT_EQ(chainOf(*(*elements)[1].object()), "NSNumber v0 > NSValue v0 > NSObject v0");
}

TEST(TypedStreamReaderTest, ReadsPlatformNestedArrayWithBackReferences) {
    const Archive decoded = decodeOrFail(fixture("NSArrayNested.typedstream"));
    ASSERT_EQ(decoded.roots.size(), 1u);
    EXPECT_EQ(describe(decoded.roots[0]),
              R"(@NSArray(i:2 @NSString(+:"top") @NSArray(i:2 @NSNumber(*:"q" q:1) )"
              R"(@NSNumber(*:"q" q:2))))");

    const auto outer = arrayElements(*decoded.rootObject());
    ASSERT_TRUE(outer);
    // The inner array is the second element of the outer one; index 0 is the string.
    const auto inner = arrayElements(*(*outer)[1].object());
    ASSERT_TRUE(inner);
    // The second number refers back to the first one's class rather than repeating it.
    EXPECT_EQ((*inner)[0].object()->cls, (*inner)[1].object()->cls);
    EXPECT_EQ(numberValue(*(*inner)[1].object())->value.integer(), 2);
}

TEST(TypedStreamReaderTest, ReadsPlatformDataArchive) {
    const Archive decoded = decodeOrFail(fixture("NSData.typedstream"));
    ASSERT_NE(decoded.rootObject(), nullptr);
    EXPECT_EQ(dataValue(*decoded.rootObject()), bytes("DE AD BE EF 00 7F"));
}

TEST(TypedStreamReaderTest, ReadsPlatformColorArchive) {
    // unarchiveColor() takes the raw archive and does the decoding itself, so both kinds of
    // failure arrive in one result.
    const Result<Color> color = unarchiveColor(fixture("NSColor-deviceRGB.typedstream"));
    ASSERT_TRUE(color) << color.error().message;
    EXPECT_EQ(*color, (Color{Color::Space::DeviceRGB, {1.0f, 0.5f, 0.25f, 1.0f}}));
}

TEST(TypedStreamReaderTest, ReadsBigEndianArchive) {
    // The first component is 3F 2A AA AB with the highest byte first, which is 0.6666667. The
    // second is the inline byte 01, a whole number standing for the float 1.0.
    const Bytes data = bytes(std::string(kBigEndianHeader) + R"(
        84 01 40 84 84 84 07 "NSColor" 00 84 84 08 "NSObject" 00 85
        84 01 63 03 84 02 66 66 83 3f 2a aa ab 01 86)");
    EXPECT_EQ(decodeOrFail(data).systemVersion, 1000);
    const Result<Color> color = unarchiveColor(data);
    ASSERT_TRUE(color) << color.error().message;
    EXPECT_EQ(*color, Color::calibratedWhite(0.6666667f, 1.0f));
}

// --- An object that encodes itself -----------------------------------------------------------

constexpr std::string_view kFooClass = R"(84 84 03 "Foo" 02 84 84 08 "NSObject" 00 85)";
// Shared by the next two tests: however the values are grouped in the stream, the decoded list
// must be the same.
constexpr std::string_view kFooValues = R"(i:7 @NSString(+:"Rent") f:12.5)";

TEST(TypedStreamReaderTest, ReadsObjectWithOneGroupPerValue) {
    // Each value has its own type string. A byte from 0x92 upwards is a reference: 0x92 is entry 0
    // and 0x94 is entry 2. As a type, 92 thus repeats the first string, @, and after the class
    // NSString the 94 names object entry 2, the NSObject class already read as the superclass of
    // Foo. The float 00 00 48 41 is 0x41480000, or 12.5.
    const Archive decoded =
        decodeOrFail(archive(std::string("84 01 40 84 ") + std::string(kFooClass) + R"(
        84 01 69 07
        92 84 84 84 08 "NSString" 01 94 84 01 2B 04 "Rent" 86
        84 01 66 83 00 00 48 41 86)"));
    const Object* root = decoded.rootObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(chainOf(*root), "Foo v2 > NSObject v0");
    EXPECT_EQ(describeAll(root->values), kFooValues);
    EXPECT_EQ(decoded.versionForClassName("Foo"), 2);
    EXPECT_EQ(decoded.versionForClassName("NSString"), 1);
}

TEST(TypedStreamReaderTest, ReadsObjectWithValuesInOneGroup) {
    // One type string, i@f, announces all three values, so they follow each other without a
    // further type. The nested object still ends with its own 86 before the float begins.
    const Archive decoded =
        decodeOrFail(archive(std::string("84 01 40 84 ") + std::string(kFooClass) + R"(
        84 03 "i@f" 07 84 84 84 08 "NSString" 01 94 84 01 2B 04 "Rent" 86 83 00 00 48 41 86)"));
    ASSERT_NE(decoded.rootObject(), nullptr);
    EXPECT_EQ(describeAll(decoded.rootObject()->values), kFooValues);
    EXPECT_EQ(decoded.versionForClassName("Foo"), 2);
}

// --- Every type code -------------------------------------------------------------------------

struct ValueCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters and
    // digits.
    const char* name;
    std::string_view body;
    std::string_view expected;  // describeAll of the top-level values
};

// GoogleTest finds this by its name and signature and uses it to show the parameter by name and
// not as raw contents.
void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedStreamValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(TypedStreamValueTest, Decodes) {
    const Result<Archive> decoded = decode(archive(GetParam().body));
    ASSERT_TRUE(decoded) << decoded.error().message;
    EXPECT_EQ(describeAll(decoded->roots), GetParam().expected);
}

// An inline byte is signed and then fitted to its type: FF is -1 as an int but 65535 as an
// unsigned short. The tags 81, 82 and 87 introduce 2, 4 and 8 bytes with the lowest first, so 81
// 2C 01 is 300, and 83 introduces a float or double. Whole numbers may use the integer forms even
// for a float. Chars are raw bytes, which is why 86 after the type c is -122 and not an end tag.
// An array of chars comes back as bytes, not as single values.
INSTANTIATE_TEST_SUITE_P(
    TypeCodes, TypedStreamValueTest,
    testing::Values(
        ValueCase{"SignedChar", "84 01 63 FF", "c:-1"},
        ValueCase{"CharThatLooksLikeATag", "84 02 63 63 86 80", "c:-122 c:-128"},
        ValueCase{"UnsignedCharAndBool", "84 02 43 42 FF 01", "C:255 B:1"},
        ValueCase{"Short", "84 02 73 73 81 00 80 92", "s:-32768 s:-110"},
        ValueCase{"UnsignedShortFromInlineByte", "84 01 53 FF", "S:65535"},
        ValueCase{"IntForms", "84 04 69 69 69 69 7F 81 80 00 82 FD 26 FF FF 82 00 80 FF FF",
                  "i:127 i:128 i:-55555 i:-32768"},
        ValueCase{"UnsignedInt", "84 01 49 FF", "I:4294967295"},
        ValueCase{"LongIsThirtyTwoBits", "84 02 6C 4C 82 03 D9 00 00 FF", "l:55555 L:4294967295"},
        ValueCase{"LongLong", "84 01 71 87 00 E6 8E E7 FD FF FF FF", "q:-9000000000"},
        ValueCase{"UnsignedLongLongKeepsItsBitPattern", "84 01 51 FD", "Q:-3"},
        ValueCase{"WideFormTruncatedToInt", "84 01 69 87 05 00 00 00 01 00 00 00", "i:5"},
        ValueCase{"Floats", "84 03 66 66 66 83 00 00 60 40 01 82 80 01 4B 01",
                  "f:3.5 f:1 f:2.16928e+07"},
        ValueCase{"Doubles", "84 02 64 64 83 00 00 00 00 00 20 59 40 81 3A 03", "d:100.5 d:826"},
        ValueCase{"DoubleInWideIntegerForm", "84 01 64 87 00 E6 8E E7 FD FF FF FF", "d:-9e+09"},
        ValueCase{"UnsharedStrings", R"(84 02 2B 2B 04 "Rent" 85)", R"(+:"Rent" +:nil)"},
        ValueCase{"CStringsShareAnObjectSlot", R"(84 03 2A 2A 2A 84 84 01 "q" 92 85)",
                  R"(*:"q" *:"q" *:nil)"},
        ValueCase{"AtomAndSelector", R"(84 03 25 3A 3A 84 03 "abc" 93 85)",
                  R"(%:"abc" ::"abc" ::nil)"},
        ValueCase{"ClassesAndReferencesToThem",
                  R"(84 03 23 23 23 84 84 03 "Foo" 02 84 84 08 "NSObject" 00 85 92 85)",
                  "#Foo #Foo #nil"},
        ValueCase{"RawByteArrays", "84 08 5B 33 63 5D 5B 30 43 5D DE AD BE",
                  "[bytes:DEADBE [bytes:"},
        ValueCase{"ArrayOfInts", "84 04 5B 32 69 5D 01 81 2C 01", "[(i:1 i:300)"},
        ValueCase{"Struct", R"(84 06 "{P=if}" 01 83 00 00 00 3F)", "{(i:1 f:0.5)"},
        ValueCase{"ArrayOfStructs", R"(84 09 "[2{P=sc}]" 01 41 02 42)",
                  "[({(s:1 c:65) {(s:2 c:66))"},
        ValueCase{"IgnoredField", "84 03 69 21 69 01 02", "i:1 !:nil i:2"},
        ValueCase{"SeveralTopLevelGroups", "84 01 69 01 84 02 40 69 85 81 F0 02",
                  "i:1 @nil i:752"}),
    [](const testing::TestParamInfo<ValueCase>& param) { return std::string(param.param.name); });

TEST(TypedStreamReaderTest, FollowsReferencesBeyondTheOneByteRange) {
    // 240 C strings fill object slots #0…#239 and string slots #1…#240; the references to
    // slot #239 and to string #241 need the 2-byte integer form.
    std::string body = R"(84 06 "[240*]")";
    for (int i = 0; i < 240; ++i) {
        const std::string name = "s" + std::to_string(i);
        // The length is written as 0 plus one digit, which works because the names, s0 to s239,
        // are two to four characters long.
        body += " 84 84 0" + std::to_string(name.size()) + " \"" + name + "\"";
    }
    // A reference is the index minus 110. 81 81 00 is 129, which gives object 239, the text s239.
    // 81 83 00 is 131, which gives string 241, the type * added just before; the 92 after it is
    // object 0, the text s0.
    body += R"( 84 01 2A 81 81 00   81 83 00 92)";
    const Archive decoded = decodeOrFail(archive(body));
    // The array of 240 strings is one root, and each of the two references adds another.
    ASSERT_EQ(decoded.roots.size(), 3u);
    EXPECT_EQ(describe(decoded.roots[1]), R"(*:"s239")");
    EXPECT_EQ(describe(decoded.roots[2]), R"(*:"s0")");
}

// --- Malformed input -------------------------------------------------------------------------

void expectErrorForEveryPrefix(const Bytes& data) {
    // Lengths run from 0 to one byte short of the whole, which itself is valid and so left out.
    for (std::size_t length = 0; length < data.size(); ++length) {
        SCOPED_TRACE("prefix of " + std::to_string(length) + " bytes");
        const Result<Archive> decoded = decode(std::span(data).first(length));
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.error().message, "");
        // decode() sees only bytes, so its errors have no path to report.
        EXPECT_EQ(decoded.error().path, "");
    }
}

TEST(TypedStreamMalformedTest, EveryTruncationOfPlatformArchivesIsAnError) {
    for (const char* name : {"NSArrayNested.typedstream", "NSMutableArray.typedstream",
                             "NSData.typedstream", "NSColor-deviceRGB.typedstream"}) {
        SCOPED_TRACE(name);
        expectErrorForEveryPrefix(fixture(name));
    }
}

// Builds a list object holding an array of two records. The class chains run from the object's own
// class up to the root. The result has nested objects, repeated classes and texts and a nil, which
// puts many kinds of boundary within reach of truncation and damage.
Bytes nestedEncoderArchive() {
    constexpr std::array<ClassLink, 3> kList{
        {{"MonthDataList", 2}, {"DataList", 0}, {"NSObject", 0}}};
    constexpr std::array<ClassLink, 2> kRecord{{{"PaymentData", 2}, {"NSObject", 0}}};
    Encoder encoder;
    encoder.beginObject(kList);
    encoder.encodeInt(2024);
    // The count is announced before the elements, so exactly two objects must follow. The call
    // also opens a level that needs its own endObject().
    encoder.beginArray(2);
    for (int i = 0; i < 2; ++i) {
        encoder.beginObject(kRecord);
        // Gives 0 and then -40000, which is below -32768 and so does not fit in two bytes.
        encoder.encodeInt(-40000 * i);
        encoder.encodeString("lunch");
        encoder.encodeFloat(12.25f);
        encoder.endObject();
    }
    // Closes the array. The nil after it is therefore a value of the outer object, which the last
    // endObject() closes.
    encoder.endObject();
    encoder.encodeNil();
    encoder.endObject();
    return encoder.finish();
}

TEST(TypedStreamMalformedTest, EveryTruncationOfANestedArchiveIsAnError) {
    const Bytes data = nestedEncoderArchive();
    // The complete archive has to decode first, since otherwise the errors for its prefixes would
    // prove nothing.
    ASSERT_TRUE(decode(data));
    expectErrorForEveryPrefix(data);
}

TEST(TypedStreamMalformedTest, CorruptedBytesNeverCrash) {
    // Chosen from the values that steer the decoder: the tags around 0x80 to 0x87, the first
    // reference 0x92, and small and extreme plain bytes.
    constexpr std::array<std::uint8_t, 13> kReplacements{0x00, 0x01, 0x7F, 0x80, 0x81, 0x82, 0x83,
                                                         0x84, 0x85, 0x86, 0x87, 0x92, 0xFF};
    const Bytes original = nestedEncoderArchive();
    for (std::size_t offset = 0; offset < original.size(); ++offset) {
        for (const std::uint8_t replacement : kReplacements) {
            Bytes data = original;
            data[offset] = replacement;
            const Result<Archive> decoded = decode(data);
            // Some replacements still leave a valid archive, so success is accepted. An error must
            // at least say at which byte it arose.
            if (!decoded) {
                EXPECT_NE(decoded.error().message.find("byte"), std::string::npos)
                    << decoded.error().message;
            }
        }
    }
}

std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// The data is complete, header included, because some cases damage the header itself.
struct MalformedCase {
    const char* name;
    Bytes data;
    // Matching a part keeps the rest of the wording free, but the positions quoted in it are still
    // checked.
    std::string_view message;  // a part of the error message
};

void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedStreamMalformedCaseTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(TypedStreamMalformedCaseTest, IsRejected) {
    const Result<Archive> decoded = decode(GetParam().data);
    ASSERT_FALSE(decoded);
    // Any error would satisfy the assertion before this one; the message shows that the input was
    // refused for the intended reason.
    EXPECT_NE(decoded.error().message.find(GetParam().message), std::string::npos)
        << decoded.error().message;
}

// A root object of class A (object #0, class #1) whose contents follow.
constexpr std::string_view kRootA = R"(84 01 40 84 84 84 01 "A" 00 85 )";

// The header takes 16 bytes, so the first byte of a body is byte 16, and after kRootA the next one
// is byte 26. Small inputs must not cause large work: 32 empty fields in one type, repeated by 40
// references, make 1312 values from 90 bytes, and 300 references to a text of 100 characters would
// add 30000 more. The depth cases use 300 levels against a limit of 256. A changed header or
// prefix shifts the positions in the messages.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TypedStreamMalformedCaseTest,
    testing::Values(
        MalformedCase{"Empty", {}, "the data is empty"},
        MalformedCase{"StreamerVersion3", bytes(R"(03 0B "streamtyped" 81 E8 03 84 01 69 01)"),
                      "unsupported typedstream version 3 at byte 0"},
        MalformedCase{"WrongSignature", bytes(R"(04 0B "streamtypes" 81 E8 03 84 01 69 01)"),
                      "signature at byte 1"},
        MalformedCase{"HeaderOnly", archive(""), "nothing follows the header at byte 16"},
        MalformedCase{"TruncatedWideInteger", archive("84 01 69 82 01 02"),
                      "the 4-byte form of an integer at byte 19 runs past the end (22 bytes)"},
        MalformedCase{"ReservedTag80", archive("84 01 69 80"), "reserved tag 0x80 at byte 19"},
        MalformedCase{"ReservedTag88", archive("84 01 69 88"), "reserved tag 0x88 at byte 19"},
        MalformedCase{"ReservedTag91", archive("84 01 40 91"), "reserved tag 0x91 at byte 19"},
        MalformedCase{"ReservedTagAsTypeString", archive("90"), "reserved tag 0x90 at byte 16"},
        MalformedCase{"EndTagAtTopLevel", archive("86"), "unexpected tag 0x86 at byte 16"},
        MalformedCase{"NilTypeString", archive("85"), "nil type string at byte 16"},
        MalformedCase{"EmptyTypeString", archive("84 00"), "empty type string at byte 16"},
        MalformedCase{"UnknownTypeCode", archive("84 01 76"), "unknown type code 'v'"},
        MalformedCase{"Union", archive(R"x(84 05 "(U=i)" 01)x"), "unions are not supported"},
        MalformedCase{"UnclosedArrayType", archive(R"(84 03 "[2i" 01 02)"), "lacks its ']'"},
        MalformedCase{"UnclosedStructType", archive(R"(84 04 "{P=i" 01)"), "lacks its '}'"},
        MalformedCase{"ArrayWithoutCount", archive(R"(84 03 "[i]" 01)"), "no element count"},
        MalformedCase{"HugeIntArray", archive(R"(84 0D "[2147483648i]" 01 02)"),
                      "an array of 2147483648 elements at byte 31"},
        MalformedCase{"HugeNestedArray", archive(R"(84 19 "[4294967296[4294967296i]]" 01)"),
                      "an array of 4294967296 elements"},
        MalformedCase{"ArrayCountOverflow", archive(R"(84 17 "[99999999999999999999c]" 01)"),
                      "element count is too large"},
        MalformedCase{"HugeByteArray", archive(R"(84 0D "[2147483648c]" 01)"),
                      "a byte array of 2147483648 bytes at byte 31 runs past the end"},
        MalformedCase{"HugeStringLength", archive("84 01 2B 82 FF FF FF 7F 41"),
                      "a string of 2147483647 bytes at byte 24 runs past the end (25 bytes)"},
        MalformedCase{"NegativeStringLength", archive("84 01 2B FF"), "negative length -1"},
        MalformedCase{
            "OneTextRepeatedByReferences",
            archive("84 01 25 84 64 \"" + std::string(100, 'x') + "\" " + repeated("92 93 ", 300)),
            "repeats more text than it can hold"},
        MalformedCase{"ManyEmptyValuesFromOneType", archive(R"(84 08 "[99999!]")"),
                      "an array of 99999 elements"},
        MalformedCase{"EmptyValuesMultipliedByReferences",
                      archive("84 20 " + repeated("21", 32) + repeated(" 92", 40)),
                      "more empty values than it has bytes"},
        MalformedCase{
            "DeepObjects",
            archive(std::string(kRootA) + repeated("92 84 93 ", 300) + repeated("86 ", 301)),
            "nest deeper than 256 levels"},
        MalformedCase{
            "DeepTypeBrackets",
            archive("84 81 85 03 " + repeated("5B 31 ", 300) + "69" + repeated(" 5D", 300) + " 01"),
            "brackets nest deeper than 256 levels"},
        MalformedCase{"LongClassChain",
                      archive("84 01 23 " + repeated(R"(84 84 01 "A" 00 )", 300) + "85"),
                      "nest deeper than 256 levels"},
        MalformedCase{"ObjectContainingItself", archive(std::string(kRootA) + "92 92 86"),
                      "reference at byte 27 to #0, an object whose decoding has not finished"},
        MalformedCase{"ClassItsOwnSuperclass", archive(R"(84 01 23 84 84 01 "A" 00 92)"),
                      "to #0, a class whose decoding has not finished (a cycle)"},
        MalformedCase{"CStringUsedAsObject", archive(R"(84 02 2A 40 84 84 01 "q" 92)"),
                      "reference at byte 24 to #0, a C string, where an object is expected"},
        MalformedCase{"ClassUsedAsObject", archive(R"(84 02 23 40 84 84 01 "A" 00 85 92)"),
                      "to #0, a class, where an object is expected"},
        MalformedCase{"ObjectUsedAsClass", archive(std::string(kRootA) + "86 92 84 92 86"),
                      "reference at byte 29 to #0, an object, where a class is expected"},
        MalformedCase{"ObjectUsedAsCString", archive(std::string(kRootA) + "86 84 01 2A 92"),
                      "to #0, an object, where a C string is expected"},
        MalformedCase{"ObjectReferenceOutOfRange", archive("84 01 40 A0"),
                      "reference at byte 19 to #14 is out of range (0 objects"},
        MalformedCase{"StringReferenceOutOfRange", archive("84 01 69 01 93"),
                      "string reference at byte 20 to string #1 is out of range"},
        // The table index is the reference plus 110, which must not overflow.
        MalformedCase{"ObjectReferenceAtTopOfRange", archive("84 01 40 87 FE FF FF FF FF FF FF 7F"),
                      "reference at byte 19 to #-1 is out of range (0 objects"},
        MalformedCase{"StringReferenceAtTopOfRange",
                      archive("84 01 69 01 87 FF FF FF FF FF FF FF 7F"),
                      "string reference at byte 20 to string #-1 is out of range"},
        MalformedCase{"ObjectWithoutClass", archive("84 01 40 84 85 86"),
                      "object without a class at byte 20"},
        MalformedCase{"ObjectWithoutEndTag", archive(std::string(kRootA) + "84 01 69 01"),
                      "the object at byte 19 has no end tag"}),
    [](const testing::TestParamInfo<MalformedCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in such a name, and each must be
        // unique within the suite.
        return std::string(param.param.name);
    });

}  // namespace
}  // namespace ledgora::typedstream
