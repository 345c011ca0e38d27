# Cross-compiles for Windows x86-64 with Debian's mingw-w64 (posix threads model). Test
# executables run under Wine through the emulator script beside this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VE_MINGW_TRIPLE}-windres)

# Libraries and headers come from the mingw sysroot only; build tools (python3, icotool...) from
# the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The single-header libraries (stb) are plain portable C: reach them without exposing the rest of
# the build machine's /usr/include, whose headers are for Linux.
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES /usr/include/stb)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES /usr/include/stb)

# Link the C and C++ runtimes and winpthread statically: the bundle then needs no runtime DLLs.
# A DLL that exports all its symbols must not export the static runtime's too: a module linking
# that DLL would then find the unwinder (_Unwind_Resume...) twice. ld leaves out libgcc and
# libstdc++ by itself, but not these (winpthread is also linked as libpthread.a).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--exclude-libs,libgcc_eh.a:libwinpthread.a:libpthread.a")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -Wl,--exclude-libs,libgcc_eh.a:libwinpthread.a:libpthread.a")

# ctest runs the test executables under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine_emulator.sh)

# Release binaries ship without their symbol tables (halves the bundle; exports stay).
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT "-s")
