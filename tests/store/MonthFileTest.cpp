/*
 * Checks that months of payment records survive being written as typedstream archives and read
 * back, that an older layout still reads, and that broken or foreign archives are refused. Most
 * archives come from the current encoder, while one older archive is spelled out byte by byte so
 * that it does not depend on that encoder. Two readers are held against each other: a direct one
 * that may decline an archive, and one that goes through the general archive decoder. The later
 * tests give both the same bytes, whole, cut short or changed, and expect no disagreement.
 */
#include "store/MonthFile.h"

#include "StoreChecks.h"
#include "store/typedstream/TypedStream.h"
#include "support/FuzzInputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <string>
#include <vector>

namespace ledgora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends raw bytes and texts, for archives written by hand.
struct ByteWriter {
    Bytes bytes;
    // Keeps the low eight bits of each int, so callers pass values from 0 to 255. Returning the
    // writer lets a name follow its length byte in one chained statement.
    ByteWriter& raw(std::initializer_list<int> values) {
        for (int value : values) {
            bytes.push_back(static_cast<std::uint8_t>(value));
        }
        return *this;
    }
    // Adds the characters alone, without a length or a terminator. The caller writes the length
    // first, as 0x0D before the 13 characters of "MonthDataList", so a changed name needs its
    // length byte changed too.
    ByteWriter& text(std::string_view value) {
        bytes.insert(bytes.end(), value.begin(), value.end());
        return *this;
    }
};

// A month list as an older version wrote it: class version 1 for both classes, no note, the
// record's ints combined into one "iiii" group and the amount a 32-bit integer ("l") grouped
// with the payway.
Bytes versionOneMonthFile() {
    // Strings and objects are numbered separately in order of first appearance, with classes
    // counted among the objects, and a later mention is the byte 0x92 plus that number. "i" is
    // string 4, so it comes back as 0x96. Adding or dropping a new string or object shifts the
    // references after it.
    ByteWriter w;
    // The 0x0B is the length of the signature, and 0x81 announces a two-byte integer with the low
    // byte first: E8 03 is 0x03E8, or 1000.
    w.raw({0x04, 0x0B}).text("streamtyped").raw({0x81, 0xE8, 0x03});
    w.raw({0x84, 0x01}).text("@").raw({0x84});
    // The first 0x84 opens a new class and the second a new string, then come the length, the name
    // and the class version. Superclasses follow in the same form until 0x85 closes the chain
    // after NSObject.
    w.raw({0x84, 0x84, 0x0D}).text("MonthDataList").raw({0x01});
    w.raw({0x84, 0x84, 0x08}).text("DataList").raw({0x00});
    w.raw({0x84, 0x84, 0x08}).text("NSObject").raw({0x00, 0x85});
    w.raw({0x84, 0x01}).text("i").raw({0x81, 0xD5, 0x07});  // year 2005 ("i" is str #4)
    w.raw({0x96, 0x03});                                    // month 3
    w.raw({0x92, 0x84});                                    // "@", the array (obj #4)
    w.raw({0x84, 0x84, 0x0E}).text("NSMutableArray").raw({0x00});
    // 0x95 is 0x92 + 3 and points back to the NSObject class written as object 3, so the chain
    // ends there without spelling it out again. PaymentData and NSString below end the same way.
    w.raw({0x84, 0x84, 0x07}).text("NSArray").raw({0x00, 0x95});
    w.raw({0x96, 0x01});  // count 1
    w.raw({0x92, 0x84});  // "@", the record (obj #7)
    w.raw({0x84, 0x84, 0x0B}).text("PaymentData").raw({0x01, 0x95});
    // One type string covers four values in a row: D5 07 is 0x07D5, or 2005, followed by month 3,
    // date 12 and category 2.
    w.raw({0x84, 0x04}).text("iiii").raw({0x81, 0xD5, 0x07, 0x03, 0x0C, 0x02});
    w.raw({0x92, 0x84, 0x84, 0x84, 0x08}).text("NSString").raw({0x01, 0x95});
    w.raw({0x84, 0x01}).text("+").raw({0x04}).text("Soap").raw({0x86});
    w.raw({0x84, 0x02}).text("li").raw({0x81, 0xDC, 0x05, 0x01});  // amount 1500, payway 1
    w.raw({0x86, 0x86, 0x86});  // end of record, array, month list
    return w.bytes;
}

