# The rasterizer against Cairo's image backend on the same UI-like scene, in one binary.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VE_CAIRO REQUIRED IMPORTED_TARGET cairo)
add_executable(raster_bench ${CMAKE_CURRENT_LIST_DIR}/raster_bench.cpp)
target_link_libraries(raster_bench PRIVATE ve_graphics PkgConfig::VE_CAIRO benchmark::benchmark)
