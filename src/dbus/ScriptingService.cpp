/*
 * Serves the open book as a tree of D-Bus objects, without a QObject for each month or record. An
 * incoming call passes from handleMessage to dispatch, which resolves the path to a Target, checks
 * the call against the interface's table and hands it to the method or property code. In the other
 * direction, notifications from the controller are gathered and announceChanges sends them as
 * PropertiesChanged signals. Both directions share the registry of record numbers and told_, the
 * property values last known to scripts. Signals go out only while registerOn has left a
 * connection in place.
 */
#include "dbus/ScriptingService.h"

#include "app/ScriptingModel.h"
#include "dbus/BusNames.h"
#include "dbus/ScriptArguments.h"
#include "store/AtomicFile.h"

#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

#include <algorithm>

namespace ledgora::dbus {

namespace {

constexpr char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";
// The standard D-Bus error names, which client libraries can recognise and map to their own error
// types.
constexpr char kInvalidArgs[] = "org.freedesktop.DBus.Error.InvalidArgs";
constexpr char kUnknownObject[] = "org.freedesktop.DBus.Error.UnknownObject";
constexpr char kUnknownMethod[] = "org.freedesktop.DBus.Error.UnknownMethod";
constexpr char kUnknownInterface[] = "org.freedesktop.DBus.Error.UnknownInterface";
constexpr char kUnknownProperty[] = "org.freedesktop.DBus.Error.UnknownProperty";
constexpr char kPropertyReadOnly[] = "org.freedesktop.DBus.Error.PropertyReadOnly";

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

QDBusMessage error(const QDBusMessage& message, const char* name, const QString& why) {
    return message.createErrorReply(QLatin1String(name), why);
}

// The whole number at the end of `path` after `prefix` + "/", or nothing.
std::optional<qulonglong> numberAfter(const QString& path, const char* prefix) {
    const QString start = QLatin1String(prefix) + QLatin1Char('/');
    if (!path.startsWith(start)) {
        return std::nullopt;
    }
    const QString rest = path.mid(start.size());
    // Eighteen digits stay below 10^18, so the conversion cannot overflow 64 bits. The empty case
    // needs its own test because all_of is true for no characters. A sign or a further "/" makes
    // the path unknown.
    if (rest.isEmpty() || rest.size() > 18 ||
        !std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); })) {
        return std::nullopt;
    }
    return rest.toULongLong();
}

}  // namespace

// What an object path stands for. `list` and `key` are set for List, `record` for Record, and
// nothing but the kind for the others. The shared pointers keep the month or record alive until
// the call has been answered.
struct ScriptingService::Target {
    enum Kind { None, Application, Lists, Records, List, Record } kind = None;
    MonthKey key = 0;
    std::shared_ptr<MonthDataList> list;
    RecordPtr record;
};

// Loads the interface tables first, then observes the controller. The observers only note what
// changed and schedule the announcement; no signal is sent from inside a notification.
ScriptingService::ScriptingService(KController& controller, DesktopCommands commands,
                                   QObject* parent)
    : QDBusVirtualObject(parent),
      controller_(controller),
      commands_(std::move(commands)),
      application_(InterfaceTable::load(QLatin1String(kApplicationInterface))),
      desktop_(InterfaceTable::load(QLatin1String(kDesktopInterface))),
      commandLine_(InterfaceTable::load(QLatin1String(kCommandLineInterface))),
      monthList_(InterfaceTable::load(QLatin1String(kMonthListInterface))),
      record_(InterfaceTable::load(QLatin1String(kRecordInterface))) {
    NotificationCenter& center = controller_.notificationCenter();
    observations_.push_back(center.addObserver(
        NotificationName::DataListHasChanged, nullptr, [this](const Notification& notification) {
            // A notification without a list, or with month 0, names no month object, so no list
            // path is noted. The announcement is still scheduled, because records may have
            // changed.
            if (notification.list && notification.list->month() != 0) {
                changedMonths_.insert(
                    monthKey(notification.list->year(), notification.list->month()));
            }
            scheduleChanges();
        }));
    // New names of categories and payways, or another folder.
    observations_.push_back(center.addObserver(NotificationName::ListPreferenceHasUpdated, nullptr,
                                               [this](const Notification&) { scheduleChanges(); }));
}

