/*
 * Lets a test drive a real controller and see what it does to its windows, its user and its files.
 * The fixture hands the controller a fake host, and the windows that host makes write what they
 * are told to do into one log, so the order between windows shows too. A test puts month files and
 * defaults in place, calls start(), acts through the controller, then compares the log, the cached
 * lists and the files, which are read back without the controller. Disk failures come from a
 * file-system layer that refuses one kind of call and passes the others on.
 */
#pragma once

#include "app/KController.h"
#include "app/WindowHost.h"
#include "model/CivilDate.h"
#include "model/DataList.h"
#include "model/PaymentData.h"
#include "store/AtomicFile.h"
#include "store/MonthFile.h"
#include "store/Resources.h"
#include "store/UserDefaults.h"
#include "support/Records.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ledgora::test {

// What the fake windows and the host were asked, in order, as "window.call(arguments)".
using CallLog = std::vector<std::string>;

// The last character decides about the comma: after "(" none is added. So call("input.setDate",
// {2005, 3, 15}) gives "input.setDate(2005,3,15)", and an empty list gives "()".
inline std::string call(const std::string& name, std::initializer_list<int> arguments) {
    std::string text = name + "(";
    for (const int argument : arguments) {
        text += (text.back() == '(' ? "" : ",") + std::to_string(argument);
    }
    return text + ")";
}

// Questions such as isVisible() and canTerminateApp() leave no entry in the log; they are answered
// from the public members, which a test may set beforehand.
class FakeInputWindow final : public InputWindow {
public:
    explicit FakeInputWindow(CallLog& log) : log_(log) {}
    void showWindow() override {
        log_.push_back("input.show");
        visible = true;
    }
    bool isVisible() const override { return visible; }
    void setDate(int year, int month, int day) override {
        log_.push_back(call("input.setDate", {year, month, day}));
    }
    bool canTerminateApp() override { return canTerminate; }
    void confirmInputDataBeforeTerminate() override {
        log_.push_back("input.confirmInputDataBeforeTerminate");
    }

    bool visible = false;
    bool canTerminate = true;

private:
    CallLog& log_;
};

class FakeListWindow final : public ListWindow {
public:
    explicit FakeListWindow(CallLog& log) : log_(log) {}
    void showWindow() override {
        log_.push_back("list.show");
        visible = true;
    }
    bool isVisible() const override { return visible; }
    void bringToFront() override {
        log_.push_back("list.bringToFront");
        visible = true;
    }
    int year() const override { return shownYear; }
    int month() const override { return shownMonth; }
    void clearExtractKey() override { log_.push_back("list.clearExtractKey"); }
    // Keeps what it was told, so year() and month() answer with the month last asked for, as the
    // controller may read them back later.
    void showListOfYear(int year, int month) override {
        log_.push_back(call("list.showListOfYear", {year, month}));
        shownYear = year;
        shownMonth = month;
    }
    void showDataOfCategory(int category) override {
        log_.push_back(call("list.showDataOfCategory", {category}));
    }
    void showDataOfPayway(int payway) override {
        log_.push_back(call("list.showDataOfPayway", {payway}));
    }
    void saveData() override {
        // Logged before onSave runs, so whatever the callback sets off appears after this entry.
        log_.push_back("list.saveData");
        if (onSave) {
            onSave();
        }
    }

    bool visible = false;
    // Not the month of the fixture's clock, so a test can tell the window's month from today's.
    int shownYear = 2004;
    int shownMonth = 7;
    // What the user was still typing, committed when the months are saved.
    std::function<void()> onSave;

private:
    CallLog& log_;
};

class FakeGraphWindow final : public GraphWindow {
public:
    explicit FakeGraphWindow(CallLog& log) : log_(log) {}
    void showWindow() override { log_.push_back("graph.show"); }
    void setTargetYear(int year, int month) override {
        log_.push_back(call("graph.setTargetYear", {year, month}));
    }

private:
    CallLog& log_;
};

class FakeBalanceWindow final : public BalanceWindow {
public:
    explicit FakeBalanceWindow(CallLog& log) : log_(log) {}
    void showWindow() override { log_.push_back("balance.show"); }
    void showDataOfYear(int year, int month) override {
        log_.push_back(call("balance.showDataOfYear", {year, month}));
    }

private:
    CallLog& log_;
};

