#pragma once

#include "store/Resources.h"

#include <QTranslator>

#include <memory>
#include <vector>

class QCoreApplication;

namespace ledgora::ui {

// The tables that show the app in `language`: the app's own texts and, for Japanese, Qt's own
// for its standard dialogs and buttons. A table missing from the build is left out.
std::vector<std::unique_ptr<QTranslator>> loadTranslators(Language language);

// Loads the app's texts in `language`, and Qt's own for its standard dialogs, for the app's life.
void installTranslations(QCoreApplication& app, Language language);

}  // namespace ledgora::ui
