#pragma once

#include "store/Resources.h"

class QCoreApplication;

namespace ledgora::ui {

// Loads the app's texts in `language`, and Qt's own for its standard dialogs.
void installTranslations(QCoreApplication& app, Language language);

}  // namespace ledgora::ui
