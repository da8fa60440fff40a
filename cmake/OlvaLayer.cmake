include(${CMAKE_CURRENT_LIST_DIR}/OlvaGTestSuites.cmake)

# olva_layer(<target> [DEPS <targets>...] [EXCLUDE <regex>])
# Builds every .cpp below the calling folder (but those matching EXCLUDE) into one static library.
# The project root is the include root, so headers are included as "platform/rtl/Format.h".
function(olva_layer target)
    cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    if(sources)
        add_library(${target} STATIC ${sources})
        set(scope PUBLIC)
    else()
        add_library(${target} INTERFACE) # headers only, so far
        set(scope INTERFACE)
    endif()
    target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} ${scope} ${ARG_DEPS} Threads::Threads)
endfunction()

# olva_test_paths(<test-executable> <data folder>)
# Gives the executable's sources OLVA_TEST_DATA_DIR and OLVA_TEST_OUT_DIR, resolved at run time from paths
# relative to the source tree (tests/support/TestPaths.h), so that no absolute path is compiled in.
function(olva_test_paths exe dataFolder)
    file(RELATIVE_PATH data ${PROJECT_SOURCE_DIR} ${dataFolder})
    target_compile_definitions(${exe} PRIVATE "OLVA_TEST_DATA_DIR=OlvaTestSourcePath(\"${data}\")"
                                              "OLVA_TEST_OUT_DIR=OlvaTestOutputPath()")
    target_compile_options(${exe} PRIVATE -include tests/support/TestPaths.h)
endfunction()

# olva_layer_tests(<layer-target> <folder>)
# One GoogleTest executable per layer from every .cpp in <folder>, run as one CTest entry per test suite
# ("<layer-target>.<suite>", see OlvaGTestSuites.cmake). A folder that brings its own main()
# (a file named test_main.cpp) links plain gtest, otherwise the project's test main (tests/support).
function(olva_layer_tests layer folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    set(exe ${layer}_tests)
    add_executable(${exe} ${sources})
    if(EXISTS ${folder}/test_main.cpp)
        target_link_libraries(${exe} PRIVATE ${layer} GTest::gtest GTest::gmock)
    else()
        target_link_libraries(${exe} PRIVATE ${layer} olva_test_main GTest::gmock)
    endif()
    olva_test_paths(${exe} ${folder}/data)
    if(EXISTS ${folder}/resources.cmake)
        set(OLVA_TEST_EXE ${exe})
        include(${folder}/resources.cmake)
    endif()
    olva_gtest_suites(${layer} ${exe})
endfunction()

# olva_fuzz_replay(<name> <fuzz source> <library> <folder>...)
# Outside fuzzing builds, a fuzz target's entry point linked with a plain main that feeds it every file of
# the folders (its seeds and the findings kept as regressions), run by CTest as fuzz_replay_<name>.
function(olva_fuzz_replay name source library)
    set(exe fuzz_replay_${name})
    add_executable(${exe} ${source} ${PROJECT_SOURCE_DIR}/tests/support/FuzzReplayMain.cpp)
    # The main asks whether the target defines its weak initialiser; beside the definition in one unity
    # file the compiler knows it does and calls the question pointless (-Waddress).
    set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/FuzzReplayMain.cpp PROPERTIES
                                SKIP_UNITY_BUILD_INCLUSION ON)
    target_link_libraries(${exe} PRIVATE ${library})
    set(folders "")
    foreach(folder IN LISTS ARGN)
        if(EXISTS ${folder})
            list(APPEND folders ${folder})
        endif()
    endforeach()
    add_test(NAME ${exe} COMMAND ${exe} ${folders})
    math(EXPR timeout "300 * ${OLVA_TEST_TIMEOUT_SCALE}")
    set_tests_properties(${exe} PROPERTIES ENVIRONMENT "${OLVA_TEST_ENVIRONMENT}" TIMEOUT ${timeout})
endfunction()
