// One app per data folder where there is no session bus: the socket that a second start meets
// the running app at, and who may use it.
#include "support/UiTest.h"

#include "ui/app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <future>

using ledgora::ui::SingleInstance;
using ledgora::ui::test::PrivateHome;

namespace {

// A second start's hand-over, made on another thread while this one answers as the running
// app's event loop would.
bool handOverFromAnotherStart(const QString& folder, const QStringList& files) {
    // The second instance is built inside the lambda, so it belongs to the thread that uses it.
    // Folder and files are captured by copy and share nothing with the caller.
    auto handedOver = std::async(std::launch::async, [folder, files] {
        SingleInstance second(folder, std::nullopt);
        return second.handOverToRunningApp(files);
    });
    while (handedOver.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        QCoreApplication::processEvents();
    }
    return handedOver.get();
}

// Permission bits of the path itself: lstat does not follow a link, and the mask 07777 drops the
// file type.
mode_t modeOf(const QString& path) {
    // Starts zeroed, so a path that cannot be read gives mode 0.
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the object; the callers
    // pass literals. A null value unsets the variable.
    ScopedEnvironment(const char* name, const QString& value) : name_(name) {
        // Through Qt's environment lock, which QtTest's watchdog thread takes to read it.
        if (qEnvironmentVariableIsSet(name)) {
            old_ = qEnvironmentVariable(name);
        }
        // Null and empty differ here: QString() removes the variable, while "" would leave it set
        // to an empty text.
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, QFile::encodeName(value));
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            qputenv(name_, QFile::encodeName(*old_));
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    // Empty when the variable was not set before; the destructor then unsets it instead of putting
    // back an empty value.
    std::optional<QString> old_;
};

}  // namespace

// Each slot makes its own PrivateHome, and the book folder lies in it, so no test meets the files
// of another.
class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void aSecondStartHandsItsFilesToTheRunningApp();
    void anotherFolderIsAnotherAccountBook();
    void theSocketLivesOnlyInAFolderOfTheUsersOwn();
    void aListenerThatDoesNotAnswerOkIsNoRunningApp();
    void anotherUsersConnectionIsDropped();
};

void SingleInstanceTest::aSecondStartHandsItsFilesToTheRunningApp() {
    PrivateHome home;
    const QString folder = home.path() + "/book";
    QDir().mkpath(folder);
    // With std::nullopt as second argument the instance is not on a bus, which the next check
    // confirms, so the socket is what gets tested.
    SingleInstance running(folder, std::nullopt);
    QVERIFY(!running.onBus());
    // The order of a first start: the hand-over finds nobody and fails, and then the instance
    // begins to listen.
    QVERIFY(!running.handOverToRunningApp({}));
    QVERIFY(running.listen());
    QSignalSpy activations(&running, &SingleInstance::activationRequested);

    // "/." spells the same folder in another way. Both spellings must give one server name, or two
    // apps could open the same book.
    SingleInstance second(folder + "/.", std::nullopt);
    QCOMPARE(second.serverName(), running.serverName());
    QVERIFY(handOverFromAnotherStart(folder + "/.", {folder + "/Data_2005_3.Ledgora"}));
    // Runs events until the signal has come or the time is up, as it may arrive after the
    // hand-over has returned.
    QTRY_COMPARE(activations.count(), 1);
    // The first front() is the first emission, the second its first argument, the list of files.
    QCOMPARE(activations.front().front().toStringList(),
             QStringList{folder + "/Data_2005_3.Ledgora"});
}

void SingleInstanceTest::anotherFolderIsAnotherAccountBook() {
    PrivateHome home;
    const QString folder = home.path() + "/book";
    QDir().mkpath(folder);
    SingleInstance running(folder, std::nullopt);
    SingleInstance other(home.path(), std::nullopt);
    // The other folder is the parent of the first, so even a nested folder needs a name of its
    // own.
    QVERIFY(other.serverName() != running.serverName());
}

