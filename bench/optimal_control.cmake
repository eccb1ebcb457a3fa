# One run of the tracking controller at N = 55, T = 199 (scratch files included), bare and inside the
# started program.
drovena_benchmark(optimal_control ${CMAKE_CURRENT_LIST_DIR}/optimal_control_bench.cpp)
target_link_libraries(bench_optimal_control PRIVATE model shell platform)
