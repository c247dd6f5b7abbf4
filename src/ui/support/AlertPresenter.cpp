/*
 * Presents an alert as a message box and turns the pressed button into one of three return codes.
 * The call returns as soon as the box is open; the answer comes later through the handler, and the
 * box then deletes itself. The texts are copied into the box, so the alert need not outlive the
 * call.
 */
#include "ui/support/AlertPresenter.h"

#include <QPushButton>

namespace ledgora::ui {

void MessageBoxPresenter::beginSheet(QWidget* window, const Alert& alert,
                                     std::function<void(int)> didEnd) {
    auto* box =
        new QMessageBox(alert.icon, alert.title, alert.title, QMessageBox::NoButton, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(alert.message);
    box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);

    QPushButton* defaultButton = box->addButton(alert.defaultButton, QMessageBox::AcceptRole);
    // Stays null when the alert has no text for it, which the comparison in the handler below
    // allows for.
    QPushButton* alternateButton =
        alert.alternateButton.isEmpty()
            ? nullptr
            : box->addButton(alert.alternateButton, QMessageBox::DestructiveRole);
    QPushButton* otherButton = alert.otherButton.isEmpty()
                                   ? nullptr
                                   : box->addButton(alert.otherButton, QMessageBox::RejectRole);
    box->setDefaultButton(defaultButton);
    // Escape answers the way that changes nothing: the other button, else the default one.
    box->setEscapeButton(otherButton ? otherButton : defaultButton);

    QObject::connect(box, &QMessageBox::finished, box,
                     [box, defaultButton, alternateButton, didEnd = std::move(didEnd)](int) {
                         QAbstractButton* clicked = box->clickedButton();
                         // Whatever is neither the default nor the alternate button counts as the
                         // other one. In an alert with a single button, Escape presses that button
                         // and so yields 1, not -1.
                         int code = kAlertOtherReturn;
                         if (clicked == defaultButton) {
                             code = kAlertDefaultReturn;
                         } else if (alternateButton && clicked == alternateButton) {
                             code = kAlertAlternateReturn;
                         }
                         if (didEnd) {
                             didEnd(code);
                         }
                     });
    box->open();
}

}  // namespace ledgora::ui
