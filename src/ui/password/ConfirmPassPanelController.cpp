/*
 * Shows a password dialog without a parent and reports through callbacks, so run returns while the
 * panel is still open. OK closes the panel only when the typed text matches the stored hash; a
 * wrong entry leaves it open for another try. Accepting and rejecting both end in
 * QDialog::finished, the one place from which the answer is sent.
 */
#include "ui/password/ConfirmPassPanelController.h"

#include "app/PasswordHash.h"
#include "ui/support/Texts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace ledgora::ui {

void ConfirmPassPanelController::run(const std::string& storedHash, std::function<void()> confirmed,
                                     std::function<void()> canceled,
                                     std::function<void(const std::string&)> rehashed) {
    auto* panel = new QDialog;
    panel->setObjectName(QStringLiteral("ConfirmPassPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowTitle(texts::PasswordPanels::tr("Ledgora - Password"));
    panel->setMinimumWidth(340);
    auto* layout = new QVBoxLayout(panel);
    auto* prompt = new QLabel(texts::PasswordPanels::tr("&Password:"), panel);
    auto* field = new QLineEdit(panel);
    field->setObjectName(QStringLiteral("passwordTF"));
    field->setEchoMode(QLineEdit::Password);
    prompt->setBuddy(field);
    auto* wrong = new QLabel(panel);
    wrong->setObjectName(QStringLiteral("passMessageTF"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, panel);
    layout->addWidget(prompt);
    layout->addWidget(field);
    layout->addWidget(wrong);
    layout->addWidget(buttons);

    // The capture copies storedHash, since the caller's string may be gone when OK is pressed.
    QObject::connect(buttons, &QDialogButtonBox::accepted, panel, [=] {
        std::string typed = field->text().toStdString();
        if (!passwordMatches(typed, storedHash)) {
            explicit_bzero(typed.data(), typed.size());
            wrong->setText(texts::PasswordPanels::tr("The password is not right. Try again."));
            field->selectAll();
            return;
        }
        // Only here is the right password at hand as text. If hashing fails, `rehashed` is not
        // called and the panel is accepted all the same.
        if (rehashed && needsRehash(storedHash)) {
            if (const auto hash = hashNewPassword(typed)) {
                rehashed(*hash);
            }
        }
        // Unlike a plain memset on a string about to go, this call is not optimised away.
        explicit_bzero(typed.data(), typed.size());
        field->clear();
        panel->accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, panel, &QDialog::reject);
    QObject::connect(
        panel, &QDialog::finished, panel,
        [confirmed = std::move(confirmed), canceled = std::move(canceled)](int result) {
            // The timer's lambda holds its own copies, because the panel and the lambda connected
            // to it may be deleted before it runs.
            QTimer::singleShot(0, [result, confirmed, canceled] {
                if (result == QDialog::Accepted) {
                    confirmed();
                } else {
                    canceled();
                }
            });
        });
    panel->show();
}

}  // namespace ledgora::ui
