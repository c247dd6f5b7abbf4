#pragma once

#include <QCoreApplication>

namespace ledgora::ui {

// The default text table: every text the windows show is looked up here by its key, so one
// key reads the same in every window. Keys that are plain English are their own English text.
class Localizable {
    Q_DECLARE_TR_FUNCTIONS(Localizable)
};

// The texts of the password panels.
class PasswordPanels {
    Q_DECLARE_TR_FUNCTIONS(PasswordPanels)
};

}  // namespace ledgora::ui
