prm_add_fuzzer(fuzz_palette SOURCES ${CMAKE_CURRENT_LIST_DIR}/palette_fuzz.cpp
               CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_palette)
prm_add_fuzzer(fuzz_palette_layout SOURCES ${CMAKE_CURRENT_LIST_DIR}/palette_layout_fuzz.cpp
               CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_palette_layout)
