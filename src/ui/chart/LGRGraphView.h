#pragma once

#include "chart/BarChart.h"
#include "chart/ChartClicks.h"
#include "chart/ChartData.h"
#include "chart/LineChart.h"
#include "chart/PieChart.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPainterPath>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace ledgora::ui {

class LGRGraphView;

// What a chart view asks of the chart window that shows it.
class GraphViewController {
public:
    virtual ~GraphViewController() = default;
    // Fills the view's months with their category sums (setCurrentDataArray).
    virtual void updateDataList(LGRGraphView& view) = 0;
    // Hands the view the categories' colours and names (setColorList).
    virtual void updateColorList(LGRGraphView& view) = 0;
    // Hands the view the check flags (setSelectedItems).
    virtual void updateSelectedItems(LGRGraphView& view) = 0;
    virtual QString categoryNameAtIndex(int category) const = 0;
    // A category was clicked, or double-clicked (or Return was pressed on it).
    virtual void selectItem(int category) = 0;
    virtual void doubleClickItem(int category) = 0;
    // Opens the list window on a month, on one category or on all (−1).
    virtual void showCategoryList(int category, int year, int month) = 0;
    // Moves the window to a month of the year shown.
    virtual void setTargetMonth(int month) = 0;
};

// The colours a chart is painted in apart from the categories' own.
struct ChartLook {
    QColor background;
    QColor text;
    QColor highlight;  // the month of the window in the line chart
    QColor outline;    // around the selected slice
    // The look of the window's palette: readable on a light or a dark style.
    static ChartLook fromPalette(const QPalette& palette);
    // Black on white, for paper and for pictures pasted into documents.
    static ChartLook paper();
};

// The base of the three charts of the chart window: it holds the months drawn with their
// category sums, the categories' colours, names and check flags and the selected category;
// lays the chart out with the toolkit-free geometry, in the chart's own coordinates mapped to
// the widget by one transform; writes category names as glyph outlines; and turns clicks,
// keys and tool-tip requests into what they mean for the window.
class LGRGraphView : public QWidget {
    Q_OBJECT
public:
    explicit LGRGraphView(QWidget* parent = nullptr);

    void setMyController(GraphViewController* controller) { myController_ = controller; }
    GraphViewController* myController() const { return myController_; }

    void setCurrentDataArray(std::vector<chart::MonthEntry> months);
    void setColorList(std::vector<QColor> colours, QStringList names);
    void setSelectedItems(std::vector<bool> checks);
    void setSelectedNumber(int category);
    int selectedNumber() const { return input_.selected; }
    const chart::ChartInput& input() const { return input_; }
    const std::vector<QColor>& colorList() const { return colours_; }

    int targetYear() const { return targetYear_; }
    int targetMonth() const { return targetMonth_; }
    // Stores the month and has the data filled again, then takes its size.
    void setTargetYear(int year, int month);
    void updateDataList();
    void redraw() { invalidate(); }

    // The months this chart draws, without their sums.
    virtual std::vector<chart::ChartMonth> dataArrayForDrawing() const;
    // The size the chart takes in a visible area of `visible`.
    virtual QSize chartSize(QSize visible) const { return visible; }
    // The visible area the chart is shown in; its size follows it.
    void setVisibleSize(QSize visible);
    QSize visibleSize() const { return visible_; }

    // Paints the whole chart at the widget's size with `look`.
    void paintChart(QPainter& painter, const ChartLook& look);
    // While on, the widget paints itself in the paper look (printing the window).
    void setPaperLook(bool paper);

    // The hit index at a point of the widget, −1 for none.
    virtual int hitIndexAt(QPointF point) = 0;
    virtual chart::ChartClick clickOf(int hit, int clickCount) const = 0;
    virtual chart::ChartItem itemOf(int hit) const = 0;
    // The tool tip of a hit index: the category and, where it stands for one, the month.
    QString tooltipForItem(int hit) const;
    // Says what the chart leaves out ("2 categories with a negative total are not shown"),
    // or nothing.
    QString notShownNote() const;

    // The label of a category: the glyph outline of its name at 14, baseline from (0, 0)
    // running along x, in y-down coordinates; an empty path for an empty name.
    const QPainterPath& labelPath(int category);
    static QFont labelFont();

