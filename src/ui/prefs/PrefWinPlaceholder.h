#pragma once

#include "app/WindowHost.h"

#include <functional>
#include <memory>

class QLabel;
class QMainWindow;

namespace ledgora::ui {

// Stands in for the preferences window until it is built: says so, and on the first start
// tells the user that the account book starts with the default lists.
class PrefWinPlaceholder final : public PrefWindow {
public:
    explicit PrefWinPlaceholder(std::function<void(QMainWindow&)> installMenus);
    ~PrefWinPlaceholder() override;

    void showWindow() override;
    void setFirstSetting(bool firstSetting) override;

    QMainWindow& window() { return *window_; }

private:
    std::unique_ptr<QMainWindow> window_;
    QLabel* text_ = nullptr;
};

}  // namespace ledgora::ui
