# ve_add_layer(<target>
#   [DEPS <targets>...]          layers and libraries it builds on; users of the layer see them too
#   [PRIVATE_DEPS <targets>...]  libraries used only inside the layer
#   [TEST_DEPS <targets>...]     what its tests use besides the layer (ve_testing, fonts...)
#   [SOURCES <files>...]         generated sources
#   [EXCLUDE <sub-folders>...]   sub-folders that are modules of their own
#   [TESTS_AGAINST <target>])    what the tests link instead of the layer: a library that holds
#                                the layer whole (the engine library), so that one process never
#                                has two copies of it)
#
# The one way a folder becomes a module of the build. The library <target> is every *.cpp under
# the calling folder, sub-folders included, except *_test.cpp, main.cpp (a product's entry, built
# by the folder itself) and the excluded sub-folders; <target>_tests is every *_test.cpp, one
# GoogleTest executable. New files are picked up when the build runs; no list to edit.
#
# Includes are spelled from the repository root ("engine/base/geometry.h"), but no target sees
# the whole repository: each module publishes an include view holding only its own folder, and
# a target sees its own view and the views of what it links. An include of a layer it may not
# use therefore fails to compile.
include_guard(GLOBAL)

set(VE_INCLUDE_VIEWS_DIR ${CMAKE_BINARY_DIR}/include_views)

# ve_include_view(<out-var> <folder>): a directory in which <folder> (absolute, inside the
# repository) appears under its path from the repository root, and nothing else.
function(ve_include_view out folder)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${folder})
  string(MAKE_C_IDENTIFIER "${rel}" view_name)
  set(view ${VE_INCLUDE_VIEWS_DIR}/${view_name})
  get_filename_component(parent ${view}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${view}/${rel})
    file(CREATE_LINK ${folder} ${view}/${rel} SYMBOLIC)
  endif()
  set(${out} ${view} PARENT_SCOPE)
endfunction()

# ve_add_subdirectories(<folder>...): adds each folder, failing when one is missing.
function(ve_add_subdirectories)
  foreach(dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt is missing: "
                          "every module of the build has one (see CONTRIBUTING.md)")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# Removes from the list <var> every path that starts with <prefix>.
function(ve_drop_under var prefix)
  set(kept)
  string(LENGTH "${prefix}" n)
  foreach(path ${${var}})
    string(SUBSTRING "${path}" 0 ${n} head)
    if(NOT head STREQUAL prefix)
      list(APPEND kept ${path})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

function(ve_add_layer target)
  cmake_parse_arguments(ARG "" "TESTS_AGAINST" "DEPS;PRIVATE_DEPS;TEST_DEPS;SOURCES;EXCLUDE" ${ARGN})
  set(here ${CMAKE_CURRENT_SOURCE_DIR})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${here}/*.cpp)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${here}/*_test.cpp)
  list(FILTER sources EXCLUDE REGEX "(_test|/main)\\.cpp$")
  foreach(sub ${ARG_EXCLUDE})
    if(NOT IS_DIRECTORY ${here}/${sub})
      message(FATAL_ERROR "ve_add_layer(${target}): there is no folder ${here}/${sub} to exclude")
    endif()
    ve_drop_under(sources ${here}/${sub}/)
    ve_drop_under(tests ${here}/${sub}/)
  endforeach()

  ve_include_view(view ${here})
  add_library(${target} STATIC ${sources} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${view})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})

  if(VE_BUILD_TESTS AND tests)
    if(ARG_TESTS_AGAINST)
      ve_add_test(${target}_tests ${tests} LIBS ${ARG_TESTS_AGAINST} ${ARG_TEST_DEPS})
    else()
      ve_add_test(${target}_tests ${tests} LIBS ${target} ${ARG_TEST_DEPS})
    endif()
  endif()
endfunction()