ScriptingService::~ScriptingService() {
    // Takes the object off the bus before its members go, so no call can arrive at a
    // half-destroyed service.
    unregister();
}

// Registers for the whole subtree: with SubPath, calls to any path below the root also arrive at
// handleMessage. An earlier registration is dropped first, so after a failure the service is on no
// bus at all.
bool ScriptingService::registerOn(QDBusConnection connection) {
    unregister();
    if (!connection.registerVirtualObject(QLatin1String(kObjectPath), this,
                                          QDBusConnection::SubPath)) {
        return false;
    }
    // Set only after success. The other methods take a filled connection_ to mean that the object
    // is registered.
    connection_ = connection;
    return true;
}

// Does nothing when not registered, so registerOn and the destructor can both call it without a
// check.
void ScriptingService::unregister() {
    if (connection_) {
        connection_->unregisterObject(QLatin1String(kObjectPath), QDBusConnection::UnregisterTree);
        connection_.reset();
    }
}

// resolve() must be able to read this form back, so the two have to change together.
QString ScriptingService::listPath(MonthKey key) {
    return QLatin1String(kListsPath) + QLatin1Char('/') + QString::number(key);
}

// More than formatting: it gives the record its number on first use and starts watching it for
// changes. A record whose path was never handed out is not announced.
QString ScriptingService::recordPath(const RecordPtr& record) {
    const RecordRegistry::Id id = registry_.idOf(record);
    // What the script sees now, so that the next change is told.
    if (QVariantMap& told = told_[id]; told.isEmpty()) {
        // Taken only when there is no snapshot yet. Refreshing it each time the path is handed out
        // would swallow a change that is still waiting to be announced.
        told = recordProperties(*record);
    }
    return QLatin1String(kRecordsPath) + QLatin1Char('/') + QString::number(id);
}

// Looks the record up in the month its own date names and compares pointers, not contents. Being
// alive is not enough, since a deleted record can still be held elsewhere, for instance for an
// undo.
bool ScriptingService::inBook(const RecordPtr& record) const {
    const auto& lists = controller_.book().monthLists();
    const auto found = lists.find(monthKey(record->year(), record->month()));
    if (found == lists.end()) {
        return false;
    }
    const RecordArray& records = found->second->dataListArray();
    return std::find(records.begin(), records.end(), record) != records.end();
}

// Tries the fixed paths first, then the numbered ones; whatever does not match or no longer exists
// leaves the kind at None. It may load a month from its file, so it is not a pure lookup.
ScriptingService::Target ScriptingService::resolve(const QString& path) {
    Target target;
    if (path == QLatin1String(kObjectPath)) {
        target.kind = Target::Application;
    } else if (path == QLatin1String(kListsPath)) {
        target.kind = Target::Lists;
    } else if (path == QLatin1String(kRecordsPath)) {
        target.kind = Target::Records;
    } else if (const auto key = numberAfter(path, kListsPath)) {
        // The path number 202403 splits into year 2024 and month 3. 202413 would give month 13 and
        // is turned away by the range test.
        const int year = static_cast<int>(*key / 100);
        const int month = static_cast<int>(*key % 100);
        if (year < 1970 || year > 2100 || month < 1 || month > 12) {
            return target;
        }
        // A month of the book: in memory, or with a file in the folder.
        const MonthKey monthKeyValue = monthKey(year, month);
        if (!controller_.book().monthLists().contains(monthKeyValue)) {
            struct stat status {};
            // lstat looks at the name itself and does not follow a symbolic link, so a link counts
            // as a file here whatever it points to.
            if (::lstat(controller_.filePathForYear(year, month).c_str(), &status) != 0) {
                return target;
            }
        }
        target.list = controller_.monthListForYear(year, month);
        // Without a list the kind stays None, so code that sees List can use target.list
        // unchecked.
        if (target.list) {
            target.kind = Target::List;
            target.key = monthKeyValue;
        }
    } else if (const auto id = numberAfter(path, kRecordsPath)) {
        // The number alone does not make an object: the record must be alive and in the book. If a
        // deleted record comes back while still alive, its old path works again.
        RecordPtr record = registry_.recordFor(*id);
        if (record && inBook(record)) {
            target.kind = Target::Record;
            target.record = std::move(record);
        }
    }
    return target;
}

