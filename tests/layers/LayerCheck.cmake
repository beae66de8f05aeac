# The layers point one way: core <- editor <- plug-in formats. From the compiler's own dependency files,
# this fails when a source of the core library or of the renderer includes a header of the editor side,
# directly or through other headers, and when the renderer or the core tests link the editor library.
#   cmake -DBINARY_DIR=... -P LayerCheck.cmake
# The dependency files name our headers relative to the build folder ("../../src/editor/Colours.h").
set(editor_side "/src/editor/" "/src/plugin/" "/exl/exl_gui/" "/vdm/vdm_ui/")
set(failures "")

foreach(object_dir "src/CMakeFiles/corvane_core.dir" "tools/corvane-render/CMakeFiles/corvane-render.dir")
    file(GLOB_RECURSE depfiles "${BINARY_DIR}/${object_dir}/*.o.d")
    if(NOT depfiles)
        message(FATAL_ERROR "no dependency files under ${BINARY_DIR}/${object_dir}: build first")
    endif()
    foreach(depfile IN LISTS depfiles)
        file(READ "${depfile}" dependencies)
        foreach(prefix IN LISTS editor_side)
            string(FIND "${dependencies}" "${prefix}" found)
            if(NOT found EQUAL -1)
                string(SUBSTRING "${dependencies}" ${found} 160 excerpt)
                string(REGEX REPLACE "[ \\\n].*" "" header "${excerpt}")
                list(APPEND failures "${depfile} includes ${header}")
            endif()
        endforeach()
    endforeach()
endforeach()

foreach(target_dir "tools/corvane-render/CMakeFiles/corvane-render.dir" "tests/CMakeFiles/corvane_tests.dir")
    get_filename_component(target "${target_dir}" NAME_WE)
    file(READ "${BINARY_DIR}/${target_dir}/link.txt" link_line)
    foreach(library corvane_editor corvane_plugin_entry)
        string(FIND "${link_line}" "lib${library}.a" found)
        if(NOT found EQUAL -1)
            list(APPEND failures "${target} links ${library}")
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "editor code reached by the core side:\n  ${text}")
endif()
message(STATUS "core, renderer and core tests: no editor header included, no editor library linked")