    // The text of a month in the bar chart and of a month in the line chart.
    static QString barMonthLabel(int year, int month);
    static QString lineMonthLabel(int month);
    // `format` when it holds the placeholders %1 to %`arguments`, else `fallback`: a
    // translation that lost its numbers must not leave the months without labels.
    static QString labelFormatOrDefault(const QString& format, int arguments,
                                        const QString& fallback);

signals:
    // The view was drawn with new data, checks or a new selection.
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Lays the chart out again at the next use; the subclass keeps its layout until then.
    virtual void invalidateLayout() = 0;
    virtual void drawChart(QPainter& painter, const ChartLook& look) = 0;
    // The categories drawn, in the order the arrow keys move through them.
    virtual std::vector<int> drawnCategories() = 0;

    void invalidate();
    std::vector<double> labelWidths();
    // Fills the label of a category on an area of `area`'s colour, mapped by `transform`.
    void fillLabel(QPainter& painter, int category, const QTransform& transform,
                   const QColor& area);
    QColor colourOf(int category) const;

private:
    void dispatch(int hit, int clickCount);
    void moveSelection(int step);

    GraphViewController* myController_ = nullptr;
    chart::ChartInput input_;
    bool hasData_ = false;
    bool hasColours_ = false;
    bool hasChecks_ = false;
    std::vector<QColor> colours_;
    QStringList names_;
    QHash<int, QPainterPath> labels_;
    int targetYear_ = 0;
    int targetMonth_ = 0;
    QSize visible_;
    bool paper_ = false;
};

// The month's pie.
class CircleGraphView final : public LGRGraphView {
    Q_OBJECT
public:
    explicit CircleGraphView(QWidget* parent = nullptr);
    int hitIndexAt(QPointF point) override;
    chart::ChartClick clickOf(int hit, int clickCount) const override;
    chart::ChartItem itemOf(int hit) const override;
    const chart::PieLayout& layout();

protected:
    void invalidateLayout() override { layout_.reset(); }
    void drawChart(QPainter& painter, const ChartLook& look) override;
    std::vector<int> drawnCategories() override;

private:
    std::optional<chart::PieLayout> layout_;
};

// The last months as stacked bars; how many is the user's.
class BarGraphView final : public LGRGraphView {
    Q_OBJECT
public:
    explicit BarGraphView(int numberOfGraph, QWidget* parent = nullptr);
    int numberOfGraph() const { return numberOfGraph_; }
    void setNumberOfGraph(int count);

    std::vector<chart::ChartMonth> dataArrayForDrawing() const override;
    QSize chartSize(QSize visible) const override;
    int hitIndexAt(QPointF point) override;
    chart::ChartClick clickOf(int hit, int clickCount) const override;
    chart::ChartItem itemOf(int hit) const override;
    const chart::BarLayout& layout();

protected:
    void invalidateLayout() override { layout_.reset(); }
    void drawChart(QPainter& painter, const ChartLook& look) override;
    std::vector<int> drawnCategories() override;

private:
    int numberOfGraph_;
    std::optional<chart::BarLayout> layout_;
};

// The year's lines.
class LineGraphView final : public LGRGraphView {
    Q_OBJECT
public:
    explicit LineGraphView(QWidget* parent = nullptr);

    std::vector<chart::ChartMonth> dataArrayForDrawing() const override;
    QSize chartSize(QSize visible) const override;
    int hitIndexAt(QPointF point) override;
    chart::ChartClick clickOf(int hit, int clickCount) const override;
    chart::ChartItem itemOf(int hit) const override;
    const chart::LineLayout& layout();
    // A point of the chart (y upward) on the widget, and back.
    QPointF toWidget(chart::PointF point) const;

protected:
    void invalidateLayout() override { layout_.reset(); }
    void drawChart(QPainter& painter, const ChartLook& look) override;
    std::vector<int> drawnCategories() override;

private:
    void drawLines(QPainter& painter, const chart::LineLayout& lines);

    std::optional<chart::LineLayout> layout_;
    // The lines as last painted on the widget: moving to another month of the same year only
    // turns a label red, and the wide antialiased strokes are most of a frame's time.
    struct PaintedLines {
        std::vector<chart::LineSeries> lines;
        std::vector<QColor> colours;
        QSize size;
        qreal ratio = 0;
        bool operator==(const PaintedLines&) const = default;
    };
    PaintedLines paintedLines_;
    QPixmap linesLayer_;
};

}  // namespace ledgora::ui