QString ScriptingService::introspect(const QString& path) const {
    // introspect() is const in the Qt base class, but resolve() may have to load a month.
    auto* self = const_cast<ScriptingService*>(this);
    if (!controller_.running()) {
        // Nothing of the book shows before it is open.
        return path == QLatin1String(kObjectPath) ? application_.xml + desktop_.xml : QString();
    }
    const Target target = self->resolve(path);
    QString xml;
    switch (target.kind) {
        case Target::Application:
            // The command-line interface shows up only here, once the book is open. The two child
            // nodes let a browsing tool go on to the months and records.
            xml = application_.xml + desktop_.xml + commandLine_.xml +
                  QStringLiteral("<node name=\"lists\"/><node name=\"records\"/>");
            break;
        case Target::Lists:
            for (const MonthKey key : scriptMonthKeys(controller_)) {
                // The same years that resolve() accepts, so that no node is listed here whose path
                // would then be refused for its year.
                if (const int year = yearMonthOfKey(key).first; year >= 1970 && year <= 2100) {
                    xml += QStringLiteral("<node name=\"%1\"/>").arg(key);
                }
            }
            break;
        case Target::Records:
            // Lists only records that already have a number. Introspecting does not number the
            // rest of the book.
            for (const auto& [id, record] : registry_.liveRecords()) {
                if (inBook(record)) {
                    xml += QStringLiteral("<node name=\"%1\"/>").arg(id);
                }
            }
            break;
        case Target::List:
            xml = monthList_.xml;
            break;
        case Target::Record:
            xml = record_.xml;
            break;
        case Target::None:
            break;
    }
    return xml;
}

// Returning true tells Qt that the message has been dealt with; false hands it back for Qt's own
// handling.
bool ScriptingService::handleMessage(const QDBusMessage& message,
                                     const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage) {
        return false;
    }
    // The bus library answers these itself, from introspect().
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Introspectable") ||
        message.interface() == QLatin1String("org.freedesktop.DBus.Peer")) {
        return false;
    }
    // The call is carried out even when no reply is wanted; only the sending depends on that.
    const QDBusMessage reply = dispatch(message);
    // A caller that asked for no reply gets none, not even an error.
    if (message.isReplyRequired()) {
        connection.send(reply);
    }
    return true;
}

// Decides which interfaces an object of this kind has, and gives null for any other. The result
// points to the service's own member, which callMethod relies on when it compares addresses.
const InterfaceTable* ScriptingService::tableFor(const Target& target,
                                                 const QString& interface) const {
    std::vector<const InterfaceTable*> tables;
    switch (target.kind) {
        case Target::Application:
            tables = {&application_, &desktop_, &commandLine_};
            break;
        case Target::List:
            tables = {&monthList_};
            break;
        case Target::Record:
            tables = {&record_};
            break;
        default:
            break;
    }
    for (const InterfaceTable* table : tables) {
        if (table->name == interface) {
            return table;
        }
    }
    return nullptr;
}

