// Printing the list window's table, on paper or into a PDF file.
#include "ui/list/ListWinController.h"

#include "ui/list/ListTableView.h"
#include "ui/support/ManagedWindow.h"

#include "ui/list/TablePrinter.h"
#include "ui/support/AlertPresenter.h"
#include "ui/support/PrintSetup.h"
#include "ui/support/Texts.h"

#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>

namespace ledgora::ui {

void ListWinController::printLedgora() {
    window();
    // The app's printer: the choices made in the dialog stay for the next print, of the list
    // or of the chart.
    QPrinter& printer = sharedPrinter();
    QPrintDialog dialog(&printer, skeleton_.loadedWindow());
    dialog.setWindowTitle(texts::ListWindow::tr("Print the List"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (const Status printed = ledgora::ui::printTable(*listTable_, printer); !printed) {
        Alert problem;
        problem.icon = QMessageBox::Warning;
        problem.title = texts::ListWindow::tr("The list could not be printed");
        problem.message = QString::fromStdString(printed.error().describe());
        problem.defaultButton = texts::ListWindow::tr("OK");
        services_.alerts.beginSheet(skeleton_.loadedWindow(), problem, {});
    }
}

Status ListWinController::printTable(QPrinter& printer) {
    window();
    setMarginsToImageableArea(printer);
    return ledgora::ui::printTable(*listTable_, printer);
}

}  // namespace ledgora::ui
