# End to end on Windows, under Wine in Xvfb: the bundle shows its window titled with the program's
# name once the first frame is ready, placed and sized for 96 and 144 DPI, closes with exit code 0,
# and without data/app.so exits with 1 and shows nothing.
if(NOT WIN32 OR NOT TARGET vorna_suite_remote_control OR NOT TARGET app)
  return()
endif()
# Drives a storm of sizes and bursts of input into the running app from inside Wine.
add_executable(windows_e2e_stress ${CMAKE_CURRENT_LIST_DIR}/windows_e2e_stress.c)
target_link_options(windows_e2e_stress PRIVATE -municode)
add_test(NAME windows_e2e
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/windows_e2e.sh ${VE_BUNDLE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/windows_e2e
          $<TARGET_FILE:windows_e2e_stress>)
# It changes the prefix's DPI while it runs: no other test may start a Wine process meanwhile.
set_tests_properties(windows_e2e PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