// The checks run in a fixed order: lock, object, interface, method, signature. The lock comes
// first because resolving a path may already read the book.
QDBusMessage ScriptingService::dispatch(const QDBusMessage& message) {
    // The interface has to be named for this to hold, so a call that leaves it out is refused
    // while the book is locked, even if its method is Activate.
    const bool desktop = message.interface() == QLatin1String(kDesktopInterface) &&
                         message.path() == QLatin1String(kObjectPath);
    // Coming forward and opening files wait for the password like a start does; everything
    // else would reach the book past its lock.
    if (!controller_.running() &&
        !(desktop && message.member() != QLatin1String("ActivateAction"))) {
        // A failed opening and a password still awaited share one error name; the text tells them
        // apart.
        if (const auto& problem = controller_.startError()) {
            return error(message, kLockedError,
                         QStringLiteral("The account book could not be opened: ") +
                             text(problem->describe()));
        }
        return error(message, kLockedError,
                     QStringLiteral("The account book is locked: Ledgora has not been given its "
                                    "password yet"));
    }
    const Target target = resolve(message.path());
    // The two container nodes exist for introspection only and have no interfaces, so calls on
    // them are answered like calls on an unknown path.
    if (target.kind == Target::None || target.kind == Target::Lists ||
        target.kind == Target::Records) {
        return error(message, kUnknownObject,
                     QStringLiteral("No such object: ") + message.path() +
                         (message.path().startsWith(QLatin1String(kRecordsPath))
                              ? QStringLiteral(" (the record was deleted, or never was)")
                              : QString()));
    }
    // The Properties interface is in none of the tables, so it leaves here and checks its own
    // members and signatures.
    if (message.interface() == QLatin1String(kPropertiesInterface)) {
        return properties(message, target);
    }
    const InterfaceTable* table = nullptr;
    // D-Bus allows a call without an interface. The first interface in this order that has the
    // method is taken. The command-line interface is not in the list, so its methods must be
    // called with the interface named.
    if (message.interface().isEmpty()) {
        for (const char* name :
             {kApplicationInterface, kDesktopInterface, kMonthListInterface, kRecordInterface}) {
            if (const InterfaceTable* candidate = tableFor(target, QLatin1String(name));
                candidate && candidate->methods.contains(message.member())) {
                table = candidate;
                break;
            }
        }
    } else {
        table = tableFor(target, message.interface());
        if (!table) {
            return error(
                message, kUnknownInterface,
                message.path() + QStringLiteral(" has no interface ") + message.interface());
        }
    }
    if (!table || !table->methods.contains(message.member())) {
        return error(message, kUnknownMethod,
                     QStringLiteral("No method ") + message.member() + QStringLiteral(" on ") +
                         message.path());
    }
    const QString& signature = table->methods[message.member()];
    // The signatures must match exactly. The call methods depend on this: they index
    // message.arguments() without checking how many there are or of what type.
    if (message.signature() != signature) {
        return error(message, kInvalidArgs,
                     message.member() + QStringLiteral(" takes (") + signature +
                         QStringLiteral("), not (") + message.signature() + QStringLiteral(")"));
    }
    return callMethod(message, target, *table);
}

// Tells the tables apart by address, not by name. Whatever is not one of the three application
// tables goes to listCall, which needs target.list, so methods added to another interface need a
// branch here.
QDBusMessage ScriptingService::callMethod(const QDBusMessage& message, const Target& target,
                                          const InterfaceTable& table) {
    if (&table == &application_) {
        return applicationCall(message);
    }
    if (&table == &desktop_) {
        return desktopCall(message);
    }
    if (&table == &commandLine_) {
        return commandLineCall(message);
    }
    return listCall(message, target);
}

// Keeps the order of the records. Each one gets a number and a snapshot through recordPath, so
// handing out an array also starts the watching of its records.
QVariant ScriptingService::recordPaths(const RecordArray& records) {
    QList<QDBusObjectPath> paths;
    paths.reserve(static_cast<qsizetype>(records.size()));
    for (const RecordPtr& record : records) {
        paths.append(QDBusObjectPath(recordPath(record)));
    }
    return QVariant::fromValue(paths);
}