void SingleInstanceTest::theSocketLivesOnlyInAFolderOfTheUsersOwn() {
    PrivateHome home;
    const QString folder = home.path() + "/book";
    QDir().mkpath(folder);
    const QString temporary = home.path() + "/tmp";
    QDir().mkpath(temporary);
    // Declared after the home, so it is destroyed first and TMPDIR is put back before the home
    // goes.
    const ScopedEnvironment tmpdir("TMPDIR", temporary);
    // The folder expected for this user, for example ".../tmp/ledgora-1000" for user id 1000. The
    // pattern has to match the one SingleInstance uses.
    const QString own = temporary + "/ledgora-" + QString::number(::getuid());

    // The cases run in order and share the folder `own` on disk: the earlier ones expect it to be
    // made or used again, and the last two replace it with something unfit.
    struct Case {
        const char* name;
        QString runtime;  // XDG_RUNTIME_DIR; null: unset
        std::function<void()> prepare;
        QString expectedFolder;  // "" when no socket may be made
    };
    const QString open = home.path() + "/open-runtime";
    QDir().mkpath(open);
    // Sets mode 0707 explicitly, because the mode mkpath gives depends on the umask.
    QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    const Case cases[] = {
        {"the runtime folder", home.path() + "/runtime", {}, home.path() + "/runtime"},
        {"no runtime folder: one made for the user", QString(), {}, own},
        {"a runtime folder open to others is passed over", open, {}, own},
        {"a relative runtime folder is passed over", QStringLiteral("runtime"), {}, own},
        {"a squatter's folder open to all is refused", QString(),
         [&] {
             QDir(own).removeRecursively();
             QDir().mkpath(own);
             QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
         },
         QString()},
        {"a link in its place is refused", QString(),
         [&] {
             // A link cannot be made where something exists, so the folder of the case before has
             // to go first.
             QDir(own).removeRecursively();
             // The link leads to the folder that the first case accepts, so the refusal can only
             // come from its being a link.
             QVERIFY(QFile::link(home.path() + "/runtime", own));
         },
         QString()},
    };
    for (const Case& c : cases) {
        // Most cases need no preparation, and calling an empty std::function would throw.
        if (c.prepare) {
            c.prepare();
        }
        // Lives for one turn of the loop, so each case starts from the environment the test was
        // started with.
        const ScopedEnvironment runtime("XDG_RUNTIME_DIR", c.runtime);
        QString why;
        QCOMPARE(SingleInstance::socketFolder(&why), c.expectedFolder);
        SingleInstance instance(folder, std::nullopt);
        if (c.expectedFolder.isEmpty()) {
            QVERIFY2(!why.isEmpty(), c.name);
            // No safe place: nothing is handed over and nothing listens; the app runs alone.
            QVERIFY2(instance.serverName().isEmpty(), c.name);
            QVERIFY(!instance.handOverToRunningApp({}));
            QVERIFY(!instance.listen());
        } else {
            // The slash makes the match end at a whole folder name: "ledgora-1000" must not match
            // "ledgora-10001".
            QVERIFY2(instance.serverName().startsWith(c.expectedFolder + "/"), c.name);
            // Group and others have no rights at all: 0700 & 077 is 0, while 0701 & 077 would be
            // 1.
            QCOMPARE(modeOf(c.expectedFolder) & 077, 0u);
        }
    }
}

void SingleInstanceTest::aListenerThatDoesNotAnswerOkIsNoRunningApp() {
    PrivateHome home;
    const QString folder = home.path() + "/book";
    QDir().mkpath(folder);
    // A temporary instance that never listens, made only to learn the name, which stays free for
    // the server below.
    const QString name = SingleInstance(folder, std::nullopt).serverName();
    // Something else listens at the name: it takes the request and hangs up without a word, or
    // answers something else than "ok".
    for (const QByteArray& answer : {QByteArray(), QByteArray("no\n"), QByteArray("okay\n")}) {
        QLocalServer squatter;
        // A socket file left at the name would make listen() fail.
        QLocalServer::removeServer(name);
        QVERIFY(squatter.listen(name));
        // Runs on this thread while handOverFromAnotherStart processes events. "okay" begins with
        // "ok", so an answer compared by its first letters alone would fail this test.
        QObject::connect(&squatter, &QLocalServer::newConnection, [&squatter, answer] {
            QLocalSocket* socket = squatter.nextPendingConnection();
            socket->write(answer);
            socket->flush();
            socket->disconnectFromServer();
        });
        QVERIFY2(!handOverFromAnotherStart(folder, {}), answer.constData());
    }
}

void SingleInstanceTest::anotherUsersConnectionIsDropped() {
    if (::getuid() != 0) {
        QSKIP("needs root, to connect as another user");
    }
    PrivateHome home;
    const QString folder = home.path() + "/book";
    QDir().mkpath(folder);
    SingleInstance running(folder, std::nullopt);
    QVERIFY(running.listen());
    QSignalSpy activations(&running, &SingleInstance::activationRequested);
    // The socket made reachable for the other user, as if its folder's permissions had been
    // loosened: only the check of the peer stands in the way.
    const QString name = running.serverName();
    for (const QString& path : {home.path(), QFileInfo(name).path()}) {
        ::chmod(QFile::encodeName(path).constData(), 0711);
    }
    ::chmod(QFile::encodeName(name).constData(), 0777);

    // The child plays the other user, and the parent goes on as the running app. The child leaves
    // through _exit, which skips the destructors and exit handlers of the copied test process. Its
    // codes: 0 no "ok" came, 1 "ok" came, 3 the user could not be changed, 4 no connection.
    const pid_t child = ::fork();
    if (child == 0) {
        // Comes before the connection is made, so that the running app sees the other user as its
        // peer.
        if (::setuid(65534) != 0) {
            ::_exit(3);
        }
        QLocalSocket socket;
        socket.connectToServer(name);
        if (!socket.waitForConnected(2000)) {
            ::_exit(4);
        }
        socket.write("activate\nend\n");
        socket.waitForBytesWritten(2000);
        QByteArray answer;
        // Ends when the peer hangs up or after two seconds of silence; either way the bytes so far
        // are judged.
        while (socket.waitForReadyRead(2000)) {
            answer += socket.readAll();
        }
        ::_exit(answer.contains("ok") ? 1 : 0);
    }
    int status = 0;
    // WNOHANG returns 0 while the child still runs. A blocking wait would stop the events through
    // which the running instance deals with the connection.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        QCoreApplication::processEvents();
        QTest::qWait(5);
    }
    // A child ended by a signal has no exit code to compare.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);  // connected, and answered nothing
    // One more turn of events, so that an activation still pending is counted before the check for
    // none.
    QCoreApplication::processEvents();
    QCOMPARE(activations.count(), 0);
}

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
