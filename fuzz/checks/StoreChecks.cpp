/*
 * Puts arbitrary bytes through the store's readers and checks what comes out: a month must survive
 * being written and read again, two readers of the same month must agree, and a change to the
 * settings or the user defaults must leave the other entries alone. Input that a reader refuses
 * usually passes, but once something has been read, a later failure is a problem. The last two
 * checks work on a real file in the scratch folder and overwrite it at each call, so calls of the
 * same check must not share a folder at the same time.
 */
#include "StoreChecks.h"

#include "model/DataList.h"
#include "store/DataFolder.h"
#include "store/MonthFile.h"
#include "store/PropertyList.h"
#include "store/Resources.h"
#include "store/UserDefaults.h"
#include "store/typedstream/TypedStream.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>

namespace ledgora::fuzz {

namespace {

// The month a file name gives; the archive may name another.
constexpr YearMonth kFileMonth{2024, 5};

bool writeBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, and a flush that fails sets the stream's error state. Testing
    // the stream before this would miss a disk that filled up at the end; a file that never opened
    // shows in the same test.
    out.close();
    return static_cast<bool>(out);
}

// A file that is missing or cannot be opened gives no bytes, the same as an empty file.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A typedstream archive keeps a real that is a whole number in the integer form, so -0 comes
// back as 0; a NaN may come back with other payload bits.
bool sameAmount(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Records are compared by position, so a changed order counts as a change. Amounts go through
// sameAmount, which lets through the differences the archive form brings with it.
Problem compareMonths(const MonthDataList& first, const MonthDataList& second) {
    if (first.year() != second.year() || first.month() != second.month()) {
        return std::string("the month changed on the way back");
    }
    if (first.summary() != second.summary()) {
        return std::string("the note changed on the way back");
    }
    const RecordArray& a = first.dataListArray();
    const RecordArray& b = second.dataListArray();
    // Equal sizes also make the index below valid for both lists.
    if (a.size() != b.size()) {
        return std::to_string(a.size()) + " records came back as " + std::to_string(b.size());
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const PaymentData& x = *a[i];
        const PaymentData& y = *b[i];
        if (x.year() != y.year() || x.month() != y.month() || x.date() != y.date() ||
            x.category() != y.category() || x.details() != y.details() ||
            !sameAmount(x.amount(), y.amount()) || x.payway() != y.payway()) {
            return "record " + std::to_string(i + 1) + " changed on the way back";
        }
    }
    return std::nullopt;
}

// Whether XML can carry the value unchanged: it holds no NUL character in a text (XML
// cannot) and no NaN (which never equals itself).
bool survivesXml(const PlistValue& value) {
    // Containers are searched to the bottom, and one unfit item makes the whole value unfit: an
    // array of 1 and NaN is left out entirely, because compareEntries compares an entry as a
    // whole.
    return std::visit(
        [](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, double>) {
                return !std::isnan(held);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return held.find('\0') == std::string::npos;
            } else if constexpr (std::is_same_v<T, PlistArray>) {
                for (const PlistValue& item : held) {
                    if (!survivesXml(item)) {
                        return false;
                    }
                }
                return true;
            } else if constexpr (std::is_same_v<T, PlistDict>) {
                for (const auto& [key, item] : held) {
                    if (key.find('\0') != std::string::npos || !survivesXml(item)) {
                        return false;
                    }
                }
                return true;
            } else {
                return true;
            }
        },
        value.storage());
}

// Every entry of `before` that XML can carry must be in `after` unchanged.
Problem compareEntries(const PlistDict& before, const PlistValue& after, const char* where) {
    // Only the keys of `before` are looked up, so entries added to `after` are no problem.
    for (const auto& [key, value] : before) {
        if (key.find('\0') != std::string::npos || !survivesXml(value)) {
            continue;
        }
        const PlistValue* found = after.find(key);
        if (!found) {
            return std::string(where) + ": the key \"" + key + "\" was lost";
        }
        if (!(*found == value)) {
            return std::string(where) + ": the value of \"" + key + "\" changed";
        }
    }
    return std::nullopt;
}

// A colour of the colour list that reads must archive and read back as the same colour.
Problem checkColor(std::span<const std::uint8_t> archived) {
    const auto color = typedstream::unarchiveColor(archived);
    // Bytes that are no colour are allowed in the list; only a colour that was read has something
    // to keep.
    if (!color) {
        return std::nullopt;
    }
    const auto again = typedstream::unarchiveColor(typedstream::archiveColor(*color));
    // `again` is tested first because the rest dereferences it. The comparison is given both ends
    // of both ranges, so a different number of components counts as a change as well.
    if (!again || again->space != color->space ||
        !std::equal(color->components.begin(), color->components.end(), again->components.begin(),
                    again->components.end(), sameAmount)) {
        return std::string("a colour of the colour list does not archive back the same");
    }
    return std::nullopt;
}

}  // namespace

