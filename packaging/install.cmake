# Installed layout, for lab machines:
#   bin/quantum-demos
#   share/quantum-demos/zavo.bmp and quantum-demos.png   (the program's working directory)
#   share/applications/quantum-demos.desktop             (starts the program in that folder)
#   share/icons/hicolor/<size>x<size>/apps/quantum-demos.png
#   the copyright, changelog, manual page and software-centre metadata (documents.cmake)
# and `cpack -G DEB` (or `make package` at the top) turns it into a Debian package.
include(GNUInstallDirs)

set(QD_SHARE_FOLDER ${CMAKE_INSTALL_DATADIR}/quantum-demos)
set(QD_ICON_SIZES 32 48 64 128 256)

# The maintainer (maintainer.cmake): Debian's DEBFULLNAME and DEBEMAIL, else this value.
set(help "Maintainer of the Debian package, \"Name <address>\"; DEBFULLNAME and DEBEMAIL come first")
set(QD_PACKAGE_MAINTAINER "" CACHE STRING "${help}")
# Build folders configured earlier keep a former default in the project's name, whose address no one reads.
if(QD_PACKAGE_MAINTAINER MATCHES "^Quantum Demonstrations maintainers <")
  set(QD_PACKAGE_MAINTAINER "" CACHE STRING "${help}" FORCE)
endif()
# Found before anything is installed, so that an install without one stops at once; the changelog names it.
install(CODE "
  include(\"${CMAKE_CURRENT_LIST_DIR}/maintainer.cmake\")
  qd_package_maintainer(QD_MAINTAINER [==[${QD_PACKAGE_MAINTAINER}]==])
")

install(TARGETS quantum-demos RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/assets/zavo.bmp DESTINATION ${QD_SHARE_FOLDER})
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/quantum-demos-256.png DESTINATION ${QD_SHARE_FOLDER}
        RENAME quantum-demos.png)
foreach(size ${QD_ICON_SIZES})
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/quantum-demos-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quantum-demos.png)
endforeach()
install(CODE "
  set(QD_DESKTOP_TEMPLATE \"${CMAKE_CURRENT_LIST_DIR}/quantum-demos.desktop.in\")
  set(QD_WORK_DIR \"${CMAKE_BINARY_DIR}/desktop-entries\")
  set(QD_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(QD_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/desktop_entry.cmake\")
")
include(${CMAKE_CURRENT_LIST_DIR}/documents.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quantum-demos)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "animated quantum-physics experiments for teaching")
# Lines of the long description stay under 80 characters, as Debian asks.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Quantum Demonstrations animates three experiments of quantum physics in\n"
       "real-time 3D: the violation of a Bell inequality by polarization-entangled\n"
       "photon pairs, the teleportation of a photon's polarization state, and the\n"
       "BB84 quantum key-distribution protocol. Students start, pause and stop each\n"
       "experiment and follow its running statistics or the growing key.")
# The Maintainer field is filled in when cpack runs (package_config.cmake).
set(CPACK_QD_CONFIGURED_MAINTAINER "${QD_PACKAGE_MAINTAINER}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_config.cmake)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps names the packages of the linked libraries as the building release calls them; the label
# faces have no library to reveal them, and without them the title and menu texts overflow their boxes.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# The package installs under /usr whatever CMAKE_INSTALL_PREFIX says, and is staged through DESTDIR so that
# the desktop entry sees /usr rather than the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
