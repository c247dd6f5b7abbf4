// The list window's table model on its own: a month list changed in every way the window
// changes it, the model refreshed, and what it told its views, checked by Qt's model tester
// besides.
#include "ui/list/ListTableModel.h"

#include "model/DataList.h"
#include "support/UiTest.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QTest>

#include <functional>
#include <memory>

using namespace ledgora;
using namespace ledgora::ui;

namespace {

// Builds a record of March 2005 in category 0, so the tests' records differ only in day, details
// and amount. The initializing flag is cleared after the last setter has run.
RecordPtr record(int day, const char* details, float amount) {
    auto made = std::make_shared<PaymentData>(CivilDate{2005, 3, 1});
    made->setYear(2005);
    made->setMonth(3);
    made->setDate(day);
    made->setCategory(0);
    made->setDetails(details);
    made->setAmount(amount);
    made->setInitializing(false);
    return made;
}

// What a model told its views, one line per signal: "removed 1-2", "inserted 0-0",
// "changed 3-3", "layout", "reset".
class SignalLog : public QObject {
public:
    // Connecting with this as context ends the connections when the log is destroyed. Signals sent
    // before the log is created are not in it, so tests create it after the setup.
    explicit SignalLog(const QAbstractItemModel& model) {
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) { add("removed", first, last); });
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { add("inserted", first, last); });
        // Only the rows are noted; a change of one column and a change of the whole row read the
        // same.
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) {
                    add("changed", from.row(), to.row());
                });
        connect(&model, &QAbstractItemModel::layoutChanged, this,
                [this] { lines.append(QStringLiteral("layout")); });
        connect(&model, &QAbstractItemModel::modelReset, this,
                [this] { lines.append(QStringLiteral("reset")); });
    }
    QStringList lines;

private:
    void add(const char* what, int first, int last) {
        lines.append(QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last));
    }
};

// The details of the model's rows, top to bottom.
QStringList shownDetails(const ListTableModel& model) {
    QStringList details;
    for (int row = 0; row < model.rowCount(); ++row) {
        // Reads through the model's index and display role, as a view does, and not from the list
        // behind it.
        details.append(model.index(row, ListTableModel::Details).data().toString());
    }
    return details;
}

QStringList detailsOf(const RecordArray& records) {
    QStringList details;
    for (const RecordPtr& r : records) {
        details.append(QString::fromStdString(r->details()));
    }
    return details;
}

using Change = std::function<void(MonthDataList&, ListTableModel&)>;

}  // namespace

class ListTableModelTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test function and each of its data rows, so
    // every case gets a PrivateHome of its own.
    void init() { home_ = std::make_unique<test::PrivateHome>(); }
    void cleanup() { home_.reset(); }

    void reportsEachChangeAsSuch_data();
    void reportsEachChangeAsSuch();
    void persistentIndexesFollowTheirRecords_data();
    void persistentIndexesFollowTheirRecords();
    void editabilityAndColumnsAreReported();

private:
    std::unique_ptr<test::PrivateHome> home_;
};

