prm_add_fuzzer(fuzz_rich_note SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_fuzz.cpp
               CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_rich_note)
