# Warning and sanitizer flags shared by every Ledgora target.
add_library(ledgora_options INTERFACE)
target_compile_options(ledgora_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wold-style-cast -Woverloaded-virtual)
if(LEDGORA_WERROR)
    target_compile_options(ledgora_options INTERFACE -Werror)
endif()
if(LEDGORA_SANITIZE)
    target_compile_options(ledgora_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(ledgora_options INTERFACE -fsanitize=address,undefined)
endif()