TEST(MonthFile, PathAndNameRules) {
    EXPECT_EQ(monthFilePath("/data", 2005, 3), "/data/Data_2005_3.Ledgora");
    EXPECT_EQ(monthFilePath("/data", 2005, 12), "/data/Data_2005_12.Ledgora");

    struct Case {
        const char* path;
        std::optional<YearMonth> month;
    };
    // The folder and the extension do not matter, but the name must be Data_, a year and a month
    // from 1 to 12 with nothing left over. Data_2005_13 fails on the range, Data_2005_3x on the
    // trailing letter, the temporary name on its prefix, and 99999999999 is more than a 32-bit
    // integer holds.
    const Case cases[] = {
        {"/data/Data_2005_3.Ledgora", YearMonth{2005, 3}},
        {"/elsewhere/Data_2005_3.bak", YearMonth{2005, 3}},
        {"Data_1999_12", YearMonth{1999, 12}},
        {"/data/Data.ledgora", std::nullopt},
        {"/data/notes.txt", std::nullopt},
        {"/data/Data_2005_13.Ledgora", std::nullopt},
        {"/data/Data_2005_0.Ledgora", std::nullopt},
        {"/data/Data_2005.Ledgora", std::nullopt},
        {"/data/Data_-5_3.Ledgora", std::nullopt},
        {"/data/Data_2005_3x.Ledgora", std::nullopt},
        {"/data/.ledgora-tmp-123-Data_2005_3.Ledgora", std::nullopt},
        {"/data/Data_99999999999_3.Ledgora", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(monthOfFileName(c.path), c.month);
    }
}

TEST(MonthFile, RoundTripKeepsEveryFieldAndTheNote) {
    MonthDataList list(2005, 3);
    // The values reach past the ordinary: a negative category, text outside ASCII, and a payway of
    // 70000, which does not fit in 16 bits. The amounts are exact in binary, so they can be
    // compared with plain equality.
    list.setDataListArray({
        PaymentData::fromArchive(2005, 3, 2, 0, "Lunch", 2940.0f, 0),
        PaymentData::fromArchive(2005, 3, 12, 8, "給料", 1234.5f, 4),
        PaymentData::fromArchive(2005, 3, 31, -1, "", -0.25f, 70000),
    });
    list.setSummary("March: new fridge");

    const auto decoded = decodeMonthDataList(encodeMonthDataList(list));
    ASSERT_TRUE(decoded.ok()) << decoded.error().describe();
    const MonthDataList& back = **decoded;
    EXPECT_EQ(back.year(), 2005);
    EXPECT_EQ(back.month(), 3);
    EXPECT_EQ(back.summary(), "March: new fridge");
    // Filling a list from an archive must not count as an edit by the user.
    EXPECT_FALSE(back.isEdited());
    ASSERT_EQ(back.dataListArray().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const PaymentData& a = *list.dataListArray()[i];
        const PaymentData& b = *back.dataListArray()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(b.year(), a.year());
        EXPECT_EQ(b.month(), a.month());
        EXPECT_EQ(b.date(), a.date());
        EXPECT_EQ(b.category(), a.category());
        EXPECT_EQ(b.details(), a.details());
        EXPECT_EQ(b.amount(), a.amount());
        EXPECT_EQ(b.payway(), a.payway());
        EXPECT_FALSE(b.initializing());
    }
}

TEST(MonthFile, WritesTheCurrentVersionsWithTheirClassChains) {
    const Bytes bytes = encodeMonthDataList(MonthDataList(2005, 3));
    const auto archive = typedstream::decode(bytes);
    ASSERT_TRUE(archive.ok());
    EXPECT_EQ(archive->versionForClassName("MonthDataList"), 2);
    EXPECT_EQ(archive->versionForClassName("DataList"), 0);
    ASSERT_NE(archive->rootObject(), nullptr);
    EXPECT_TRUE(archive->rootObject()->isKindOf("NSObject"));

    // The empty month has no PaymentData object to carry a class version, so that version is
    // checked on a month with one record.
    MonthDataList one(2005, 3);
    one.setDataListArray({PaymentData::fromArchive(2005, 3, 1, 0, "x", 1.0f, 0)});
    const auto withRecord = typedstream::decode(encodeMonthDataList(one));
    ASSERT_TRUE(withRecord.ok());
    EXPECT_EQ(withRecord->versionForClassName("PaymentData"), 2);
}

TEST(MonthFile, ReadsVersionOneFilesWithIntegerAmountsAndNoNote) {
    const auto decoded = decodeMonthDataList(versionOneMonthFile());
    ASSERT_TRUE(decoded.ok()) << decoded.error().describe();
    const MonthDataList& list = **decoded;
    EXPECT_EQ(list.summary(), "");
    EXPECT_FALSE(list.isEdited());
    ASSERT_EQ(list.dataListArray().size(), 1u);
    const PaymentData& record = *list.dataListArray().front();
    EXPECT_EQ(record.year(), 2005);
    EXPECT_EQ(record.month(), 3);
    EXPECT_EQ(record.date(), 12);
    EXPECT_EQ(record.category(), 2);
    EXPECT_EQ(record.details(), "Soap");
    EXPECT_EQ(record.amount(), 1500.0f);
    EXPECT_EQ(record.payway(), 1);
}

TEST(MonthFile, TakesTheMonthItIsReadFor) {
    // A file renamed by hand must be written back to the file it was read from.
    const auto decoded = decodeMonthDataList(versionOneMonthFile(), YearMonth{2006, 7});
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ((*decoded)->year(), 2006);
    EXPECT_EQ((*decoded)->month(), 7);
    // Only the list takes the month it is read for; its record keeps the month 3 stored in the
    // archive.
    EXPECT_EQ((*decoded)->dataListArray().front()->month(), 3);
}

TEST(MonthFile, EveryTruncationIsAnError) {
    MonthDataList list(2005, 3);
    list.setDataListArray({PaymentData::fromArchive(2005, 3, 2, 1, "Lunch", 2940.5f, 0)});
    list.setSummary("note");
    // Both layouts are cut, the current one with a fractional amount and a note, the older one
    // with an integer amount and no note.
    for (const Bytes& whole : {encodeMonthDataList(list), versionOneMonthFile()}) {
        // Stops one short of the full size, because the whole archive is valid and would decode.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            SCOPED_TRACE(length);
            const auto decoded =
                decodeMonthDataList(std::span<const std::uint8_t>(whole.data(), length));
            EXPECT_FALSE(decoded.ok());
        }
    }
}

