/*
 * Lets a splitter remember its pane sizes and orientation in the user defaults under an autosave
 * name. Setting the name reads the stored state and applies it; quitting the application or
 * destroying the view writes it back. A position is a string of pane sizes parted by spaces, such
 * as "300 500", and one is kept for each orientation. Without an autosave name the defaults are
 * neither read nor written.
 */
#include "ui/support/SavableSplitView.h"

#include "store/UserDefaults.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace ledgora::ui {

namespace {

std::string keyFor(const QString& name, const char* suffix) {
    return name.toStdString() + suffix;
}

// The leading decimal number of a piece, 0 when there is none and saturated when it is too
// long: a stored layout may have been edited by hand.
std::int64_t integerValue(const QString& piece) {
    const QByteArray bytes = piece.trimmed().toUtf8();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    // from_chars accepts a minus sign but not a plus, so the plus is skipped here. "+12px" gives
    // 12, "abc" gives 0.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    int value = 0;
    const auto [next, error] = std::from_chars(begin, end, value);
    if (error == std::errc::result_out_of_range) {
        return *begin == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return error == std::errc() ? value : 0;
}

int clampedSize(std::int64_t size) {
    return static_cast<int>(std::clamp<std::int64_t>(size, 0, std::numeric_limits<int>::max()));
}

}  // namespace

SavableSplitView::SavableSplitView(UserDefaults& defaults, QWidget* parent)
    : QSplitter(parent), defaults_(defaults) {
    registerMyNotifications();
}

SavableSplitView::~SavableSplitView() {
    // The panes still exist here, as the base class deletes its children later, so their sizes can
    // be measured. The defaults must outlive the view.
    saveStatus();
}

void SavableSplitView::registerMyNotifications() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, &SavableSplitView::saveStatus);
    }
}

void SavableSplitView::setAutosaveName(const QString& name) {
    // Set the name after adding the panes: a stored position is applied only when its number of
    // sizes matches the number of panes.
    autosaveName_ = name;
    if (!autosaveName_.isEmpty()) {
        setStatusFromDefaults();
    }
}

void SavableSplitView::setVertical(bool vertical) {
    // Must come before the turn, because sizes are measured along the current orientation and
    // stored under it.
    saveCurrentPosition();
    // Vertical refers to the dividers: upright dividers have the panes side by side, which Qt
    // calls horizontal.
    setOrientation(vertical ? Qt::Horizontal : Qt::Vertical);
}

QString SavableSplitView::splitViewPosition() const {
    QStringList sizes;
    for (int i = 0; i < count(); ++i) {
        const QRect frame = widget(i)->geometry();
        sizes.append(QString::number(isVertical() ? frame.width() : frame.height()));
    }
    return sizes.join(QLatin1Char(' '));
}

void SavableSplitView::setSplitViewPosition(const QString& position) {
    if (position.isEmpty()) {
        return;
    }
    const QStringList pieces = position.split(QLatin1Char(' '));
    if (pieces.size() != count()) {
        return;
    }
    // The contents rectangle is the room QSplitter lays its widgets out in; without a frame it
    // is the whole view.
    const QRect room = contentsRect();
    const std::int64_t extent = isVertical() ? room.width() : room.height();
    QList<std::int64_t> values;
    for (const QString& piece : pieces) {
        values.append(integerValue(piece));
    }
    // The last size is left out of the check because it is worked out anew below. Splitting a
    // string yields at least one piece, so end() - 1 is valid.
    if (std::any_of(values.begin(), values.end() - 1,
                    [extent](std::int64_t value) { return value > extent; })) {
        return;
    }

    // Sizes that fill the extent exactly, so QSplitter places every widget at the offset the
    // layout gives it and has nothing to redistribute.
    const std::int64_t divider = handleWidth();
    // The last pane takes what the others and the dividers leave. With an extent of 805, a divider
    // of 5 and "300 400", the offset reaches 305 and the last pane gets 500, not 400. If the
    // others already use up the room, it gets 0.
    QList<int> sizes;
    std::int64_t offset = 0;
    for (qsizetype i = 0; i + 1 < values.size(); ++i) {
        sizes.append(clampedSize(values[i]));
        offset += divider + values[i];
    }
    sizes.append(clampedSize(extent - offset));
    setSizes(sizes);
    update();
}

void SavableSplitView::saveCurrentPosition() {
    (isVertical() ? verticalPosition_ : horizontalPosition_) = splitViewPosition();
}

void SavableSplitView::saveStatusToDefaults(UserDefaults& defaults) {
    if (autosaveName_.isEmpty()) {
        return;
    }
    saveCurrentPosition();
    // An empty position means that orientation has no sizes yet; whatever the defaults hold for it
    // is left as it is.
    if (!verticalPosition_.isEmpty()) {
        defaults.set(keyFor(autosaveName_, "_VerticalPosition"), verticalPosition_.toStdString());
    }
    if (!horizontalPosition_.isEmpty()) {
        defaults.set(keyFor(autosaveName_, "_HorizontalPosition"),
                     horizontalPosition_.toStdString());
    }
    defaults.set(keyFor(autosaveName_, "_IsVertical"), isVertical());
}

void SavableSplitView::readStatusFromDefaults(const UserDefaults& defaults) {
    if (autosaveName_.isEmpty()) {
        return;
    }
    const std::string isVerticalKey = keyFor(autosaveName_, "_IsVertical");
    if (defaults.contains(isVerticalKey)) {
        // Has to run before the positions are read: setVertical stores the current sizes in one of
        // the two members, which would overwrite a position just loaded.
        setVertical(defaults.boolForKey(isVerticalKey));
    }
    const auto readPosition = [&](const char* suffix, QString& position) {
        const PlistValue* stored = defaults.object(keyFor(autosaveName_, suffix));
        // A missing entry or one that is not a string leaves the position unchanged.
        if (const std::string* text = stored ? stored->asString() : nullptr) {
            position = QString::fromStdString(*text);
        }
    };
    readPosition("_VerticalPosition", verticalPosition_);
    readPosition("_HorizontalPosition", horizontalPosition_);
}

void SavableSplitView::setStatusFromDefaults() {
    if (autosaveName_.isEmpty()) {
        return;
    }
    readStatusFromDefaults(defaults_);
    setSplitViewPosition(isVertical() ? verticalPosition_ : horizontalPosition_);
}

void SavableSplitView::saveStatus() {
    if (autosaveName_.isEmpty()) {
        return;
    }
    saveStatusToDefaults(defaults_);
    // A failed write is only logged, so the caller does not learn of it.
    if (Status written = defaults_.synchronize(); !written) {
        qWarning("%s", written.error().describe().c_str());
    }
}

}  // namespace ledgora::ui
