# How a folder becomes a target. Each function takes the sources of the calling folder.

# Everything that belongs in the program folder.
add_custom_target(program_folder ALL)

# The .cpp and .h files of this folder and of the named subfolders, without the program entry main.cpp.
function(varnel_folder_sources result)
    set(sources)
    foreach(folder . ${ARGN})
        file(GLOB found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
        list(APPEND sources ${found})
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# varnel_library(<name> [FOLDERS <subfolder>...] [USES <target>...])
function(varnel_library name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;USES" ${ARGN})
    varnel_folder_sources(sources ${ARG_FOLDERS})
    add_library(${name} STATIC ${sources})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
    target_link_libraries(${name} PUBLIC ${ARG_USES})
endfunction()

# Puts a version into a program or shared library, where the update check reads it without running the file.
function(varnel_stamp_version target version)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/version_stamp.cpp)
    target_compile_definitions(${target} PRIVATE VARNEL_FILE_VERSION="${version}")
endfunction()

# varnel_program(<name> [VERSION <a.b.c.d>] USES <target>...): this folder's main.cpp as a program of the program
# folder. Without a version of its own it has the suite's.
function(varnel_program name)
    cmake_parse_arguments(ARG "" "VERSION" "USES" ${ARGN})
    if(NOT ARG_VERSION)
        set(ARG_VERSION ${PROJECT_VERSION})
    endif()
    add_executable(${name} main.cpp)
    varnel_stamp_version(${name} ${ARG_VERSION})
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VARNEL_PROGRAM_FOLDER})
    add_dependencies(program_folder ${name})
endfunction()

# varnel_ship(<target> <file>...): copies files into the program folder.
function(varnel_ship name)
    set(copies)
    foreach(file ${ARGN})
        get_filename_component(source ${file} ABSOLUTE)
        get_filename_component(fileName ${file} NAME)
        set(copy ${VARNEL_PROGRAM_FOLDER}/${fileName})
        add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy} DEPENDS ${source})
        list(APPEND copies ${copy})
    endforeach()
    add_custom_target(${name} DEPENDS ${copies})
    add_dependencies(program_folder ${name})
endfunction()

# varnel_tests(<label> [GUI] [USES <target>...] [NEEDS <target>...]): the program <label>_tests. GUI tests get an
# application object and are left out when VARNEL_GUI is off. NEEDS names programs and files that the tests run or read.
function(varnel_tests label)
    cmake_parse_arguments(ARG "GUI" "" "USES;NEEDS" ${ARGN})
    if(ARG_GUI AND NOT VARNEL_GUI)
        return()
    endif()
    varnel_folder_sources(sources)
    add_executable(${label}_tests ${sources})
    if(ARG_GUI)
        target_link_libraries(${label}_tests PRIVATE ${ARG_USES} gui_test_support)
    else()
        target_link_libraries(${label}_tests PRIVATE ${ARG_USES} test_support GTest::gmock_main)
    endif()
    if(ARG_NEEDS)
        add_dependencies(${label}_tests ${ARG_NEEDS})
    endif()
    set_target_properties(${label}_tests PROPERTIES INSTALL_RPATH ${VARNEL_PROGRAM_FOLDER})
    string(REGEX REPLACE "_ui$" "" folderLabel ${label})
    gtest_discover_tests(${label}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES LABELS ${folderLabel} TIMEOUT 300)
endfunction()

# varnel_benchmark(<name> [USES <target>...] [NEEDS <target>...]): <name>_bench.cpp as the program bench/<name>_bench.
function(varnel_benchmark name)
    cmake_parse_arguments(ARG "" "" "USES;NEEDS" ${ARGN})
    add_executable(${name}_bench ${name}_bench.cpp)
    target_link_libraries(${name}_bench PRIVATE ${ARG_USES} test_support benchmark::benchmark_main)
    if(ARG_NEEDS)
        add_dependencies(${name}_bench ${ARG_NEEDS})
    endif()
    set_target_properties(${name}_bench PROPERTIES INSTALL_RPATH ${VARNEL_PROGRAM_FOLDER})
endfunction()
