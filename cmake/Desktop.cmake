# What makes the program a desktop application: the menu entry, the AppStream metadata and the
# icon in the standard places, the manual and licence files, the Debian package with its check,
# and the tool that takes the README pictures.

# The reverse-DNS name of the application: its menu entry and metadata files are named after it,
# and the program gives it to the desktop so that its windows belong to that entry.
set(TOLVANE_APP_ID invalid.tolvane.Tolvane)
target_compile_definitions(tolvane PRIVATE TOLVANE_APP_ID="${TOLVANE_APP_ID}")

# Menu entry, metadata and icon (hicolor theme: one render per size, and the drawing for any
# other size).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TOLVANE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TOLVANE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tolvane-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tolvane.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tolvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The browser page in /usr/share/tolvane, with a menu entry of its own that opens it in the
# desktop's web browser (xdg-open: a desktop entry cannot open a file by itself), and lintian's
# word that neither is a fault; all only when make web has built the page.
include(cmake/PackagedPage.cmake)
set(TOLVANE_PAGE_ID ${TOLVANE_APP_ID}.Page)
tolvane_install_with_page(DESTINATION ${CMAKE_INSTALL_DATADIR}/tolvane FILES "${TOLVANE_PAGE}")
tolvane_install_with_page(DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
                          FILES "${PROJECT_SOURCE_DIR}/packaging/${TOLVANE_PAGE_ID}.desktop")
tolvane_install_with_page(DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
                          FILES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides" RENAME tolvane)

# The licence (in Debian's machine-readable form) and the history of the package.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_SOURCE_DIR}/packaging/changelog
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvane)

# The Debian package: tolvane_<version>_<arch>.deb. Its dependencies are the Debian packages that
# hold the libraries the program links (found by dpkg-shlibdeps: the Qt 6 widgets library and
# its kin), the Japanese font that every window uses, VL Gothic or else IPAGothic, and xdg-utils,
# whose xdg-open opens the page from its menu entry. Man pages and changelogs are compressed and
# binaries stripped as Debian's helpers do (DebianStage.cmake).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tolvane developers <developers@tolvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "inch to millimetre converter for dimensions with tolerances")
# Each line of the description at most 79 characters: the package shows it with one space before.
set(CPACK_PACKAGE_DESCRIPTION
    "A Japanese desktop tool for people who work from mechanical drawings
dimensioned in inches. It converts decimal and fractional inch dimensions with
their tolerances, or written as upper and lower limits, to millimetres by the
rounding rules that the size of the tolerance calls for, and shows the plain
inch times 25.4 values beside them.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-vlgothic | fonts-ipafont-gothic, xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianStage.cmake)
set(CPACK_TOLVANE_STRIP ${CMAKE_STRIP})
include(CPack)

if(BUILD_TESTING)
  # Builds the package from this build's installed files and checks its contents and fields,
  # then lints it and validates its metadata.
  add_test(NAME packaging.deb
           COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/check-deb.sh
                   ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${TOLVANE_APP_ID} ${TOLVANE_PAGE})
  # Skipped without the page: make test builds it first.
  set_tests_properties(packaging.deb PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()

# The README pictures: scripts/screenshots.sh builds and runs this on demand.
add_executable(tolvane_screenshots EXCLUDE_FROM_ALL
               ${PROJECT_SOURCE_DIR}/scripts/screenshots/grab_windows.cpp)
set_target_properties(tolvane_screenshots PROPERTIES
  AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/scripts)
target_link_libraries(tolvane_screenshots PRIVATE tolvane_shell Qt6::Test)
tolvane_warnings(tolvane_screenshots)
