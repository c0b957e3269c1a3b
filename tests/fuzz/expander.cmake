prm_add_fuzzer(fuzz_snippets SOURCES ${CMAKE_CURRENT_LIST_DIR}/expander_payload_fuzz.cpp
               CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_snippets)
prm_add_fuzzer(fuzz_snippets_rules
               SOURCES ${CMAKE_CURRENT_LIST_DIR}/expander_rules_fuzz.cpp
                       ${CMAKE_CURRENT_LIST_DIR}/../expander/literal_oracle.cpp
               CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_snippets_rules)
