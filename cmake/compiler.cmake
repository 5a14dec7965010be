set(BREVANOR_SANITIZERS "" CACHE STRING "Sanitizers to build with, separated by commas")
option(BREVANOR_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror)
# Records are filled by name and leave the rest to their defaults; g++ 12 sees overlaps in std::string that aren't there.
add_compile_options(-Wno-missing-field-initializers $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
# The same seed must give the same race on every processor.
add_compile_options(-ffp-contract=off)
add_link_options(LINKER:--as-needed)

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

if(BREVANOR_SANITIZERS)
  add_compile_options(-fsanitize=${BREVANOR_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)  # misfires on instrumented code
  add_link_options(-fsanitize=${BREVANOR_SANITIZERS})
endif()
if(BREVANOR_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