// Compares the member name case by case, and the code after the last comparison is
// MakeNewPaymentData. A method newly declared in the XML needs its own branch before that, or it
// would run as this one.
QDBusMessage ScriptingService::applicationCall(const QDBusMessage& message) {
    const QString& member = message.member();
    if (member == QLatin1String("DataLists")) {
        QList<QDBusObjectPath> paths;
        for (const MonthKey key : scriptMonthKeys(controller_)) {
            // Months of years a record cannot have (a stray file's name) are no objects.
            if (const int year = yearMonthOfKey(key).first; year >= 1970 && year <= 2100) {
                paths.append(QDBusObjectPath(listPath(key)));
            }
        }
        return message.createReply(QVariant::fromValue(paths));
    }
    const auto names = [](const std::vector<std::string>& list) {
        QStringList all;
        for (const std::string& name : list) {
            all.append(text(name));
        }
        return all;
    };
    if (member == QLatin1String("GetCategoryWithScript")) {
        return message.createReply(names(controller_.categoryList()));
    }
    if (member == QLatin1String("GetPaywayListWithScript")) {
        return message.createReply(names(controller_.paywayList()));
    }
    if (member == QLatin1String("ShowInputWindowWithScript")) {
        controller_.showInputWindow();
        return message.createReply();
    }
    if (member == QLatin1String("ShowListWindowWithScript")) {
        controller_.showListWindow();
        return message.createReply();
    }
    if (member == QLatin1String("ShowGraphWindowWithScript")) {
        controller_.showGraphWindow();
        return message.createReply();
    }
    if (member == QLatin1String("ShowBalanceListWindowWithScript")) {
        controller_.showBalanceListWindow();
        return message.createReply();
    }
    // MakeNewPaymentData
    QString why;
    // at(0) relies on dispatch having matched the signature.
    const auto arguments = newRecordArguments(dictionaryArgument(message.arguments().at(0)), why);
    if (!arguments) {
        return error(message, kInvalidArgs, why);
    }
    const CheckedNewRecord made = makeCheckedPaymentData(controller_, *arguments);
    if (!made.record) {
        // argumentError separates a mistake of the caller, answered as invalid arguments, from a
        // failure on the side of the files.
        return error(message, made.argumentError ? kInvalidArgs : kFileError, text(made.error));
    }
    return message.createReply(QVariant::fromValue(QDBusObjectPath(recordPath(made.record))));
}

// Activate and Open share one callback, called with no files or with the files to open. When no
// callback is set, the call is still answered as done.
QDBusMessage ScriptingService::desktopCall(const QDBusMessage& message) {
    const QString& member = message.member();
    if (member == QLatin1String("Activate")) {
        if (commands_.activate) {
            commands_.activate({});
        }
        return message.createReply();
    }
    if (member == QLatin1String("Open")) {
        QStringList files;
        for (const QString& uri : message.arguments().at(0).toStringList()) {
            const QUrl url(uri);
            if (!url.isLocalFile()) {
                // Returns before the callback is reached, so one URI that is not a local file
                // refuses the whole call and none of the others is opened.
                return error(message, kInvalidArgs,
                             QStringLiteral("Only local files can be opened, not ") + uri);
            }
            files.append(url.toLocalFile());
        }
        if (commands_.activate) {
            commands_.activate(files);
        }
        return message.createReply();
    }
    // ActivateAction: the window commands.
    const QString action = message.arguments().at(0).toString();
    // Only the action's name, the first argument, is read; whatever else the call carries has no
    // effect.
    if (action == QLatin1String("show-input-window")) {
        controller_.showInputWindow();
    } else if (action == QLatin1String("show-list-window")) {
        controller_.showListWindow();
    } else if (action == QLatin1String("show-graph-window")) {
        controller_.showGraphWindow();
    } else if (action == QLatin1String("show-balance-window")) {
        controller_.showBalanceListWindow();
    } else if (action == QLatin1String("show-preferences")) {
        controller_.showPrefWindow();
    } else {
        return error(message, kInvalidArgs,
                     QStringLiteral("No action \"") + action +
                         QStringLiteral("\" (the actions are show-input-window, "
                                        "show-list-window, show-graph-window, "
                                        "show-balance-window, show-preferences)"));
    }
    return message.createReply();
}

// Runs a command line for another process. The caller also sends its date, as year, month and day,
// so the command works with the caller's today and not with the app's.
QDBusMessage ScriptingService::commandLineCall(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    std::vector<std::string> line;
    for (const QString& argument : arguments[0].toStringList()) {
        line.push_back(argument.toStdString());
    }
    const CivilDate today{arguments[1].toInt(), arguments[2].toInt(), arguments[3].toInt()};
    // The month is tested before daysInMonth uses it. 2023, 2, 29 is refused because that February
    // has 28 days.
    if (today.month < 1 || today.month > 12 || today.day < 1 ||
        today.day > daysInMonth(today.year, today.month)) {
        return error(message, kInvalidArgs, QStringLiteral("today is no date"));
    }
    const CommandLineRun run =
        runCommandLineInApp(controller_, line, today, commands_.redirectProblems);
    // The output travels as byte arrays, because a D-Bus string must be valid UTF-8 and printed
    // bytes need not be. A command that fails is still a normal reply, with its exit status
    // inside.
    return message.createReply(QVariantList{run.exitStatus, QByteArray::fromStdString(run.out),
                                            QByteArray::fromStdString(run.err)});
}

