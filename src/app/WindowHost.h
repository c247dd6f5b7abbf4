#pragma once

#include "model/PaymentData.h"

#include <functional>
#include <memory>
#include <string>

namespace ledgora {

class KController;

// The windows as the application controller sees them. The desktop app implements these
// with its window controllers; the command line and the tests run without windows, or with
// fakes that record what the controller asked.
class InputWindow {
public:
    virtual ~InputWindow() = default;
    virtual void showWindow() = 0;
    virtual bool isVisible() const = 0;
    virtual void setDate(int year, int month, int day) = 0;
    // False while the window holds rows that would be lost by quitting.
    virtual bool canTerminateApp() = 0;
    // Asks the user about those rows; the window terminates the application itself after.
    virtual void confirmInputDataBeforeTerminate() = 0;
    // Edited lists of names were put in force with these maps (old index -> new index, only
    // the indices that change): the rows being typed follow them when the window takes the
    // new lists, at the ListPreferenceHasUpdated that announces them.
    virtual void listsConverted(const ConversionMap& categoryMap, const ConversionMap& paywayMap) {
        static_cast<void>(categoryMap);
        static_cast<void>(paywayMap);
    }
};

class ListWindow {
public:
    virtual ~ListWindow() = default;
    virtual void showWindow() = 0;
    virtual bool isVisible() const = 0;
    virtual void bringToFront() = 0;
    virtual int year() const = 0;
    virtual int month() const = 0;
    virtual void clearExtractKey() = 0;
    virtual void showListOfYear(int year, int month) = 0;
    virtual void showDataOfCategory(int category) = 0;
    virtual void showDataOfPayway(int payway) = 0;
    // Commits what the user is typing, before the months are saved.
    virtual void saveData() = 0;
};

class GraphWindow {
public:
    virtual ~GraphWindow() = default;
    virtual void showWindow() = 0;
    virtual void setTargetYear(int year, int month) = 0;
};

class BalanceWindow {
public:
    virtual ~BalanceWindow() = default;
    virtual void showWindow() = 0;
    virtual void showDataOfYear(int year, int month) = 0;
};

class PrefWindow {
public:
    virtual ~PrefWindow() = default;
    virtual void showWindow() = 0;
    virtual void setFirstSetting(bool firstSetting) = 0;
};

// Makes the windows on first use and reaches the application itself. Every factory method
// may answer null, when the host has no such window.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual std::unique_ptr<InputWindow> makeInputWindow(KController&) { return nullptr; }
    virtual std::unique_ptr<ListWindow> makeListWindow(KController&) { return nullptr; }
    virtual std::unique_ptr<GraphWindow> makeGraphWindow(KController&) { return nullptr; }
    virtual std::unique_ptr<BalanceWindow> makeBalanceWindow(KController&) { return nullptr; }
    virtual std::unique_ptr<PrefWindow> makePrefWindow(KController&) { return nullptr; }

    // Asks for the password whose hash is `storedHash`; calls exactly one of the two
    // functions, once the user has answered.
    virtual void runConfirmPassPanel(const std::string& storedHash, std::function<void()> confirmed,
                                     std::function<void()> canceled) = 0;
    // Asks the application to terminate.
    virtual void terminate() = 0;
    // Shows a problem the user should know of (a month file that cannot be read or written).
    virtual void showError(const std::string& message) = 0;
    // Asks whether the account book in `folder` (where a month file the desktop asked to
    // open lies) should become the data folder; calls `answer` once. Without a way to ask:
    // no.
    virtual void askToOpenFolder(const std::string& folder, std::function<void(bool)> answer) {
        (void)folder;
        answer(false);
    }
};

}  // namespace ledgora
