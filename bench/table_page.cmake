# One table page drawn with the window layer alone (the bare time beside bench_in_program's page).
if(TARGET display)
  drovena_benchmark(table_page ${CMAKE_CURRENT_LIST_DIR}/table_page_bench.cpp)
  target_link_libraries(bench_table_page PRIVATE model display platform)
endif()