class FakePrefWindow final : public PrefWindow {
public:
    explicit FakePrefWindow(CallLog& log) : log_(log) {}
    void showWindow() override { log_.push_back("pref.show"); }
    void setFirstSetting(bool firstSetting) override {
        // call() takes integers, so the flag is logged as 1 or 0.
        log_.push_back(call("pref.setFirstSetting", {firstSetting ? 1 : 0}));
    }

private:
    CallLog& log_;
};

// Makes fake windows that write into one log, keeps the password panel's answers for the
// test to give, and remembers the errors shown to the user.
class FakeHost final : public WindowHost {
public:
    std::unique_ptr<InputWindow> makeInputWindow(KController&) override {
        return keep(input, std::make_unique<FakeInputWindow>(calls));
    }
    std::unique_ptr<ListWindow> makeListWindow(KController&) override {
        return keep(list, std::make_unique<FakeListWindow>(calls));
    }
    std::unique_ptr<GraphWindow> makeGraphWindow(KController&) override {
        return keep(graph, std::make_unique<FakeGraphWindow>(calls));
    }
    std::unique_ptr<BalanceWindow> makeBalanceWindow(KController&) override {
        return keep(balance, std::make_unique<FakeBalanceWindow>(calls));
    }
    std::unique_ptr<PrefWindow> makePrefWindow(KController&) override {
        return keep(pref, std::make_unique<FakePrefWindow>(calls));
    }

    // Calls neither function, so the panel stays open until the test runs `confirm` or `cancel`.
    // Both are empty before the first request, and calling an empty std::function throws.
    void runConfirmPassPanel(const std::string& storedHash, std::function<void()> confirmed,
                             std::function<void()> canceled) override {
        calls.push_back("password.ask(" + storedHash + ")");
        confirm = std::move(confirmed);
        cancel = std::move(canceled);
    }
    void terminate() override { calls.push_back("app.terminate"); }
    void showError(const std::string& message) override { errors.push_back(message); }
    void askToOpenFolder(const std::string& folder, std::function<void(bool)> answer) override {
        calls.push_back("app.askToOpenFolder(" + folder + ")");
        // The answer is given before this call returns, so `openFolder` has to be set before the
        // controller asks.
        answer(openFolder);
    }

    CallLog calls;
    std::vector<std::string> errors;
    bool openFolder = false;  // the answer to askToOpenFolder
    std::function<void()> confirm;
    std::function<void()> cancel;
    // The windows made so far (owned by the controller).
    FakeInputWindow* input = nullptr;
    FakeListWindow* list = nullptr;
    FakeGraphWindow* graph = nullptr;
    FakeBalanceWindow* balance = nullptr;
    FakePrefWindow* pref = nullptr;

private:
    // Notes the plain pointer before ownership passes to the controller. It is null until a window
    // of its kind is made, follows the newest one, and must not be used once the controller has
    // destroyed that window.
    template <typename Fake>
    static std::unique_ptr<Fake> keep(Fake*& kept, std::unique_ptr<Fake> made) {
        kept = made.get();
        return made;
    }
};

inline bool contains(const RecordArray& records, const RecordPtr& record) {
    return std::find(records.begin(), records.end(), record) != records.end();
}

// A file that cannot be read and an empty file both give an empty vector.
inline std::vector<std::uint8_t> fileBytes(const std::string& path) {
    FileContents contents = readWholeFile(path);
    return contents.failure ? std::vector<std::uint8_t>{} : std::move(contents.bytes);
}

// Fails one kind of file-system call, as a full or failing disk does.
class FailingOps final : public FileSystemOps {
public:
    explicit FailingOps(std::string failing) : failing_(std::move(failing)) {}
    long write(int fd, const void* data, std::size_t size) override {
        return fails("write", ENOSPC) ? -1 : FileSystemOps::write(fd, data, size);
    }
    int fsync(int fd) override { return fails("fsync", EIO) ? -1 : FileSystemOps::fsync(fd); }
    int rename(const char* from, const char* to) override {
        return fails("rename", ENOSPC) ? -1 : FileSystemOps::rename(from, to);
    }

private:
    bool fails(const char* call, int code) const {
        if (failing_ != call) {
            return false;
        }
        // Set just before the caller returns -1, the way a system call reports its reason.
        errno = code;
        return true;
    }
    std::string failing_;
};

