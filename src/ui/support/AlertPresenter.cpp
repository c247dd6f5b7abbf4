#include "ui/support/AlertPresenter.h"

#include <QPushButton>
#include <QStringList>

namespace ledgora::ui {

namespace {

// How grave an icon is: the merged alert shows the gravest.
int gravity(QMessageBox::Icon icon) {
    switch (icon) {
        case QMessageBox::Critical:
            return 3;
        case QMessageBox::Warning:
            return 2;
        case QMessageBox::Information:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

void AlertPresenter::beginSheet(QWidget* window, const Alert& alert,
                                std::function<void(int)> didEnd) {
    const bool notice = !didEnd && alert.alternateButton.isEmpty() && alert.otherButton.isEmpty();
    if (gathering_ == 0 || !notice) {
        present(window, alert, std::move(didEnd));
        return;
    }
    gathered_.push_back(alert);
    if (window) {
        gatheredWindow_ = window;
    }
}

void AlertPresenter::endGathering() {
    if (--gathering_ > 0 || gathered_.empty()) {
        return;
    }
    std::vector<Alert> notices;
    notices.swap(gathered_);
    QWidget* window = gatheredWindow_;
    gatheredWindow_ = nullptr;
    Alert merged = notices.back();
    QStringList messages;
    for (const Alert& notice : notices) {
        if (!notice.message.isEmpty() && !messages.contains(notice.message)) {
            messages.append(notice.message);
        }
        if (gravity(notice.icon) > gravity(merged.icon)) {
            merged.icon = notice.icon;
        }
    }
    // The last notice tells what the work came to; what led to it follows.
    if (messages.contains(merged.message)) {
        messages.removeAll(merged.message);
        messages.prepend(merged.message);
    }
    merged.message = messages.join(QStringLiteral("\n\n"));
    present(window, merged, {});
}

NoticeGathering::NoticeGathering(AlertPresenter& alerts) : alerts_(alerts) {
    ++alerts_.gathering_;
}

NoticeGathering::~NoticeGathering() {
    alerts_.endGathering();
}

void MessageBoxPresenter::present(QWidget* window, const Alert& alert,
                                  std::function<void(int)> didEnd) {
    auto* box =
        new QMessageBox(alert.icon, alert.title, alert.title, QMessageBox::NoButton, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(alert.message);
    box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);

    QPushButton* defaultButton = box->addButton(alert.defaultButton, QMessageBox::AcceptRole);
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
