# cmake -D EXECUTABLE=<test program> -D OUTPUT=<file> -P OlvaListGTestSuites.cmake
# Writes the program's test suites to OUTPUT as `set(OLVA_GTEST_SUITES ...)`, each suite once by its own
# name: "Cases/Sizes" (a parameterised suite's instance) and "Sizes/0" (a typed suite's) are "Sizes".
# The file is left alone when the list has not changed.
#
# The suites are read from the program's list in JSON, not from its printed list: a test's printed
# parameter may hold anything (a trailing backslash, brackets, quotes, semicolons, what looks like a
# line of its own), and in the printed list it could pass for a suite or swallow the next one.
set(listing_file "${OUTPUT}.json")
file(REMOVE "${listing_file}")
execute_process(COMMAND ${EXECUTABLE} --gtest_list_tests "--gtest_output=json:${listing_file}"
                OUTPUT_QUIET
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result})")
endif()
if(NOT EXISTS "${listing_file}")
    message(FATAL_ERROR "${EXECUTABLE} wrote no list of its tests to ${listing_file}")
endif()
file(READ "${listing_file}" listing)
file(REMOVE "${listing_file}")
string(JSON count ERROR_VARIABLE error LENGTH "${listing}" testsuites)
if(error)
    message(FATAL_ERROR "${EXECUTABLE}'s list of tests cannot be read: ${error}")
endif()
set(suites "")
if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON suite GET "${listing}" testsuites ${index} name)
        string(REGEX REPLACE "/[0-9]+$" "" suite "${suite}")
        string(REGEX REPLACE "^[^/]+/" "" suite "${suite}")
        # Only a name made for a filter can be selected by one: anything else is a listing gone wrong.
        if(NOT suite MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
            message(FATAL_ERROR "${EXECUTABLE} lists a suite named \"${suite}\"")
        endif()
        list(APPEND suites "${suite}")
    endforeach()
endif()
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
