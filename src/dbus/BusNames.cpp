/*
 * Derives a bus name from a folder, so that separate processes reach the same one independently.
 */
#include "dbus/BusNames.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace ledgora::dbus {

QString busNameForFolder(const QString& folder) {
    // Symbolic links are resolved here; the result is empty for a folder that does not exist,
    // hence the absolute path as fallback.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(
        (canonical.isEmpty() ? QFileInfo(folder).absoluteFilePath() : canonical).toUtf8(),
        QCryptographicHash::Sha256);
    return QLatin1String(kApplicationId) + QStringLiteral(".Folder_") +
           QString::fromLatin1(hash.toHex().left(24));
}

}  // namespace ledgora::dbus
