# cmake -D EXECUTABLE=<test program> -D OUTPUT=<file> -P OlvaListGTestSuites.cmake
# Writes the program's test suites to OUTPUT as `set(OLVA_GTEST_SUITES ...)`, each suite once by its own
# name: "Cases/Sizes" (a parameterised suite's instance) and "Sizes/0" (a typed suite's) are "Sizes".
# The file is left alone when the list has not changed.
execute_process(COMMAND ${EXECUTABLE} --gtest_list_tests
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result})")
endif()
# Brackets and semicolons in a test's printed parameter ("[0, 100)") would join or split CMake's list
# items; only the suite lines matter, and they hold neither.
string(REGEX REPLACE "[][;]" "_" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
    # Suite lines begin in the first column and end in "." (a comment on the type may follow).
    if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
        set(suite "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "/[0-9]+$" "" suite "${suite}")
        string(REGEX REPLACE "^[^/]+/" "" suite "${suite}")
        list(APPEND suites "${suite}")
    endif()
endforeach()
list(REMOVE_DUPLICATES suites)
if(NOT suites)
    message(FATAL_ERROR "${EXECUTABLE} lists no test suites")
endif()
set(content "set(OLVA_GTEST_SUITES \"${suites}\")\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" before)
    if(before STREQUAL content)
        return()
    endif()
endif()
file(WRITE "${OUTPUT}" "${content}")
