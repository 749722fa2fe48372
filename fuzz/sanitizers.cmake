# Every library of a fuzzing build is instrumented for coverage and checked by AddressSanitizer
# and UndefinedBehaviorSanitizer; only the harness executables link libFuzzer's own main.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "INKWRIGHT_FUZZ needs clang (configure with CMAKE_CXX_COMPILER=clang++)")
endif()
set(INKWRIGHT_SANITIZERS address,undefined)
add_compile_options(-fsanitize=fuzzer-no-link,${INKWRIGHT_SANITIZERS}
    -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=${INKWRIGHT_SANITIZERS})