Problem checkMonthFile(std::span<const std::uint8_t> input) {
    auto decoded = decodeMonthDataList(input, kFileMonth);
    if (!decoded) {
        // Refusing the input is fine, but the caller must get a text to show.
        if (decoded.error().message.empty()) {
            return std::string("a month file was refused without a reason");
        }
        return std::nullopt;
    }
    MonthDataList& list = **decoded;
    // Finishing comes before encoding, so the bytes written and the records compared below are
    // those of the finished list. The second list is not finished: decoding alone has to bring the
    // same records back in the same order.
    list.finishDecoding();

    const Bytes encoded = encodeMonthDataList(list);
    auto again = decodeMonthDataList(encoded, kFileMonth);
    // Unlike the first decoding, a refusal here is a problem, since these bytes come from the
    // store's own encoder.
    if (!again) {
        return "a month written by the store does not read back: " + again.error().message;
    }
    if (Problem changed = compareMonths(list, **again)) {
        return changed;
    }
    // Writing a month again must not alter the file. An amount of -0 shows how this fits with
    // sameAmount: it is written as the integer 0, comes back as 0, and is written as the integer 0
    // once more.
    if (encodeMonthDataList(**again) != encoded) {
        return std::string("a month read back does not write the same bytes");
    }
    return std::nullopt;
}

Problem checkMonthReadersAgree(std::span<const std::uint8_t> input) {
    const auto direct = readMonthFileDirectly(input);
    // The agreement is one-sided: the direct reader may turn down any file, but what it takes, the
    // archive reader must take as well and read the same way.
    if (!direct) {
        return std::nullopt;
    }
    const auto archived = decodeMonthFileFromArchive(input);
    if (!archived) {
        return "the direct reader took a month file the archive reader refuses (" +
               archived.error().message + ")";
    }
    if (!(direct->month == archived->month)) {
        return std::string("the readers disagree on the month the file names");
    }
    if (direct->summary != archived->summary) {
        return std::string("the readers disagree on the note");
    }
    const RecordArray& a = direct->records;
    const RecordArray& b = archived->records;
    if (a.size() != b.size()) {
        return "the direct reader read " + std::to_string(a.size()) +
               " records, the archive reader " + std::to_string(b.size());
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const PaymentData& x = *a[i];
        const PaymentData& y = *b[i];
        // Amounts are compared bit for bit, stricter than sameAmount: 0 and -0, or two NaNs with
        // different payloads, count as a disagreement. Both readers start from the same bytes and
        // nothing was re-encoded in between, so there is no difference to excuse.
        if (x.year() != y.year() || x.month() != y.month() || x.date() != y.date() ||
            x.category() != y.category() || x.details() != y.details() ||
            std::bit_cast<std::uint32_t>(x.amount()) != std::bit_cast<std::uint32_t>(y.amount()) ||
            x.payway() != y.payway()) {
            return "the readers disagree on record " + std::to_string(i + 1);
        }
    }
    return std::nullopt;
}

