#pragma once

#include <QSplitter>
#include <QString>

namespace ledgora {
class UserDefaults;
}

namespace ledgora::ui {

// A splitter that keeps the sizes of its widgets in the user defaults under a name of its own,
// one layout for each orientation. "Vertical" means vertical dividers, that is widgets side by
// side (Qt::Horizontal). A layout is the widgets' sizes along the split axis as text, "200 391".
// The state is stored when the application is about to quit and when the view is destroyed;
// the defaults must outlive the view.
class SavableSplitView : public QSplitter {
    Q_OBJECT

public:
    explicit SavableSplitView(UserDefaults& defaults, QWidget* parent = nullptr);
    ~SavableSplitView() override;

    // A non-empty name restores the state stored under it at once. With an empty name nothing
    // is stored or restored.
    void setAutosaveName(const QString& name);
    const QString& autosaveName() const { return autosaveName_; }

    // Remembers the layout of the orientation being left; the layout of the new orientation
    // is applied by the next restore only.
    void setVertical(bool vertical);
    bool isVertical() const { return orientation() == Qt::Horizontal; }

    QString splitViewPosition() const;
    // Ignored when the number of sizes differs from the number of widgets or a size but the
    // last exceeds the splitter's extent; the last widget takes whatever room is left.
    void setSplitViewPosition(const QString& position);
    void saveCurrentPosition();

    const QString& verticalPosition() const { return verticalPosition_; }
    const QString& horizontalPosition() const { return horizontalPosition_; }
    void setVerticalPosition(const QString& position) { verticalPosition_ = position; }
    void setHorizontalPosition(const QString& position) { horizontalPosition_ = position; }

    // Name + "_VerticalPosition", "_HorizontalPosition" (each only when known) and
    // "_IsVertical"; the caller synchronizes.
    void saveStatusToDefaults(UserDefaults& defaults);
    // Takes the entries that are present; the orientation changes through setVertical.
    void readStatusFromDefaults(const UserDefaults& defaults);
    // Reads the view's own defaults and applies the layout of the orientation now in force.
    void setStatusFromDefaults();
    // Writes the state to the view's own defaults and writes those to disk.
    void saveStatus();

private:
    void registerMyNotifications();

    UserDefaults& defaults_;
    QString autosaveName_;
    QString verticalPosition_;
    QString horizontalPosition_;
};

}  // namespace ledgora::ui
