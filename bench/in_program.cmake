# The same computations inside the started program (through the automation hook, offscreen, pages
# answered at once), beside whole menu actions with their table pages.
if(TARGET shell)
  drovena_benchmark(in_program ${CMAKE_CURRENT_LIST_DIR}/in_program_bench.cpp
    ${CMAKE_SOURCE_DIR}/tests/charting/line_chart.cpp ${CMAKE_SOURCE_DIR}/tests/platform/test_layer.cpp)
  target_link_libraries(bench_in_program PRIVATE shell platform model charting)
endif()
