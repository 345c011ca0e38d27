# End to end on Linux: the bundle's host under Xvfb shows its window with the title drawn,
# closes with exit code 0, and without data/app.so exits with 1 and shows nothing.
if(WIN32 OR CMAKE_CROSSCOMPILING OR NOT TARGET vorna_suite_remote_control)
  return()
endif()
find_package(X11 REQUIRED)
add_executable(linux_e2e_close_window ${CMAKE_CURRENT_LIST_DIR}/linux_e2e_close_window.c)
target_link_libraries(linux_e2e_close_window PRIVATE X11::X11)
add_test(NAME linux_e2e
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/linux_e2e.sh
          $<TARGET_FILE_DIR:vorna_suite_remote_control> $<TARGET_FILE:linux_e2e_close_window>
          ${CMAKE_CURRENT_BINARY_DIR}/linux_e2e)
set_tests_properties(linux_e2e PROPERTIES TIMEOUT 180)
