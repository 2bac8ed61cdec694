add_library(lumenhold_warnings INTERFACE)
target_compile_options(lumenhold_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
