// Printing the chart window, on paper or into a PDF file, and exporting the chart shown as a
// picture.
#include "ui/chart/GraphWinController.h"

#include "ui/support/AlertPresenter.h"
#include "ui/support/ManagedWindow.h"
#include "ui/support/PrintSetup.h"
#include "ui/support/Texts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSvgGenerator>

#include <algorithm>

namespace ledgora::ui {

namespace {

// The path becomes the first part of the error and the message the second.
Error fileError(const QString& path, const QString& message) {
    return Error{path.toStdString(), message.toStdString()};
}

// Paints the chart on white while it lives, as paper and pasted pictures want it.
class PaperLook {
public:
    // Either pointer may be null and neither is owned, so the view and the scroll area must
    // outlive this object. The viewport's palette is saved before it is whitened, because the
    // destructor needs the original.
    PaperLook(LGRGraphView* view, QScrollArea* scroll) : view_(view), scroll_(scroll) {
        if (scroll_) {
            palette_ = scroll_->viewport()->palette();
            QPalette white = palette_;
            white.setColor(QPalette::Base, Qt::white);
            white.setColor(QPalette::Window, Qt::white);
            scroll_->viewport()->setPalette(white);
        }
        if (view_) {
            view_->setPaperLook(true);
        }
    }
    // Runs on every way out of the scope, so an early return on an error also gives the screen its
    // normal look back.
    ~PaperLook() {
        if (view_) {
            view_->setPaperLook(false);
        }
        if (scroll_) {
            scroll_->viewport()->setPalette(palette_);
        }
    }
    // A copy would put the palette back a second time, possibly while another object still wants
    // white.
    PaperLook(const PaperLook&) = delete;
    PaperLook& operator=(const PaperLook&) = delete;

private:
    LGRGraphView* view_;
    QScrollArea* scroll_;
    QPalette palette_;
};

}  // namespace

void GraphWinController::printLedgora() {
    // Called for its effect: the window must exist before it can be the dialog's parent and before
    // its content is drawn.
    window();
    // The app's printer: what was chosen for the list is there for the chart, and back.
    QPrinter& printer = sharedPrinter();
    QPrintDialog dialog(&printer, skeleton_.loadedWindow());
    dialog.setWindowTitle(texts::ChartWindow::tr("Print the Chart"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (const Status printed = printWindow(printer); !printed) {
        showProblem(texts::ChartWindow::tr("The chart could not be printed"), printed.error());
    }
}

Status GraphWinController::printWindow(QPrinter& printer) {
    // Draws the widgets of the window as they are laid out now, not a separate print layout, so
    // the window's current size sets the proportions on paper.
    QWidget* content = window().centralWidget();
    QPainter painter;
    if (!painter.begin(&printer)) {
        return fileError(printer.outputFileName(),
                         texts::ChartWindow::tr("The printer cannot be written to."));
    }
    // Made only once the painter has begun, so a printer that cannot be opened leaves the screen
    // untouched.
    const PaperLook paper(currentGraphView_, graphScrollView_);
    // The whole content of the window on one page, as wide as the page allows.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize size = content->size();
    // The smaller ratio is used so that both sides fit: content of 980 by 600 on a page of 1960 by
    // 3000 pixels gives 2 and 5, and is drawn at 2. The lower bound of 1 avoids a division by
    // zero.
    const double across = page.width() / std::max(1, size.width());
    const double down = page.height() / std::max(1, size.height());
    const double scale = std::min(across, down);
    painter.scale(scale, scale);
    // DrawChildren alone leaves out the content widget's own background, so the paper stays blank
    // between the children.
    content->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    if (!painter.end()) {
        return fileError(printer.outputFileName(),
                         texts::ChartWindow::tr("The page could not be finished."));
    }
    return {};
}

void GraphWinController::exportChart() {
    window();
    const QString png = texts::ChartWindow::tr("PNG image (*.png)");
    const QString svg = texts::ChartWindow::tr("SVG drawing (*.svg)");
    QString filter = png;
    // The month is padded to two digits, as in "2024-03", so that the files sort by month.
    const QString suggested =
        texts::ChartWindow::tr("Chart %1-%2").arg(year()).arg(month(), 2, 10, QLatin1Char('0')) +
        QStringLiteral(".png");
    QString path = QFileDialog::getSaveFileName(
        skeleton_.loadedWindow(), texts::ChartWindow::tr("Export the Chart"), suggested,
        png + QStringLiteral(";;") + svg, &filter);
    if (path.isEmpty()) {
        return;
    }
    // The format is taken from the suffix later, so a path without a known one gets the suffix of
    // the chosen filter. A name such as "may.old" becomes "may.old.png" and keeps what was typed.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg")) {
        path += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    }
    if (const Status written = exportChart(path); !written) {
        showProblem(texts::ChartWindow::tr("The chart could not be exported"), written.error());
    }
}

Status GraphWinController::exportChart(const QString& path) {
    window();
    LGRGraphView* view = currentGraphView_;
    // A view without a whole pixel in either direction would give an empty picture, so it is
    // refused before a file is made.
    if (!view || view->width() < 1 || view->height() < 1) {
        return fileError(path, texts::ChartWindow::tr("There is no chart to export."));
    }
    const QSize size = view->size();
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(size);
        // A view box equal to the size makes one drawing unit one widget pixel, so the chart's
        // coordinates need no scaling.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(texts::ChartWindow::tr("Ledgora chart"));
        svg.setDescription(view->accessibleName());
        QPainter painter;
        if (!painter.begin(&svg)) {
            return fileError(path, texts::ChartWindow::tr("The file cannot be written."));
        }
        view->paintChart(painter, ChartLook::paper());
        // The generator writes its document when painting ends, so this must come before the
        // file's size is read.
        painter.end();
        // A missing or empty file is taken as a failed write.
        if (QFileInfo(path).size() <= 0) {
            return fileError(path, texts::ChartWindow::tr("The file cannot be written."));
        }
        return {};
    }
    // Twice the chart's size, for screens and documents of high resolution.
    constexpr qreal kRatio = 2.0;
    // A chart of 600 by 400 gets 1200 by 800 pixels. The pixel ratio set next lets it still be
    // painted in its own 600 by 400 coordinates.
    QImage image(size * kRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kRatio);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&image);
        view->paintChart(painter, ChartLook::paper());
    }
    // The format is named outright, so any suffix other than svg gets PNG data.
    if (!image.save(path, "PNG")) {
        return fileError(path, texts::ChartWindow::tr("The file cannot be written."));
    }
    return {};
}

}  // namespace ledgora::ui
