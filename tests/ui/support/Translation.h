#pragma once

#include "store/Resources.h"

#include <QTranslator>

#include <memory>
#include <vector>

namespace ledgora::ui::test {

// Shows the app's texts in a language while it lives, with the tables the app itself loads for
// a user of that language (its own texts, and Qt's for standard buttons and dialogs); when it
// goes, the texts are back to what they were. Make it before the window under test is built:
// a built widget keeps the texts it was given.
//
//     const ScopedLanguage japanese(Language::Japanese);
//     QVERIFY(japanese.loaded());
//     AppFixture fixture;  // its windows now read in Japanese
class ScopedLanguage {
public:
    explicit ScopedLanguage(Language language);
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

    // Whether every table of the language was found in the build and installed.
    bool loaded() const { return loaded_; }

private:
    // Each removes itself from the application when destroyed.
    std::vector<std::unique_ptr<QTranslator>> translators_;
    bool loaded_ = false;
};

}  // namespace ledgora::ui::test
