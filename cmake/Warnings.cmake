add_library(lumenhold_warnings INTERFACE)
target_compile_options(lumenhold_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror
  # g++ 12 reports impossible overlaps inside std::string at -O2 and above (GCC bug
  # 105329); the warning says nothing about our code there.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
