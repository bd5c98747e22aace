# make windows: tolvane-convert-<version>-windows-x86_64.zip, a folder of that name holding the
# program (stripped), the browser page tolvane.html (when make web has built it), README.txt,
# LICENSE.txt and THIRD-PARTY-LICENCES.txt (those of the libraries linked into the program). The
# notes get CRLF line ends, and README.txt a UTF-8 byte-order mark, so that Notepad shows them
# right on every Windows.
install(TARGETS tolvane-convert RUNTIME DESTINATION .)
tolvane_install_with_page(DESTINATION . FILES "${TOLVANE_PAGE}")

function(tolvane_windows_note source name bom)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(REPLACE "\n" "\r\n" text "${text}")
  if(bom)
    string(ASCII 239 187 191 mark)
    string(PREPEND text "${mark}")
  endif()
  set(note ${CMAKE_BINARY_DIR}/notes/${name})
  file(WRITE ${note} "${text}")
  install(FILES ${note} DESTINATION .)
endfunction()
tolvane_windows_note(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt README.txt ON)
tolvane_windows_note(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt OFF)

# The linked libraries' licences (scripts/windows-deps.sh), one after another under their names.
file(GLOB licences ${TOLVANE_WINDOWS_DEPS}/share/licences/*.txt)
if(NOT licences)
  message(FATAL_ERROR "no licences in ${TOLVANE_WINDOWS_DEPS}/share/licences: run make windows")
endif()
set(third_party "tolvane-convert.exe holds code of these libraries, under their licences:\n")
foreach(licence IN LISTS licences)
  get_filename_component(name ${licence} NAME_WE)
  file(READ ${licence} text)
  string(APPEND third_party "\n== ${name} ==\n${text}")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/notes/third-party.txt "${third_party}")
tolvane_windows_note(${CMAKE_BINARY_DIR}/notes/third-party.txt THIRD-PARTY-LICENCES.txt OFF)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tolvane-convert)
set(CPACK_PACKAGE_FILE_NAME tolvane-convert-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
