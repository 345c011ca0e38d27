# Frames of a component tree: a full frame and a frame after one leaf changed.
add_executable(frame_bench ${CMAKE_CURRENT_LIST_DIR}/frame_bench.cpp)
target_link_libraries(frame_bench PRIVATE ve_components benchmark::benchmark benchmark::benchmark_main)
add_dependencies(frame_bench ve_fonts)
target_compile_definitions(frame_bench PRIVATE VE_BENCH_FONTS_DIR="${VE_FONTS_DIR}")