void ListTableModelTest::reportsEachChangeAsSuch_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("told");
    // The returned function keeps the pointer and not a copy of the text, so pass string literals,
    // which outlive the table.
    const auto filter = [](const char* words) {
        return [words](MonthDataList& list, ListTableModel&) {
            ExtractKeys keys;
            keys.details = std::vector<std::string>{words};
            list.setExtractKeyDict(keys);
            list.extractList();
        };
    };
    // The month holds a (day 5), b (10), c (15), d (20), e (25).
    QTest::newRow("nothing changed")
        << Change([](MonthDataList&, ListTableModel&) {}) << QStringList{};
    // The record is altered directly, with no call on the list; the refresh that follows has to
    // find the difference.
    QTest::newRow("an edit") << Change([](MonthDataList& list, ListTableModel&) {
        list.dataListArray()[2]->setDetails("c, corrected");
    }) << QStringList{"changed 2-2"};
    // Rows 0 and 3 are told as two ranges, not as one from 0 to 3 that would take in the unchanged
    // rows between.
    QTest::newRow("edits of two rows apart") << Change([](MonthDataList& list, ListTableModel&) {
        list.dataListArray()[0]->setAmount(1);
        list.dataListArray()[3]->setPayway(2);
    }) << QStringList{"changed 0-0", "changed 3-3"};
    // Day 12 falls between b on day 10 and c on day 15, which makes it row 2.
    QTest::newRow("an insertion") << Change([](MonthDataList& list, ListTableModel&) {
        list.addData({record(12, "b and a half", 5)});
    }) << QStringList{"inserted 2-2"};
    // Told from top to bottom, whatever the order of the arguments. The record of day 1 becomes
    // row 0, and with six rows then present the one of day 30 becomes row 6.
    QTest::newRow("insertions at both ends") << Change([](MonthDataList& list, ListTableModel&) {
        list.addData({record(30, "f", 5), record(1, "0", 5)});
    }) << QStringList{"inserted 0-0", "inserted 6-6"};
    // Removals are told from the bottom up, so the row numbers still to come stay valid: taking
    // out row 3 does not shift row 0.
    QTest::newRow("removals apart") << Change([](MonthDataList& list, ListTableModel&) {
        list.deleteData({list.dataListArray()[0], list.dataListArray()[3]});
    }) << QStringList{"removed 3-3", "removed 0-0"};
    QTest::newRow("removal of a run") << Change([](MonthDataList& list, ListTableModel&) {
        list.deleteData({list.dataListArray()[1], list.dataListArray()[2]});
    }) << QStringList{"removed 1-2"};
    // On day 22 the order is b, c, d, a, e. The move is told first as a layout change, then the
    // edited record is reported at its new row 3.
    QTest::newRow("a move to another day") << Change([](MonthDataList& list, ListTableModel&) {
        list.dataListArray()[0]->setDate(22);
        list.dataHasChanged();
    }) << QStringList{"layout", "changed 3-3"};
    QTest::newRow("sorting") << Change([](MonthDataList& list, ListTableModel&) {
        list.sortWithKey(Field::Details);
    }) << QStringList{"layout"};
    // Only c in row 2 stays, so the rows on either side go as two runs, the lower one first.
    QTest::newRow("filtering") << Change(filter("c")) << QStringList{"removed 3-4", "removed 0-1"};
    QTest::newRow("filtering and back")
        << Change([filter](MonthDataList& list, ListTableModel& model) {
               filter("c")(list, model);
               // Without this refresh in between, the filter would be set and lifted before the
               // model looked, and it would have nothing to tell.
               model.refresh();
               list.setExtractKeyDict(std::nullopt);
               list.extractList();
           })
        << QStringList{"removed 3-4", "removed 0-1", "inserted 0-1", "inserted 3-4"};
    // New names may alter the text of any row, so the whole range 0 to 4 is reported although no
    // record changed.
    QTest::newRow("new names") << Change([](MonthDataList&, ListTableModel& model) {
        model.setNames({"Food", "Income"}, {"Cash"});
    }) << QStringList{"changed 0-4"};
    QTest::newRow("another list") << Change([](MonthDataList&, ListTableModel& model) {
        auto april = std::make_shared<MonthDataList>(2005, 4);
        april->addData({record(1, "april", 1)});
        model.setList(april);
    }) << QStringList{"reset"};
}

void ListTableModelTest::reportsEachChangeAsSuch() {
    QFETCH(Change, change);
    QFETCH(QStringList, told);
    auto list = std::make_shared<MonthDataList>(2005, 3);
    list->addData({record(5, "a", 100), record(10, "b", 200), record(15, "c", 300),
                   record(20, "d", 400), record(25, "e", 500)});
    ListTableModel model;
    model.setList(list);
    // The tester watches the signals and the model's answers throughout the change and reports a
    // breach as a failure of this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Created after setList, whose reset would otherwise be the first line of each log.
    SignalLog log(model);

    change(*list, model);
    model.refresh();

    QCOMPARE(log.lines, told);
    // After a reset the model shows the April list, while list is still March, so the two cannot
    // be compared.
    if (!told.contains(QStringLiteral("reset"))) {
        QCOMPARE(shownDetails(model), detailsOf(list->extractedArray()));
    }
}

