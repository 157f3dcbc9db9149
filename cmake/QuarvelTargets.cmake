# One object library per source folder. Classes register themselves by name
# from their own object files, which nothing else may refer to, so every
# executable links the objects of each library it needs, whole and once.
define_property(TARGET PROPERTY QUARVEL_DEPENDS
  BRIEF_DOCS "Project libraries this library needs"
  FULL_DOCS "Project libraries this library needs, for whole linking")

function(quarvel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  set_target_properties(${name} PROPERTIES QUARVEL_DEPENDS "${ARG_DEPENDS}")
endfunction()

# The project libraries that `libs` need, themselves included.
function(quarvel_closure out)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    if(lib IN_LIST seen OR NOT TARGET ${lib})
      continue()
    endif()
    get_target_property(type ${lib} TYPE)
    if(NOT type STREQUAL "OBJECT_LIBRARY")
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(deps ${lib} QUARVEL_DEPENDS)
    if(deps)
      list(APPEND pending ${deps})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Links the objects of `libs` and of every project library they need.
function(quarvel_link_whole target)
  quarvel_closure(all ${ARGN})
  target_link_libraries(${target} PRIVATE ${all})
endfunction()

# A GoogleTest executable registered with CTest; every test gets a timeout so a
# deadlock fails instead of hanging. With OWN_MAIN, one of the sources defines
# main instead of the test framework.
function(quarvel_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  quarvel_link_whole(${name} ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)
endfunction()
