#pragma once

#include "app/WindowHost.h"
#include "model/CivilDate.h"
#include "store/PropertyList.h"
#include "store/Result.h"
#include "ui/chart/LGRGraphView.h"
#include "ui/support/WindowSkeleton.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPrinter;
class QScrollArea;
class QTableView;

namespace ledgora {
class DataList;
}

namespace ledgora::ui {

class CategoryTableModel;
class ColorTableView;
class DateStepper;
class SavableSplitView;

// The chart window: one household month chosen with a year, a month and a stepper; beside
// the table of the categories with their check boxes, colours, sums and shares, one of three
// charts: the month's pie, the last months' stacked bars or the year's lines. It fills the
// charts from the book, turns their clicks into table selections and list windows, changes a
// category's colour in the settings dictionary, prints the window and exports the chart.
class GraphWinController final : public QObject, public GraphWindow, public GraphViewController {
    Q_OBJECT
public:
    // The charts, as the pop-up and the setting "LGR_Chart_Selection" number them.
    enum ChartKind { PieChart = 1, BarChart = 2, LineChart = 3 };
    // Asks for a colour: the current one, the dialog's title and its parent; none for Cancel.
    using ColorChooser =
        std::function<std::optional<QColor>(const QColor&, const QString&, QWidget*)>;

    explicit GraphWinController(WindowServices services);
    ~GraphWinController() override;

    QMainWindow& window();
    bool isVisible() const;

    // --- GraphWindow ---------------------------------------------------------------------
    void showWindow() override;
    // Shows a month (1..12; others are held to that range).
    void setTargetYear(int year, int month) override;

    // --- Month ---------------------------------------------------------------------------
    int year() const;
    int month() const;
    // Shows the month the stepper holds, folding 13 and 0 into the next or the last year.
    void moveMonth();
    // Moves `steps` months back (the stepper's upper arrow) or forward (negative).
    void stepMonth(int steps);
    // Shows the month of the fields unless the stepper already holds it.
    void changeDataList();
    // Reads the month of the fields from the book and shows it.
    void reloadDataList();
    // The table and the chart show the sums as the lists hold them now.
    void reloadData();
    // Reads the category and colour lists again; every category but the income is checked.
    void readListPreference();
    const std::shared_ptr<DataList>& currentDataList() const { return currentDataList_; }
    // How often the month was read from the book: typing the month shown reads nothing.
    int reloadCount() const { return reloadCount_; }

    // --- Charts --------------------------------------------------------------------------
    // The pop-up's choice (index 0 the pie); any index outside the three keeps the chart.
    void changeGraph(int index);
    ChartKind chartKind() const;
    LGRGraphView* currentGraphView() const { return currentGraphView_; }
    CircleGraphView* circleGraphView() const { return myCircleGraphView_; }
    BarGraphView* barGraphView() const { return myBarGraphView_; }
    LineGraphView* lineGraphView() const { return myLineGraphView_; }
    // One month more or less in the bar chart (1 to 120), kept in the defaults.
    void addBar();
    void deleteBar();
    // The line under the chart that says what it leaves out; empty when nothing is.
    QString noteText() const;

    // --- Table ---------------------------------------------------------------------------
    QTableView& table() const;
    CategoryTableModel& tableModel() const { return *model_; }
    const std::vector<bool>& categoryChecks() const { return checks_; }
    // A check box used: the row's flag turns; with `allRows` every row takes the new flag.
    void toggleCheck(int row, bool allRows);
    void setAllChecks(bool checked);
    void handleTableClick();
    void handleTableDoubleClick();

    // --- Colours -------------------------------------------------------------------------
    const std::vector<QColor>& categoryColors() const { return colours_; }
    // Asks for a new colour of a category and keeps it.
    void changeColorOfCategory(int category);
    // Stores a category's colour in the settings dictionary; every chart and the table follow.
    Status setColorOfCategory(int category, const QColor& colour);
    void setColorChooser(ColorChooser chooser) { chooseColor_ = std::move(chooser); }

    // --- Printing and export -------------------------------------------------------------
    // Asks for a printer (or a PDF file) with the app's print settings and prints the window.
    void printLedgora();
    // Prints the window's content on one page, fitted to the page.
    Status printWindow(QPrinter& printer);
    // Asks for a file name and exports the chart shown.
    void exportChart();
    // Writes the chart shown as a picture: SVG for a name ending in ".svg", else PNG.
    Status exportChart(const QString& path);

    // --- GraphViewController -------------------------------------------------------------
    void updateDataList(LGRGraphView& view) override;
    void updateColorList(LGRGraphView& view) override;
    void updateSelectedItems(LGRGraphView& view) override;
    QString categoryNameAtIndex(int category) const override;
    void selectItem(int category) override;
    void doubleClickItem(int category) override;
    void showCategoryList(int category, int year, int month) override;
    void setTargetMonth(int month) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* buildWindow(ManagedWindow& window);
    QMenu* buildWindowMenu(ManagedWindow& window);
    void windowDidLoad();
    void registerMyNotifications();
    CivilDate firstMonthShown() const;
    void setCurrentGraphView(LGRGraphView* view);
    void setFields(int year, int month);
    void checksChanged();
    void updateCommands();
    void showProblem(const QString& title, const Error& error);
    int categoryCount() const { return static_cast<int>(names_.size()); }

    WindowServices services_;
    std::shared_ptr<DataList> currentDataList_;
    QStringList names_;
    PlistArray colorList_;
    std::vector<QColor> colours_;
    std::vector<bool> checks_;
    ColorChooser chooseColor_;
    int reloadCount_ = 0;

    QLineEdit* yearTF_ = nullptr;
    QLineEdit* monthTF_ = nullptr;
    DateStepper* monthStepper_ = nullptr;
    qint64 stepperValue_ = 0;
    QComboBox* graphPpButton_ = nullptr;
    ColorTableView* listTable_ = nullptr;
    CategoryTableModel* model_ = nullptr;
    QScrollArea* graphScrollView_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    SavableSplitView* splitView_ = nullptr;
    QWidget* spareViews_ = nullptr;
    CircleGraphView* myCircleGraphView_ = nullptr;
    BarGraphView* myBarGraphView_ = nullptr;
    LineGraphView* myLineGraphView_ = nullptr;
    LGRGraphView* currentGraphView_ = nullptr;
    QActionGroup* chartActions_ = nullptr;
    QAction* addBarAction_ = nullptr;
    QAction* deleteBarAction_ = nullptr;
    QAction* exportAction_ = nullptr;
    // Last, so that the window goes before the parts its controls use.
    WindowSkeleton skeleton_;
};

}  // namespace ledgora::ui
