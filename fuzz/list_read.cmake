# UNIT_READ_LIST's parser on arbitrary bytes.
drovena_fuzz_target(list_read ${CMAKE_CURRENT_SOURCE_DIR}/list_read_fuzz.cpp)
target_link_libraries(fuzz_list_read PRIVATE platform_core)
