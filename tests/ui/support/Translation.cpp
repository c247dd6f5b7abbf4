#include "support/Translation.h"

#include "ui/app/Translations.h"

#include <QCoreApplication>

namespace ledgora::ui::test {

ScopedLanguage::ScopedLanguage(Language language) : translators_(loadTranslators(language)) {
    // The app's own table, and for Japanese Qt's as well.
    const std::size_t expected = language == Language::Japanese ? 2 : 1;
    loaded_ = translators_.size() == expected;
    for (const std::unique_ptr<QTranslator>& translator : translators_) {
        QCoreApplication::installTranslator(translator.get());
    }
}

}  // namespace ledgora::ui::test
