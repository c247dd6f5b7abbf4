/*
 * Holds the typed-stream encoder to exact bytes and then checks that the decoder gets the same
 * values back. Hex dumps are compared with what finish() or archiveColor() returns, and the round
 * trips pass such output on to decode() or unarchiveColor(). An Encoder here builds one archive: a
 * value encoded at top level becomes a root, one encoded between beginObject() or beginArray() and
 * the matching endObject() becomes a member of the open object, and finish() comes last.
 */
#include "store/typedstream/TypedStream.h"

#include "TypedStreamBytes.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

namespace ledgora::typedstream {
namespace {

using test::archive;
using test::bytes;
using test::kHeader;

// Moves on one byte after a match instead of past it, so overlapping matches count too: "aa" is
// found twice in "aaa". The end check comes before the step, which keeps the iterator inside the
// data.
std::size_t occurrences(const Bytes& data, std::string_view text) {
    std::size_t count = 0;
    for (auto it = data.begin();; ++it) {
        it = std::search(it, data.end(), text.begin(), text.end());
        if (it == data.end()) {
            return count;
        }
        ++count;
    }
}

TEST(TypedStreamWriterTest, WritesAnObjectAsThePlatformArchiverDoes) {
    // A class chain runs from the object's own class up to the root, each with its version; the 02
    // after "Foo" and the 00 after "NSObject" in the dump are these numbers.
    constexpr std::array<ClassLink, 2> kFoo{{{"Foo", 2}, {"NSObject", 0}}};
    Encoder encoder;
    encoder.beginObject(kFoo);
    encoder.encodeInt(7);
    // A string becomes an object of its own inside Foo. Its dump starts with 92, which refers back
    // to the type string 40 written first, and its class chain ends with 94, which refers back to
    // NSObject, so neither is spelled out again.
    encoder.encodeString("Rent");
    encoder.encodeFloat(12.5f);
    encoder.endObject();
    EXPECT_EQ(encoder.finish(), archive(R"(
        84 01 40 84 84 84 03 "Foo" 02 84 84 08 "NSObject" 00 85
        84 01 69 07
        92 84 84 84 08 "NSString" 01 94 84 01 2B 04 "Rent" 86
        84 01 66 83 00 00 48 41 86)"));
}

TEST(TypedStreamWriterTest, WritesColorsAsThePlatformArchiverDoes) {
    // The components share one type string of four 66 bytes. 144/255 is 0x3F109091 as a float and
    // is stored low byte first after the 83 marker, while the alpha of 1.0 is integral and shrinks
    // to the single byte 01.
    EXPECT_EQ(archiveColor(Color::calibratedRGB(144 / 255.0f, 238 / 255.0f, 144 / 255.0f)),
              archive(R"(84 01 40 84 84 84 07 "NSColor" 00 84 84 08 "NSObject" 00 85
                         84 01 63 01 84 04 66 66 66 66
                         83 91 90 10 3f 83 ef ee 6e 3f 83 91 90 10 3f 01 86)"));

    // If the fixture cannot be opened, the byte buffer stays empty and the comparison below fails,
    // so a missing file cannot pass unnoticed.
    std::ifstream in(test::fixturesFolder() / "typedstream" / "NSColor-deviceRGB.typedstream",
                     std::ios::binary);
    const Bytes platform{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(archiveColor({Color::Space::DeviceRGB, {1.0f, 0.5f, 0.25f, 1.0f}}), platform);
}

TEST(TypedStreamWriterTest, ColorsRoundTrip) {
    // Covers the different component counts, alpha included: four for RGB, two for white and five
    // for CMYK. Values such as 0.1f have no exact binary form but must still come back bit for
    // bit, since the whole float is stored.
    const std::array colors{
        Color::calibratedRGB(0.1f, 0.2f, 0.3f, 0.4f),
        Color{Color::Space::DeviceRGB, {0.0f, 1.0f, 0.5f, 1.0f}},
        Color::calibratedWhite(0.6666667f),
        Color{Color::Space::DeviceWhite, {0.25f, 0.0f}},
        Color{Color::Space::DeviceCMYK, {0.1f, 0.2f, 0.3f, 0.4f, 1.0f}},
    };
    for (const Color& color : colors) {
        SCOPED_TRACE(static_cast<int>(color.space));
        const Result<Color> back = unarchiveColor(archiveColor(color));
        ASSERT_TRUE(back) << back.error().message;
        EXPECT_EQ(*back, color);
    }
}

TEST(TypedStreamWriterTest, RejectsArchivesThatHoldNoColor) {
    Encoder encoder;
    // This archive is well formed and decodes, so the failure must come from the class check, not
    // from parsing.
    encoder.encodeString("red");
    const Result<Color> notColor = unarchiveColor(encoder.finish());
    ASSERT_FALSE(notColor);
    EXPECT_EQ(notColor.error().message, "the archived object is of class NSString, not a colour");

    // The input ends after two bytes, before any object. Only part of the message is compared,
    // which leaves the reader free to add detail around it.
    const Result<Color> broken = unarchiveColor(bytes("04 0B"));
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().message.find("truncated archive"), std::string::npos);
}

// The expected bytes leave out the type string 84 01 69, which the test puts in front of each
// case.
struct IntegerCase {
    std::int32_t value;
    std::string_view bytes;
};

TEST(TypedStreamWriterTest, WritesIntegersInTheirShortestForm) {
    // One byte serves from -110 to 127; -111 would be 91 and already takes the 81 form with two
    // bytes, low byte first. The 82 form has four bytes. -32768 takes it although it would fit
    // into two, whereas -32767 stays short.
    const IntegerCase cases[] = {
        {0, "00"},
        {42, "2A"},
        {127, "7F"},
        {128, "81 80 00"},
        {-1, "FF"},
        {-22, "EA"},
        {-110, "92"},
        {-111, "81 91 FF"},
        {333, "81 4D 01"},
        {1000, "81 E8 03"},
        {32767, "81 FF 7F"},
        {-32767, "81 01 80"},
        {-32768, "82 00 80 FF FF"},
        {55555, "82 03 D9 00 00"},
        {-55555, "82 FD 26 FF FF"},
        {std::numeric_limits<std::int32_t>::max(), "82 FF FF FF 7F"},
        {std::numeric_limits<std::int32_t>::min(), "82 00 00 00 80"},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.value);
        Encoder encoder;
        encoder.encodeInt(c.value);
        const Bytes data = encoder.finish();
        EXPECT_EQ(data, archive("84 01 69 " + std::string(c.bytes)));
        const Result<Archive> decoded = decode(data);
        ASSERT_TRUE(decoded) << decoded.error().message;
        EXPECT_EQ(decoded->roots.at(0).integer(), c.value);
    }
}

struct RealCase {
    float value;
    std::string_view bytes;
};

TEST(TypedStreamWriterTest, WritesIntegralRealsAsIntegers) {
    // A value without a fraction that fits a 32-bit integer takes the integer form: 826 is 0x033A
    // and becomes 81 3A 03. All others keep their four float bytes after 83. The limit lies
    // between -2147483648, which still fits, and 2147483648, which does not. Negative zero is
    // written as 00 and loses its sign.
    const RealCase cases[] = {
        {12.5f, "83 00 00 48 41"},
        {3.5f, "83 00 00 60 40"},
        {0.5f, "83 00 00 00 3F"},
        {-1.5f, "83 00 00 C0 BF"},
        {0.0f, "00"},
        {-0.0f, "00"},
        {1.0f, "01"},
        {3.0f, "03"},
        {826.0f, "81 3A 03"},
        {-40000.0f, "82 C0 63 FF FF"},
        {16777216.0f, "82 00 00 00 01"},
        {-2147483648.0f, "82 00 00 00 80"},
        {2147483648.0f, "83 00 00 00 4F"},
        {1e10f, "83 F9 02 15 50"},
        {std::numeric_limits<float>::infinity(), "83 00 00 80 7F"},
        {std::numeric_limits<float>::quiet_NaN(), "83 00 00 C0 7F"},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.value);
        Encoder encoder;
        encoder.encodeFloat(c.value);
        const Bytes data = encoder.finish();
        EXPECT_EQ(data, archive("84 01 66 " + std::string(c.bytes)));
        const Result<Archive> decoded = decode(data);
        ASSERT_TRUE(decoded) << decoded.error().message;
        // real() must also accept the roots that were stored in integer form, such as 3.0f.
        const std::optional<double> back = decoded->roots.at(0).real();
        ASSERT_TRUE(back);
        // NaN compares unequal even to itself, so it needs its own check. Negative zero passes the
        // plain comparison because it equals the 0.0 that is read back.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(*back));
        } else {
            EXPECT_EQ(static_cast<float>(*back), c.value);
        }
    }
}

TEST(TypedStreamWriterTest, NestedObjectsRoundTripAndShareTheirClasses) {
    constexpr std::array<ClassLink, 3> kList{
        {{"MonthDataList", 2}, {"DataList", 0}, {"NSObject", 0}}};
    constexpr std::array<ClassLink, 2> kRecord{{{"PaymentData", 2}, {"NSObject", 0}}};
    const std::array<std::string, 3> details{"lunch", "", "電車"};

    Encoder encoder;
    encoder.beginObject(kList);
    encoder.encodeInt(2024);
    // The element count is written ahead of the elements, so it has to match what follows: three
    // records and the closing nil.
    encoder.beginArray(4);
    for (int i = 0; i < 3; ++i) {
        encoder.beginObject(kRecord);
        encoder.encodeInt(100000 * i);
        encoder.encodeString(details[static_cast<std::size_t>(i)]);
        encoder.encodeFloat(0.25f * static_cast<float>(i));
        encoder.endObject();
    }
    encoder.encodeNil();
    // Closes the array; the list is still open and takes the summary as its third value.
    encoder.endObject();
    encoder.encodeString("summary");
    encoder.endObject();
    const Bytes data = encoder.finish();

    // Classes and type strings are written once and referred back to afterwards.
    EXPECT_EQ(occurrences(data, "PaymentData"), 1u);
    EXPECT_EQ(occurrences(data, "NSObject"), 1u);
    EXPECT_EQ(occurrences(data, "NSString"), 1u);

    const Result<Archive> decoded = decode(data);
    ASSERT_TRUE(decoded) << decoded.error().message;
    // Versions are looked up by class name across the archive, including those of the array and
    // string classes that the encoder adds by itself.
    EXPECT_EQ(decoded->versionForClassName("MonthDataList"), 2);
    EXPECT_EQ(decoded->versionForClassName("PaymentData"), 2);
    EXPECT_EQ(decoded->versionForClassName("NSMutableArray"), 0);
    EXPECT_EQ(decoded->versionForClassName("NSString"), 1);

    const Object* list = decoded->rootObject();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isKindOf("DataList"));
    ASSERT_EQ(list->values.size(), 3u);
    EXPECT_EQ(list->values[0].integer(), 2024);
    EXPECT_EQ(stringValue(*list->values[2].object()), "summary");

    const Object* array = list->values[1].object();
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(array->isKindOf("NSArray"));
    const auto elements = arrayElements(*array);
    ASSERT_TRUE(elements);
    ASSERT_EQ(elements->size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Object* record = (*elements)[i].object();
        ASSERT_NE(record, nullptr);
        // The second and third record only refer back to their class, and that reference must lead
        // to the class the first record defined.
        EXPECT_EQ(record->cls, (*elements)[0].object()->cls);
        ASSERT_EQ(record->values.size(), 3u);
        EXPECT_EQ(record->values[0].integer(), 100000 * static_cast<int>(i));
        EXPECT_EQ(stringValue(*record->values[1].object()), details[i]);
        // 0, 0.25 and 0.5 are exact in binary, so float and double can be compared without a
        // tolerance.
        EXPECT_EQ(record->values[2].real(), 0.25 * static_cast<double>(i));
    }
    EXPECT_TRUE((*elements)[3].isNil());
}

}  // namespace
}  // namespace ledgora::typedstream
