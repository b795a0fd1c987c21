# Warnings are errors for every target of ours; the sanitizer build adds ASan + UBSan.
add_library(atelier_options INTERFACE)
target_compile_options(atelier_options INTERFACE -Wall -Wextra -Werror)
if(ATELIER_SANITIZE)
  target_compile_options(atelier_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(atelier_options INTERFACE -fsanitize=address,undefined)
endif()
if(ATELIER_FUZZ)
  # Coverage for libFuzzer in every object of ours; only the fuzz executables link its main.
  # clang warns where g++ does not: the g++ trees hold the warnings-as-errors line.
  # clang 14 cannot build coroutines under the function-type check ("difference across sections").
  target_compile_options(atelier_options INTERFACE -fsanitize=fuzzer-no-link -fno-sanitize=function -Wno-error)
endif()
