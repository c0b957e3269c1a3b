prm_add_fuzzer(fuzz_mini_search SOURCES ${CMAKE_CURRENT_LIST_DIR}/mini_search_fuzz.cpp
               CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_mini_search)
