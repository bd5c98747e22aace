# The tests of the Windows build run under wine (the toolchain's emulator) in a prefix of their
# own under the build folder, without wine's debug output and its offers to install Mono and
# Gecko, in a UTF-8 locale (wine turns the arguments and file names from the locale's encoding
# into UTF-16). No display is needed: the programs are console programs.
find_program(TOLVANE_WINESERVER wineserver REQUIRED)
set(TOLVANE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(TOLVANE_WINE_ENVIRONMENT
    "WINEPREFIX=${TOLVANE_WINE_PREFIX}" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml="
    "LC_ALL=C.UTF-8")

# The prefix made once and its server started before the first test under wine (a first start
# takes seconds), the server ended after the last.
set(prefix_script ${PROJECT_SOURCE_DIR}/tests/windows/wine_prefix.sh)
add_test(NAME wine.start
         COMMAND bash ${prefix_script} ${TOLVANE_WINESERVER} ${CMAKE_CROSSCOMPILING_EMULATOR}
                 $<TARGET_FILE:tolvane-convert>)
add_test(NAME wine.stop COMMAND bash ${prefix_script} stop ${TOLVANE_WINESERVER})
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300
                     ENVIRONMENT "${TOLVANE_WINE_ENVIRONMENT}")
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine
                     ENVIRONMENT "${TOLVANE_WINE_ENVIRONMENT}")

# A test that runs under wine in that prefix.
function(tolvane_wine_test name)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine
                       ENVIRONMENT "${TOLVANE_WINE_ENVIRONMENT}" TIMEOUT 300)
endfunction()
