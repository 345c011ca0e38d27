# ve_add_test(name sources... LIBS libs...)
# One GoogleTest executable per group of behaviours; ctest discovers its cases. On the Windows
# build the executables run under Wine through CMAKE_CROSSCOMPILING_EMULATOR.
if(VE_BUILD_TESTS)
  enable_testing()
  include(GoogleTest)
  if(CMAKE_CROSSCOMPILING)
    # No prebuilt GoogleTest for mingw: build it from the sources Debian ships.
    if(NOT TARGET gtest)
      set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
      set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
      add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    endif()
    set(VE_GTEST_LIBS gtest gmock gtest_main)
  else()
    find_package(GTest REQUIRED)
    set(VE_GTEST_LIBS GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
endif()

function(ve_add_test name)
  if(NOT VE_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${VE_GTEST_LIBS})
  # Each case is labelled with its executable, so that the quick loop can run the cases of the
  # executables a change rebuilt.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES LABELS ${name})
endfunction()
