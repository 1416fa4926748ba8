# "cmake --install" to any prefix (DESTDIR too) leaves install_manifest.txt in
# the build folder; the uninstall target takes those files away again.
configure_file(${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake ${CMAKE_BINARY_DIR}/cmake_uninstall.cmake COPYONLY)
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt -P ${CMAKE_BINARY_DIR}/cmake_uninstall.cmake)

# The Debian package: Debian's layout under /usr, Depends computed from the
# binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vistamoor)
set(CPACK_PACKAGE_VENDOR "Vistamoor")
set(CPACK_PACKAGE_CONTACT "Vistamoor developers <vistamoor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo slideshow screensaver with transitions, music and a talking frog")
set(CPACK_PACKAGE_DESCRIPTION "Vistamoor shows your own photos full screen, one after another, each brought
in by one of 150 animated transitions, with background music and an animated
frog that speaks a caption for every photo. It runs as an XScreenSaver hack, as
a show started by hand, and has a settings dialog for folders, music, timing
and captions.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Staged through DESTDIR, so the install step's own settings entry for the
# installing user is left out of the package build.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plug-ins, so shlibdeps can't see them: the extra picture formats.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver")
# Only what "cmake --install" installs for users: no test or benchmark binaries.
set(CPACK_STRIP_FILES ON)
include(CPack)
