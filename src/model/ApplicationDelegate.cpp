/*
 * Keeps the shared delegate pointer and routes console lines through it or to standard error.
 */
#include "model/ApplicationDelegate.h"

#include <cstdio>

namespace ledgora {

namespace {
ApplicationDelegate* gDelegate = nullptr;
}

ApplicationDelegate* applicationDelegate() {
    return gDelegate;
}

void setApplicationDelegate(ApplicationDelegate* delegate) {
    gDelegate = delegate;
}

void consoleLog(std::string_view line) {
    if (gDelegate) {
        gDelegate->consoleLog(line);
        return;
    }
    // The length is passed because a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace ledgora