TEST(MonthFile, ArchivesOfOtherShapesAreRefusedWithAReason) {
    typedstream::Encoder string;
    string.encodeString("not a month");

    typedstream::Encoder shortList;
    // Leaves out DataList, yet the two archives built on it are refused for what they contain and
    // not for their class chain. shortList stops after the month, so the array and the note are
    // absent.
    const typedstream::ClassLink chain[] = {{"MonthDataList", 2}, {"NSObject", 0}};
    shortList.beginObject(chain);
    shortList.encodeInt(2005);
    shortList.encodeInt(3);
    shortList.endObject();

    typedstream::Encoder wrongElement;
    wrongElement.beginObject(chain);
    wrongElement.encodeInt(2005);
    wrongElement.encodeInt(3);
    wrongElement.beginArray(1);
    wrongElement.encodeString("a text where a record belongs");
    // Closes the array; the later endObject closes the month list. The string inside stands in the
    // place of the first record, which the message counts from one as "record 1".
    wrongElement.endObject();
    wrongElement.encodeString("");
    wrongElement.endObject();

    const std::pair<Bytes, const char*> cases[] = {
        {string.finish(), "no month list"},
        {shortList.finish(), "incomplete"},
        {wrongElement.finish(), "record 1"},
        {Bytes{'h', 'e', 'l', 'l', 'o'}, ""},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason);
        const auto decoded = decodeMonthDataList(bytes);
        ASSERT_FALSE(decoded.ok());
        EXPECT_NE(decoded.error().message.find(reason), std::string::npos)
            << decoded.error().message;
    }
}

