#include "app/KController.h"

#include "model/ModifMonthList.h"
#include "store/AtomicFile.h"
#include "store/MonthFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

namespace ledgora {

namespace fs = std::filesystem;

namespace {

constexpr int kDefaultsVersion = 1;

}  // namespace

KController::KController(ControllerEnvironment environment) : environment_(std::move(environment)) {
    setApplicationDelegate(this);
}

KController::~KController() {
    // Lists may outlive the controller in callers' hands; they must find no delegate.
    observations_.clear();
    if (applicationDelegate() == this) {
        setApplicationDelegate(nullptr);
    }
}

void KController::consoleLog(std::string_view line) {
    if (environment_.console) {
        environment_.console(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

Error KController::logged(Error error) {
    consoleLog(error.describe());
    return error;
}

Errors KController::logged(Errors errors) {
    for (const Error& error : errors) {
        consoleLog(error.describe());
    }
    return errors;
}

void KController::reportProblem(const Error& error) {
    consoleLog(error.describe());
    if (environment_.host) {
        environment_.host->showError(error.describe());
    }
}

// --- Start and stop -------------------------------------------------------------------

void KController::confirmPassword() {
    running_ = false;
    const std::string password = environment_.defaults.stringForKey("se-XCMD");
    if (password.empty() || !environment_.host) {
        if (!password.empty()) {
            // Without a host nobody can be asked for the password: stay locked.
            startError_ =
                Error{environment_.defaults.path(), "the account book is locked with a password"};
            return;
        }
        [[maybe_unused]] const Status started = startUp();
        return;
    }
    environment_.host->runConfirmPassPanel(
        password, [this] { [[maybe_unused]] const Status started = startUp(); },
        [this] { quit(); });
}

void KController::quit() {
    if (environment_.host) {
        environment_.host->terminate();
    }
}

Status KController::startUp() {
    running_ = true;
    startError_.reset();
    listStock_.clear();
    UserDefaults& defaults = environment_.defaults;
    dataFolder_ = environment_.dataFolderOverride
                      ? *environment_.dataFolderOverride
                      : dataFolderPath(defaults, environment_.localizer);

    auto lock = FolderLock::acquire(dataFolder_);
    if (lock && !lock->held()) {
        // A folder that does not exist yet is made with its settings dictionary during the
        // start anyway; make it first, so that this run holds the folder from the start.
        if (settingsDictionary().dataDictionaryPath()) {
            lock = FolderLock::acquire(dataFolder_);
        }
    }
    if (!lock) {
        running_ = false;
        startError_ = lock.error();
        return lock.error();
    }
    folderLock_ = std::move(*lock);

    const bool firstStart = !defaults.contains("Version");
    if (firstStart) {
        if (auto path = settingsDictionary().dataDictionaryPath(); !path) {
            reportProblem(path.error());
        }
        defaults.set("Version", PlistValue(kDefaultsVersion));
        // A folder given for this run only does not become the user's data folder.
        defaults.set("DataPath", PlistValue(environment_.dataFolderOverride
                                                ? dataFolderPath(defaults, environment_.localizer)
                                                : dataFolder_));
        if (Status written = defaults.synchronize(); !written) {
            reportProblem(written.error());
        }
        showPrefWindow();
        if (myPrefWinController_) {
            myPrefWinController_->setFirstSetting(true);
        }
    }
    registerMyNotifications();
    Status lists = readListPreference();

    if (environment_.host) {
        if (defaults.boolForKey("OpenWindow_2")) {
            showGraphWindow();
        }
        if (defaults.boolForKey("OpenWindow_1")) {
            showListWindow();
        }
        if (!defaults.contains("OpenWindow_0") || defaults.boolForKey("OpenWindow_0")) {
            showInputWindow();
        }
        if (defaults.boolForKey("OpenWindow_3")) {
            showBalanceListWindow();
        }
    }
    if (!lists) {
        startError_ = lists.error();
    }
    return lists;
}

void KController::registerMyNotifications() {
    observations_.clear();
    observations_.push_back(notifications_.addObserver(
        NotificationName::ListPreferenceHasUpDated, nullptr, [this](const Notification&) {
            [[maybe_unused]] const Status read = readListPreference();
        }));
    observations_.push_back(
        notifications_.addObserver(NotificationName::ListWinChangedDate, nullptr,
                                   [this](const Notification&) { listWinChangedDate(); }));
}

Status KController::readListPreference() {
    const SettingsDictionary settings = settingsDictionary();
    const auto dictionary = settings.read();
    if (!dictionary) {
        categoryList_.clear();
        paywayList_.clear();
        reportProblem(dictionary.error());
        return dictionary.error();
    }
    categoryList_ = settings.stringListForKey(kCategoryListKey);
    paywayList_ = settings.stringListForKey(kPaywayListKey);
    return Status::success();
}

KController::TerminateReply KController::applicationShouldTerminate() {
    if (!myInputWinController_ || myInputWinController_->canTerminateApp()) {
        return TerminateReply::Now;
    }
    myInputWinController_->confirmInputDataBeforeTerminate();
    return TerminateReply::Cancel;
}

Errors KController::applicationWillTerminate() {
    return saveAllEditedData();
}

// --- Windows --------------------------------------------------------------------------

void KController::showInputWindow() {
    if (!running_ || !environment_.host) {
        return;
    }
    if (!myInputWinController_) {
        myInputWinController_ = environment_.host->makeInputWindow(*this);
    }
    if (!myInputWinController_) {
        return;
    }
    const bool wasVisible = myInputWinController_->isVisible();
    myInputWinController_->showWindow();
    if (!wasVisible) {
        const CivilDate now = today();
        myInputWinController_->setDate(now.year, now.month, now.day);
    }
}

void KController::showInputWindowWithYear(int year, int month, int day) {
    if (!running_) {
        return;
    }
    const bool wasVisible = myInputWinController_ && myInputWinController_->isVisible();
    showInputWindow();
    if (!wasVisible && myInputWinController_) {
        myInputWinController_->setDate(year, month, day);
    }
}

void KController::showListWindow() {
    if (!running_ || !environment_.host) {
        return;
    }
    if (!myListWinController_) {
        myListWinController_ = environment_.host->makeListWindow(*this);
    }
    if (!myListWinController_) {
        return;
    }
    if (myBalanceWinController_) {
        myBalanceWinController_->showDataOfYear(myListWinController_->year(),
                                                myListWinController_->month());
    }
    myListWinController_->showWindow();
}

void KController::showGraphWindow() {
    if (!running_ || !environment_.host) {
        return;
    }
    if (!myGraphWinController_) {
        myGraphWinController_ = environment_.host->makeGraphWindow(*this);
    }
    if (!myGraphWinController_) {
        return;
    }
    myGraphWinController_->showWindow();
    if (myListWinController_) {
        myGraphWinController_->setTargetYear(myListWinController_->year(),
                                             myListWinController_->month());
    }
}

void KController::showBalanceListWindow() {
    if (!running_ || !environment_.host) {
        return;
    }
    if (!myBalanceWinController_) {
        myBalanceWinController_ = environment_.host->makeBalanceWindow(*this);
    }
    if (!myBalanceWinController_) {
        return;
    }
    myBalanceWinController_->showWindow();
    if (myListWinController_) {
        myBalanceWinController_->showDataOfYear(myListWinController_->year(),
                                                myListWinController_->month());
    } else {
        // The balance window counts back from the month it is given.
        const CivilDate now = today();
        myBalanceWinController_->showDataOfYear(now.year, now.month + 1);
    }
}

void KController::showPrefWindow() {
    if (!running_ || !environment_.host) {
        return;
    }
    if (!myPrefWinController_) {
        myPrefWinController_ = environment_.host->makePrefWindow(*this);
    }
    if (myPrefWinController_) {
        myPrefWinController_->showWindow();
    }
}

void KController::showListOfYear(int year, int month) {
    if (!running_) {
        return;
    }
    if (!myListWinController_) {
        showListWindow();
    } else if (!myListWinController_->isVisible()) {
        myListWinController_->bringToFront();
    }
    if (myListWinController_) {
        myListWinController_->clearExtractKey();
        myListWinController_->showListOfYear(year, month);
    }
}

void KController::showCategoryList(int category, int year, int month) {
    showListOfYear(year, month);
    if (running_ && myListWinController_) {
        myListWinController_->showDataOfCategory(category);
    }
}

void KController::showPaywayList(int payway, int year, int month) {
    showListOfYear(year, month);
    if (running_ && myListWinController_) {
        myListWinController_->showDataOfPayway(payway);
    }
}

bool KController::validateMenuItem(int tag) const {
    switch (tag) {
        case 102:
        case 404:
        case 405:
        case 406:
            return running_;
        default:
            return true;
    }
}

void KController::listWinChangedDate() {
    if (myListWinController_ && myBalanceWinController_) {
        myBalanceWinController_->showDataOfYear(myListWinController_->year(),
                                                myListWinController_->month());
    }
}

// --- Records --------------------------------------------------------------------------

std::map<MonthKey, RecordArray> KController::assortDataArray(const RecordArray& records) {
    std::map<MonthKey, RecordArray> groups;
    for (const RecordPtr& record : records) {
        groups[monthKey(record->year(), record->month())].push_back(record);
    }
    return groups;
}

Errors KController::addData(const RecordArray& records) {
    Errors errors;
    for (const auto& [key, group] : assortDataArray(records)) {
        const RecordPtr& first = group.front();
        if (Status filed = addData(group, first->year(), first->month()); !filed) {
            errors.push_back(filed.error());
        }
    }
    return logged(std::move(errors));
}

Status KController::addData(const RecordArray& records, int year, int month) {
    const auto list = monthListForYear(year, month);
    if (!list) {
        return Error{{}, "there is no month " + std::to_string(month) + " to file records in"};
    }
    if (list->isReadOnly()) {
        return Error{filePathForYear(year, month),
                     "could not be read, so no record is added to it (" + list->loadError() + ")"};
    }
    list->addData(records);
    return writeDataListToFile(*list);
}

void KController::deleteData(const RecordArray& records) {
    for (const auto& [key, group] : assortDataArray(records)) {
        deleteData(group, group.front()->year(), group.front()->month());
    }
}

void KController::deleteData(const RecordArray& records, int year, int month) {
    if (const auto list = monthListForYear(year, month)) {
        list->deleteData(records);
    }
}

void KController::editData(const RecordArray& records) {
    for (const auto& [key, group] : assortDataArray(records)) {
        const auto list = monthListForYear(group.front()->year(), group.front()->month());
        if (list && !list->isReadOnly()) {
            list->dataHasChangedAndNotify();
        }
    }
}

void KController::editData(PaymentData& record) {
    const auto list = monthListForYear(record.year(), record.month());
    // A month whose file could not be read holds no record and is never written.
    if (list && !list->isReadOnly()) {
        list->dataHasChangedAndNotify();
    }
}

void KController::moveData(const RecordPtr& record, MonthDataList& from) {
    const auto target = monthListForYear(record->year(), record->month());
    if (!target || target.get() == &from) {
        return;
    }
    if (target->isReadOnly()) {
        consoleLog(filePathForYear(record->year(), record->month()) +
                   ": could not be read; a record of its month stays in " +
                   filePathForYear(from.year(), from.month()));
        return;
    }
    target->addData({record});
    from.deleteData({record});
}

// --- Conversion -----------------------------------------------------------------------

Errors KController::convert(const std::function<void(MonthDataList&)>& converter) {
    // Read every month before changing any: decoding may move records between months, and
    // each record must be converted exactly once, in the month that finally holds it.
    // A folder that cannot be listed, or a month that cannot be read, stops it before anything
    // changes.
    Errors errors = readAllData();
    // Month lists that have no file yet are converted too, so no record keeps an old index.
    std::vector<std::shared_ptr<MonthDataList>> months;
    for (const auto& [key, list] : listStock_) {
        auto month = std::dynamic_pointer_cast<MonthDataList>(list);
        if (!month) {
            continue;
        }
        const std::string path = filePathForYear(month->year(), month->month());
        const bool listed = std::any_of(errors.begin(), errors.end(),
                                        [&](const Error& error) { return error.path == path; });
        if (month->isReadOnly() && !listed) {
            errors.push_back(Error{path, month->loadError()});
        }
        months.push_back(std::move(month));
    }
    if (!errors.empty()) {
        for (Error& error : errors) {
            error.message += "; nothing was converted";
        }
        return logged(std::move(errors));
    }
    for (const auto& month : months) {
        converter(*month);
    }
    return saveAllEditedData();
}

Errors KController::convertCategory(const ConversionMap& map) {
    return convert([&map](MonthDataList& list) { list.convertCategory(map); });
}

Errors KController::convertPayway(const ConversionMap& map) {
    return convert([&map](MonthDataList& list) { list.convertPayway(map); });
}

// --- Lists and files ------------------------------------------------------------------

SettingsDictionary KController::settingsDictionary() const {
    return SettingsDictionary(dataFolder_, environment_.language);
}

std::string KController::filePathForYear(int year, int month) const {
    return monthFilePath(dataFolder_, year, month);
}

std::shared_ptr<DataList> KController::listForYear(int year, int month, bool changeLastDate) {
    if (static_cast<unsigned>(month) > 12u) {
        consoleLog("month:" + std::to_string(month) + " is not available!!");
        return nullptr;
    }
    const MonthKey key = monthKey(year, month);
    std::shared_ptr<DataList> list;
    if (const auto cached = listStock_.find(key); cached != listStock_.end()) {
        list = cached->second;
    } else if (const auto inProgress = decoding_.find(key); inProgress != decoding_.end()) {
        return inProgress->second;
    } else {
        list = readDataListOfYear(year, month);
        if (list) {
            listStock_.emplace(key, list);
        }
    }
    if (changeLastDate && environment_.defaults.boolForKey("changeMonthLastDate")) {
        const auto lastDate = environment_.defaults.integerForKey("monthLastDate");
        return std::make_shared<ModifMonthList>(year, month, static_cast<int>(lastDate));
    }
    return list;
}

std::shared_ptr<MonthDataList> KController::monthListForYear(int year, int month) {
    if (month == 0) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<MonthDataList>(listForYear(year, month, false));
}

std::shared_ptr<DataList> KController::readDataListOfYear(int year, int month) {
    if (month == 0) {
        std::vector<std::shared_ptr<MonthDataList>> months;
        for (int m = 1; m <= 12; ++m) {
            months.push_back(monthListForYear(year, m));
        }
        return std::make_shared<YearDataList>(year, months);
    }
    if (month < 1 || month > 12) {
        return nullptr;
    }
    return readMonthList(year, month);
}

std::shared_ptr<MonthDataList> KController::damagedMonth(int year, int month, const Error& error) {
    reportProblem(Error{error.path, error.message + "; the file is left as it is"});
    auto list = std::make_shared<MonthDataList>(year, month);
    list->setLoadError(error.message);
    return list;
}

std::shared_ptr<MonthDataList> KController::readMonthList(int year, int month) {
    const std::string path = filePathForYear(year, month);
    FileContents contents = readWholeFile(path);
    if (contents.failure) {
        if (contents.failure->notFound) {
            return std::make_shared<MonthDataList>(year, month);
        }
        return damagedMonth(year, month, contents.failure->error);
    }
    auto decoded = decodeMonthDataList(contents.bytes, YearMonth{year, month});
    if (!decoded) {
        return damagedMonth(
            year, month,
            Error{path, "could not be read as a month file (" + decoded.error().message + ")"});
    }
    std::shared_ptr<MonthDataList> list = std::move(*decoded);
    const MonthKey key = monthKey(year, month);
    decoding_.emplace(key, list);
    list->finishDecoding();
    decoding_.erase(key);
    return list;
}

std::shared_ptr<DataList> KController::readDataFromPath(const std::string& path) {
    const auto month = monthOfFileName(path);
    if (!month) {
        return nullptr;
    }
    return listForYear(month->year, month->month);
}

Status KController::writeDataListToFile(MonthDataList& list) {
    const std::string path = filePathForYear(list.year(), list.month());
    if (list.isReadOnly()) {
        return Error{path, "could not be read, so it is not written (" + list.loadError() + ")"};
    }
    if (Status written = writeFileAtomically(path, encodeMonthDataList(list)); !written) {
        return written;
    }
    list.setIsEdited(false);
    return Status::success();
}

Errors KController::readAllData() {
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator entries(dataFolder_, ec);
         !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        names.push_back(entries->path().filename().string());
    }
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory) {
            return {};
        }
        return logged(Errors{Error{dataFolder_, "could not be listed (" + ec.message() + ")"}});
    }
    // Damaged months were reported when they were read; here they are only gathered.
    Errors errors;
    std::set<MonthKey> damaged;
    for (const std::string& name : names) {
        if (isTemporaryFileName(name)) {
            continue;
        }
        const auto list =
            std::dynamic_pointer_cast<MonthDataList>(readDataFromPath(dataFolder_ + "/" + name));
        if (list && list->isReadOnly() &&
            damaged.insert(monthKey(list->year(), list->month())).second) {
            errors.push_back(
                Error{filePathForYear(list->year(), list->month()), list->loadError()});
        }
    }
    return errors;
}

Errors KController::saveAllEditedData() {
    if (myListWinController_) {
        myListWinController_->saveData();
    }
    Errors errors;
    for (const auto& [key, list] : listStock_) {
        const auto month = std::dynamic_pointer_cast<MonthDataList>(list);
        if (month && month->isEdited()) {
            if (Status written = writeDataListToFile(*month); !written) {
                errors.push_back(written.error());
            }
        }
    }
    return logged(std::move(errors));
}

Errors KController::releaseAllDataWithSave(bool save) {
    if (save) {
        if (Errors errors = saveAllEditedData(); !errors.empty()) {
            return errors;
        }
    }
    listStock_.clear();
    return {};
}

Errors KController::resaveAllDataFile() {
    Errors errors = readAllData();
    for (const auto& [key, list] : listStock_) {
        const auto month = std::dynamic_pointer_cast<MonthDataList>(list);
        if (month && !month->isReadOnly()) {
            if (Status written = writeDataListToFile(*month); !written) {
                errors.push_back(logged(written.error()));
            }
        }
    }
    return errors;
}

bool KController::applicationOpenFile(const std::string& path) {
    if (fs::path(path).extension() != "." + std::string(kMonthFileExtension)) {
        return false;
    }
    const auto month = monthOfFileName(path);
    if (!month) {
        reportProblem(Error{path, "is not named as a month file (Data_<year>_<month>.Ledgora)"});
        return false;
    }
    readDataFromPath(path);
    showListOfYear(month->year, month->month);
    return true;
}

std::vector<std::shared_ptr<DataList>> KController::dataLists() {
    [[maybe_unused]] const Errors unreadable = readAllData();
    std::vector<std::shared_ptr<DataList>> lists;
    lists.reserve(listStock_.size());
    for (const auto& [key, list] : listStock_) {
        lists.push_back(list);
    }
    return lists;
}

}  // namespace ledgora
