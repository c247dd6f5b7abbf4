#pragma once

#include "app/ImportStatement.h"

#include <QString>

namespace ledgora::ui {

// Why a line of a statement could not be read, in the user's language (the engine's reason
// is English).
QString unreadableReasonText(const UnreadableLine& line);

}  // namespace ledgora::ui
