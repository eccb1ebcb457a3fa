# READ_DATA and SHOWDATA on arbitrary bytes as a model file, through the automation hook.
if(TARGET model)
  drovena_fuzz_target(read_data ${CMAKE_CURRENT_SOURCE_DIR}/read_data_fuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_program.cpp)
  target_link_libraries(fuzz_read_data PRIVATE model platform)
endif()