// Looks at the folder's own entries, not inside its subfolders, and throws if the folder does not
// exist.
inline bool hasTemporaryFiles(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (isTemporaryFileName(entry.path().filename().string())) {
            return true;
        }
    }
    return false;
}

// A controller on a private data folder (HOME/book) whose first start is behind it, with a
// fixed today of 15 March 2005, fake windows and the console captured. Tests change the
// defaults before start() as they need.
class ControllerTest : public testing::Test {
protected:
    // Creates the folder and the defaults that name it, but no controller, so a test can still
    // change both.
    ControllerTest()
        : folder((testHome() / "book").string()), defaults(UserDefaults::defaultPath()) {
        std::filesystem::create_directories(folder);
        defaults.set("Version", PlistValue(1));
        defaults.set("DataPath", PlistValue(folder));
        defaults.set("OpenWindow_0", PlistValue(false));
    }

    std::unique_ptr<KController> makeController() {
        return std::make_unique<KController>(ControllerEnvironment{
            defaults, localizer, Language::English, clock, &host,
            [this](std::string_view line) { console.emplace_back(line); }, std::nullopt});
    }

    // Makes the controller and runs the start sequence.
    KController& start() {
        // On a second call the new controller is made first and the old one destroyed by the
        // assignment, before the start sequence runs on the new one.
        controller = makeController();
        controller->confirmPassword();
        return *controller;
    }

    // Every test that made a controller ends with its book's invariants checked.
    void TearDown() override {
        // A test that spoils its book on purpose resets the controller first and so skips this
        // check.
        if (controller) {
            expectValidBook();
        }
    }
    void expectValidBook() const {
        std::string why;
        EXPECT_TRUE(controller->book().valid(&why)) << why;
    }

    std::string monthPath(int year, int month) const { return monthFilePath(folder, year, month); }

    // Writes a month file holding exactly these records (foreign ones included), as another
    // run or another program may have left it.
    void writeMonthFile(int year, int month, RecordArray records, std::string summary = {}) {
        // Goes around the controller and its book: no record is moved to its own month, no version
        // is kept, and a month already cached does not notice.
        MonthDataList list(year, month);
        list.setDataListArray(std::move(records));
        list.setSummary(std::move(summary));
        ASSERT_TRUE(writeFileAtomically(monthPath(year, month), encodeMonthDataList(list)).ok());
    }

    // The records of a month file as stored, none moved; nullopt when there is no file or it
    // cannot be decoded.
    std::optional<RecordArray> recordsOnDisk(int year, int month) const {
        const FileContents contents = readWholeFile(monthPath(year, month));
        if (contents.failure) {
            return std::nullopt;
        }
        auto decoded = decodeMonthDataList(contents.bytes);
        if (!decoded) {
            return std::nullopt;
        }
        return (*decoded)->dataListArray();
    }
    std::optional<std::vector<std::string>> detailsOnDisk(int year, int month) const {
        const auto records = recordsOnDisk(year, month);
        return records ? std::optional(detailsOf(*records)) : std::nullopt;
    }

    // The keys of the cached lists: year × 100 + month, month 0 for a year list.
    std::set<MonthKey> cachedKeys() const {
        // Month and year lists share one set without clashing, because months start at 1: the year
        // list of 2005 is 200500, its March 200503.
        std::set<MonthKey> keys;
        for (const auto& [key, list] : controller->book().monthLists()) {
            keys.insert(key);
        }
        for (const auto& [year, list] : controller->book().yearLists()) {
            keys.insert(monthKey(year, 0));
        }
        return keys;
    }

    bool consoleMentions(const std::string& text) const {
        for (const std::string& line : console) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::string folder;
    UserDefaults defaults;
    ResourceLocalizer localizer{Language::English};
    FixedClock clock{CivilDate{2005, 3, 15}};
    FakeHost host;
    std::vector<std::string> console;
    // Declared last and therefore destroyed first: its environment refers to the host and to this
    // fixture's console, and its windows write into the host's log.
    std::unique_ptr<KController> controller;
};

}  // namespace ledgora::test
