# ledgora_embed_files(<target> <namespace> <name>=<file>...)
# Compiles the given files into <target> as byte arrays, reachable through
# `std::string_view <namespace>::<name>()`. Resources travel inside the binaries,
# so the command line and the tests need no installed data.
function(ledgora_embed_files target ns)
    set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.cpp")
    set(inputs "")
    set(entries "")
    foreach(pair IN LISTS ARGN)
        string(REPLACE "=" ";" parts "${pair}")
        list(GET parts 0 name)
        list(GET parts 1 file)
        get_filename_component(file "${file}" ABSOLUTE)
        list(APPEND inputs "${file}")
        list(APPEND entries "${name}=${file}")
    endforeach()
    add_custom_command(
        OUTPUT "${out}"
        COMMAND ${CMAKE_COMMAND} "-DOUT=${out}" "-DNS=${ns}" "-DENTRIES=${entries}"
                -P "${PROJECT_SOURCE_DIR}/cmake/LedgoraEmbedScript.cmake"
        DEPENDS ${inputs} "${PROJECT_SOURCE_DIR}/cmake/LedgoraEmbedScript.cmake"
        VERBATIM)
    target_sources(${target} PRIVATE "${out}")
endfunction()