// Handles the methods of a month's list; target.list must be set, which resolve() ensures for this
// kind.
QDBusMessage ScriptingService::listCall(const QDBusMessage& message, const Target& target) {
    MonthDataList& list = *target.list;
    // A read-only month is refused before any method is looked at, and the reply names its file
    // and the load error.
    if (list.isReadOnly()) {
        return error(message, kFileError,
                     text(controller_.filePathForYear(list.year(), list.month())) +
                         QStringLiteral(": ") + text(list.loadError()));
    }
    const QString& member = message.member();
    QString why;
    if (member == QLatin1String("ExtractWithASCommand")) {
        const auto arguments = extractArguments(dictionaryArgument(message.arguments().at(0)), why);
        if (!arguments) {
            return error(message, kInvalidArgs, why);
        }
        const int categories = controller_.categoryCount();
        const int payways = static_cast<int>(controller_.paywayList().size());
        // Both index conditions are checked against the current number of names before anything is
        // extracted, so a refused call leaves the month's extraction as it was. A condition that
        // was not given is skipped.
        for (const auto& [indices, count, what] :
             {std::tuple{&arguments->category, categories, "category"},
              std::tuple{&arguments->payway, payways, "payway"}}) {
            if (*indices) {
                if (auto refused =
                        refusedIndices(**indices, count, what, controller_.localizer())) {
                    return error(message, kInvalidArgs, text(*refused));
                }
            }
        }
        return message.createReply(recordPaths(
            extractWithASCommand(list, *arguments, categories, controller_.localizer())));
    }
    if (member == QLatin1String("SortWithASCommand")) {
        const auto arguments = sortArguments(dictionaryArgument(message.arguments().at(0)), why);
        if (!arguments) {
            return error(message, kInvalidArgs, why);
        }
        return message.createReply(recordPaths(sortWithASCommand(list, *arguments)));
    }
    // What remains is the command that cancels the extraction. As in applicationCall, a new method
    // needs its branch above this line.
    return message.createReply(recordPaths(cancelExtractWithASCommand(list)));
}

// The one source of a record's property values: replies and change signals both use it, so they
// cannot disagree. The keys must match the names in the XML, since a name missing here would be
// answered with an invalid value. The category and payway names are worked out from the current
// lists, so renaming a category changes the properties of records too.
QVariantMap ScriptingService::recordProperties(const PaymentData& record) const {
    return {
        {QStringLiteral("Year"), record.year()},
        {QStringLiteral("Month"), record.month()},
        {QStringLiteral("Date"), record.date()},
        {QStringLiteral("Category"), record.category()},
        {QStringLiteral("Details"), text(record.details())},
        {QStringLiteral("Amount"), static_cast<double>(record.amount())},
        {QStringLiteral("Payway"), record.payway()},
        {QStringLiteral("CategoryAsName"),
         text(nameAt(controller_.categoryList(), record.category()))},
        {QStringLiteral("PaywayAsName"), text(nameAt(controller_.paywayList(), record.payway()))},
        {QStringLiteral("DescriptionForScript"),
         text(descriptionForScript(record, controller_.categoryList(), controller_.paywayList()))},
    };
}

