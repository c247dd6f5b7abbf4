/*
 * Loads the translation tables for a language and hands them to the application, keeping just
 * those that loaded.
 */
#include "ui/app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace ledgora::ui {

std::vector<std::unique_ptr<QTranslator>> loadTranslators(Language language) {
    const QString code =
        language == Language::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
    std::vector<std::unique_ptr<QTranslator>> loaded;
    // The sources are English; the English table adds only its plural forms.
    auto own = std::make_unique<QTranslator>();
    if (own->load(QStringLiteral(":/i18n/ledgora_") + code)) {
        loaded.push_back(std::move(own));
    }
    // Qt's own texts are English in its sources, so only Japanese needs a table for them.
    if (language == Language::Japanese) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_ja"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            loaded.push_back(std::move(qt));
        }
    }
    return loaded;
}

void installTranslations(QCoreApplication& app, Language language) {
    for (std::unique_ptr<QTranslator>& translator : loadTranslators(language)) {
        // Installing a translator does not pass on its ownership: the application becomes the
        // parent first, then the unique_ptr lets go, and the table lives as long as the app.
        translator->setParent(&app);
        QCoreApplication::installTranslator(translator.release());
    }
}

}  // namespace ledgora::ui
