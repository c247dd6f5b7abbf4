#pragma once

#include "app/KController.h"
#include "dbus/CliForwarding.h"
#include "dbus/InterfaceTable.h"
#include "dbus/RecordRegistry.h"
#include "model/NotificationCenter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <set>

namespace ledgora::dbus {

// What the desktop asks of the app besides the book: come forward and open month files; and
// what a command line run in the app needs of it: its problems shown to the run, not in windows.
struct DesktopCommands {
    std::function<void(const QStringList& files)> activate;
    ProblemRedirect redirectProblems;
};

// The account book on the session bus, for scripts: the application object
// (/org/ledgora/Ledgora), a month list object per month (…/lists/YYYYMM) and a record object
// per record (…/records/N), with the members of the interfaces in src/dbus/interfaces. Calls
// arrive on the main thread and go straight to the scripting model; every failure is a D-Bus
// error naming the reason. Until the book is open every call but the desktop's Activate and
// Open is refused.
class ScriptingService final : public QDBusVirtualObject {
    Q_OBJECT
public:
    ScriptingService(KController& controller, DesktopCommands commands, QObject* parent = nullptr);
    ~ScriptingService() override;

    // Puts the objects on `connection`; false when the bus refused (another object there).
    bool registerOn(QDBusConnection connection);
    void unregister();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    static QString listPath(MonthKey key);
    QString recordPath(const RecordPtr& record);

private:
    struct Target;
    Target resolve(const QString& path);
    QDBusMessage dispatch(const QDBusMessage& message);
    QDBusMessage callMethod(const QDBusMessage& message, const Target& target,
                            const InterfaceTable& table);
    QDBusMessage properties(const QDBusMessage& message, const Target& target);
    const InterfaceTable* tableFor(const Target& target, const QString& interface) const;
    std::optional<QVariant> propertyValue(const Target& target, const QString& interface,
                                          const QString& name, QDBusMessage& error,
                                          const QDBusMessage& message);
    QDBusMessage setProperty(const QDBusMessage& message, const Target& target, const QString& name,
                             const QVariant& value);

    QDBusMessage applicationCall(const QDBusMessage& message);
    QDBusMessage desktopCall(const QDBusMessage& message);
    QDBusMessage commandLineCall(const QDBusMessage& message);
    QDBusMessage listCall(const QDBusMessage& message, const Target& target);
    QVariant recordPaths(const RecordArray& records);
    // Whether the record is in its month in the book (a deleted one is not).
    bool inBook(const RecordPtr& record) const;

    // Tells the bus which records and months changed since the last time.
    void scheduleChanges();
    void announceChanges();
    QVariantMap recordProperties(const PaymentData& record) const;

    KController& controller_;
    DesktopCommands commands_;
    InterfaceTable application_;
    InterfaceTable desktop_;
    InterfaceTable commandLine_;
    InterfaceTable monthList_;
    InterfaceTable record_;
    RecordRegistry registry_;
    std::optional<QDBusConnection> connection_;
    std::vector<ObserverToken> observations_;
    // The properties last told of each record a script has seen.
    std::map<RecordRegistry::Id, QVariantMap> told_;
    std::set<MonthKey> changedMonths_;
    bool changesScheduled_ = false;
};

}  // namespace ledgora::dbus
