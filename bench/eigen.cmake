# DEVCRG against LAPACK's dgeev (the reference LAPACK; linked into the benchmark only).
find_package(LAPACK REQUIRED)
drovena_benchmark(eigen ${CMAKE_CURRENT_LIST_DIR}/eigen_bench.cpp)
target_link_libraries(bench_eigen PRIVATE eigen ${LAPACK_LIBRARIES})
