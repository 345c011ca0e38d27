# Text measuring (warm and cold caches), the hints overlay's measuring load, and text painting.
add_executable(text_bench ${CMAKE_CURRENT_LIST_DIR}/text_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/text_paint_bench.cpp)
target_link_libraries(text_bench PRIVATE ve_text ve_test_fonts benchmark::benchmark benchmark::benchmark_main)
