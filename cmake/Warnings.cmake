# Warnings are errors; implicit float/double conversions are a real source of wrong digits here.
function(tolvane_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Werror
    -Wconversion -Wfloat-conversion -Wsign-conversion -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-qual)
endfunction()

# The windows' model in the browser page: small rather than fast, since the page carries every
# byte of it and an event's writes take microseconds either way.
function(tolvane_small_in_page target)
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Oz)
  endif()
endfunction()