// Gives the value, or nothing with `reply` filled with the error to send. `reply` is untouched on
// success.
std::optional<QVariant> ScriptingService::propertyValue(const Target& target,
                                                        const QString& interface,
                                                        const QString& name, QDBusMessage& reply,
                                                        const QDBusMessage& message) {
    const InterfaceTable* table = tableFor(target, interface);
    if (!table || !table->properties.contains(name)) {
        reply =
            error(message, kUnknownProperty,
                  QStringLiteral("No property ") + name + QStringLiteral(" on ") + message.path());
        return std::nullopt;
    }
    if (target.kind == Target::Record) {
        return recordProperties(*target.record).value(name);
    }
    // Whatever is not a record is taken to be a month's list, so the interfaces of the application
    // object must not declare properties.
    const MonthDataList& list = *target.list;
    if (name == QLatin1String("Name")) {
        return text(listName(list));
    }
    if (name == QLatin1String("UniqueID")) {
        return static_cast<int>(listUniqueID(list));
    }
    if (name == QLatin1String("Year")) {
        return list.year();
    }
    if (name == QLatin1String("Month")) {
        return list.month();
    }
    // Placed after the name, ID, year and month, which can still be read when the month's file
    // could not be loaded. Only the arrays of records are held back.
    if (list.isReadOnly()) {
        reply = error(message, kFileError,
                      text(controller_.filePathForYear(list.year(), list.month())) +
                          QStringLiteral(": ") + text(list.loadError()));
        return std::nullopt;
    }
    if (name == QLatin1String("DataListArray")) {
        return recordPaths(list.dataListArray());
    }
    // The last name left is ExtractedArray; a new property of the list needs its own test above.
    return recordPaths(list.extractedArray());
}

// Answers the standard Properties interface. Because dispatch sends it here before its own
// signature check, each branch compares the signature before it touches the arguments.
QDBusMessage ScriptingService::properties(const QDBusMessage& message, const Target& target) {
    const QList<QVariant> arguments = message.arguments();
    const QString& member = message.member();
    const auto wrongArguments = [&](const char* wanted) {
        return error(message, kInvalidArgs,
                     member + QStringLiteral(" takes (") + QLatin1String(wanted) +
                         QStringLiteral("), not (") + message.signature() + QStringLiteral(")"));
    };
    const auto interfaceOf = [&](const QString& interface) -> const InterfaceTable* {
        return tableFor(target, interface);
    };
    if (member == QLatin1String("Get")) {
        if (message.signature() != QLatin1String("ss")) {
            return wrongArguments("ss");
        }
        QDBusMessage reply;
        const auto value =
            propertyValue(target, arguments[0].toString(), arguments[1].toString(), reply, message);
        if (!value) {
            return reply;
        }
        // Get returns a variant, so the value is wrapped; a bare value would give the reply
        // another signature.
        return message.createReply(QVariant::fromValue(QDBusVariant(*value)));
    }
    if (member == QLatin1String("GetAll")) {
        if (message.signature() != QLatin1String("s")) {
            return wrongArguments("s");
        }
        const InterfaceTable* table = interfaceOf(arguments[0].toString());
        if (!table) {
            // Interfaces without properties have none to give.
            return message.createReply(QVariant::fromValue(QVariantMap()));
        }
        QVariantMap all;
        for (auto it = table->properties.begin(); it != table->properties.end(); ++it) {
            QDBusMessage reply;
            const auto value = propertyValue(target, table->name, it.key(), reply, message);
            // One property that cannot be read fails the whole call, instead of giving a map that
            // silently lacks it.
            if (!value) {
                return reply;
            }
            all.insert(it.key(), *value);
        }
        return message.createReply(QVariant::fromValue(all));
    }
    if (member == QLatin1String("Set")) {
        if (message.signature() != QLatin1String("ssv")) {
            return wrongArguments("ssv");
        }
        const InterfaceTable* table = interfaceOf(arguments[0].toString());
        const QString name = arguments[1].toString();
        // Unknown names are refused before read-only ones, and both before the value is looked at,
        // so the caller learns the most basic mistake first.
        if (!table || !table->properties.contains(name)) {
            return error(
                message, kUnknownProperty,
                QStringLiteral("No property ") + name + QStringLiteral(" on ") + message.path());
        }
        if (!table->properties[name].writable) {
            return error(message, kPropertyReadOnly, name + QStringLiteral(" is read-only"));
        }
        return setProperty(message, target, name, unwrappedValue(arguments[2]));
    }
    return error(message, kUnknownMethod,
                 QStringLiteral("No method ") + member + QStringLiteral(" in ") +
                     QLatin1String(kPropertiesInterface));
}

