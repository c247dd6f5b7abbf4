// The Ledgora desktop app.
#include "dbus/BusNames.h"
#include "dbus/ScriptingService.h"
#include "model/NotificationCenter.h"
#include "store/Config.h"
#include "store/DataFolder.h"
#include "store/Resources.h"
#include "store/UserDefaults.h"
#include "ui/app/LedgoraApp.h"
#include "ui/app/SingleInstance.h"
#include "ui/app/TerminationSignals.h"
#include "ui/app/Translations.h"
#include "ui/support/AppIcons.h"
#include "ui/support/Palettes.h"
#include "ui/support/Texts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

// Starts up in a fixed order, since each step leans on the ones before: texts, options, home
// folder, settings, data folder, the meeting with a running app, and only then the app object and
// its services. A start that cannot work ends with 1, one whose files a running app took with 0.
// The objects are locals, so they go in reverse order when the event loop ends.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ledgora"));
    QApplication::setApplicationVersion(QStringLiteral(LEDGORA_VERSION));
    QApplication::setDesktopFileName(QLatin1String(ledgora::dbus::kApplicationId));
    QApplication::setWindowIcon(ledgora::ui::duveIcon());

    const ledgora::Language language = ledgora::languageFromEnvironment();
    // Before the first tr() below, so that the help text and the error boxes come out in the
    // chosen language.
    ledgora::ui::installTranslations(app, language);

    QCommandLineParser options;
    options.setApplicationDescription(
        ledgora::ui::texts::Application::tr("A household account book."));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption dataFolderOption(
        QStringLiteral("data-folder"),
        ledgora::ui::texts::Application::tr("Work on the account book in <folder> for this run."),
        QStringLiteral("folder"));
    options.addOption(dataFolderOption);
    const QCommandLineOption darkOption(
        QStringLiteral("dark"),
        ledgora::ui::texts::Application::tr(
            "Show the windows in dark colours, for a desktop that does not tell its own."));
    options.addOption(darkOption);
    options.addPositionalArgument(QStringLiteral("files"),
                                  ledgora::ui::texts::Application::tr("Month files to show."));
    // Ends the process itself for --help, --version or an unknown option, so none of these needs a
    // home folder or readable settings.
    options.process(app);
    if (options.isSet(darkOption)) {
        // Fusion paints from the palette, which a desktop's native style may ignore. Set before
        // the first message box can open, so that start errors are dark too.
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(ledgora::ui::darkPalette());
    }

    // Tells the problem in the terminal and in a box, for a start from a shell or from the
    // desktop. The box blocks until it is closed; the 1 returned is meant as main's exit status.
    const auto cannotStart = [](const QString& why) {
        std::fprintf(stderr, "ledgora: %s\n", why.toLocal8Bit().constData());
        QMessageBox::critical(nullptr, ledgora::ui::texts::Application::tr("Ledgora cannot start"),
                              why);
        return 1;
    };
    // Without an absolute HOME the settings and the account book would land in whatever
    // folder the app was started from.
    switch (ledgora::homeProblem()) {
        case ledgora::HomeProblem::None:
            break;
        case ledgora::HomeProblem::Unset:
            return cannotStart(ledgora::ui::texts::Application::tr(
                "There is no home folder: HOME is not set. Set it to your home folder and start "
                "Ledgora again."));
        case ledgora::HomeProblem::Empty:
            return cannotStart(ledgora::ui::texts::Application::tr(
                "There is no home folder: HOME is empty. Set it to your home folder and start "
                "Ledgora again."));
        case ledgora::HomeProblem::Relative:
            return cannotStart(
                ledgora::ui::texts::Application::tr(
                    "The home folder \"%1\" (HOME) is not an absolute path. Set HOME to your "
                    "home folder and start Ledgora again.")
                    .arg(qEnvironmentVariable("HOME")));
    }
    // Catches --data-folder= with nothing after it. The empty name would otherwise count as a
    // chosen folder below, where only an unset value falls back to the settings.
    if (options.isSet(dataFolderOption) && options.value(dataFolderOption).isEmpty()) {
        return cannotStart(ledgora::ui::texts::Application::tr(
            "--data-folder names no folder (an empty folder name)."));
    }

    auto defaults = ledgora::UserDefaults::load(ledgora::UserDefaults::defaultPath());
    if (!defaults) {
        // Starting with empty settings would overwrite the user's own at the end.
        QMessageBox::critical(
            nullptr, ledgora::ui::texts::Application::tr("Ledgora cannot start"),
            ledgora::ui::texts::Application::tr("The settings cannot be read:\n%1")
                .arg(QString::fromStdString(defaults.error().describe())));
        return 1;
    }

    ledgora::ui::AppEnvironment environment;
    environment.language = language;
    if (options.isSet(dataFolderOption)) {
        environment.dataFolder = options.value(dataFolderOption).toStdString();
    }
    const ledgora::ResourceLocalizer localizer(language);
    // The folder of the command line wins over the one in the settings. It is settled before the
    // meeting because apps meet per folder: starts on two different folders run side by side.
    const QString folder = QString::fromStdString(
        environment.dataFolder ? *environment.dataFolder
                               : ledgora::dataFolderPath(*defaults, localizer));

    const QStringList files = options.positionalArguments();
    ledgora::ui::SingleInstance instance(folder);
    // Done before the app object exists, so a start that hands its files over never builds a
    // second LedgoraApp.
    if (instance.handOverToRunningApp(files)) {
        return 0;
    }
    // Said by the app that starts, not by a start that hands over to it.
    if (const auto ignored = ledgora::ignoredDataPath(*defaults);
        ignored && !environment.dataFolder) {
        // Skipped with --data-folder, since the path in the settings then plays no part in this
        // run.
        std::fprintf(stderr, "ledgora: %s\n", ignored->describe().c_str());
        QMessageBox::warning(
            nullptr, ledgora::ui::texts::Application::tr("Ledgora"),
            ledgora::ui::texts::Application::tr(
                "The data folder \"%1\" in the settings is not an absolute path, so it is not "
                "used: Ledgora works on the default data folder.")
                .arg(QString::fromStdString(
                    ledgora::stringSetting(*defaults, ledgora::Setting::DataPath))));
    }

    // Both values are moved from here on: later code must ask the controller for the data folder,
    // as the observer below does.
    ledgora::ui::LedgoraApp ledgora(std::move(*defaults), std::move(environment));
    QObject::connect(&instance, &ledgora::ui::SingleInstance::activationRequested, &ledgora,
                     &ledgora::ui::LedgoraApp::activate);
    // Scripts reach the book on the session bus; the objects are there before the names, so
    // that whoever finds a name finds them too.
    ledgora::dbus::ScriptingService scripting(
        ledgora.controller(), {[&ledgora](const QStringList& opened) { ledgora.activate(opened); },
                               [&ledgora](std::function<void(const std::string&)> sink) {
                                   ledgora.redirectProblems(std::move(sink));
                               }});
    if (instance.onBus()) {
        scripting.registerOn(QDBusConnection::sessionBus());
    }
    // Another start on the folder may have come in between: it answers now.
    if (!instance.listen() && instance.handOverToRunningApp(files)) {
        // Reached only when listen() failed and another app took the files. If it failed with
        // nobody to take them, as without a safe meeting place, this app goes on and leaves later
        // starts unanswered.
        return 0;
    }
    // The folder's name follows a change of the data folder.
    const ledgora::ObserverToken folderChanges =
        ledgora.controller().notificationCenter().addObserver(
            ledgora::NotificationName::ListPreferenceHasUpdated, nullptr,
            [&instance, &ledgora](const ledgora::Notification&) {
                // The notification also comes for new lists of names, so the folder may be the
                // same as before. An empty folder name leaves the meeting place as it is.
                if (const std::string& now = ledgora.controller().dataFolder(); !now.empty()) {
                    instance.followFolder(QString::fromStdString(now));
                }
            });
    // A logout or `kill` writes the corrections still only in memory before the app ends.
    ledgora::ui::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &ledgora::ui::TerminationSignals::terminationRequested,
                     &ledgora, &ledgora::ui::LedgoraApp::endNow);
    ledgora.activate(files);
    // A zero timer fires only from a running event loop, so start() comes after activate(files)
    // has returned.
    QTimer::singleShot(0, &ledgora, &ledgora::ui::LedgoraApp::start);
    return QApplication::exec();
}
