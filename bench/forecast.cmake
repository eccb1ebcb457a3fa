# The computations of "Ε&μφάνιση της μήτρας [Ι-Α]" and of the two forecasts at N = 55, M = 198,
# without tables or waits (scratch-file traffic included), and MATINV alone.
drovena_benchmark(forecast ${CMAKE_CURRENT_LIST_DIR}/forecast_bench.cpp)
target_link_libraries(bench_forecast PRIVATE model)
