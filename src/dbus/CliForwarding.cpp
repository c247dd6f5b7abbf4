#include "dbus/CliForwarding.h"

#include "cli/Cli.h"
#include "cli/CliApp.h"
#include "dbus/BusNames.h"
#include "store/DataFolder.h"
#include "store/Resources.h"
#include "store/UserDefaults.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>

#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

namespace ledgora::dbus {

namespace {

// A command runs for as long as it needs (a conversion of a large folder); a hung app is
// given up on after this.
constexpr int kCommandTimeoutMs = 10 * 60 * 1000;

// The folder the command works on, as the command itself would find it; nothing when it
// cannot tell (the command then runs here and says why).
std::optional<QString> folderOf(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
        if (arguments[i] == "--data-folder") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                return std::nullopt;
            }
            return QString::fromStdString(arguments[i + 1]);
        }
    }
    if (homeProblem() != HomeProblem::None) {
        return std::nullopt;
    }
    auto defaults = UserDefaults::load(UserDefaults::defaultPath());
    if (!defaults) {
        return std::nullopt;
    }
    const ResourceLocalizer localizer(languageFromEnvironment());
    return QString::fromStdString(dataFolderPath(*defaults, localizer));
}

// Whether a session bus may be there, without starting one.
bool sessionBusGiven() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime && QFileInfo::exists(QString::fromLocal8Bit(runtime) + "/bus");
}

}  // namespace

int runCliHereOrInRunningApp(const std::vector<std::string>& arguments, std::ostream& out,
                             std::ostream& err, const Clock& clock) {
    if (!sessionBusGiven()) {
        return runCli(arguments, out, err, clock);
    }
    const auto folder = folderOf(arguments);
    if (!folder) {
        return runCli(arguments, out, err, clock);
    }
    // The bus library wants an application object; nothing else of Qt runs.
    int argc = 1;
    char name[] = "ledgora-cli";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString owner = busNameForFolder(*folder);
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(owner).value()) {
        return runCli(arguments, out, err, clock);
    }
    QStringList given;
    for (const std::string& argument : arguments) {
        given.append(QString::fromStdString(argument));
    }
    const CivilDate today = clock.today();
    QDBusMessage call =
        QDBusMessage::createMethodCall(owner, QLatin1String(kObjectPath),
                                       QLatin1String(kCommandLineInterface), QStringLiteral("Run"));
    call << given << today.year << today.month << today.day;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCommandTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 3) {
        const QByteArray output = reply.arguments()[1].toByteArray();
        const QByteArray errors = reply.arguments()[2].toByteArray();
        out.write(output.constData(), output.size());
        err.write(errors.constData(), errors.size());
        out.flush();
        return reply.arguments()[0].toInt();
    }
    if (reply.errorName() == QLatin1String(kLockedError)) {
        // The app holds the folder; on it directly the command would only find it locked.
        err << "ledgora-cli: the app that has " << folder->toStdString()
            << " open cannot run the command: " << reply.errorMessage().toStdString() << "\n";
        return kExitDataProblem;
    }
    // An app that does not answer: on the folder itself the command says who holds it.
    return runCli(arguments, out, err, clock);
}

CommandLineRun runCommandLineInApp(KController& controller,
                                   const std::vector<std::string>& arguments, CivilDate today,
                                   const ProblemRedirect& redirectProblems) {
    std::ostringstream out;
    std::ostringstream err;
    const FixedClock clock(today);
    // The months' notes as the windows show them; one the command changes is announced after.
    std::map<MonthKey, std::string> notes;
    for (const auto& [key, month] : controller.book().monthLists()) {
        notes.emplace(key, month->summary());
    }
    Cli cli(out, err, clock);
    cli.attach(controller);
    if (redirectProblems) {
        redirectProblems([&cli](const std::string& message) { cli.showError(message); });
    }
    const int status = cli.run(arguments);
    if (redirectProblems) {
        redirectProblems({});
    }
    for (const auto& [key, month] : controller.book().monthLists()) {
        if (const auto before = notes.find(key); before == notes.end()
                                                     ? !month->summary().empty()
                                                     : before->second != month->summary()) {
            controller.notificationCenter().postDataListHasChanged(*month);
        }
    }
    return {status, out.str(), err.str()};
}

}  // namespace ledgora::dbus
