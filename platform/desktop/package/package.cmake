# Desktop integration (.desktop entry, AppStream metainfo, hicolor icons) and the
# Debian package: `cpack -G DEB` in the build folder gives dressup_<version>_<arch>.deb,
# its dependencies found by dpkg-shlibdeps.
set(DRESSUP_SUMMARY "Dress a princess from ten wardrobe categories")
set(DRESSUP_DEVELOPER "The ${DRESSUP_GAME_NAME} developers")
set(DRESSUP_HOMEPAGE "https://example.com/dressup" CACHE STRING "Home page named by the package and the AppStream data")
set(DRESSUP_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence expression of the game")
set(DRESSUP_MAINTAINER "${DRESSUP_GAME_NAME} developers <dressup@example.com>" CACHE STRING "Package maintainer")
# Bumped together with the project's version.
set(DRESSUP_RELEASE_DATE 2026-12-23)
set(DRESSUP_RELEASE_DATE_RFC "Wed, 23 Dec 2026 12:00:00 +0000")

set(_pkg ${CMAKE_CURRENT_LIST_DIR})
set(_out ${CMAKE_BINARY_DIR}/package)
configure_file(${_pkg}/app.desktop.in ${_out}/${DRESSUP_APP_ID}.desktop @ONLY)
configure_file(${_pkg}/app.metainfo.xml.in ${_out}/${DRESSUP_APP_ID}.metainfo.xml @ONLY)
configure_file(${_pkg}/copyright.in ${_out}/copyright @ONLY)
configure_file(${_pkg}/changelog.in ${_out}/changelog @ONLY)
configure_file(${_pkg}/dressup.6.in ${_out}/dressup.6 @ONLY)
# Debian wants these compressed without a timestamp (the same bytes every build).
foreach(_file changelog dressup.6)
  execute_process(COMMAND gzip -9nc ${_out}/${_file} OUTPUT_FILE ${_out}/${_file}.gz RESULT_VARIABLE _gz)
  if(NOT _gz EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${_out}/${_file}")
  endif()
endforeach()

install(FILES ${_out}/${DRESSUP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_out}/${DRESSUP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/dressup-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${DRESSUP_APP_ID}.png)
endforeach()
install(FILES ${_out}/copyright ${_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${_out}/dressup.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${DRESSUP_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "${DRESSUP_GAME_NAME}: a portrait dress-up game. An animated title leads
to a choice of three models, dressed from ten categories with a spoken word of
praise for every item and a showcase stage for the finished outfit. Played with
the mouse or a touch screen.")
set(CPACK_PACKAGE_CONTACT "${DRESSUP_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DRESSUP_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DRESSUP_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The photo goes to the pictures folder xdg-user-dir names (~/Pictures without it).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-user-dirs)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PRE_BUILD_SCRIPTS ${_pkg}/debian_layout.cmake)
include(CPack)
