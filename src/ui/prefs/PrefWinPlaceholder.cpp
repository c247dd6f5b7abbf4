/*
 * Puts up a small window with a message and a Close button in place of real preferences. The
 * object owns the window for its whole life, so closing only hides it and showWindow can bring the
 * same one back.
 */
#include "ui/prefs/PrefWinPlaceholder.h"

#include "ui/support/Texts.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora::ui {

PrefWinPlaceholder::PrefWinPlaceholder(std::function<void(QMainWindow&)> installMenus)
    : window_(std::make_unique<QMainWindow>()) {
    window_->setObjectName(QStringLiteral("PrefWindow"));
    window_->setWindowTitle(texts::PreferencesWindow::tr("Ledgora - Preferences"));
    auto* central = new QWidget(window_.get());
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(18, 16, 18, 16);
    text_ = new QLabel(central);
    text_->setWordWrap(true);
    text_->setText(texts::PreferencesWindow::tr("The preferences window is not built yet."));
    auto* close = new QPushButton(texts::PreferencesWindow::tr("Close"), central);
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, window_.get(), &QWidget::close);
    layout->addWidget(text_);
    layout->addStretch(1);
    layout->addWidget(close, 0, Qt::AlignRight);
    window_->setCentralWidget(central);
    window_->resize(420, 180);
    // Runs last, so the callback receives a window that already has its content and size; an empty
    // callback is skipped.
    if (installMenus) {
        installMenus(*window_);
    }
}

// Defined here because the unique_ptr needs the complete QMainWindow type to delete it, and the
// header only declares that class.
PrefWinPlaceholder::~PrefWinPlaceholder() = default;

void PrefWinPlaceholder::showWindow() {
    window_->show();
    // Showing has no effect on a window that is already visible, so it is also brought to the
    // front.
    window_->raise();
    window_->activateWindow();
}

void PrefWinPlaceholder::setFirstSetting(bool firstSetting) {
    // False leaves the text alone, so a welcome set earlier stays.
    if (!firstSetting) {
        return;
    }
    text_->setText(texts::PreferencesWindow::tr(
        "Welcome to Ledgora. Your account book starts with the default categories and payment "
        "methods. The preferences window, where you will change them, is not built yet."));
}

}  // namespace ledgora::ui
