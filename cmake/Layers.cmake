# vantor_layer(NAME [DIRECTORIES dir...] [USES library...])
# A static library of every source below the directories (by default the current one). Includes start at the root.
function(vantor_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "DIRECTORIES;USES")
    if(NOT layer_DIRECTORIES)
        set(layer_DIRECTORIES ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    list(TRANSFORM layer_DIRECTORIES APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})

    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${layer_USES})
endfunction()
