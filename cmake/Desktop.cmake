# What makes the program a desktop application: the menu entry and the icon in the standard
# places, the Debian package with its check, and the tool that takes the README pictures.

# Menu entry and icon (hicolor theme: one render per size, and the drawing for any other size).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tolvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tolvane-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tolvane.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tolvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The Debian package: tolvane_<version>_<arch>.deb. Its dependencies are the Debian packages that
# hold the libraries the program links (found by dpkg-shlibdeps: the Qt 6 widgets library and
# its kin) and the Japanese font that every window uses.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tolvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "inch to millimetre converter for dimensions with tolerances")
set(CPACK_PACKAGE_DESCRIPTION
    "A Japanese desktop tool for people who work from mechanical drawings dimensioned in inches.
It converts decimal and fractional inch dimensions with their tolerances, or written as upper
and lower limits, to millimetres by the rounding rules that the size of the tolerance calls
for, and shows the plain inch times 25.4 values beside them.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

if(BUILD_TESTING)
  # Builds the package from this build's installed files and checks its contents and fields.
  add_test(NAME packaging.deb
           COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/check-deb.sh
                   ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(packaging.deb PROPERTIES TIMEOUT 300)
endif()

# The README pictures: scripts/screenshots.sh builds and runs this on demand.
add_executable(tolvane_screenshots EXCLUDE_FROM_ALL
               ${PROJECT_SOURCE_DIR}/scripts/screenshots/grab_windows.cpp)
set_target_properties(tolvane_screenshots PROPERTIES
  AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/scripts)
target_link_libraries(tolvane_screenshots PRIVATE tolvane_shell Qt6::Test)
tolvane_warnings(tolvane_screenshots)
