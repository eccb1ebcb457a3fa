# The program's line chart at its largest (frame, 8 series of 49 points, legend) drawn offscreen.
if(TARGET platform)
  drovena_benchmark(charting ${CMAKE_CURRENT_LIST_DIR}/charting_bench.cpp
    ${CMAKE_SOURCE_DIR}/tests/charting/line_chart.cpp ${CMAKE_SOURCE_DIR}/tests/platform/test_layer.cpp)
  target_link_libraries(bench_charting PRIVATE charting platform)
endif()
