# Configuring without what scripts/setup.sh installs fails at once and says to run it, rather
# than building something whose tests then fail.
if(CMAKE_CROSSCOMPILING)
  return()
endif()
add_test(NAME configure_without_rounded_icons
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/configure_without_rounded_icons.sh ${PROJECT_SOURCE_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/configure_without_rounded_icons)
