# The browser page that the packages carry: make web's tolvane.html, taken from the wasm build
# when a package is made. The normal and Windows builds never build it (they need no
# emscripten): a package made before make web goes without it and says so.
set(TOLVANE_PAGE "${PROJECT_SOURCE_DIR}/build/wasm/web/tolvane.html" CACHE FILEPATH
    "The browser page (make web) that the packages carry when it is there")

# Installs FILES into DESTINATION (under the install prefix), the one file named RENAME if
# given, when the page is there.
function(tolvane_install_with_page)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "DESTINATION;RENAME" FILES)
  set(rename "")
  if(arg_RENAME)
    set(rename "RENAME ${arg_RENAME}")
  endif()
  install(CODE "
    if(EXISTS \"${TOLVANE_PAGE}\")
      file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${arg_DESTINATION}\" TYPE FILE
           FILES ${arg_FILES} ${rename})
    else()
      message(STATUS \"No ${TOLVANE_PAGE}: packed without the browser page (make web)\")
    endif()")
endfunction()
