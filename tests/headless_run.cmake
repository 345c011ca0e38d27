# The headless run command prints only where the screenshot is, and nothing on stderr.
if(WIN32 OR CMAKE_CROSSCOMPILING OR NOT TARGET vorna_suite_remote_control)
  return()
endif()
add_test(NAME headless_run_output
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/headless_run_output.sh linux
          $<TARGET_FILE_DIR:vorna_suite_remote_control> ${CMAKE_CURRENT_BINARY_DIR}/headless_run)
set_tests_properties(headless_run_output PROPERTIES TIMEOUT 120)
