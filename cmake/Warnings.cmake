# One place for compiler warnings: every target of the project calls this.
# Unused parameters are left unnamed, so -Wunused-parameter stays on.
function(tarnwick_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wpedantic -Wnon-virtual-dtor
                                           -Wmissing-declarations)
  if(TARNWICK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
