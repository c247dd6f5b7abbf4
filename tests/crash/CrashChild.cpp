/*
 * Runs the workload that the harness interrupts: a controller is started on the folder, its
 * records are gathered, and an endless loop draws one random operation after another. The lines
 * written to the pipe are the parent's only knowledge of what was under way, so each change is
 * announced before the controller or a record is touched. Adds are confirmed one by one with "a";
 * edits, moves, deletions and notes stay open until an "S" follows a successful save, conversion
 * or resave. The loop has no normal end: the process is killed, or leaves through _exit with 3, 4
 * or 5.
 */
#include "CrashChild.h"

#include "CrashModel.h"
#include "app/EditedList.h"
#include "model/CivilDate.h"
#include "store/Resources.h"
#include "store/UserDefaults.h"

#include <unistd.h>

#include <filesystem>
#include <random>
#include <sstream>

namespace ledgora::crash {

namespace {

namespace fs = std::filesystem;

// Writes straight to the pipe with no buffer of its own. Once line returns, the text is in the
// kernel and the parent can still read it after this process is killed; a buffered stream would
// lose its last lines.
class Reporter {
public:
    explicit Reporter(int fd) : fd_(fd) {}
    void line(const std::string& text) const {
        const std::string whole = text + "\n";
        std::size_t sent = 0;
        while (sent < whole.size()) {
            // A write may take only part of the line, so the loop goes on from the first byte not
            // sent.
            const ssize_t n = ::write(fd_, whole.data() + sent, whole.size() - sent);
            if (n <= 0) {
                ::_exit(5);
            }
            sent += static_cast<std::size_t>(n);
        }
    }
    // Gives lines such as "E 3000001 2005 3 15 2 320 1": kind, id, year, month, date, category,
    // amount, payway. Amounts are whole numbers up to 10000, which the stream prints exactly.
    void state(char kind, std::uint64_t id, const State& s) const {
        std::ostringstream text;
        text << kind << " " << id << " " << s.year << " " << s.month << " " << s.date << " "
             << s.category << " " << s.amount << " " << s.payway;
        line(text.str());
    }

private:
    int fd_;
};

}  // namespace

// The seed fixes the draws. idBase is the round times 1000000, so records of different rounds keep
// distinct ids as long as a round adds fewer than a million.
[[noreturn]] void runChild(const std::string& folder, std::uint64_t seed, std::uint64_t idBase,
                           int fd) {
    const Reporter report(fd);
    const std::string defaultsPath = fs::path(folder).parent_path().string() + "/defaults.plist";
    auto loaded = UserDefaults::load(defaultsPath);
    UserDefaults defaults = loaded ? std::move(*loaded) : UserDefaults(defaultsPath);
    defaults.set("Version", PlistValue(1));
    const ResourceLocalizer localizer(Language::English);
    const FixedClock clock(CivilDate{2005, 6, 15});
    KController controller(ControllerEnvironment{defaults, localizer, Language::English, clock,
                                                 nullptr, [](std::string_view) {}, folder});
    controller.confirmPassword();
    if (!controller.running()) {
        ::_exit(3);
    }
    // Holds pointers to the controller's own records, so a setter called through live changes what
    // the controller will save.
    RecordArray live;
    for (const auto& list : controller.dataLists()) {
        if (dynamic_cast<const MonthDataList*>(list.get())) {
            live.insert(live.end(), list->dataListArray().begin(), list->dataListArray().end());
        }
    }
    report.line("R");  // started

    std::mt19937_64 random(seed);
    // Gives 0 to n - 1, and n must be above zero; the callers below see to that.
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto fail = [&](const Errors& errors) {
        report.line("F " + (errors.empty() ? std::string("?") : errors.front().describe()));
        ::_exit(4);
    };
    std::uint64_t next = idBase;
    int notes = 0;
    for (;;) {
        // Out of 100 draws about 30 are adds, 25 edits, 10 moves, 8 deletions, 8 notes, 14 saves,
        // 4 conversions and 1 a resave. With no record left it is an add whatever the draw, so the
        // later branches can rely on live not being empty.
        const int pick = below(100);
        if (pick < 30 || live.empty()) {
            const std::uint64_t id = next++;
            // Braces evaluate their items from left to right, so the same seed gives each field
            // the same draw. Days stop at 28 to be valid in every month.
            const State s{
                kFirstYear + below(kYears),           1 + below(12), 1 + below(28), below(9),
                static_cast<float>(1 + below(10000)), below(5)};
            const RecordPtr record = PaymentData::fromArchive(
                s.year, s.month, s.date, s.category, "r" + std::to_string(id), s.amount, s.payway);
            report.state('A', id, s);
            if (const Errors errors = controller.addData({record}); !errors.empty()) {
                fail(errors);
            }
            report.line("a " + std::to_string(id));
            live.push_back(record);
            continue;
        }
        const std::size_t index = static_cast<std::size_t>(below(static_cast<int>(live.size())));
        const RecordPtr record = live[index];
        const std::uint64_t id = *idOf(record->details());
        if (pick < 55) {
            // The change is made on a copy first, because the whole new state has to be announced
            // before the record is altered. Year and month are left to the next branch, since they
            // decide which list holds the record.
            State s = stateOf(*record);
            switch (below(4)) {
                case 0:
                    s.amount = static_cast<float>(1 + below(10000));
                    break;
                case 1:
                    s.date = 1 + below(28);
                    break;
                case 2:
                    s.category = below(9);
                    break;
                default:
                    s.payway = below(5);
                    break;
            }
            report.state('E', id, s);
            record->setAmount(s.amount);
            record->setDate(s.date);
            record->setCategory(s.category);
            record->setPayway(s.payway);
        } else if (pick < 65) {
            State s = stateOf(*record);
            s.year = kFirstYear + below(kYears);
            s.month = 1 + below(12);
            report.state('E', id, s);
            // Fetched before the setters run: afterwards the record names its new month, and the
            // list it has to leave could not be found from it.
            const auto from = controller.monthListForYear(record->year(), record->month());
            record->setYear(s.year);
            record->setMonth(s.month);
            controller.moveData(record, *from);
        } else if (pick < 73) {
            report.line("D " + std::to_string(id));
            controller.deleteData({record});
            // Taken out so that a later draw cannot edit or delete the record again.
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(index));
        } else if (pick < 81) {
            const int year = kFirstYear + below(kYears);
            const int month = 1 + below(12);
            // Base and counter make each text unique, as in "n3000000-0", so the checker can tell
            // which of several notes reached the disk.
            const std::string text = "n" + std::to_string(idBase) + "-" + std::to_string(notes++);
            report.line("N " + std::to_string(year) + " " + std::to_string(month) + " " + text);
            const auto list = controller.monthListForYear(year, month);
            list->setSummary(text);
            list->setIsEdited(true);
        } else if (pick < 95) {
            if (const Errors errors = controller.saveAllEditedData(); !errors.empty()) {
                fail(errors);
            }
            // Confirms everything announced so far, not only the last change.
            report.line("S");
        } else if (pick < 99) {
            // Two entries of a list swapped in the preferences, and confirmed.
            const bool categories = below(2) == 0;
            const int count = categories ? 8 : 5;  // the income category stays last
            // Keeps a below b and both within the list: with count 8 and a = 2, b is 3 + below(5),
            // so 3 to 7.
            const int a = below(count - 1);
            const int b = a + 1 + below(count - 1 - a);
            report.line(std::string("V ") + (categories ? "c " : "p ") + std::to_string(a) + " " +
                        std::to_string(b));
            std::vector<std::string> names =
                categories ? controller.categoryList() : controller.paywayList();
            if (categories) {
                names.pop_back();
            }
            EditedList list(names);
            // Two moves make the swap. In w, x, y, z with a = 1 and b = 3, the first puts z before
            // x, giving w, z, x, y; x is now at a + 1 and the second moves it to the end, giving
            // w, z, y, x. For neighbours the first move is enough and the second changes nothing.
            list.moveRows({static_cast<std::size_t>(b)}, static_cast<std::size_t>(a));
            list.moveRows({static_cast<std::size_t>(a) + 1}, static_cast<std::size_t>(b) + 1);
            ListConversion conversion;
            conversion.categoryList = controller.categoryList();
            conversion.paywayList = controller.paywayList();
            const PlistValue colours =
                controller.settingsDictionary().preferenceDataListForKey(kColorListKey);
            conversion.colorList = colours.asArray() ? *colours.asArray() : PlistArray{};
            const ConversionMap swap = {{a, b}, {b, a}};
            if (categories) {
                conversion.categoryList = list.names();
                conversion.categoryList.push_back(controller.categoryList().back());
                conversion.categoryMap = list.conversionMap(true);
                // Colours follow their categories. As a is below b, testing b covers both indexes,
                // and a shorter list is left as it is.
                if (conversion.colorList.size() > static_cast<std::size_t>(b)) {
                    std::swap(conversion.colorList[static_cast<std::size_t>(a)],
                              conversion.colorList[static_cast<std::size_t>(b)]);
                }
            } else {
                conversion.paywayList = list.names();
                conversion.paywayMap = list.conversionMap();
            }
            // Tests the edited list by itself: a wrong map would otherwise convert the records
            // wrongly and show up only as puzzling faults after the kill.
            if ((categories ? conversion.categoryMap : conversion.paywayMap) != swap) {
                report.line("F the edited list does not give the swap");
                ::_exit(4);
            }
            if (const Errors errors = controller.convertLists(conversion); !errors.empty()) {
                fail(errors);
            }
            report.line("S");
        } else {
            // Has no change of its own to announce; the "S" confirms those made before it.
            if (const Errors errors = controller.resaveAllDataFile(); !errors.empty()) {
                fail(errors);
            }
            report.line("S");
        }
    }
}

}  // namespace ledgora::crash
