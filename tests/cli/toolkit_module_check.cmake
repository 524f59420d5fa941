# The chart tool's module as the program sees it: its one entry point exported, and no Qt library
# beyond Core and Gui among those it loads.
# Usage: cmake -DMODULE=... -DNM=... -DREADELF=... -P toolkit_module_check.cmake
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${MODULE}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm could not read ${MODULE}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(exported "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE " .*" "" name "${line}")
    list(APPEND exported ${name})
endforeach()
if(NOT exported STREQUAL "quilvane_chart_toolkit")
    message(FATAL_ERROR "the module exports more than its entry point: ${exported}")
endif()

execute_process(COMMAND ${READELF} -d ${MODULE} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf could not read ${MODULE}")
endif()
string(REGEX MATCHALL "Shared library: \\[libQt6[A-Za-z]+" qt "${dynamic}")
list(TRANSFORM qt REPLACE "Shared library: \\[libQt6" "")
list(SORT qt)
if(NOT qt STREQUAL "Core;Gui")
    message(FATAL_ERROR "the module loads Qt libraries beyond Core and Gui: ${qt}")
endif()
message(STATUS "exports quilvane_chart_toolkit alone; Qt libraries: ${qt}")
