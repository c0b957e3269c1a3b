prm_add_fuzzer(fuzz_container SOURCES ${CMAKE_CURRENT_LIST_DIR}/security_container_fuzz.cpp
               CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_container LIBS paromin_test_support)
prm_add_fuzzer(fuzz_check SOURCES ${CMAKE_CURRENT_LIST_DIR}/security_check_fuzz.cpp
               CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_check LIBS paromin_test_support)
