// The Ledgora desktop app.
#include "store/DataFolder.h"
#include "store/Resources.h"
#include "store/UserDefaults.h"
#include "ui/app/LedgoraApp.h"
#include "ui/app/SingleInstance.h"
#include "ui/app/TerminationSignals.h"
#include "ui/app/Translations.h"
#include "ui/support/AppIcons.h"
#include "ui/support/Texts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ledgora"));
    QApplication::setApplicationVersion(QStringLiteral(LEDGORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("ledgora"));
    QApplication::setWindowIcon(ledgora::ui::duveIcon());

    const ledgora::Language language = ledgora::languageFromEnvironment();
    // Comes before the first tr() call below: the option help and the error box are translated
    // when their texts are made, not when they are shown.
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
    options.addPositionalArgument(QStringLiteral("files"),
                                  ledgora::ui::texts::Application::tr("Month files to show."));
    // Ends the process here for --help, --version or an unknown option, before any settings are
    // read.
    options.process(app);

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
    // Worked out before the defaults and the environment are moved into the app below. A folder
    // given on the command line wins over the one from the settings, and so also decides which
    // running app this start can meet.
    const QString folder = QString::fromStdString(
        environment.dataFolder ? *environment.dataFolder
                               : ledgora::dataFolderPath(*defaults, localizer));

    ledgora::ui::SingleInstance instance(folder);
    // Asked before LedgoraApp exists, so a start that only hands over its files never opens the
    // account book itself.
    if (instance.handOverToRunningApp(options.positionalArguments())) {
        return 0;
    }
    // The result is left unused: without the socket the app still runs, but later starts cannot
    // reach it.
    instance.listen();

    ledgora::ui::LedgoraApp ledgora(std::move(*defaults), std::move(environment));
    QObject::connect(&instance, &ledgora::ui::SingleInstance::activationRequested, &ledgora,
                     &ledgora::ui::LedgoraApp::activate);
    // A logout or `kill` writes the corrections still only in memory before the app ends.
    ledgora::ui::TerminationSignals terminationSignals;
    // endNow() takes no argument, so the signal's number is dropped and all three signals end the
    // app alike.
    QObject::connect(&terminationSignals, &ledgora::ui::TerminationSignals::terminationRequested,
                     &ledgora, &ledgora::ui::LedgoraApp::endNow);
    // The files are given to the app before start() has run, which waits for the event loop.
    ledgora.activate(options.positionalArguments());
    // Runs once exec() is processing events; leaving the event loop from within start() would have
    // no effect before that.
    QTimer::singleShot(0, &ledgora, &ledgora::ui::LedgoraApp::start);
    return QApplication::exec();
}
