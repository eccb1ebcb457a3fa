# The same computations inside the started program (through the automation hook, offscreen, pages
# answered at once), beside whole menu actions with their table pages.
if(TARGET shell)
  drovena_benchmark(in_program ${CMAKE_CURRENT_LIST_DIR}/in_program_bench.cpp)
  target_link_libraries(bench_in_program PRIVATE shell platform model)
endif()
