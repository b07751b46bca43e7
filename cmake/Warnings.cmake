# Warnings for our own targets only (third-party headers come in as SYSTEM).
add_library(doredazi_warnings INTERFACE)
target_compile_options(doredazi_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wcast-align
  -Wunused -Woverloaded-virtual -Wimplicit-fallthrough
  -Wno-missing-field-initializers)
if(DOREDAZI_WERROR)
  target_compile_options(doredazi_warnings INTERFACE -Werror)
endif()
