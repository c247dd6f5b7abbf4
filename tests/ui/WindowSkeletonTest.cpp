// The part every window controller shares: a window made on first use, kept where the user
// left it, shown in front, with the application's menus and the notifications it follows.
#include "support/AppFixture.h"

#include "app/KController.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/WindowSkeleton.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <memory>

using namespace ledgora;
using namespace ledgora::ui;
using ledgora::ui::test::AppFixture;

namespace {

// A window controller of the least kind, which writes down what its skeleton asked of it.
struct TestWindow {
    // Hooks in the order they ran, which lets a test check the sequence and not just that each was
    // called.
    QStringList calls;
    // Set by the build hook and owned by the window through its parent, so it is null until the
    // window is made.
    QMenu* ownMenu = nullptr;
    // The answer given to shouldClose; set it to false to refuse a close.
    bool allowClose = true;
    int printed = 0;
    // Declared last and therefore destroyed first: its hooks capture this, and one called during
    // destruction still finds calls and printed alive.
    std::unique_ptr<WindowSkeleton> skeleton;

    // The lambdas capture this, so a TestWindow must stay at its address; the tests keep it as a
    // local or behind a unique_ptr.
    TestWindow(AppFixture& app, const QString& frameName) {
        WindowServices services{
            app.controller(), app.defaults(), app.alerts(),
            [this](QMainWindow& window, QMenu* menu, const WindowCommands& commands) {
                calls.append(
                    QString("menus %1 %2")
                        .arg(window.objectName(), menu == ownMenu ? "own menu" : "other menu"));
                // The print command is run at once, so printed counts how often the menus hook
                // received a working one.
                if (commands.print) {
                    commands.print();
                }
            }};
        WindowParts parts{.frameName = frameName,
                          .size = QSize(420, 240),
                          .build =
                              [this](ManagedWindow& window) {
                                  calls.append("build");
                                  window.setCentralWidget(new QLabel("content"));
                                  ownMenu = new QMenu("Own", &window);
                                  return ownMenu;
                              },
                          .didLoad = [this] { calls.append("didLoad"); },
                          .shouldClose =
                              [this] {
                                  calls.append("shouldClose");
                                  return allowClose;
                              },
                          .willClose = [this] { calls.append("willClose"); },
                          .commands = {nullptr, [this] { ++printed; }}};
        skeleton = std::make_unique<WindowSkeleton>(std::move(services), std::move(parts));
    }
};

}  // namespace

class WindowSkeletonTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowIsMadeOnceOnFirstUse();
    void aNewWindowHasItsSizeUntilAFrameIsStored();
    void theFrameIsStoredAtCloseAndRestoredByTheNextWindow();
    void aRefusedCloseKeepsTheWindowAndItsFrame();
    void showBringsTheWindowToTheFront();
    void observationsReachOnlyAWindowThatLives();
};

void WindowSkeletonTest::theWindowIsMadeOnceOnFirstUse() {
    AppFixture app;
    TestWindow test(app, "TestWindow");
    QVERIFY(!test.skeleton->isLoaded());
    QVERIFY(!test.skeleton->isVisible());
    // loadedWindow only looks, whereas window() below makes the window when there is none.
    QCOMPARE(test.skeleton->loadedWindow(), nullptr);

    ManagedWindow& window = test.skeleton->window();
    // The second call must return the same window. A second making would also add entries to the
    // calls compared below.
    QCOMPARE(&test.skeleton->window(), &window);
    QCOMPARE(test.skeleton->loadedWindow(), &window);
    QCOMPARE(window.objectName(), QString("TestWindow"));
    // The menus go on after the content, with the window's own menu and its print hook.
    QCOMPARE(test.calls, (QStringList{"build", "menus TestWindow own menu", "didLoad"}));
    QCOMPARE(test.printed, 1);
    // Made is not shown.
    QVERIFY(!test.skeleton->isVisible());
}

void WindowSkeletonTest::aNewWindowHasItsSizeUntilAFrameIsStored() {
    AppFixture app;
    TestWindow test(app, "TestWindow");
    QCOMPARE(test.skeleton->window().size(), QSize(420, 240));
    // Making a window at its default size must not store a frame. The key is "WindowFrame "
    // followed by the frame name.
    QVERIFY(!app.defaults().contains("WindowFrame TestWindow"));
}

