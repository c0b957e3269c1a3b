prm_add_fuzzer(fuzz_snippets_json SOURCES ${CMAKE_CURRENT_LIST_DIR}/snippets_json_fuzz.cpp
               LIBS paromin_data_tool
               CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_snippets_json)
