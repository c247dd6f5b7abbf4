#include "ui/support/PrintSetup.h"

#include <QCoreApplication>
#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QPrinter>

#include <memory>

namespace ledgora::ui {

namespace {

// Owns the printer and goes with the application object, before the print system does.
class PrinterHolder final : public QObject {
public:
    explicit PrinterHolder(QObject* parent)
        : QObject(parent), printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
        setObjectName(QStringLiteral("ledgoraSharedPrinter"));
        setMarginsToImageableArea(*printer);
    }
    std::unique_ptr<QPrinter> printer;
};

}  // namespace

QPrinter& sharedPrinter() {
    QCoreApplication* app = QCoreApplication::instance();
    auto* holder = app->findChild<PrinterHolder*>(QStringLiteral("ledgoraSharedPrinter"),
                                                  Qt::FindDirectChildrenOnly);
    if (!holder) {
        holder = new PrinterHolder(app);
    }
    return *holder->printer;
}

void setMarginsToImageableArea(QPrinter& printer) {
    // Full-page mode would put the painter's origin at the paper's corner, over the margins.
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF margins = layout.minimumMargins();
    if (margins.isNull()) {
        // A PDF file has no unprintable border; keep the page off the paper's edge as the
        // border of a printer would.
        constexpr double kBorderMillimetres = 10.0;
        printer.setPageMargins(QMarginsF(kBorderMillimetres, kBorderMillimetres, kBorderMillimetres,
                                         kBorderMillimetres),
                               QPageLayout::Millimeter);
        return;
    }
    printer.setPageMargins(margins, layout.units());
}

}  // namespace ledgora::ui
