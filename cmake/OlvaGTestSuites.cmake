# olva_gtest_suites(<name> <executable> [TIMEOUT <seconds>])
# Runs a GoogleTest executable as one CTest entry per test suite, "<name>.<suite>" (the instances of a
# parameterised or typed suite together), so that the suites of a long program run side by side on the
# cores and each ends well inside its time limit. The suites come from the built executable's own list
# (in JSON, after every link; see OlvaListGTestSuites.cmake), so a new suite needs no CMake edit; before
# the first build there is one entry that says so. Every entry carries the label <name>: `ctest -L <name>` runs them all.
set(OLVA_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/OlvaListGTestSuites.cmake)

function(olva_gtest_suites name exe)
    cmake_parse_arguments(ARG "" "TIMEOUT" "" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 900)
    endif()
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${OLVA_TEST_TIMEOUT_SCALE}")
    set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
    set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake)
    # The list is asked for in the tests' environment: under the sanitizers, with their settings.
    add_custom_command(TARGET ${exe} POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E env ${OLVA_TEST_ENVIRONMENT} ${CMAKE_COMMAND}
                               -D EXECUTABLE=$<TARGET_FILE:${exe}> -D OUTPUT=${suites_file}
                               -P ${OLVA_GTEST_SUITES_SCRIPT}
                       BYPRODUCTS ${suites_file}
                       COMMENT "Listing the test suites of ${exe}"
                       VERBATIM)
    # Read by CTest itself: the entries of the suites listed at the last build. The environment stays a
    # list (one variable each) inside its quotes.
    set(environment "${OLVA_TEST_ENVIRONMENT}")
    file(GENERATE OUTPUT ${tests_file} CONTENT
"if(EXISTS \"${suites_file}\")
    include(\"${suites_file}\")
    foreach(suite IN LISTS OLVA_GTEST_SUITES)
        add_test(\"${name}.\${suite}\" \"$<TARGET_FILE:${exe}>\" --gtest_brief=1
                 \"--gtest_filter=\${suite}.*:*/\${suite}.*:\${suite}/*:*/\${suite}/*\")
        set_tests_properties(\"${name}.\${suite}\" PROPERTIES ENVIRONMENT \"${environment}\"
                             TIMEOUT ${ARG_TIMEOUT} LABELS ${name})
    endforeach()
else()
    add_test(\"${name}_NOT_BUILT\" \"${name}_NOT_BUILT\")
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${tests_file})
endfunction()
