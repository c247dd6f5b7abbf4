/*
 * Keeps a window's geometry as the opaque bytes Qt produces, under a key made from the frame name,
 * and hands them back to Qt to restore it.
 */
#include "ui/support/WindowFrame.h"

#include "store/UserDefaults.h"

#include <QByteArray>
#include <QWidget>

namespace ledgora::ui {

namespace {

std::string keyFor(const QString& name) {
    return "WindowFrame " + name.toStdString();
}

}  // namespace

bool WindowFrame::restore(QWidget& window) const {
    const PlistValue* stored = defaults_.object(keyFor(name_));
    const Bytes* data = stored ? stored->asData() : nullptr;
    // A missing entry, one that is not data and an empty one all count as no stored frame; the
    // window is then left untouched.
    if (!data || data->empty()) {
        return false;
    }
    const QByteArray geometry(reinterpret_cast<const char*>(data->data()),
                              static_cast<qsizetype>(data->size()));
    return window.restoreGeometry(geometry);
}

void WindowFrame::save(const QWidget& window) {
    const QByteArray geometry = window.saveGeometry();
    Bytes data(geometry.begin(), geometry.end());
    defaults_.set(keyFor(name_), PlistValue(std::move(data)));
}

}  // namespace ledgora::ui
