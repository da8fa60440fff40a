# cmake -D LISTER=<lister script> -D EXECUTABLE=<stand-in program> -D OUTPUT=<file> -P CheckSuiteList.cmake
# Runs the suite lister on the stand-in program and fails unless it lists exactly the stand-in's suites.
file(REMOVE "${OUTPUT}")
execute_process(COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=${EXECUTABLE} -D OUTPUT=${OUTPUT} -P ${LISTER}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the lister failed (${result})")
endif()
include("${OUTPUT}")
set(listed "${OLVA_GTEST_SUITES}")
list(SORT listed)
set(expected AfterTheBackslash Last MorePrintouts Printouts Typed)
if(NOT "${listed}" STREQUAL "${expected}")
    message(FATAL_ERROR "listed: \"${listed}\"\nexpected: \"${expected}\"")
endif()
message(STATUS "listed: ${OLVA_GTEST_SUITES}")