Problem checkSettingsDictionary(std::span<const std::uint8_t> input,
                                const std::string& scratchFolder) {
    const SettingsDictionary settings(scratchFolder, Language::English);
    const std::string path = settings.dictionaryPathString();
    // The input takes the place of the dictionary before the store reads it, so whatever the
    // previous call left there is gone.
    if (!writeBytes(path, input)) {
        return "could not write " + path;
    }
    auto read = settings.read();
    if (!read) {
        // The dictionary is the user's: nothing may replace it while it cannot be read.
        if (settings.setPreferenceDataListForKey(PlistValue(PlistArray{}),
                                                 std::string(kCategoryListKey))) {
            return std::string("an unreadable settings dictionary was written over");
        }
        // Reporting a failure is not enough, as the file could have been touched before the call
        // gave up. For input that is not empty this also catches a deleted file, which reads back
        // as no bytes.
        if (readBytes(path) != Bytes(input.begin(), input.end())) {
            return std::string("an unreadable settings dictionary was changed");
        }
        return std::nullopt;
    }

    // The input may hold values of any kind under these keys; the calls only have to cope with
    // them, and the lists are not judged.
    settings.stringListForKey(kCategoryListKey);
    settings.stringListForKey(kPaywayListKey);
    const PlistValue colors = settings.preferenceDataListForKey(kColorListKey);
    if (const PlistArray* items = colors.asArray()) {
        for (const PlistValue& item : *items) {
            // Items that are not data are passed over.
            if (const Bytes* archived = item.asData()) {
                if (Problem problem = checkColor(*archived)) {
                    return problem;
                }
            }
        }
    }

    // The copy is taken before the write below and keeps the entries as first read. Dereferencing
    // asDict() relies on read() succeeding only for a dictionary.
    const PlistDict before = *read->asDict();
    const PlistValue stored(PlistArray{PlistValue("Food"), PlistValue("Income")});
    if (Status written =
            settings.setPreferenceDataListForKey(stored, std::string(kCategoryListKey));
        !written) {
        return "storing a list failed: " + written.error().describe();
    }
    auto reread = settings.read();
    if (!reread) {
        return "the settings dictionary written does not read back: " + reread.error().describe();
    }
    const PlistValue* list = reread->find(kCategoryListKey);
    if (!list || !(*list == stored)) {
        return std::string("the list stored did not read back");
    }
    PlistDict others = before;
    // The category list was replaced on purpose, so it leaves the comparison; otherwise an input
    // with its own list would be reported as changed. Of a category list and a key "x", only "x"
    // is compared.
    std::erase_if(others, [](const auto& entry) { return entry.first == kCategoryListKey; });
    return compareEntries(others, *reread, "settings dictionary");
}

Problem checkUserDefaults(std::span<const std::uint8_t> input, const std::string& scratchFolder) {
    const std::string path = scratchFolder + "/defaults.plist";
    if (!writeBytes(path, input)) {
        return "could not write " + path;
    }
    auto loaded = UserDefaults::load(path);
    // A refused file ends the check here, without a look at the reason.
    if (!loaded) {
        return std::nullopt;
    }
    // The key list comes from the same parse the store made of the file.
    auto parsed = parsePropertyList(input);
    if (!parsed || !parsed->isDict()) {
        return std::string("user defaults loaded from a file that is no dictionary");
    }
    const PlistDict entries = *parsed->asDict();
    // Each key is asked for as all three types whatever it holds, so the conversions also meet
    // values of the wrong kind.
    for (const auto& [key, value] : entries) {
        loaded->boolForKey(key);
        loaded->integerForKey(key);
        loaded->stringForKey(key);
    }
    // These keys are asked for even when the input lacks them, which covers lookups of a missing
    // key.
    for (const char* key : {"Version", "DataPath", "se-XCMD", "OpenWindow_0", "OpenWindow_1"}) {
        loaded->boolForKey(key);
        loaded->integerForKey(key);
        loaded->stringForKey(key);
    }

    const std::string added = "LedgoraFuzzCheck";
    loaded->set(added, PlistValue(7));
    if (Status written = loaded->synchronize(); !written) {
        return "writing the user defaults failed: " + written.error().describe();
    }
    // A second object loads the file, so the values checked below come from the disk and not from
    // the memory of the first.
    auto reloaded = UserDefaults::load(path);
    if (!reloaded) {
        return "user defaults written do not load back: " + reloaded.error().describe();
    }
    if (reloaded->integerForKey(added) != 7) {
        return std::string("a key set was not written");
    }
    // Collects what the reloaded defaults hold under the input's keys. A missing key stays out of
    // `root`, so compareEntries reports it: if the input has "a" and "b" and only "a" returns, "b"
    // was lost.
    PlistValue root;
    for (const auto& [key, value] : entries) {
        if (const PlistValue* found = reloaded->object(key)) {
            root.set(key, *found);
        }
    }
    PlistDict others = entries;
    // Matters only when the input already used this key, whose value was replaced by 7 above.
    std::erase_if(others, [&](const auto& entry) { return entry.first == added; });
    return compareEntries(others, root, "user defaults");
}

}  // namespace ledgora::fuzz