// Months as the store writes them, with the values whose forms differ: wide integers, reals
// and whole amounts, texts past the one-byte length, an empty month, enough records for the
// tables' references to take the wider forms.
std::vector<Bytes> storeWrittenMonths() {
    std::vector<Bytes> files;
    files.push_back(encodeMonthDataList(MonthDataList(2005, 3)));
    MonthDataList odd(1970, 12);
    // Integers sit at the edges of their encoded forms: 127 and 128 around the signed byte limit,
    // -110 and -111 around byte 0x92, where references begin, and both ends of the 32-bit range.
    // The lowest is written as -2147483647 - 1 because 2147483648 does not fit in an int. The
    // amount 2147483648.0f is one past the largest int.
    odd.setDataListArray({
        PaymentData::fromArchive(1970, 12, 31, -1, "", -0.0f, 70000),
        PaymentData::fromArchive(1970, 12, 1, 8, std::string(300, 'x'), 1e30f, -32768),
        PaymentData::fromArchive(1970, 12, 2, 2147483647, "給料", 0.1f, -2147483647 - 1),
        PaymentData::fromArchive(1970, 12, 3, 127, "nan", std::numeric_limits<float>::quiet_NaN(),
                                 128),
        PaymentData::fromArchive(1970, 12, 4, -110, "big", 2147483648.0f, -111),
    });
    odd.setSummary(std::string(200, 'n'));
    files.push_back(encodeMonthDataList(odd));
    MonthDataList many(2024, 2);
    RecordArray records;
    // Dates run from 1 to 29, which February 2024 has as a leap year. Amounts step by 10.25, so
    // every fourth one is whole (4 * 10.25 = 41) and the rest have fractions. Only 17 different
    // texts occur, so they repeat across records.
    for (int i = 0; i < 400; ++i) {
        records.push_back(PaymentData::fromArchive(2024, 2, 1 + i % 29, i % 9,
                                                   "item " + std::to_string(i % 17),
                                                   static_cast<float>(i) * 10.25f, i % 5));
    }
    many.setDataListArray(std::move(records));
    files.push_back(encodeMonthDataList(many));
    return files;
}

TEST(MonthFile, TheDirectReaderTakesEveryMonthTheStoreAndOlderVersionsWrote) {
    std::vector<Bytes> files = storeWrittenMonths();
    files.push_back(versionOneMonthFile());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        // Agreement alone would not show that the direct reader took the file, since it may
        // decline one, so its answer is required separately.
        EXPECT_TRUE(readMonthFileDirectly(files[i]).has_value());
        EXPECT_EQ(fuzz::checkMonthReadersAgree(files[i]), std::nullopt);
    }
    const auto direct = readMonthFileDirectly(versionOneMonthFile());
    ASSERT_TRUE(direct.has_value());
    ASSERT_EQ(direct->records.size(), 1u);
    EXPECT_EQ(direct->records[0]->amount(), 1500.0f);
    EXPECT_EQ(direct->records[0]->details(), "Soap");
}

