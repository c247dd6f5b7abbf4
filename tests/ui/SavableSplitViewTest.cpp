/*
 * Drives a SavableSplitView in shown 600-pixel windows and checks two things: how layout strings
 * turn into widget geometry, and which keys end up in the stored defaults. makeView() gives the
 * tests a known starting layout, spans() reads the geometry back as text, and reloadedDefaults()
 * loads the defaults afresh, so stored values are checked apart from the object the view wrote to.
 * The layout string holds sizes only, while spans() also shows offsets and so includes the
 * divider.
 */
#include "ui/support/SavableSplitView.h"

#include "store/UserDefaults.h"
#include "support/UiTest.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace ledgora::ui {

namespace {

constexpr const char* kName = "ListWindowSplitView";

// A shown 600 × 600 view with two widgets and 9-pixel dividers, laid out as '200 391' along
// its axis.
std::unique_ptr<SavableSplitView> makeView(UserDefaults& defaults, bool vertical) {
    auto view = std::make_unique<SavableSplitView>(defaults);
    // The view's "vertical" describes the dividers: upright dividers put widgets side by side,
    // which Qt calls Horizontal.
    view->setOrientation(vertical ? Qt::Horizontal : Qt::Vertical);
    view->setHandleWidth(9);
    view->addWidget(new QWidget);
    view->addWidget(new QWidget);
    view->resize(600, 600);
    view->show();
    // Geometry is only dependable once the window is really on screen. A timeout gives null, so
    // callers check the result before using it.
    if (!QTest::qWaitForWindowExposed(view.get())) {
        return nullptr;
    }
    // The sizes fill the axis exactly, 200 + 9 + 391 = 600, so the splitter has nothing to
    // redistribute.
    view->setSizes({200, 391});
    return view;
}

// "0+200 209+391": offset and size of every widget along the axis.
QString spans(const SavableSplitView& view) {
    QStringList parts;
    for (int i = 0; i < view.count(); ++i) {
        const QRect frame = view.widget(i)->geometry();
        parts.append(view.isVertical()
                         ? QStringLiteral("%1+%2").arg(frame.x()).arg(frame.width())
                         : QStringLiteral("%1+%2").arg(frame.y()).arg(frame.height()));
    }
    return parts.join(QLatin1Char(' '));
}

// Sees only what has already been written out, so call it after the save under test. Null means
// loading failed.
std::unique_ptr<UserDefaults> reloadedDefaults() {
    auto loaded = UserDefaults::load(UserDefaults::defaultPath());
    return loaded ? std::make_unique<UserDefaults>(std::move(*loaded)) : nullptr;
}

}  // namespace

class SavableSplitViewTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, so each begins with newly
    // built defaults. The home is set up before the default path is asked for, and cleanup()
    // releases the two in reverse.
    void init() {
        home_ = std::make_unique<test::PrivateHome>();
        defaults_ = std::make_unique<UserDefaults>(UserDefaults::defaultPath());
    }
    void cleanup() {
        defaults_.reset();
        home_.reset();
    }

    void appliesLayouts_data() {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("expected");
        const QString unchanged = QStringLiteral("0+200 209+391");
        for (const bool vertical : {true, false}) {
            const char* axis = vertical ? "side by side" : "stacked";
            // With 591 pixels to share, 250 leaves 341 for the last widget, which starts at 250 +
            // 9 = 259. The given 100 is ignored.
            QTest::addRow("%s, applied", axis) << vertical << "250 100"
                                               << "0+250 259+341";
            QTest::addRow("%s, last size unused", axis) << vertical << "250 999"
                                                        << "0+250 259+341";
            QTest::addRow("%s, room left for the last", axis) << vertical << "590 100"
                                                              << "0+590 599+1";
            // 700 exceeds the 591 available, so the whole string is rejected and the earlier
            // layout stays. A wrong number of sizes has the same result.
            QTest::addRow("%s, too large", axis) << vertical << "700 100" << unchanged;
            QTest::addRow("%s, too few", axis) << vertical << "200" << unchanged;
            QTest::addRow("%s, too many", axis) << vertical << "200 100 50" << unchanged;
            QTest::addRow("%s, empty", axis) << vertical << "" << unchanged;
        }
    }
    void appliesLayouts() {
        QFETCH(bool, vertical);
        QFETCH(QString, layout);
        QFETCH(QString, expected);
        auto view = makeView(*defaults_, vertical);
        QVERIFY(view);
        QCOMPARE(view->isVertical(), vertical);
        // Confirms the starting layout, without which the "unchanged" rows would prove nothing.
        QCOMPARE(view->splitViewPosition(), QStringLiteral("200 391"));

        view->setSplitViewPosition(layout);
        QCOMPARE(spans(*view), expected);
    }

    void emptyViewHasAnEmptyLayout() {
        SavableSplitView view(*defaults_);
        QCOMPARE(view.splitViewPosition(), QString());
    }

    void storesUnderItsNameWhenDestroyedAndRestoresWhenNamed() {
        auto view = makeView(*defaults_, true);
        QVERIFY(view);
        view->setAutosaveName(QString::fromLatin1(kName));
        view->setSplitViewPosition(QStringLiteral("250 100"));
        // Destruction is the save trigger here, so it has to come before the reload.
        view.reset();

        auto stored = reloadedDefaults();
        QVERIFY(stored);
        // The stored text holds the actual sizes, 250 and 341, not the requested 100.
        QCOMPARE(stored->stringForKey("ListWindowSplitView_VerticalPosition"), "250 341");
        QVERIFY(!stored->contains("ListWindowSplitView_HorizontalPosition"));
        QVERIFY(stored->contains("ListWindowSplitView_IsVertical"));
        QVERIFY(stored->boolForKey("ListWindowSplitView_IsVertical"));

        // Starts stacked with 200 and 391, so only the restored values can produce the geometry
        // expected below.
        auto restored = makeView(*stored, false);
        QVERIFY(restored);
        restored->setAutosaveName(QString::fromLatin1(kName));
        QVERIFY(restored->isVertical());
        QCOMPARE(spans(*restored), QStringLiteral("0+250 259+341"));
    }

    void switchingOrientationKeepsBothLayoutsUntilQuit() {
        auto view = makeView(*defaults_, true);
        QVERIFY(view);
        view->setAutosaveName(QString::fromLatin1(kName));
        view->setSplitViewPosition(QStringLiteral("250 100"));

        view->setVertical(false);
        QCOMPARE(view->verticalPosition(), QStringLiteral("250 341"));
        QVERIFY(!view->isVertical());
        // Sets the stacked layout apart from the side-by-side one: 591 - 100 leaves 491. Mixing up
        // the two remembered positions would show.
        view->setSplitViewPosition(QStringLiteral("100 100"));
        view->setVertical(true);
        QCOMPARE(view->horizontalPosition(), QStringLiteral("100 491"));
        QCOMPARE(view->verticalPosition(), QStringLiteral("250 341"));
        view->setSplitViewPosition(QStringLiteral("250 100"));

        // The timer fires once exec() is running; a quit() called before that would have no
        // effect. The view is still alive at the reload, so the values must have been saved on
        // quitting, not on destruction.
        QTimer::singleShot(0, &QCoreApplication::quit);
        QCoreApplication::exec();

        auto stored = reloadedDefaults();
        QVERIFY(stored);
        QCOMPARE(stored->stringForKey("ListWindowSplitView_VerticalPosition"), "250 341");
        QCOMPARE(stored->stringForKey("ListWindowSplitView_HorizontalPosition"), "100 491");
        QVERIFY(stored->boolForKey("ListWindowSplitView_IsVertical"));
    }

    void anEmptyNameReadsAndWritesNothing() {
        // These are the keys an empty name would produce. Their values contradict the view's own
        // state, so reading them would flip the orientation or move the divider.
        defaults_->set("_VerticalPosition", "250 100");
        defaults_->set("_IsVertical", false);
        // Writes out the test's own two entries first, so that a pending change found later can
        // only come from the view.
        QVERIFY(defaults_->synchronize());
        auto view = makeView(*defaults_, true);
        QVERIFY(view);
        view->setAutosaveName(QString());
        view->setStatusFromDefaults();
        QVERIFY(view->isVertical());
        QCOMPARE(spans(*view), QStringLiteral("0+200 209+391"));

        // Tries both explicit saves and then destruction; none may touch the defaults.
        view->saveStatusToDefaults(*defaults_);
        view->saveStatus();
        view.reset();
        QVERIFY(!defaults_->hasChanges());
        auto stored = reloadedDefaults();
        QVERIFY(stored);
        QCOMPARE(stored->stringForKey("_VerticalPosition"), "250 100");
    }

private:
    std::unique_ptr<test::PrivateHome> home_;
    std::unique_ptr<UserDefaults> defaults_;
};

}  // namespace ledgora::ui

// Supplies main() with the application object that widgets and the event loop need. The generated
// moc code is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ledgora::ui::SavableSplitViewTest)
#include "SavableSplitViewTest.moc"
