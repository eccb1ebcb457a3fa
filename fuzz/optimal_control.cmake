# OPTIMAL_CONTROL on arbitrary bytes as OPTIMAL_CONTROL.d, with the sample model read and shown,
# through the automation hook.
if(TARGET model)
  drovena_fuzz_target(optimal_control ${CMAKE_CURRENT_SOURCE_DIR}/optimal_control_fuzz.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_program.cpp)
  target_link_libraries(fuzz_optimal_control PRIVATE model platform)
  target_compile_definitions(fuzz_optimal_control PRIVATE
    DROVENA_EXAMPLE_DIR="${CMAKE_SOURCE_DIR}/resources/examples")
endif()
