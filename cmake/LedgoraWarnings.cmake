# Warning and sanitizer flags shared by every Ledgora target.
add_library(ledgora_options INTERFACE)
target_compile_options(ledgora_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wold-style-cast -Woverloaded-virtual)
# GCC 12 at -O3 reports overlapping copies inside std::string's operator+ that cannot happen
# (a known false positive of -Wrestrict in that release).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(ledgora_options INTERFACE -Wno-restrict)
endif()
if(LEDGORA_WERROR)
    target_compile_options(ledgora_options INTERFACE -Werror)
endif()
if(LEDGORA_SANITIZE)
    target_compile_options(ledgora_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(ledgora_options INTERFACE -fsanitize=address,undefined)
endif()
if(LEDGORA_THREAD_SANITIZE)
    if(LEDGORA_SANITIZE)
        message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
    endif()
    target_compile_options(ledgora_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(ledgora_options INTERFACE -fsanitize=thread)
endif()
