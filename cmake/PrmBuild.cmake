# Build-wide flags and the helpers every subsystem uses to add code and tests.

add_compile_options(-Wall -Wextra)

if(PRM_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# libFuzzer steers by the coverage of the code it reaches: without instrumenting the libraries the fuzz targets
# call, it would see only the harness and mutate blind. The fuzz targets themselves add the runtime at link time.
if(PRM_FUZZ AND NOT WIN32)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(WIN32)
    add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
    # A dynamic build that uses threads fails to start without the MinGW runtime DLLs beside it.
    add_link_options(-static -static-libgcc -static-libstdc++)
    # The same commit must give the same executables wherever it is built: no link time in the PE headers and no
    # folder of this machine in the code (__FILE__ and the like).
    add_link_options(-Wl,--no-insert-timestamp)
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
    # Tests of the Windows build run under Wine, through a wrapper that prepares the private prefix and display.
    set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/scripts/wine-exec;${CMAKE_BINARY_DIR}")
endif()

# prm_add_test(<name> [WINDOWS] SOURCES <files...> [LIBS <targets...>])
# A portable test builds natively and for Windows (run under Wine); a WINDOWS test only for Windows.
function(prm_add_test name)
    cmake_parse_arguments(T "WINDOWS" "" "SOURCES;LIBS" ${ARGN})
    if(T_WINDOWS AND NOT WIN32)
        return()
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} paromin_platform paromin_core GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "unit")
endfunction()

# prm_add_fuzzer(<name> SOURCES <files...> [CORPUS <dir>] [SECONDS <n>])
# Built only in the sanitizer preset with clang, where every source is compiled with coverage instrumentation;
# CTest runs each target briefly over its seed corpus.
function(prm_add_fuzzer name)
    cmake_parse_arguments(F "" "CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
    if(NOT PRM_FUZZ OR WIN32)
        return()
    endif()
    if(NOT F_SECONDS)
        set(F_SECONDS 8)
    endif()
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${F_LIBS} paromin_platform paromin_core)
    set(work "${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus")
    set(seed "")
    if(F_CORPUS)
        set(seed "${F_CORPUS}")
    endif()
    # The seed corpus stays read-only in the source tree; new inputs go to the build tree.
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                     $<TARGET_FILE:${name}> -max_total_time=${F_SECONDS} -rss_limit_mb=2048 -malloc_limit_mb=512
                     -print_final_stats=0 ${work} ${seed})
    set_tests_properties(${name} PROPERTIES LABELS "fuzz" FIXTURES_REQUIRED ${name}_dir)
    add_test(NAME ${name}_mkdir COMMAND ${CMAKE_COMMAND} -E make_directory ${work})
    set_tests_properties(${name}_mkdir PROPERTIES FIXTURES_SETUP ${name}_dir)
endfunction()
