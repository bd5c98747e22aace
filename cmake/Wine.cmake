# The tests of the Windows build run under wine (the toolchain's emulator) in a prefix of their
# own under the build folder, without wine's debug output and its offers to install Mono and
# Gecko, in a UTF-8 locale (wine turns the arguments and file names from the locale's encoding
# into UTF-16). No display is needed: the programs are console programs.
set(TOLVANE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(TOLVANE_WINE_ENVIRONMENT
    "WINEPREFIX=${TOLVANE_WINE_PREFIX}" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml="
    "LC_ALL=C.UTF-8")

# The prefix is made once, before the first test that needs it (a first start takes seconds).
add_test(NAME wine.prefix
         COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows/wine_prefix.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                 $<TARGET_FILE:tolvane-convert>)
set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine
                     ENVIRONMENT "${TOLVANE_WINE_ENVIRONMENT}" TIMEOUT 300)

# A test that runs under wine in that prefix.
function(tolvane_wine_test name)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine
                       ENVIRONMENT "${TOLVANE_WINE_ENVIRONMENT}" TIMEOUT 300)
endfunction()
