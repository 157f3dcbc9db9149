# Prints the test programs of a CTest listing, one a line, each once.
#   ctest --test-dir build/default --show-only=json-v1 > listing.json
#   cmake -D LISTING=listing.json -P tests/TestPrograms.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED LISTING)
  message(FATAL_ERROR "usage: cmake -D LISTING=<ctest --show-only=json-v1 output> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
file(READ "${LISTING}" listing)
string(JSON count LENGTH "${listing}" tests)
set(programs "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON program GET "${listing}" tests ${index} command 0)
    list(APPEND programs "${program}")
  endforeach()
endif()
list(REMOVE_DUPLICATES programs)
foreach(program IN LISTS programs)
  # message() writes to standard error; the list goes to standard output.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${program}")
endforeach()