TEST(MonthFile, ArchivesTheDirectReaderLeavesAreReadThroughTheArchive) {
    const typedstream::ClassLink listChain[] = {
        {"MonthDataList", 2}, {"DataList", 0}, {"NSObject", 0}};
    const typedstream::ClassLink recordChain[] = {{"PaymentData", 2}, {"NSObject", 0}};
    // Builds the same valid month with one oddity at a time: a field added inside the record, or a
    // value after the root object has closed.
    const auto month = [&](bool extraField, bool trailingGroup) {
        typedstream::Encoder encoder;
        encoder.beginObject(listChain);
        encoder.encodeInt(2005);
        encoder.encodeInt(3);
        encoder.beginArray(1);
        encoder.beginObject(recordChain);
        for (const int value : {2005, 3, 9, 1}) {
            encoder.encodeInt(value);
        }
        encoder.encodeString("Tea");
        encoder.encodeFloat(2.5f);
        encoder.encodeInt(0);
        if (extraField) {
            encoder.encodeInt(42);  // a later version's field, which this one ignores
        }
        // The first two calls close the record and the array, the nil stands for the note, and the
        // last call closes the month list. The extra field has to come before all of them to
        // belong to the record.
        encoder.endObject();
        encoder.endObject();
        encoder.encodeNil();
        encoder.endObject();
        if (trailingGroup) {
            encoder.encodeInt(7);
        }
        return encoder.finish();
    };
    for (const Bytes& bytes : {month(true, false), month(false, true)}) {
        // Declining is not an error: decodeMonthFile still returns the record from the same bytes.
        EXPECT_FALSE(readMonthFileDirectly(bytes).has_value());
        const auto decoded = decodeMonthFile(bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error().describe();
        ASSERT_EQ(decoded->records.size(), 1u);
        EXPECT_EQ(decoded->records[0]->details(), "Tea");
        EXPECT_EQ(decoded->records[0]->date(), 9);
    }
}

// Every saved month file, cut short at every length and with every byte changed in a few
// ways: wherever the direct reader answers, the archive reader must read the same.
TEST(MonthFile, BothReadersAgreeOnDamagedFiles) {
    std::vector<Bytes> files = storeWrittenMonths();
    files.push_back(versionOneMonthFile());
    // A folder that cannot be listed adds no inputs and raises no error, so the months built above
    // keep the test meaningful without saved files.
    for (const char* target : {"month_file", "month_readers"}) {
        for (const auto& path : test::fuzzInputs(target)) {
            files.push_back(test::fileBytes(path));
        }
    }
    std::size_t variants = 0;
    for (const Bytes& whole : files) {
        // The work grows with the square of the size, since each byte leads to fifteen checks over
        // up to the whole file.
        if (whole.size() > 4096) {
            continue;
        }
        // Runs up to and including the full size so that the uncut file is compared as well. The
        // break below then keeps changed[at] from reaching past the end.
        for (std::size_t at = 0; at <= whole.size(); ++at) {
            const std::span<const std::uint8_t> cut(whole.data(), at);
            ASSERT_EQ(fuzz::checkMonthReadersAgree(cut), std::nullopt) << "cut at " << at;
            if (at == whole.size()) {
                break;
            }
            // Several of these bytes carry structure in the archive written by hand above: 0x81
            // starts a two-byte integer, 0x84 something new, 0x85 a nil, 0x86 an end, and 0x92 the
            // first reference.
            for (const int to : {0x00, 0x01, 0x7F, 0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87,
                                 0x92, 0x93, 0xFF}) {
                Bytes changed = whole;
                changed[at] = static_cast<std::uint8_t>(to);
                ASSERT_EQ(fuzz::checkMonthReadersAgree(changed), std::nullopt)
                    << "byte " << at << " set to " << to;
                ++variants;
            }
        }
    }
    // Guards against a run that passes because it compared almost nothing. At 14 changes per byte,
    // 10000 is exceeded once the files hold 715 bytes together (715 * 14 = 10010).
    EXPECT_GT(variants, 10000u);
}

}  // namespace
}  // namespace ledgora
