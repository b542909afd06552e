# Installation in the standard places and a Debian package:
#   cmake --install build [--prefix DIR]      (DESTDIR=... works as usual)
#   cd build && cpack -G DEB                  -> sorvanta_<version>_<arch>.deb
# Programs go to bin, their modules to lib/<arch>/sorvanta, the help pages
# to the documentation folder, the desktop entry, icon and AppStream metadata
# to share/applications, share/icons and share/metainfo.
# The prefix (default /usr) and GNUInstallDirs are set up in the top CMakeLists.txt.

install(TARGETS sorvanta-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET sorvanta)
  install(TARGETS sorvanta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The modules the program loads at first use (its run path points here).
  get_property(_modules GLOBAL PROPERTY SORVANTA_MODULES)
  install(TARGETS ${_modules} LIBRARY DESTINATION ${SORVANTA_MODULE_INSTALL_DIR})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.sorvanta.Sorvanta.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/app.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME sorvanta.svg)
  # The day the project's version was released; changes with the version.
  set(SORVANTA_RELEASE_DATE 2026-12-13)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/org.sorvanta.Sorvanta.metainfo.xml
                 ${PROJECT_BINARY_DIR}/packaging/org.sorvanta.Sorvanta.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/org.sorvanta.Sorvanta.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/help)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME sorvanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Race cards, odds, results and predictions for Japanese horse races")
set(CPACK_PACKAGE_CONTACT "Sorvanta maintainers <maintainers@sorvanta.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Shared libraries (Qt, libarchive, X11, keychain) are found by dpkg-shlibdeps;
# what is loaded at run time (the window system plugin, SVG icons, the
# Japanese font) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET sorvanta)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, fonts-ipafont-gothic")
  # Qt's Japanese texts: without them Qt's own dialogs are in English.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
endif()
include(CPack)
