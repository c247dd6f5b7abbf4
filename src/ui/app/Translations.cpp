#include "ui/app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ledgora::ui {

void installTranslations(QCoreApplication& app, Language language) {
    const QString code =
        language == Language::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
    // Every text is looked up by its key, so English needs its table as much as Japanese.
    auto* own = new QTranslator(&app);
    if (own->load(QStringLiteral(":/i18n/ledgora_") + code)) {
        QCoreApplication::installTranslator(own);
    }
    if (language == Language::Japanese) {
        auto* qt = new QTranslator(&app);
        if (qt->load(QStringLiteral("qtbase_ja"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt);
        }
    }
}

}  // namespace ledgora::ui