void ListTableModelTest::persistentIndexesFollowTheirRecords_data() {
    QTest::addColumn<QList<int>>("days");  // the days the filter lets through; none: sorting
    // Before the change the row is the day less one, so day 4 is held at row 3. With thirty rows
    // in reverse order it lands at 29 − 3 = 26.
    QTest::addColumn<int>("heldDay");
    QTest::addColumn<int>("rowAfter");  // -1: the row went
    // Thirty records, one a day, in the order of their days.
    QTest::newRow("sorted the other way") << QList<int>{} << 4 << 26;
    QTest::newRow("a run kept") << QList<int>{5, 6, 7, 8} << 6 << 1;
    QTest::newRow("a row filtered out") << QList<int>{5, 6, 7, 8} << 2 << -1;
    // Days 1, 3 and 5 stand before day 7, which puts it at row 3. Day 8 in the next case is not
    // let through, so its index must become invalid.
    QTest::newRow("every other day kept")
        << QList<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19} << 7 << 3;
    QTest::newRow("a row among many gone")
        << QList<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19} << 8 << -1;
}

void ListTableModelTest::persistentIndexesFollowTheirRecords() {
    QFETCH(QList<int>, days);
    QFETCH(int, heldDay);
    QFETCH(int, rowAfter);
    auto list = std::make_shared<MonthDataList>(2005, 3);
    RecordArray records;
    for (int day = 1; day <= 30; ++day) {
        records.push_back(record(day, "r", static_cast<float>(day)));
    }
    list->addData(records);
    ListTableModel model;
    model.setList(list);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Taken before the change, since the test is about the model carrying this index along. A
    // column other than 0 shows that the column survives too.
    const QPersistentModelIndex index(model.index(heldDay - 1, ListTableModel::Amount));
    const RecordPtr held = model.recordAt(heldDay - 1);
    QCOMPARE(held->date(), heldDay);

    if (days.isEmpty()) {
        // The records are already in the order of their days, so sorting by the date again turns
        // the order round.
        list->sortWithKey(Field::Date);
    } else {
        ExtractKeys keys;
        keys.date = std::vector<int>(days.begin(), days.end());
        list->setExtractKeyDict(keys);
        list->extractList();
    }
    model.refresh();

    QCOMPARE(model.rowCount(), static_cast<int>(list->extractedArray().size()));
    for (int row = 0; row < model.rowCount(); ++row) {
        // Compares the pointers: the model must hold the very same record objects as the list, in
        // the same order.
        QCOMPARE(model.recordAt(row), list->extractedArray()[static_cast<std::size_t>(row)]);
    }
    // Qt gives an invalid index the row -1, which is what the table expects for a row filtered
    // out.
    QCOMPARE(index.row(), rowAfter);
    if (rowAfter >= 0) {
        QCOMPARE(index.column(), static_cast<int>(ListTableModel::Amount));
        QCOMPARE(model.recordAt(index.row()), held);
    }
}

void ListTableModelTest::editabilityAndColumnsAreReported() {
    auto list = std::make_shared<MonthDataList>(2005, 3);
    list->addData({record(1, "a", 1), record(2, "b", 2)});
    ListTableModel model;
    model.setList(list);
    SignalLog log(model);

    model.setEditable(true);
    // The repeated call sets the value already held and must stay silent, so the log has one line
    // for both rows and not two.
    model.setEditable(true);
    QCOMPARE(log.lines, QStringList{"changed 0-1"});
    QVERIFY(model.flags(model.index(1, ListTableModel::Payway)) & Qt::ItemIsEditable);
    QCOMPARE(
        model.headerData(ListTableModel::Payway, Qt::Horizontal, ListTableModel::IdentifierRole),
        QVariant(QStringLiteral("Payway")));
    // A null list is allowed and leaves the model empty; recordAt then answers a null record for a
    // row that does not exist.
    model.setList(nullptr);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.recordAt(0));
}

QTEST_MAIN(ListTableModelTest)
#include "ListTableModelTest.moc"
