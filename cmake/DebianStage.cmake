# Run by CPack on the staged files just before it builds the Debian package, to do what Debian's
# packaging helpers do for every package: man pages and changelogs are compressed with gzip -9n
# (no file name or time in the header, so every build gives the same bytes), and every ELF file
# loses the .comment and .note sections that a plain strip keeps.
set(root "${CPACK_TEMPORARY_DIRECTORY}")

file(GLOB_RECURSE pages "${root}/usr/share/man/*")
file(GLOB changelogs "${root}/usr/share/doc/*/changelog" "${root}/usr/share/doc/*/changelog.Debian")
foreach(file IN LISTS pages changelogs)
  if(NOT file MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()

file(GLOB_RECURSE staged "${root}/*")
foreach(file IN LISTS staged)
  if(NOT IS_SYMLINK "${file}")
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      execute_process(COMMAND "${CPACK_TOLVANE_STRIP}" --remove-section=.comment
                              --remove-section=.note "${file}"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endif()
endforeach()