void WindowSkeletonTest::theFrameIsStoredAtCloseAndRestoredByTheNextWindow() {
    AppFixture app;
    QRect placed;
    {
        TestWindow first(app, "TestWindow");
        first.skeleton->show();
        first.skeleton->window().setGeometry(60, 70, 510, 330);
        // The geometry is read back because the window system may not grant exactly what was asked
        // for.
        placed = first.skeleton->window().geometry();
        // Drops the entries from making the window, leaving just those of the close.
        first.calls.clear();
        QVERIFY(first.skeleton->window().close());
        QCOMPARE(first.calls, (QStringList{"shouldClose", "willClose"}));
        QVERIFY(app.defaults().contains("WindowFrame TestWindow"));
    }
    // The first window is gone by now, so its frame can reach this one only through the defaults
    // that both share.
    TestWindow second(app, "TestWindow");
    QCOMPARE(second.skeleton->window().size(), placed.size());
    // The second window is never shown and has no decoration yet, so pos() can be compared with
    // the top left corner of a geometry.
    QCOMPARE(second.skeleton->window().pos(), placed.topLeft());
    // Another window keeps its own frame.
    TestWindow other(app, "OtherWindow");
    QCOMPARE(other.skeleton->window().size(), QSize(420, 240));
}

void WindowSkeletonTest::aRefusedCloseKeepsTheWindowAndItsFrame() {
    AppFixture app;
    TestWindow test(app, "TestWindow");
    test.allowClose = false;
    test.skeleton->show();
    test.calls.clear();
    QVERIFY(!test.skeleton->window().close());
    QVERIFY(test.skeleton->isVisible());
    // A refusal stops the close at the question: willClose is not called, and no frame is stored.
    QCOMPARE(test.calls, QStringList{"shouldClose"});
    QVERIFY(!app.defaults().contains("WindowFrame TestWindow"));
}

void WindowSkeletonTest::showBringsTheWindowToTheFront() {
    AppFixture app;
    TestWindow first(app, "FirstWindow");
    TestWindow second(app, "SecondWindow");
    // The first window comes round twice. The last time it is already visible but behind the
    // second, so show has to activate it and not merely make it visible.
    for (TestWindow* front : {&first, &second, &first}) {
        front->skeleton->show();
        QVERIFY(front->skeleton->isVisible());
        // Activation comes from the window system as an event, so it has to be waited for.
        QVERIFY(QTest::qWaitForWindowActive(&front->skeleton->window()));
        QCOMPARE(QApplication::activeWindow(), &front->skeleton->window());
    }
}

void WindowSkeletonTest::observationsReachOnlyAWindowThatLives() {
    AppFixture app;
    NotificationCenter& center = app.controller().notificationCenter();
    auto test = std::make_unique<TestWindow>(app, "TestWindow");
    // Shared with the observer's lambda, so the counter stays valid however long that lambda is
    // kept.
    auto heard = std::make_shared<int>(0);
    // Observed before the window exists: posts are held back until the window is made, without a
    // second call to observe.
    test->skeleton->observe(NotificationName::ListWinChangedDate,
                            [heard](const Notification&) { ++*heard; });

    center.post(NotificationName::ListWinChangedDate, nullptr);
    QCOMPARE(*heard, 0);  // nothing to bring up to date before the window is made
    // Making the window is enough to start the notifications; it is not shown here.
    test->skeleton->window();
    center.post(NotificationName::ListWinChangedDate, nullptr);
    QCOMPARE(*heard, 1);
    // A closed window is still there, and still follows.
    test->skeleton->window().close();
    center.post(NotificationName::ListWinChangedDate, nullptr);
    QCOMPARE(*heard, 2);

    // The notification center belongs to the app and lives on, so destroying the skeleton has to
    // end its observations. The count therefore stays at 2.
    test.reset();
    center.post(NotificationName::ListWinChangedDate, nullptr);
    QCOMPARE(*heard, 2);
}

QTEST_MAIN(WindowSkeletonTest)
#include "WindowSkeletonTest.moc"