// The field's name decides how the value is read: text for Details, a float for Amount, a whole
// number for the rest. `properties` has already made sure that the property exists and is
// writable.
QDBusMessage ScriptingService::setProperty(const QDBusMessage& message, const Target& target,
                                           const QString& name, const QVariant& value) {
    const std::optional<Field> field = fieldNamed(name.toStdString());
    QString why;
    std::optional<FieldValue> fieldValue;
    if (field == Field::Details) {
        if (const auto details = textArgument(value, name, why)) {
            fieldValue = FieldValue(details->toStdString());
        }
    } else if (field == Field::Amount) {
        if (const auto amount = numberArgument(value, name, why)) {
            fieldValue = FieldValue(static_cast<float>(*amount));
        }
    } else if (const auto number = wholeNumberArgument(value, name, why)) {
        fieldValue = FieldValue(*number);
    }
    if (!field || !fieldValue) {
        return error(message, kInvalidArgs, why);
    }
    // A value of the right type can still be refused by the model, which then returns the reason
    // as text; no text means that the field was set.
    if (auto refused = setFieldFromScript(controller_, target.record, *field, *fieldValue)) {
        return error(message, kInvalidArgs, text(*refused));
    }
    return message.createReply();
}

void ScriptingService::scheduleChanges() {
    // Many notifications in one turn of the event loop lead to a single announcement. Without a
    // connection nothing is scheduled, but months already noted stay in changedMonths_ until the
    // next announcement.
    if (changesScheduled_ || !connection_) {
        return;
    }
    changesScheduled_ = true;
    // A zero timer fires once control is back in the event loop, so the announcement sees the
    // finished state and not a step in the middle of a change.
    QTimer::singleShot(0, this, [this] { announceChanges(); });
}

// Compares each watched record with its last snapshot and sends only what differs, then names the
// months whose arrays need reading again.
void ScriptingService::announceChanges() {
    // Reset before any work, so that a change reported from now on can schedule a new round.
    changesScheduled_ = false;
    // The service may have been taken off the bus between the scheduling and the timer.
    if (!connection_) {
        return;
    }
    const auto send = [this](const QString& path, const char* interface, const QVariantMap& changed,
                             const QStringList& invalidated) {
        QDBusMessage signal = QDBusMessage::createSignal(path, QLatin1String(kPropertiesInterface),
                                                         QStringLiteral("PropertiesChanged"));
        signal << QLatin1String(interface) << QVariant::fromValue(changed)
               << QVariant::fromValue(invalidated);
        connection_->send(signal);
    };
    // Built anew instead of updating told_ in place, so snapshots of records that have died are
    // dropped on the way.
    std::map<RecordRegistry::Id, QVariantMap> told;
    for (const auto& [id, record] : registry_.liveRecords()) {
        const auto before = told_.find(id);
        if (before == told_.end()) {
            continue;
        }
        if (!inBook(record)) {
            // Deleted for now (an undo may bring it back).
            told.insert(*before);
            // The old snapshot is kept, so if the record returns it is compared with what scripts
            // last saw, and only real differences are sent.
            continue;
        }
        const QVariantMap now = recordProperties(*record);
        QVariantMap changed;
        for (auto it = now.begin(); it != now.end(); ++it) {
            // If only the amount went from 5 to 7, Amount is sent together with any property
            // derived from it whose text changed, but not Year or Details.
            if (before->second.value(it.key()) != it.value()) {
                changed.insert(it.key(), it.value());
            }
        }
        told.emplace(id, now);
        if (!changed.isEmpty()) {
            send(QLatin1String(kRecordsPath) + QLatin1Char('/') + QString::number(id),
                 kRecordInterface, changed, {});
        }
    }
    // Replaced only after the loop, because `before` points into the old map.
    told_ = std::move(told);
    for (const MonthKey key : changedMonths_) {
        // The arrays are named as invalidated, without their values, and scripts read them again
        // when they need them. Sending the values would number and watch every record of the
        // month.
        send(listPath(key), kMonthListInterface, {},
             {QStringLiteral("DataListArray"), QStringLiteral("ExtractedArray")});
    }
    changedMonths_.clear();
}

}  // namespace ledgora::dbus
