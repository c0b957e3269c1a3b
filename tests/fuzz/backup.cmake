prm_add_fuzzer(fuzz_backup SOURCES ${CMAKE_CURRENT_LIST_DIR}/backup_fuzz.cpp
               CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/fuzz_backup)
