/*
 * Turns a month list into typedstream bytes and back, and a month into its file name and back.
 * Reading tries the direct reader first and falls back to the object tree; both yield a
 * DecodedMonth, which makeMonthDataList then turns into a list. The archive carries no field
 * names, so values are known by position alone: the order in encodeMonthDataList and the indices
 * in decodeRecord and decodeMonthFileFromArchive must change together.
 */
#include "store/MonthFile.h"

#include "store/typedstream/TypedStream.h"

#include <array>
#include <charconv>
#include <limits>

namespace ledgora {

namespace ts = typedstream;

namespace {

// Each chain runs from the object's own class up to its root class. The version given here for the
// month list is the one that decides on reading whether a note is expected.
constexpr std::array<ts::ClassLink, 3> kMonthListChain = {{
    {"MonthDataList", MonthDataList::kClassVersion},
    {"DataList", 0},
    {"NSObject", 0},
}};
constexpr std::array<ts::ClassLink, 2> kRecordChain = {{
    {"PaymentData", PaymentData::kClassVersion},
    {"NSObject", 0},
}};

// Accepts digits alone. from_chars would take a minus sign, so the first character is tested
// beforehand; the end test turns away "12a", and a number too large for int fails through ec.
// Leading zeros pass: "03" reads as 3.
std::optional<int> parseNumber(std::string_view digits) {
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// The stream's integers can be wider than the model's fields; one out of range counts as a wrong
// type instead of being cut to 32 bits.
std::optional<std::int32_t> int32Of(const ts::Value& value) {
    const auto integer = value.integer();
    if (!integer || *integer < std::numeric_limits<std::int32_t>::min() ||
        *integer > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*integer);
}

// A string value: an NSString object, or nil for an empty text.
std::optional<std::string> stringOf(const ts::Value& value) {
    if (value.isNil()) {
        return std::string();
    }
    // A value that is no string gives nullopt, which callers treat as damage; it must stay
    // distinct from the empty text that nil stands for.
    const ts::Object* object = value.object();
    return object ? ts::stringValue(*object) : std::nullopt;
}

// The path stays empty because the decoders see bytes and know no file name.
Error dataError(std::string message) {
    return Error{{}, std::move(message)};
}

// The index counts from 0 and the message from 1, so index 0 is reported as "record 1 of the
// month".
Result<RecordPtr> decodeRecord(const ts::Value& value, std::size_t index) {
    const auto broken = [index](const char* what) {
        return dataError("record " + std::to_string(index + 1) + " of the month " + what);
    };
    const ts::Object* object = value.object();
    if (!object || !object->isKindOf("PaymentData")) {
        return broken("is not a payment record");
    }
    // Positions: 0 year, 1 month, 2 date, 3 category, 4 details, 5 amount, 6 payway. Values after
    // the seventh are ignored.
    const auto& v = object->values;
    if (v.size() < 7) {
        return broken("is incomplete");
    }
    const auto year = int32Of(v[0]);
    const auto month = int32Of(v[1]);
    const auto date = int32Of(v[2]);
    const auto category = int32Of(v[3]);
    auto details = stringOf(v[4]);
    // Records of class version 1 kept the amount as a whole number; the stream says which
    // form it holds, and both read as a number here.
    const auto amount = v[5].real();
    const auto payway = int32Of(v[6]);
    if (!year || !month || !date || !category || !details || !amount || !payway) {
        return broken("has a field of the wrong type");
    }
    return PaymentData::fromArchive(*year, *month, *date, *category, std::move(*details),
                                    static_cast<float>(*amount), *payway);
}

}  // namespace

// For folder "/books", 2024 and 3 this gives "/books/Data_2024_3.Ledgora", which monthOfFileName
// reads back as the same month.
std::string monthFilePath(std::string_view folder, int year, int month) {
    std::string path(folder);
    path += "/Data_";
    path += std::to_string(year);
    path += '_';
    path += std::to_string(month);
    path += '.';
    path += kMonthFileExtension;
    return path;
}

std::optional<YearMonth> monthOfFileName(std::string_view path) {
    std::string_view name = path;
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    // Just the last extension goes: "Data_2024_3.old.Ledgora" leaves "3.old" as the month, which
    // parseNumber refuses. A dot in first place starts a hidden file's name and is no extension.
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos && dot != 0) {
        name = name.substr(0, dot);
    }
    constexpr std::string_view kPrefix = "Data_";
    if (!name.starts_with(kPrefix)) {
        return std::nullopt;
    }
    name.remove_prefix(kPrefix.size());
    // The first underscore after the prefix parts year from month, so in "Data_2024_3_1" the month
    // reads "3_1" and the name is refused.
    const auto underscore = name.find('_');
    if (underscore == std::string_view::npos) {
        return std::nullopt;
    }
    const auto year = parseNumber(name.substr(0, underscore));
    const auto month = parseNumber(name.substr(underscore + 1));
    if (!year || !month || *month < 1 || *month > 12) {
        return std::nullopt;
    }
    return YearMonth{*year, *month};
}

std::vector<std::uint8_t> encodeMonthDataList(const MonthDataList& list) {
    const RecordArray& records = list.dataListArray();
    ts::Encoder encoder;
    // A record with a short description takes about 30 bytes.
    encoder.reserve(256 + 32 * records.size());
    encoder.beginObject(kMonthListChain);
    encoder.encodeInt(list.year());
    encoder.encodeInt(list.month());
    // The element count goes out ahead of the elements, so the loop must write exactly one object
    // per record.
    encoder.beginArray(static_cast<std::int32_t>(records.size()));
    for (const RecordPtr& record : records) {
        encoder.beginObject(kRecordChain);
        encoder.encodeInt(record->year());
        encoder.encodeInt(record->month());
        encoder.encodeInt(record->date());
        encoder.encodeInt(record->category());
        encoder.encodeString(record->details());
        encoder.encodeFloat(record->amount());
        encoder.encodeInt(record->payway());
        encoder.endObject();
    }
    // Closes the array, which beginArray opened as an object of its own. The note follows as the
    // list's fourth value, and the next endObject closes the list.
    encoder.endObject();
    encoder.encodeString(list.summary());
    encoder.endObject();
    return encoder.finish();
}

Result<DecodedMonth> decodeMonthFile(std::span<const std::uint8_t> data) {
    if (auto direct = readMonthFileDirectly(data)) {
        return std::move(*direct);
    }
    // Damaged data also ends up here, since the direct reader answers without a reason and this
    // one supplies the error.
    return decodeMonthFileFromArchive(data);
}

Result<DecodedMonth> decodeMonthFileFromArchive(std::span<const std::uint8_t> data) {
    auto archive = ts::decode(data);
    if (!archive) {
        return archive.error();
    }
    const ts::Object* root = archive->rootObject();
    if (!root || !root->isKindOf("MonthDataList")) {
        return dataError("the archive holds no month list");
    }
    const auto& v = root->values;
    // An archive that states no version for the class is taken as the current one, and so must
    // hold a note.
    const std::int32_t version =
        archive->versionForClassName("MonthDataList").value_or(MonthDataList::kClassVersion);
    const bool hasSummary = version >= 2;
    // Year, month and records make three values; from version 2 on the note is the fourth.
    if (v.size() < (hasSummary ? 4u : 3u)) {
        return dataError("the month list is incomplete");
    }
    const auto storedYear = int32Of(v[0]);
    const auto storedMonth = int32Of(v[1]);
    const ts::Object* array = v[2].object();
    const auto elements = array ? ts::arrayElements(*array) : std::nullopt;
    if (!storedYear || !storedMonth || !elements) {
        return dataError("the month list has a field of the wrong type");
    }
    std::string summary;
    if (hasSummary) {
        auto text = stringOf(v[3]);
        if (!text) {
            return dataError("the month list's note is not a text");
        }
        summary = std::move(*text);
    }

    RecordArray records;
    records.reserve(elements->size());
    for (std::size_t i = 0; i < elements->size(); ++i) {
        auto record = decodeRecord((*elements)[i], i);
        // One unreadable record fails the whole month. Skipping it would yield a list that lacks
        // the record, and writing that list back would lose it for good.
        if (!record) {
            return record.error();
        }
        records.push_back(std::move(*record));
    }
    return DecodedMonth{YearMonth{*storedYear, *storedMonth}, std::move(records),
                        std::move(summary)};
}

// With `month` given as March 2024 and an archive that names February, the list becomes March's.
// The records are handed over with the dates they were stored with.
std::shared_ptr<MonthDataList> makeMonthDataList(DecodedMonth decoded,
                                                 std::optional<YearMonth> month) {
    const YearMonth listMonth = month.value_or(decoded.month);
    auto list = std::make_shared<MonthDataList>(listMonth.year, listMonth.month);
    list->setDataListArray(std::move(decoded.records));
    list->setSummary(std::move(decoded.summary));
    return list;
}

Result<std::shared_ptr<MonthDataList>> decodeMonthDataList(std::span<const std::uint8_t> data,
                                                           std::optional<YearMonth> month) {
    auto decoded = decodeMonthFile(data);
    if (!decoded) {
        return decoded.error();
    }
    return makeMonthDataList(std::move(*decoded), month);
}

}  // namespace ledgora
