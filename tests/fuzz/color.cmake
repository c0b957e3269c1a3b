prm_add_fuzzer(fuzz_color SOURCES ${CMAKE_CURRENT_LIST_DIR}/color_fuzz.cpp
               CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_color)
