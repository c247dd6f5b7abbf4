/*
 * Opens a window-modal panel that sets, changes or removes the start password, of which only a
 * hash is stored. Each press of OK reads the stored entry afresh, checks the current password,
 * then compares the two new ones, and then either asks before a removal or hashes the new text. A
 * failed check leaves the panel open with a message. run returns while the panel is open, so
 * `defaults` and `alerts`, which the handlers hold by reference, must outlive it.
 */
#include "ui/password/SetPassPanelController.h"

#include "app/PasswordHash.h"
#include "store/Config.h"
#include "store/UserDefaults.h"
#include "ui/support/AlertPresenter.h"
#include "ui/support/Texts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ledgora::ui {

namespace {

using texts::PasswordPanels;

QLineEdit* passwordField(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setEchoMode(QLineEdit::Password);
    // Asks the input method not to predict or capitalise the text, nor to keep it in lasting
    // storage.
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                               Qt::ImhNoAutoUppercase | Qt::ImhSensitiveData);
    return field;
}

// Stores `hash` (empty: no password) and writes the defaults out; on failure the stored value
// is put back, so that the defaults never hold what the user was told did not happen.
Status storePassword(UserDefaults& defaults, const std::string& hash) {
    const PlistValue* entry = settingValue(defaults, Setting::Password);
    // A copy, made before setSetting: `entry` points at the stored value, which is about to be
    // replaced.
    const std::optional<PlistValue> previous =
        entry ? std::optional<PlistValue>(*entry) : std::nullopt;
    setSetting(defaults, Setting::Password, PlistValue(hash));
    Status written = defaults.synchronize();
    if (!written) {
        if (previous) {
            setSetting(defaults, Setting::Password, *previous);
        } else {
            // There was no entry before, so it is taken out again; putting back an empty string
            // would leave an entry that did not exist.
            removeSetting(defaults, Setting::Password);
        }
    }
    return written;
}

}  // namespace

void SetPassPanelController::run(QWidget& window, UserDefaults& defaults, AlertPresenter& alerts,
                                 std::function<void(bool)> done) {
    auto* panel = new QDialog(&window);
    panel->setObjectName(QStringLiteral("SetPassPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowModality(Qt::WindowModal);
    panel->setWindowTitle(PasswordPanels::tr("Set Password"));
    panel->setMinimumWidth(380);
    auto* layout = new QVBoxLayout(panel);
    auto* note = new QLabel(
        PasswordPanels::tr("Ledgora asks for this password when it starts. It guards the app, "
                           "not the files: the month files in the data folder are not "
                           "encrypted, and anyone who can open the folder can read them. Leave "
                           "the new password empty to remove it."),
        panel);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* form = new QFormLayout;
    QLineEdit* oldPassTF = passwordField("oldPassTF", panel);
    QLineEdit* newPassTF = passwordField("newPassTF", panel);
    QLineEdit* newPassTF2 = passwordField("newPassTF2", panel);
    form->addRow(PasswordPanels::tr("&Current password:"), oldPassTF);
    form->addRow(PasswordPanels::tr("&New password:"), newPassTF);
    form->addRow(PasswordPanels::tr("New password &again:"), newPassTF2);
    layout->addLayout(form);
    auto* passMessageTF = new QLabel(panel);
    passMessageTF->setObjectName(QStringLiteral("passMessageTF"));
    passMessageTF->setWordWrap(true);
    layout->addWidget(passMessageTF);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, panel);
    layout->addWidget(buttons);

    // Shared by the lambda that sets the outcome and the one that reports it, as both live on
    // after run has returned. It stays false when the panel is cancelled or closed.
    auto changed = std::make_shared<bool>(false);
    const auto clearFields = [=] {
        for (QLineEdit* field : {oldPassTF, newPassTF, newPassTF2}) {
            field->clear();
        }
    };
    // Gets true only after a successful store, and false when there was nothing to change.
    const auto finish = [=](bool stored) {
        *changed = stored;
        clearFields();
        panel->accept();
    };
    // `defaults` is named by reference because [=] alone would capture a copy instead of the
    // caller's object. On failure the reason appears in the panel, and the false result keeps the
    // caller from closing it.
    const auto stored = [=, &defaults](const std::string& hash) {
        if (Status written = storePassword(defaults, hash); !written) {
            passMessageTF->setText(
                PasswordPanels::tr("The password could not be saved, so nothing changed: %1")
                    .arg(QString::fromStdString(written.error().describe())));
            return false;
        }
        return true;
    };

    QObject::connect(buttons, &QDialogButtonBox::accepted, panel, [=, &defaults, &alerts] {
        passMessageTF->clear();
        const PlistValue* entry = settingValue(defaults, Setting::Password);
        // An entry of another type is not treated like a missing one, which would count as no
        // password. There is nothing to check the current password against, so the entry is left
        // as it is.
        if (entry && !entry->asString()) {
            passMessageTF->setText(PasswordPanels::tr(
                "The stored password cannot be read, so it cannot be changed here."));
            return;
        }
        // A missing entry and an empty string both mean that no password is set.
        const std::string current = entry ? *entry->asString() : std::string();
        if (!passwordMatches(oldPassTF->text().toStdString(), current)) {
            passMessageTF->setText(PasswordPanels::tr("Old password is wrong"));
            oldPassTF->selectAll();
            oldPassTF->setFocus();
            return;
        }
        // Compared before the test for empty text, so that filling in only one of the two fields
        // counts as a mismatch and not as a wish to remove the password.
        if (newPassTF->text() != newPassTF2->text()) {
            passMessageTF->setText(PasswordPanels::tr("New password is wrong"));
            newPassTF2->selectAll();
            newPassTF2->setFocus();
            return;
        }
        if (newPassTF->text().isEmpty()) {
            // No password is set and none is wanted: the panel closes without a write, and `done`
            // gets false.
            if (current.empty()) {
                finish(false);
                return;
            }
            Alert alert;
            alert.icon = QMessageBox::Warning;
            alert.title = PasswordPanels::tr("Remove the password?");
            alert.message =
                PasswordPanels::tr("Ledgora will then start without asking for a password.");
            alert.defaultButton = PasswordPanels::tr("Remove Password");
            alert.alternateButton = PasswordPanels::tr("Cancel");
            // The removal waits for the answer in this callback, and the handler itself returns
            // without touching the defaults. With any other button, or when the store fails, the
            // panel stays open.
            alerts.beginSheet(panel, alert, [=](int code) {
                if (code == kAlertDefaultReturn && stored(std::string())) {
                    finish(true);
                }
            });
            return;
        }
        // Hashing comes before the store, so a failure here leaves the old password in force.
        const std::optional<std::string> hash = hashNewPassword(newPassTF->text().toStdString());
        if (!hash) {
            passMessageTF->setText(
                PasswordPanels::tr("The password could not be hashed, so nothing changed."));
            return;
        }
        if (stored(*hash)) {
            finish(true);
        }
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, panel, [=] {
        clearFields();
        panel->reject();
    });
    if (done) {
        // finished follows accept and reject alike, so one connection covers every outcome. The
        // timer puts the call off to the event loop, and its lambda holds copies because the panel
        // may be deleted by then.
        QObject::connect(panel, &QDialog::finished, panel, [changed, done](int) {
            QTimer::singleShot(0, [changed, done] { done(*changed); });
        });
    }
    panel->open();
    oldPassTF->setFocus();
}

}  // namespace ledgora::ui
