prm_add_fuzzer(fuzz_settings SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_fuzz.cpp
               CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_settings)
