# The dialog template reader on arbitrary bytes (the reader is Qt-free; built in on its own).
drovena_fuzz_target(dialog_template ${CMAKE_CURRENT_SOURCE_DIR}/dialog_template_fuzz.cpp
                    ${CMAKE_SOURCE_DIR}/platform/dialog_template.cpp)
