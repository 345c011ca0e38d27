# Material theming: a scheme from a seed, a whole theme from a seed, and blending two themes.
add_executable(material_bench ${CMAKE_CURRENT_LIST_DIR}/material_bench.cpp)
target_link_libraries(material_bench PRIVATE ve_material benchmark::benchmark benchmark::benchmark_main)
