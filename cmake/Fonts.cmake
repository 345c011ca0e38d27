# Puts the engine's fonts into the bundle's assets folder: Roboto's upright faces, the regular
# Material Icons font, and the rounded icon style, which ships only as WOFF and is unpacked here
# to the plain OpenType file inside it (its outlines are CFF, hence .otf). Defines the target ve_fonts and VE_FONTS_DIR (the folder in the bundle).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(VE_FONTS_DIR ${VE_BUNDLE_DATA_DIR}/${VE_ASSETS_DIR_NAME}/fonts CACHE INTERNAL "The bundle's fonts folder")
set(VE_ROBOTO_DIR /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF)
set(VE_ICON_FONT_DIR /usr/share/fonts/truetype/material-design-icons-iconfont)
set(VE_ICON_LIST_REGULAR /usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss)
set(VE_ICONS_NPM_DIR ${PROJECT_SOURCE_DIR}/third_party_assets/node_modules/material-icons
    CACHE PATH "The npm package material-icons, which scripts/setup.sh installs")
set(VE_ICON_WOFF_ROUNDED ${VE_ICONS_NPM_DIR}/iconfont/material-icons-round.woff)
set(VE_ICON_LIST_ROUNDED ${VE_ICONS_NPM_DIR}/css/_codepoints.scss)

set(ve_font_outputs)
foreach(face Thin Light Regular Medium Bold Black)
  set(src ${VE_ROBOTO_DIR}/Roboto-${face}.ttf)
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "${src} is missing: run scripts/setup.sh (Debian fonts-roboto-unhinted)")
  endif()
  set(dst ${VE_FONTS_DIR}/Roboto-${face}.ttf)
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VE_FONTS_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst}
    DEPENDS ${src} COMMENT "Bundling Roboto-${face}.ttf" VERBATIM)
  list(APPEND ve_font_outputs ${dst})
endforeach()

set(src ${VE_ICON_FONT_DIR}/MaterialIcons-Regular.ttf)
if(NOT EXISTS ${src})
  message(FATAL_ERROR "${src} is missing: run scripts/setup.sh (Debian fonts-material-design-icons-iconfont)")
endif()
add_custom_command(OUTPUT ${VE_FONTS_DIR}/MaterialIcons-Regular.ttf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VE_FONTS_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${VE_FONTS_DIR}/MaterialIcons-Regular.ttf
  DEPENDS ${src} COMMENT "Bundling MaterialIcons-Regular.ttf" VERBATIM)
list(APPEND ve_font_outputs ${VE_FONTS_DIR}/MaterialIcons-Regular.ttf)

if(NOT EXISTS ${VE_ICON_WOFF_ROUNDED} OR NOT EXISTS ${VE_ICON_LIST_ROUNDED})
  message(FATAL_ERROR "The rounded icon font is missing (${VE_ICON_WOFF_ROUNDED}): run scripts/setup.sh "
                      "(npm material-icons)")
endif()
set(dst ${VE_FONTS_DIR}/MaterialIconsRound-Regular.otf)
add_custom_command(OUTPUT ${dst}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VE_FONTS_DIR}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/woff_to_sfnt.py ${VE_ICON_WOFF_ROUNDED} ${dst}
  DEPENDS ${VE_ICON_WOFF_ROUNDED} ${PROJECT_SOURCE_DIR}/tools/woff_to_sfnt.py
  COMMENT "Unpacking the rounded icon font" VERBATIM)
list(APPEND ve_font_outputs ${dst})

add_custom_target(ve_fonts ALL DEPENDS ${ve_font_outputs})

add_library(ve_test_fonts INTERFACE)
target_compile_definitions(ve_test_fonts INTERFACE VE_TEST_FONTS_DIR="${VE_FONTS_DIR}")
add_dependencies(ve_test_fonts ve_fonts)
